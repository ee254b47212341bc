// The tutor's in-window 3D view with real OpenGL (Mesa under Xvfb): View > 3D over the tutor
// lays the 3D control over its floor with the camera buttons, and the figures follow the frames
// the recorder buttons play.
#include "platform/ports/FakePorts.h"
#include "platform/ui/GlControl.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"
#include "tutor/Tutor.h"
#include "tutor/Tutor3D.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class Tutor3DView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        FormsLoaded = QString(16, '0');
        Started = -1;
    }
    void TearDown() override {
        forms().reset();
        FormsLoaded = QString(16, '0');
        ViewMode = 1;
    }
    FixtureBase base;
    platform::FakePorts fake;
};

TEST_F(Tutor3DView, TheFiguresFollowTheTutorsFrames) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable()) << "no OpenGL under this X server";
    MainFrame& mf = forms().mainFrame();
    mf.show();
    mf.MenTutor.Click();
    Tutor& t = forms().tutor();
    ASSERT_TRUE(mf.childVisible(3));
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    tutor::Tutor3D& v = t.view3d();
    ASSERT_TRUE(v.GlReady);
    EXPECT_TRUE(v.gCtl.Visible());
    EXPECT_FALSE(t.stage.SFrame.Visible());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.DBut(i).Visible()) << i;
    QApplication::processEvents();
    EXPECT_EQ(v.LastRecords, t.FrameRecords());
    const QImage start = v.gCtl.Grab();
    ASSERT_FALSE(start.isNull());

    // Half way through FORWARD AND BACK the figures stand elsewhere.
    ASSERT_TRUE(userinput::Click(t.CmdBut(4)));
    for (int i = 0; i < 200 && t.player.CScroll.Value() < t.player.FrameCount / 2; ++i) fake.clock.advance(20);
    ASSERT_TRUE(userinput::Click(t.CmdBut(5)));   // stop there
    QApplication::processEvents();
    EXPECT_EQ(v.LastRecords, t.FrameRecords());
    const QImage during = v.gCtl.Grab();
    EXPECT_NE(during, start);

    // A camera button turns the view.
    const int16_t turn = CameraTurn;
    ASSERT_TRUE(userinput::Click(v.DBut(4)));
    EXPECT_NE(CameraTurn, turn);

    // Back to checkers: the floor picture again.
    mf.MenCheckers.Click();
    EXPECT_FALSE(v.gCtl.Visible());
    EXPECT_TRUE(t.stage.SFrame.Visible());
}

}  // namespace
