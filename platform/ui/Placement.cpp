#include "platform/ui/Placement.h"

#include "platform/ui/Units.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace platform::ui {

QWidget* dialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* first = nullptr;
    QWidget* onTop = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen || type == Qt::Desktop) continue;
        if (!first) first = w;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) onTop = w;
    }
    return onTop ? onTop : first;
}

void standInFront(QWidget& dialog, QWidget* owner) {
    if (!owner) owner = dialogOwner();
    if (!owner) return;
    owner = owner->window();
    if (owner == &dialog) return;
    bool onTop = false;
    for (QWidget* w = owner; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        onTop = onTop || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    Qt::WindowFlags flags = dialog.windowFlags();
    if (flags.testFlag(Qt::Window) == false) flags |= Qt::Dialog;
    if (onTop) flags |= Qt::WindowStaysOnTopHint;
    if (dialog.parentWidget() != owner) dialog.setParent(owner, flags);
    else if (dialog.windowFlags() != flags) dialog.setWindowFlags(flags);
}

namespace {

// Watches a window until the window manager has framed it (the frame's geometry differs from the
// client area's, known from the first paint after the frame is drawn), then places the frame.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget& window, QPoint frame, std::function<void()> then)
        : QObject(&window), window_(window), frame_(frame), then_(std::move(then)) {
        setObjectName(QStringLiteral("placeWhenFramed"));
        // The window manager frames the window without a word to the window itself when its
        // client area stays where it is: the frame is looked for a while, besides the events.
        look_.setInterval(100);
        // No frame after five seconds: no window manager frames it, and the window stands where it
        // was put; `then` still runs.
        QObject::connect(&look_, &QTimer::timeout, this, [this] {
            if (++looks_ > 50) giveUp();
            else placeIfFramed();
        });
        look_.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || done_) return false;
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::WindowActivate:
            placeIfFramed();
            break;
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

    void placeIfFramed() {
        if (done_ || !window_.isVisible() || window_.frameGeometry() == window_.geometry()) return;
        done_ = true;
        if (window_.frameGeometry().topLeft() != frame_) window_.move(frame_);
        if (then_) then_();
        finish();
    }

    bool waiting() const { return !done_; }

private:
    void giveUp() {
        if (done_) return;
        done_ = true;
        if (then_ && window_.isVisible()) then_();
        finish();
    }
    void finish() {
        done_ = true;
        look_.stop();
        window_.removeEventFilter(this);
        deleteLater();
    }
    QWidget& window_;
    QPoint frame_;
    std::function<void()> then_;
    bool done_ = false;
    QTimer look_;
    int looks_ = 0;
};

}  // namespace

void placeWhenFramed(QWidget& window, QPoint frame, std::function<void()> then) {
    // One placer at a time: a newer place replaces one still waiting.
    for (QObject* old : window.findChildren<QObject*>(QStringLiteral("placeWhenFramed"), Qt::FindDirectChildrenOnly)) {
        window.removeEventFilter(old);
        old->deleteLater();
    }
    auto* placer = new FramePlacer(window, frame, std::move(then));
    window.installEventFilter(placer);
    placer->placeIfFramed();   // already framed: placed now
}

bool awaitsFrame(const QWidget& window) {
    for (QObject* o : window.findChildren<QObject*>(QStringLiteral("placeWhenFramed"), Qt::FindDirectChildrenOnly))
        if (auto* placer = dynamic_cast<FramePlacer*>(o); placer && placer->waiting()) return true;
    return false;
}

void moveFrame(QWidget& window, QPoint frame) {
    if (!window.isWindow() || window.frameGeometry() != window.geometry()) {
        window.move(frame);   // the frame is known: the toolkit places it
        return;
    }
    // Not framed yet: the window manager is asked to put the frame's corner there (the position
    // then includes the frame, and the window manager keeps the frame's corner fixed as it adds the
    // frame). The widget's own record goes there first, so that a show that follows keeps it.
    window.move(frame);
    if (!window.windowHandle()) window.winId();
    if (QWindow* handle = window.windowHandle()) handle->setFramePosition(frame);
}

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
