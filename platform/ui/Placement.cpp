#include "platform/ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>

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

}  // namespace platform::ui
