// The in-window 3D view with real OpenGL (Mesa under Xvfb): a call danced on the square floor is
// drawn as figures in the floor's 3D control.
#include "floor/FloorParts.h"
#include "tests/display/DisplayFixture.h"

#include "platform/ui/GlControl.h"
#include "shell/MainFrame.h"
#include "tests/common/SceneCheck.h"
#include "tests/common/UserInput.h"
#include "viewer3d/scene/Scene.h"

#include <QApplication>

using namespace displaytest;

namespace {

class InWindow3D : public DisplayTest {
protected:
    static bool isBackground(QColor c) { return scenecheck::isBackground(c); }
    // Every dancer of the records, projected to the control's picture at its waist.
    void expectFiguresWhereTheDancersStand(const QString& records, const QImage& img) {
        scenecheck::expectFiguresWhereTheDancersStand(records, img, {CameraTilt, CameraTurn});
    }
};

}  // namespace

TEST_F(InWindow3D, ACallAnimatesAsFiguresInTheFloorsControl) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable()) << "no OpenGL under this X server";
    MainFrame& mf = forms().mainFrame();
    mf.show();
    d->show();
    chooseFormation(25);
    settle(1000);
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    links::Floor3D& v = d->parts->view3d;
    ASSERT_TRUE(v.gCtl.Ready());
    settle(300);   // the reanimation after the switch
    QApplication::processEvents();
    const QString home = LastFrameMessage;
    ASSERT_EQ(home.size(), 64);
    QImage img = v.gCtl.Grab();
    ASSERT_FALSE(img.isNull());
    expectFiguresWhereTheDancersStand(home, img);
    EXPECT_TRUE(isBackground(img.pixelColor(2, 2)));   // the corner is bare floor

    // ALL TURN BACK: part way through, the dancers stand elsewhere, and so do their figures.
    platform::ui::Label* call = callLabel(6025);
    ASSERT_TRUE(call);
    ASSERT_TRUE(userinput::Click(*call));
    fake.clock.advance(600);
    QApplication::processEvents();
    const QString during = LastFrameMessage;
    EXPECT_NE(during, home);
    img = v.gCtl.Grab();
    expectFiguresWhereTheDancersStand(during, img);

    // The camera turned: the picture changes, the figures are still where the camera puts them.
    const QImage before = img;
    ASSERT_TRUE(userinput::Click(v.DBut(2)));   // tilt up
    QApplication::processEvents();
    img = v.gCtl.Grab();
    EXPECT_NE(img, before);
    expectFiguresWhereTheDancersStand(LastFrameMessage, img);
    settle();
}
