// Keeping the program's pop-up windows (splash, message box, help) on the primary screen.
#pragma once

#include "platform/ui/TextFit.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSizeF>

// The top-left corner (twips) that keeps a window of w x h at least `margin` twips inside every
// edge of a screen of sw x sh. Left and top are tested first, right and bottom after them, so a
// window larger than the screen ends at the right and bottom limits.
QPointF keepOnScreen(double left, double top, double w, double h, double sw, double sh,
                     double margin = 200);

// The primary screen's size in twips; nothing when there is no screen.
bool primaryScreenTwips(QSizeF* size);

// The growth a message box of w x h twips needs for the whole text of its `box` to show, within the
// primary screen less 200 twips at each edge (none without a screen).
platform::ui::TextGrowth MessageGrowth(platform::ui::TextBox& box, double baseFontSize, double w, double h);

// The place of a window (pixels, its frame) on the screen that holds the most of it (the first
// screen when it lies on none): wholly inside that screen's free area when it fits. A window
// wider than the screen starts at its left edge (the formation and routine panels); one higher
// than the screen starts at its top edge, so that its title bar and menu (among them the sizes
// that would make it fit) always stay in reach.
// `fits` tells whether the whole window is on the screen; `screen` receives the screen's area.
QRect holdOnScreen(const QRect& frame, const QList<QRect>& screens, bool* fits, QRect* screen = nullptr);
