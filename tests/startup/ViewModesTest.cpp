// The view modes on a running program, driven through the View menu and the floor's switch
// pictures: checkers, the in-window 3D view (refused without OpenGL; on this offscreen platform
// declared present, with an empty 3D control) and the viewer program fed through the local link.
#include "tests/startup/StartupSupport.h"

#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/link/LocalLink.h"
#include "platform/ui/GlControl.h"
#include "shell/ViewerPlace.h"
#include "tests/common/UserInput.h"
#include "viewer3d/scene/Scene.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>

namespace {

template <class F>
bool waitFor(F cond) {
    QDeadlineTimer deadline(3000);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A press and a release of the left button at a pixel of a control.
void pressAt(platform::ui::Control& c, QPointF at) {
    QWidget* w = c.widget();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

class ViewModes : public RunningTest {
protected:
    void SetUp() override {
        qputenv("VELQUORIN_LINK", linkDir.filePath("link").toUtf8());
        RunningTest::SetUp();
    }
    void TearDown() override {
        platform::ui::SetOpenGLAvailable(std::nullopt);
        RunningTest::TearDown();
        qunsetenv("VELQUORIN_LINK");
    }
    QTemporaryDir linkDir;
};

}  // namespace

TEST_F(ViewModes, WithoutOpenGLThe3DViewIsRefusedWithAMessage) {
    platform::ui::SetOpenGLAvailable(false);
    MainFrame& mf = forms().mainFrame();
    ASSERT_EQ(ViewMode, 1);
    script.answers = {1};
    mf.Men3D.Click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].code, "0001011");
    EXPECT_EQ(script.shown[0].text, "3D cannot be used within Velquorin: this display offers no OpenGL.\r\n\r\n"
                                    "Please make sure that the OpenGL drivers of the graphics card (Mesa) are "
                                    "installed, or use CHECKERS.");
    EXPECT_EQ(ViewMode, 1);
    EXPECT_TRUE(mf.MenCheckers.Checked());
    EXPECT_FALSE(mf.Men3D.Checked());
    EXPECT_FALSE(forms().display().parts->view3d.gCtl.Visible());
}

TEST_F(ViewModes, TheInWindowViewSwitchesTheFloorAndItsCamera) {
    platform::ui::SetOpenGLAvailable(true);
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    links::Floor3D& v = square.parts->view3d;
    mf.MenCheckers.Click();   // ticked already: nothing happens
    EXPECT_TRUE(script.shown.isEmpty());
    mf.Men3D.Click();
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(ViewMode, 0);
    EXPECT_EQ(option(16, "Value").toInt(), 0);
    EXPECT_TRUE(mf.Men3D.Checked());
    EXPECT_FALSE(mf.MenCheckers.Checked() || mf.Men3DWindow.Checked());
    EXPECT_TRUE(v.gCtl.Visible());
    EXPECT_FALSE(square.SPic.Visible());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.DBut(i).Visible()) << i;
    EXPECT_TRUE(v.DDDLab(1).Visible());
    EXPECT_FALSE(v.DDDLab(0).Visible());
    EXPECT_EQ(square.GlMessage.Caption(), "XXX");
    // The reanimation after the switch sends the floor's dancers once.
    fake.clock.advance(300);
    EXPECT_EQ(LastFrameMessage.size(), 64);
    // The camera: the top button tilts down, three steps to the side view, then no more.
    EXPECT_EQ(CameraTilt, -63);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(userinput::Click(v.DBut(1)));
    EXPECT_EQ(CameraTilt, -90);
    ASSERT_TRUE(userinput::Click(v.DBut(4)));
    EXPECT_EQ(CameraTurn, 9);
    // Holding the right button repeats its step every 154 ms until it is released.
    QWidget* b = v.DBut(4).widget();
    const QPointF mid(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, mid, b->mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &down);
    fake.clock.advance(154 * 3);
    EXPECT_EQ(CameraTurn, 36);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(-5, -5), b->mapToGlobal(QPointF(-5, -5)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &up);
    fake.clock.advance(1000);
    EXPECT_EQ(CameraTurn, 36);
    // The middle of the control resets the camera; the ring around it does nothing.
    pressAt(v.gCtl, {90, 90});
    EXPECT_EQ(CameraTurn, 36);
    pressAt(v.gCtl, {160, 160});
    EXPECT_EQ(CameraTilt, -63);
    EXPECT_EQ(CameraTurn, 0);
    // The switch picture goes back to checkers.
    ASSERT_TRUE(userinput::Click(v.DDDLab(1)));
    EXPECT_EQ(ViewMode, 1);
    EXPECT_TRUE(square.SPic.Visible());
    EXPECT_FALSE(v.gCtl.Visible());
    EXPECT_TRUE(v.DDDLab(0).Visible());
    EXPECT_FALSE(v.DDDLab(1).Visible());
}

