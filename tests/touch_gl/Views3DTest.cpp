// The touch floor's and the stand-alone collection player's 3D views with real OpenGL (Mesa under
// Xvfb), in the running program: entering the touch floor with the 3D view on draws its dancers, a
// call touched there moves them, and the stand-alone player draws the floor that plays its module.
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/ui/GlControl.h"
#include "tests/common/SceneCheck.h"
#include "tests/common/UserInput.h"
#include "shell/QuickStart.h"
#include "tests/startup/StartupSupport.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"

#include <QApplication>

namespace {

class Views3D : public RunningTest {
protected:
    void SetUp() override {
        RunningTest::SetUp();
        if (forms().hasQuickStart()) forms().quickStart().hide();
    }
    void settle(uint32_t ms) {
        fake.clock.advance(ms);
        QApplication::processEvents();
    }
    static scene3d::Camera camera() { return {CameraTilt, CameraTurn}; }
    // The 3D view shows over the window's picture with its camera buttons.
    static void expectShown(links::View3D& v, const platform::ui::Control& picture) {
        EXPECT_TRUE(v.GlReady);
        EXPECT_TRUE(v.gCtl.Visible());
        EXPECT_TRUE(v.gCtl.On());
        EXPECT_FALSE(picture.Visible());
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.DBut(i).Visible()) << i;
    }
};

}  // namespace

TEST_F(Views3D, EnteringTheTouchFloorWithThe3DViewOnDrawsItsDancers) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable()) << "no OpenGL under this X server";
    MainFrame& mf = forms().mainFrame();
    Display& d = forms().display();
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    ASSERT_TRUE(userinput::Click(d.TouchLab));
    ASSERT_TRUE(mf.childVisible(8));
    Touch& t = forms().touch();
    settle(300);   // the square floor's reanimation after the switch
    expectShown(t.view3d, t.SPic);
    EXPECT_FALSE(d.parts->view3d.gCtl.On()) << "the square floor's view is off while the touch floor shows";
    const QString home = LastFrameMessage;
    ASSERT_EQ(home.size(), 64);
    QImage img = t.view3d.gCtl.Grab();
    ASSERT_FALSE(img.isNull());
    scenecheck::expectFiguresWhereTheDancersStand(home, img, camera());
    EXPECT_TRUE(scenecheck::isBackground(img.pixelColor(2, 2)));

    // A call touched in the touch floor's list: part way through the dancers stand elsewhere, and
    // so do their figures.
    int row = -1;
    for (int i = 0; i < t.CList.ListCount() && row < 0; ++i)
        if (t.CList.List(i).startsWith("CIRCLE LEFT 1/2")) row = i;
    ASSERT_GE(row, 0);
    userinput::ClickRow(t.CList, row);   // the list is filled anew as the call dances
    settle(600);
    const QString during = LastFrameMessage;
    EXPECT_NE(during, home);
    img = t.view3d.gCtl.Grab();
    scenecheck::expectFiguresWhereTheDancersStand(during, img, camera());

    // The touch floor's camera button turns the view.
    const QImage before = img;
    ASSERT_TRUE(userinput::Click(t.view3d.DBut(4)));
    QApplication::processEvents();
    EXPECT_EQ(CameraTurn, 9);
    img = t.view3d.gCtl.Grab();
    EXPECT_NE(img, before);
    scenecheck::expectFiguresWhereTheDancersStand(LastFrameMessage, img, camera());
    settle(20000);
}

TEST_F(Views3D, TheStandAlonePlayerDrawsTheFloorThatPlaysItsModule) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable()) << "no OpenGL under this X server";
    MainFrame& mf = forms().mainFrame();
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    PlayerStart = 0;
    mf.MenPlayer2.Click();
    settle(500);
    Player& p = forms().player();
    ASSERT_EQ(StartMode, 3);
    EXPECT_EQ(p.DCheck.Value(), 1);
    ASSERT_FALSE(p.MFrame.Tag().isEmpty()) << "a module is loaded";
    EXPECT_FALSE(p.view3d.gCtl.Visible()) << "the lists show first";
    ASSERT_TRUE(userinput::Click(p.PBut(9)));   // "Show"
    settle(300);
    expectShown(p.view3d, p.SPic);
    QImage img = p.view3d.gCtl.Grab();
    ASSERT_FALSE(img.isNull());
    // The player's scene of a square collection stays at the origin (not brought nearer).
    scenecheck::expectFiguresWhereTheDancersStand(LastFrameMessage, img, camera(), false);

    // One step forward: the figures follow the floor.
    const QString start = LastFrameMessage;
    ASSERT_TRUE(userinput::Click(p.PBut(3)));
    settle(600);
    EXPECT_NE(LastFrameMessage, start);
    img = p.view3d.gCtl.Grab();
    scenecheck::expectFiguresWhereTheDancersStand(LastFrameMessage, img, camera(), false);
    settle(20000);
}
