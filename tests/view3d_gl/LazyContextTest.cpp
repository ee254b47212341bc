// The OpenGL driver is loaded only when a 3D view opens: until then (a caller who never asks for
// 3D) the program holds none of it (with Mesa's software renderer some 90 MB), the 3D view is still
// offered, and once opened it draws the dancers.
#include "floor/FloorParts.h"
#include "tests/display/DisplayFixture.h"

#include "shell/MainFrame.h"
#include "tests/common/SceneCheck.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QFile>

using namespace displaytest;

namespace {

// Whether an OpenGL driver (Mesa's <name>_dri.so) is mapped into this process.
bool driverLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("_dri.so");
}

class LazyContext : public DisplayTest {
protected:
    void SetUp() override {
        loadedBefore = driverLoaded();   // before the windows are made
        DisplayTest::SetUp();
    }
    bool loadedBefore = false;
};

}  // namespace

TEST_F(LazyContext, NoOpenGLDriverIsLoadedUntilA3DViewOpens) {
    // The driver stays loaded once any test of the process made a context: the ctest
    // view3d_gl_lazy runs this test in a process of its own.
    if (loadedBefore) GTEST_SKIP() << "an earlier test of this process loaded the OpenGL driver";
    EXPECT_FALSE(driverLoaded()) << "the windows were made";
    MainFrame& mf = forms().mainFrame();
    mf.show();
    d->show();
    chooseFormation(25);
    settle(1000);

    // 3D is offered (the quick start shows its picture by this), and a call is danced on the 2D
    // floor: no driver.
    EXPECT_TRUE(MainFrame::View3DAvailable());
    platform::ui::Label* call = callLabel(6025);   // ALL TURN BACK
    ASSERT_TRUE(call);
    ASSERT_TRUE(userinput::Click(*call));
    settle();
    EXPECT_FALSE(driverLoaded());

    // View > 3D: the control gets its context now and draws the figures where the dancers stand.
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    settle(300);
    QApplication::processEvents();
    links::Floor3D& v = d->parts->view3d;
    ASSERT_TRUE(v.gCtl.Ready());
    EXPECT_TRUE(driverLoaded());
    const QImage img = v.gCtl.Grab();
    ASSERT_FALSE(img.isNull());
    scenecheck::expectFiguresWhereTheDancersStand(LastFrameMessage, img, {CameraTilt, CameraTurn});
    settle();
}
