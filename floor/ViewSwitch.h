// The floors' views as the main frame's view modes switch them: every floor's picture and 3D
// control (the square, the rectangle, the touch floor, the tutor, the stand-alone player), the
// switch pictures the floors offer, and the figures a position text builds on the floor in use.
// The main frame asks for these through its neighbours; the composition answers with these.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

namespace floorparts {

class ProgramWindows;

// The floor picture of the floor in use, on the screen (empty when it is not shown).
QRect FloorPictureOnScreen(ProgramWindows& windows);
// The switch pictures of the square and the rectangle: 0 none, 1 to 3D, -1 to the viewer.
void OfferViewSwitch(ProgramWindows& windows, int16_t mode);
// The floor drawn again in the current view mode: 1 and 5 the square, 2 the rectangle (each only
// while its dancers stand on it), 3 the tutor.
void RepaintFloor(ProgramWindows& windows, int16_t floor);
// Every view switched to its picture, then the floor in use to its 3D control when the view mode
// is 0 (the stand-alone player's view when it plays).
void SwitchViews(ProgramWindows& windows, int16_t viewMode);
// The figures of a position text built in the 3D view of the floor in use.
void BuildViews(ProgramWindows& windows, const QString& message);

}  // namespace floorparts
