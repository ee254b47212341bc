#include "shell/ScreenPlacement.h"

#include <algorithm>

#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

#include <QGuiApplication>
#include <QScreen>

QPointF keepOnScreen(double left, double top, double w, double h, double sw, double sh,
                     double margin) {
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
    *size = QSizeF(platform::ui::Twips::fromPixelsX(r.width()),
                   platform::ui::Twips::fromPixelsY(r.height()));
    return true;
}

platform::ui::TextGrowth MessageGrowth(platform::ui::TextBox& box, double baseFontSize, double w, double h) {
    QSizeF screen;
    const bool known = primaryScreenTwips(&screen);
    const double spareWidth = known ? std::max(0.0, screen.width() - 400 - w) : 0;
    const double spareHeight = known ? std::max(0.0, screen.height() - 400 - h) : 0;
    return platform::ui::GrowthForText(box, baseFontSize, spareWidth, spareHeight);
}

QRect holdOnScreen(const QRect& frame, const QList<QRect>& screens, bool* fits, QRect* screenOut) {
    return platform::ui::keepWhole(frame, screens, fits, screenOut);
}
