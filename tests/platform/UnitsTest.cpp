// Twips and colour conversions of the ui kit.
#include "platform/ui/Controls.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {
struct DpiGuard {
    DpiGuard(double x, double y) { Twips::setLogicalDpi(x, y); }
    ~DpiGuard() { Twips::setLogicalDpi(std::nullopt, std::nullopt); }
};
}  // namespace

TEST(Twips, PerPixelFollowsTheDpi) {
    struct Case { double dpiX, dpiY, tppX, tppY; };
    for (const Case& c : {Case{96, 96, 15, 15}, Case{120, 120, 12, 12}, Case{144, 72, 10, 20}}) {
        DpiGuard dpi(c.dpiX, c.dpiY);
        EXPECT_DOUBLE_EQ(Twips::twipsPerPixelX(), c.tppX) << c.dpiX;
        EXPECT_DOUBLE_EQ(Twips::twipsPerPixelY(), c.tppY) << c.dpiY;
    }
}

TEST(Twips, PixelsRoundTripAtCommonDpis) {
    for (double dpi : {96.0, 120.0, 144.0, 168.0}) {
        DpiGuard guard(dpi, dpi);
        for (int px : {0, 1, 7, 333, 1919, -5}) {
            EXPECT_EQ(Twips::toPixelsX(Twips::fromPixelsX(px)), px) << dpi;
            EXPECT_EQ(Twips::toPixelsY(Twips::fromPixelsY(px)), px) << dpi;
        }
    }
}

TEST(Twips, TwipsRoundToTheNearestPixel) {
    DpiGuard dpi(96, 96);  // 15 twips per pixel
    struct Case { double twips; int px; };
    for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{7.5, 1}, Case{14, 1}, Case{1440, 96},
                          Case{3562, 237}, Case{-7.5, -1}}) {
        EXPECT_EQ(Twips::toPixelsX(c.twips), c.px) << c.twips;
    }
    EXPECT_EQ(Twips::toPixels(1440, 720, 2880, 360), QRect(96, 48, 192, 24));
}

TEST(Twips, BrokenDpiFallsBackToTheScreen) {
    Twips::setLogicalDpi(0.0, -3.0);
    EXPECT_GT(Twips::twipsPerPixelX(), 0);
    EXPECT_GT(Twips::twipsPerPixelY(), 0);
    Twips::setLogicalDpi(std::nullopt, std::nullopt);
}

TEST(Colours, OleColourHasRedInTheLowByte) {
    struct Case { OleColor ole; int r, g, b; };
    for (const Case& c : {Case{0x000000, 0, 0, 0}, Case{0x0000FF, 255, 0, 0},
                          Case{0x00FF00, 0, 255, 0}, Case{0xFF0000, 0, 0, 255},
                          Case{0xCFB070, 0x70, 0xB0, 0xCF}, Case{0xFFC4F0, 0xF0, 0xC4, 0xFF},
                          Case{0xFFFFFF, 255, 255, 255}}) {
        const QColor q = toQColor(c.ole);
        EXPECT_EQ(q, QColor(c.r, c.g, c.b)) << std::hex << c.ole;
        EXPECT_EQ(fromQColor(q), c.ole);
        EXPECT_EQ(rgb(c.r, c.g, c.b), c.ole);
    }
}

TEST(Colours, SystemColoursComeFromThePalette) {
    EXPECT_TRUE(toQColor(SystemColor::ButtonFace).isValid());
    EXPECT_EQ(toQColor(SystemColor::WindowBackground), QGuiApplication::palette().color(QPalette::Base));
}

TEST(Geometry, ControlsKeepTwipsAndPlaceTheirWidgetInPixels) {
    DpiGuard dpi(96, 96);
    Form form;
    Label lab{form};
    lab.Move(1440, 720, 2880, 360);
    EXPECT_EQ(lab.widget()->geometry(), QRect(96, 48, 192, 24));
    // The twips stay exact even where pixels cannot (scaling multiplies the stored values).
    lab.setWidth(2850 * 1.25);
    EXPECT_DOUBLE_EQ(lab.Width(), 3562.5);
    EXPECT_EQ(lab.widget()->width(), 238);
    lab.setHeight(-20);
    EXPECT_DOUBLE_EQ(lab.Height(), 0);
}
