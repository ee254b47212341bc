// Where a top-level window stands among the screens: kept wholly on the screen that holds it, and
// a second window placed beside a first one. All rectangles are in pixels, frames included.
#pragma once

#include "platform/ui/TextFit.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <functional>

class QWidget;

namespace platform::ui {

// The screens' free areas (without panels), the primary screen first; none without a screen.
QList<QRect> screenAreas();

// The screen that holds most of a frame (the first one when none overlaps it; screens must not
// be empty); overlap, when given, receives the area they share (0 for none).
QRect screenHolding(const QRect& frame, const QList<QRect>& screens, qint64* overlap = nullptr);

// A frame moved wholly onto the screen that holds most of it (the first screen when it lies on
// none). A frame wider or higher than that screen starts at its left and top edges, so that the
// window's title bar, menu and first controls stay in reach. `fits` tells whether the whole frame
// is on the screen; `screen` receives the screen's area.
QRect keepWhole(const QRect& frame, const QList<QRect>& screens, bool* fits = nullptr, QRect* screen = nullptr);

// The corner of a window of size `size` placed beside the window `beside`, wholly on the screen
// that holds `beside`, over none of its controls: to its right when the screen has room there,
// else to its left; a screen without room on either side puts it over `free` (a part of `beside`
// that holds no control), at that part's top-right corner.
QPoint placeBeside(const QSize& size, const QRect& beside, const QRect& free, const QList<QRect>& screens);

// The top-left corner (twips) that keeps a window of w x h at least `margin` twips inside every
// edge of a screen of sw x sh. Left and top are tested first, right and bottom after them, so a
// window larger than the screen ends at the right and bottom limits.
QPointF keepOnScreen(double left, double top, double w, double h, double sw, double sh,
                     double margin = 200);

// The window a dialog about to open stands in front of: the active window, else the top-most shown
// window that stays on top (a printer dialog opened from an editor that stays on top), else the
// first shown window; nullptr when none shows.
QWidget* dialogOwner();
// Makes `dialog` stand in front of the window that opens it: a dialog of that window (kept above
// it by the window manager) that stays on top too when that window does. `owner` nullptr: the
// dialogOwner(). Call before the dialog is shown.
void standInFront(QWidget& dialog, QWidget* owner = nullptr);

// Places a shown top-level window's frame at `frame` (pixels, frame included) once the window
// manager has framed it. A window placed before its frame is known is placed by its client area:
// under a window manager it would stand off by the frame's border and title bar, and a place kept
// from it would drift further at every start. `then` runs after the frame stands in its place
// (to keep it whole on its screen).
// Without a window manager (no frame after five seconds) `then` runs all the same.
void placeWhenFramed(QWidget& window, QPoint frame, std::function<void()> then = {});
// Whether a placeWhenFramed for `window` still waits for its frame.
bool awaitsFrame(const QWidget& window);

// Puts a top-level window's frame (border and title bar included) with its corner at `frame`
// (pixels), also before the window manager has framed it: the frame is then placed by the window
// manager as it maps or moves the window, so that the title bar is where it belongs from the first
// moment it shows, and not a title bar's height above.
void moveFrame(QWidget& window, QPoint frame);

// The primary screen's size in twips; nothing when there is no screen.
bool primaryScreenTwips(QSizeF* size);

// The growth a message box of w x h twips needs for the whole text of its `box` to show, within the
// primary screen less 200 twips at each edge (none without a screen).
TextGrowth MessageGrowth(TextBox& box, double baseFontSize, double w, double h);

}  // namespace platform::ui
