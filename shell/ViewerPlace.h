// The place the position texts give the viewer Velquorin3D (twips): the viewer stands 1000 twips
// right of and below it. Chosen when the viewer starts (MainFrame::DDDSet), so that it stands
// beside the main window; every writer of a position text names the same place.
#pragma once

inline float ViewerLeft = 0, ViewerTop = 0;
