// Where top-level windows stand among the screens: kept whole on their screen (title bar first),
// and a second window beside a first one.
#include "platform/ui/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::ui::keepWhole;
using platform::ui::placeBeside;

const QList<QRect> kScreens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};

TEST(Placement, KeepsAWindowWholeOnItsScreenTitleFirst) {
    struct Case {
        QRect frame, want;
        bool fits;
    } cases[] = {
        {QRect(390, 188, 820, 624), QRect(390, 188, 820, 624), true},      // inside: unchanged
        {QRect(-66, 300, 342, 380), QRect(0, 300, 342, 380), true},        // cut off at the left
        {QRect(1400, 800, 342, 380), QRect(1258, 620, 342, 380), true},    // beyond right and bottom
        {QRect(165, -92, 1435, 1092), QRect(165, 0, 1435, 1092), false},   // higher than the screen
        {QRect(300, 60, 1785, 1092), QRect(0, 0, 1785, 1092), false},      // wider and higher
        {QRect(2500, 500, 820, 624), QRect(2060, 400, 820, 624), true},    // on the second screen
        {QRect(-3000, 0, 800, 600), QRect(0, 0, 800, 600), true},          // on no screen: the first
    };
    for (const Case& c : cases) {
        bool fits = !c.fits;
        EXPECT_EQ(keepWhole(c.frame, kScreens, &fits), c.want) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(fits, c.fits) << c.frame.x() << "," << c.frame.y();
    }
}

// The 3D viewer (342 x 380 with its frame) beside the main window: right, else left, else over
// the part of the main window that holds no control; always wholly on the main window's screen.
TEST(Placement, PutsAWindowBesideAnotherOnItsScreen) {
    const QSize viewer(342, 380);
    const QRect picture(330, 230, 583, 583);
    struct Case {
        QRect main;
        QPoint want;
    } cases[] = {
        {QRect(390, 188, 820, 624), QPoint(1210, 188)},    // 100 %, centred: room on the right
        {QRect(700, 188, 820, 624), QPoint(358, 188)},     // no room on the right: on the left
        {QRect(82, 0, 1435, 1092), QPoint(571, 230)},      // 175 %: over the floor picture
        {QRect(390, 700, 820, 624), QPoint(1210, 620)},    // beside, and pulled up onto the screen
        {QRect(1700, 100, 820, 624), QPoint(2520, 100)},   // on the second screen
    };
    for (const Case& c : cases) {
        const QPoint at = placeBeside(viewer, c.main, picture, kScreens);
        EXPECT_EQ(at, c.want) << c.main.x() << "," << c.main.y();
        const QRect placed(at, viewer);
        EXPECT_TRUE(platform::ui::screenHolding(c.main, kScreens).contains(placed)) << c.main.x() << "," << c.main.y();
        if (c.main.width() < 1000) {
            EXPECT_FALSE(placed.intersects(c.main)) << c.main.x() << "," << c.main.y();
        }
    }
}

}  // namespace

namespace {

// A window placed by its client area before the window manager framed it stands a frame off; once
// framed, its frame is put where it was meant to stand, and `then` runs once. Afterwards the
// window is the caller's: a later move stays.
TEST(Placement, AWindowFramedLateGetsItsFramePlaceThen) {
    QWidget w;
    w.setGeometry(120, 90, 300, 200);   // the client area where the frame should be
    int then = 0;
    platform::ui::placeWhenFramed(w, QPoint(120, 90), [&] { ++then; });
    EXPECT_EQ(then, 0) << "not framed before it shows";
    w.show();
    QCoreApplication::processEvents();
    ASSERT_NE(w.frameGeometry(), w.geometry()) << "this platform draws no frame";
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(120, 90));
    EXPECT_EQ(then, 1);
    w.move(300, 250);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(300, 250)) << "a later move was taken back";
    EXPECT_EQ(then, 1);
}

// A frame's corner asked for before the window ever showed, and again while it shows: the frame,
// title bar included, stands there (the client area a frame's border and title bar inside it).
TEST(Placement, AFrameMovedBeforeAndAfterItShowsStandsWhereAsked) {
    QWidget w;
    w.resize(300, 200);
    platform::ui::moveFrame(w, QPoint(140, 0));
    w.show();
    QCoreApplication::processEvents();
    ASSERT_NE(w.frameGeometry(), w.geometry()) << "this platform draws no frame";
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(140, 0));
    EXPECT_GT(w.geometry().top(), 0);
    platform::ui::moveFrame(w, QPoint(60, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(60, 30));
    EXPECT_FALSE(platform::ui::awaitsFrame(w));
}

// Without a frame (no window manager) nothing more happens.
TEST(Placement, AWindowWithoutAFrameIsLeftAlone) {
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w.setGeometry(40, 30, 200, 100);
    w.show();
    int then = 0;
    platform::ui::placeWhenFramed(w, QPoint(100, 100), [&] { ++then; });
    QCoreApplication::processEvents();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(then, 0);
}

// A dialog opened from a window stands in front of it: a dialog of that window, and on top when
// the window stays on top (an editor that stays on top hides no dialog of its own).
TEST(Placement, ADialogStandsInFrontOfTheWindowThatOpensIt) {
    for (bool onTop : {false, true}) {
        QWidget owner(nullptr, onTop ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::Window);
        owner.show();
        QApplication::setActiveWindow(&owner);
        EXPECT_EQ(platform::ui::dialogOwner(), &owner);
        QDialog dialog;
        platform::ui::standInFront(dialog);
        EXPECT_EQ(dialog.parentWidget(), &owner) << onTop;
        EXPECT_TRUE(dialog.isWindow()) << onTop;
        EXPECT_EQ(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }
}

}  // namespace
