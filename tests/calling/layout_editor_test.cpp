// The call-label layout editor on the shipped database, driven as a caller drives it: a double
// click on a level tab widens its panel, and the panel's Save and Cancel, out of view before,
// stand in the strip the editing width adds, where the caller's clicks reach them.
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::Label;

class LayoutEditor : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));   // STATIC SQUARE
        d->show();
    }
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 500) { fake.clock.advance(ms); }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(16, 1)};
    Display* d = nullptr;
};

// A double click as the window system delivers it: two clicks at one point, close together.
bool SystemDoubleClick(QWidget* w) {
    if (!w || !w->isVisible()) return false;
    QWindow* win = uiinput::KeyWindow(w);
    const QPoint at = w->rect().center();
    const QPointF local = w->mapTo(w->window(), at), global = w->mapToGlobal(at);
    static int stamp = 5000000;
    stamp += 100000;
    for (int i = 0; i < 2; ++i) {
        qt_handleMouseEvent(win, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, stamp += 20);
        qt_handleMouseEvent(win, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, stamp += 20);
    }
    return true;
}

// What the caller's mouse finds at the middle of the control is the control: it is in view.
bool InView(const Label& l) {
    QWidget* w = l.widget();
    if (!w || !w->isVisible()) return false;
    QWidget* top = w->window();
    QWidget* hit = top->childAt(w->mapTo(top, w->rect().center()));
    return hit == w || (hit && w->isAncestorOf(hit));
}

TEST_F(LayoutEditor, SaveAndCancelAreInViewOnlyWhileThePanelIsWidenedAndTakeClicks) {
    for (int panel : {1, 2, 3}) {
        SCOPED_TRACE(panel);
        Label& save = d->parts->layout.FClose(panel);
        Label& cancel = d->parts->layout.FCancel(panel);
        EXPECT_EQ(save.Caption(), "Save");
        EXPECT_EQ(cancel.Caption(), "Cancel");
        EXPECT_FALSE(InView(save)) << "Save shows before the panel is widened";
        EXPECT_FALSE(InView(cancel));
        ASSERT_TRUE(SystemDoubleClick(d->SLab(panel).widget()));
        settle();
        ASSERT_EQ(LabelEditOn, -1) << "the double click on the tab did not start the editing";
        EXPECT_TRUE(InView(save)) << "Save is not where the caller can click it";
        EXPECT_TRUE(InView(cancel)) << "Cancel is not where the caller can click it";
        ASSERT_TRUE(uiinput::SystemClick(cancel.widget()));
        settle();
        EXPECT_EQ(LabelEditOn, 0) << "Cancel did not end the editing";
        EXPECT_FALSE(InView(save));
    }
    // Save asks first; Yes stores and ends the editing.
    ASSERT_TRUE(SystemDoubleClick(d->SLab(1).widget()));
    settle();
    ASSERT_EQ(LabelEditOn, -1);
    MessageScript yes({6});
    ASSERT_TRUE(uiinput::SystemClick(d->parts->layout.FClose(1).widget()));
    settle();
    ASSERT_FALSE(yes.shown.isEmpty());
    EXPECT_TRUE(yes.shown[0].text.startsWith("Do you want to save the display as it is now?"));
    EXPECT_EQ(LabelEditOn, 0);
}

}  // namespace
