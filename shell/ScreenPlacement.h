// Keeping the program's pop-up windows (splash, message box, help) on the primary screen.
#pragma once

#include <QPointF>
#include <QSizeF>

// The top-left corner (twips) that keeps a window of w x h at least `margin` twips inside every
// edge of a screen of sw x sh. Left and top are tested first, right and bottom after them, so a
// window larger than the screen ends at the right and bottom limits.
QPointF keepOnScreen(double left, double top, double w, double h, double sw, double sh,
                     double margin = 200);

// The primary screen's size in twips; nothing when there is no screen.
bool primaryScreenTwips(QSizeF* size);
