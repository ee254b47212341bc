// The system's units on screen: twips for geometry (1440 per inch, converted with the screen's
// logical DPI) and colours as 0xBBGGRR numbers.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>

namespace platform::ui {

// Twips <-> pixels. The DPI comes from the primary screen (96 when there is none); tests may
// fix it with setLogicalDpi so that their numbers do not depend on the machine.
class Twips {
public:
    static constexpr double PerInch = 1440.0;

    static double twipsPerPixelX();
    static double twipsPerPixelY();

    // Nearest pixel (halves away from zero), so that a twip value read back from a pixel value
    // converts to the same pixel again.
    static int toPixelsX(double twips);
    static int toPixelsY(double twips);
    static double fromPixelsX(int pixels) { return pixels * twipsPerPixelX(); }
    static double fromPixelsY(int pixels) { return pixels * twipsPerPixelY(); }

    // A rectangle given as left, top, width, height in twips.
    static QRect toPixels(double left, double top, double width, double height);
    static QPoint toPixels(double x, double y) { return {toPixelsX(x), toPixelsY(y)}; }

    // Overrides the screen's DPI (nullopt: back to the screen's).
    static void setLogicalDpi(std::optional<double> dpiX, std::optional<double> dpiY);
};

// Colours: 0xBBGGRR, the red byte lowest. Numbers with the high bit set (0x800000nn) name a
// system colour; the few the windows use map to the application palette.
using OleColor = uint32_t;

constexpr OleColor rgb(int r, int g, int b) {
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}
QColor toQColor(OleColor colour);
OleColor fromQColor(const QColor& colour);

namespace SystemColor {
constexpr OleColor WindowBackground = 0x80000005;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonText = 0x80000012;
}  // namespace SystemColor

}  // namespace platform::ui