TEST_F(ViewModes, TheViewerIsStartedOnceFedAndClosed) {
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    mf.MoveTwips(1440, 720);
    mf.Men3DWindow.Click();
    ASSERT_EQ(fake.processes.started.size(), 1);
    EXPECT_TRUE(fake.processes.started[0].program.endsWith("/Velquorin3D"));
    EXPECT_EQ(ViewMode, 2);
    EXPECT_TRUE(mf.Men3DWindow.Checked());
    EXPECT_FALSE(square.parts->view3d.DDDLab(0).Visible() || square.parts->view3d.DDDLab(1).Visible());
    // The start text: the home square, the frame delay and the viewer's place beside the main
    // window (the place every position text names; where it lies is tested on a screen of known
    // size in tests/scaling).
    const QString start = square.GlMessage.Caption();
    EXPECT_EQ(start.left(64), scene3d::HomeText8);
    const auto read = scene3d::ReadViewerMessage(start, false);
    EXPECT_EQ(read.left, int(ViewerLeft) + 1000);
    EXPECT_EQ(read.top, int(ViewerTop) + 1000);
    // A linked viewer gets the start text at once, then every change.
    platform::link::LinkClient viewer;
    QStringList got;
    viewer.onValue = [&](const QString&, const QString& item, const QString& text) { got << item + "=" + text; };
    ASSERT_TRUE(viewer.connectTo(platform::link::DefaultServerName()));
    viewer.link("Display", "GlMessage");
    ASSERT_TRUE(waitFor([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0], "GlMessage=" + start);
    // Choosing it again starts no second viewer.
    mf.Men3DWindow.Click();
    mf.DDDSet(2, 1);
    EXPECT_EQ(fake.processes.started.size(), 1);
    // Checkers closes it; 3D Window again starts a new one.
    mf.MenCheckers.Click();
    ASSERT_TRUE(waitFor([&] { return got.contains("GlMessage=XXX"); }));
    mf.Men3DWindow.Click();
    EXPECT_EQ(fake.processes.started.size(), 2);
}

TEST_F(ViewModes, AViewerThatCannotBeStartedIsReported) {
    MainFrame& mf = forms().mainFrame();
    fake.processes.result = false;
    script.answers = {1};
    mf.Men3DWindow.Click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Could not find or start the 3D viewer 'Velquorin3D'.\r\n\r\n"
                                    "Please make sure it is in the same folder as the Velquorin program.");
    EXPECT_EQ(forms().display().GlMessage.Caption(), "XXX");
    EXPECT_EQ(ViewMode, 2);   // the stored mode tries again at the next start
    EXPECT_TRUE(mf.MenCheckers.Checked());   // the ticks stay as they were
    EXPECT_FALSE(mf.Men3DWindow.Checked());
    fake.processes.result = true;
    mf.Men3DWindow.Click();   // a new try
    EXPECT_EQ(fake.processes.started.size(), 2);
    EXPECT_TRUE(mf.Men3DWindow.Checked());
}
