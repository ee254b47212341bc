// Keeping the program's pop-up windows (splash, message box, help) on the primary screen.
#pragma once

#include "platform/ui/Placement.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSizeF>

// Keeping a window on the screen and growing a message box to its text: the platform's
// (platform/ui/Placement.h), under the names the program's windows use.
using platform::ui::keepOnScreen;
using platform::ui::MessageGrowth;
using platform::ui::primaryScreenTwips;

// The place of a window (pixels, its frame) on the screen that holds the most of it (the first
// screen when it lies on none): wholly inside that screen's free area when it fits. A window
// wider than the screen starts at its left edge (the formation and routine panels); one higher
// than the screen starts at its top edge, so that its title bar and menu (among them the sizes
// that would make it fit) always stay in reach.
// `fits` tells whether the whole window is on the screen; `screen` receives the screen's area.
QRect holdOnScreen(const QRect& frame, const QList<QRect>& screens, bool* fits, QRect* screen = nullptr);
