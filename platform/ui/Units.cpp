// Twips and colour conversions of the ui kit.
#include "platform/ui/Units.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace platform::ui {

namespace {
std::optional<double> dpiOverrideX, dpiOverrideY;

double screenDpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = 96.0;
    if (screen) dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

double Twips::twipsPerPixelX() { return PerInch / dpiOverrideX.value_or(screenDpi(true)); }
double Twips::twipsPerPixelY() { return PerInch / dpiOverrideY.value_or(screenDpi(false)); }

int Twips::toPixelsX(double twips) { return roundHalfAway(twips / twipsPerPixelX()); }
int Twips::toPixelsY(double twips) { return roundHalfAway(twips / twipsPerPixelY()); }

QRect Twips::toPixels(double left, double top, double width, double height) {
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

void Twips::setLogicalDpi(std::optional<double> dpiX, std::optional<double> dpiY) {
    dpiOverrideX = (dpiX && *dpiX > 0) ? dpiX : std::nullopt;
    dpiOverrideY = (dpiY && *dpiY > 0) ? dpiY : std::nullopt;
}

QColor toQColor(OleColor colour) {
    if (colour & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (colour) {
        case SystemColor::WindowBackground: return pal.color(QPalette::Base);
        case SystemColor::WindowText: return pal.color(QPalette::Text);
        case SystemColor::ButtonFace: return pal.color(QPalette::Button);
        case SystemColor::ButtonText: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

OleColor fromQColor(const QColor& colour) {
    const QColor c = colour.toRgb();
    return rgb(c.red(), c.green(), c.blue());
}

}  // namespace platform::ui
