#include "shell/ScreenPlacement.h"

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
