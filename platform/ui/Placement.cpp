#include "platform/ui/Placement.h"

#include "platform/ui/Units.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform::ui {

QList<QRect> screenAreas() {
    QList<QRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) areas << s->availableGeometry();
    return areas;
}

QRect screenHolding(const QRect& frame, const QList<QRect>& screens, qint64* overlap) {
    QRect best = screens.first();
    qint64 bestArea = 0;
    for (const QRect& s : screens) {
        const QRect i = s.intersected(frame);
        const qint64 area = i.isEmpty() ? 0 : qint64(i.width()) * i.height();
        if (area > bestArea) {
            bestArea = area;
            best = s;
        }
    }
    if (overlap) *overlap = bestArea;
    return best;
}

QRect keepWhole(const QRect& frame, const QList<QRect>& screens, bool* fits, QRect* screenOut) {
    if (fits) *fits = true;
    if (screens.isEmpty()) return frame;
    const QRect best = screenHolding(frame, screens);
    if (screenOut) *screenOut = best;
    QRect r = frame;
    // Right and bottom first, left and top last: the left and top edges win for a frame larger
    // than the screen.
    if (r.right() > best.right()) r.moveRight(best.right());
    if (r.left() < best.left()) r.moveLeft(best.left());
    if (r.bottom() > best.bottom()) r.moveBottom(best.bottom());
    if (r.top() < best.top()) r.moveTop(best.top());
    if (fits) *fits = r.width() <= best.width() && r.height() <= best.height();
    return r;
}

QPoint placeBeside(const QSize& size, const QRect& beside, const QRect& free, const QList<QRect>& screens) {
    if (screens.isEmpty()) return beside.topRight() + QPoint(1, 0);
    const QRect screen = screenHolding(beside, screens);
    QRect r(QPoint(0, beside.top()), size);
    if (beside.right() + size.width() <= screen.right()) r.moveLeft(beside.right() + 1);
    else if (beside.left() - size.width() >= screen.left()) r.moveRight(beside.left() - 1);
    else if (!free.isEmpty()) r.moveTopRight(free.topRight());
    else r.moveTopRight(beside.topRight());
    return keepWhole(r, {screen}).topLeft();
}

QPointF keepOnScreen(double left, double top, double w, double h, double sw, double sh, double margin) {
    if (left < margin) left = margin;
    if (left > sw - w - margin) left = sw - w - margin;
    if (top < margin) top = margin;
    if (top > sh - h - margin) top = sh - h - margin;
    return {left, top};
}

bool primaryScreenTwips(QSizeF* size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QRect r = screen->geometry();
    *size = QSizeF(Twips::fromPixelsX(r.width()), Twips::fromPixelsY(r.height()));
    return true;
}

TextGrowth MessageGrowth(TextBox& box, double baseFontSize, double w, double h) {
    QSizeF screen;
    const bool known = primaryScreenTwips(&screen);
    const double spareWidth = known ? std::max(0.0, screen.width() - 400 - w) : 0;
    const double spareHeight = known ? std::max(0.0, screen.height() - 400 - h) : 0;
    return GrowthForText(box, baseFontSize, spareWidth, spareHeight);
}

}  // namespace platform::ui
