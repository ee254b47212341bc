// The options panel in LIST MODE on the shipped database, driven as a caller drives it: OPTIONS,
// LIST MODE and OK clicked, the call list scrolled with the mouse wheel, actives typed into the
// window. The panel's command row (OK, Edit, All, Copy) stays drawn and clickable whatever the list
// did, and Reset offers the calls of the squared set again. The shortcut editor and the call-label
// layout editor, the panel's neighbours, are driven the same way: their boxes and buttons are
// where the caller's mouse and keys find them.
#include "tests/common/CallPanelOf.h"
#include "console/CallCatalog.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class OptionsPanel : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));   // STATIC SQUARE
        d->show();
    }
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < Panel(d).CList.ListCount(); ++i) out << Panel(d).CList.List(i);
        return out;
    }

    // The mouse wheel turned towards the caller over the call list, notch by notch, until the list
    // shows its last row (or it cannot go further).
    void wheelToTheBottom() {
        auto* list = qobject_cast<QListWidget*>(Panel(d).CList.widget());
        ASSERT_NE(list, nullptr);
        QWidget* port = list->viewport();
        const QPointF at(port->width() / 2.0, port->height() / 2.0);
        for (int notch = 0; notch < 400 && list->verticalScrollBar()->value() < list->verticalScrollBar()->maximum();
             ++notch) {
            QWheelEvent e(at, port->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(port, &e);
        }
        ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the list is long enough to scroll";
        ASSERT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    }

    // A command of the row is seen and can be clicked: the panel draws its caption where it stands,
    // and the control under its middle is the command itself.
    void expectCommandSeenAndClickable(int index, const char* caption) {
        platform::ui::Label& cmd = d->CmdLab(index);
        EXPECT_TRUE(cmd.Visible()) << caption;
        EXPECT_TRUE(cmd.Enabled()) << caption;
        EXPECT_EQ(cmd.Caption(), caption);
        QWidget* frame = Panel(d).ListFrame.widget();
        QWidget* w = cmd.widget();
        ASSERT_TRUE(frame && w);
        const QRect place(w->mapTo(frame, QPoint(0, 0)), w->size());
        QWidget* under = frame->childAt(place.center());
        EXPECT_TRUE(under == w || w->isAncestorOf(under)) << caption << " is covered by another control";
        const QImage shot = frame->grab(place).toImage();
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 2; x < shot.width() - 2; ++x)
                if (qGray(shot.pixel(x, y)) < 110) ++ink;
        EXPECT_GT(ink, 10) << caption << " is drawn blank";
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(16, 1)};
    Display* d = nullptr;
};

TEST_F(OptionsPanel, TheCommandRowStaysWhenTheScrolledListIsRefilledAndResetOffersTheSquaredSetsCalls) {
    ASSERT_TRUE(userinput::Click(d->OptLab));
    ASSERT_TRUE(Panel(d).ListFrame.Visible());
    ASSERT_TRUE(userinput::ClickBox(Panel(d).LOpt(6)));   // LIST MODE
    ASSERT_TRUE(userinput::Click(d->CmdLab(25)));  // OK
    settle(500);
    const QStringList squared = rows();
    ASSERT_GT(squared.size(), 20);
    wheelToTheBottom();

    uiinput::Type(d->parts->keys.Target, QStringLiteral("b\n"));   // the boys, typed
    settle(500);
    EXPECT_EQ(d->ActLab(11).BackColor(), 0xFFC4F0u) << "BS is selected";
    EXPECT_LT(Panel(d).CList.ListCount(), squared.size()) << "the list offers what the boys can dance";
    for (const auto& [index, caption] : {std::pair{25, "OK"}, {26, "Edit"}, {31, "All"}, {32, "Copy"}})
        expectCommandSeenAndClickable(index, caption);
    ASSERT_TRUE(userinput::Click(d->CmdLab(25)));
    settle(500);
    EXPECT_TRUE(Panel(d).ListFrame.Visible());
    EXPECT_EQ(Panel(d).CList.BackColor(), 0xF0F0F0u);

    ASSERT_TRUE(userinput::Click(d->CmdLab(7)));   // Reset
    settle();
    EXPECT_EQ(rows(), squared) << "after Reset the list offers the squared set's calls";
    for (const auto& [index, caption] : {std::pair{25, "OK"}, {26, "Edit"}, {31, "All"}, {32, "Copy"}})
        expectCommandSeenAndClickable(index, caption);
}

// The shortcut editor: Edit shows the frame "EDIT CUSTOM SHORTCUT" beneath the shorter list, a
// click on a call puts its shortcut into the box and its short name beside "V", the keys typed go
// into the box, Save stores them and Close gives the call list back.
TEST_F(OptionsPanel, TheShortcutEditorTakesATypedShortcutAndSavesIt) {
    ASSERT_TRUE(userinput::Click(d->OptLab));
    ASSERT_TRUE(uiinput::SystemClick(d->CmdLab(26).widget()));   // Edit
    settle(500);
    ASSERT_EQ(d->CmdLab(26).Caption(), "Close");
    platform::ui::Frame& editor = d->parts->shortcuts.EFrame;
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(editor.Caption(), "EDIT CUSTOM SHORTCUT");
    for (const auto& [index, caption] : {std::pair{24, "Save"}, {29, "V"}, {28, "Close"}})
        expectCommandSeenAndClickable(index, caption);
    // the list stops above the frame
    EXPECT_LE(Panel(d).CList.Top() + Panel(d).CList.Height(), editor.Top());

    int row = -1;
    for (int i = 0; i < Panel(d).CList.ListCount() && row < 0; ++i)
        if (Panel(d).CList.List(i).startsWith("TRADE BY ")) row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(uiinput::SystemClickRow(Panel(d).CList, row));
    settle(500);
    EXPECT_EQ(d->parts->shortcuts.DefLab.Caption(), "TRADE BY");
    // the keys go where the caller's click put them: into the box
    uiinput::Type(d->parts->keys.Target, "\b\b\b\b\b\b\b\b\b\b");
    uiinput::TypeInto(d->parts->shortcuts.CBox, "tbq");
    EXPECT_EQ(d->parts->shortcuts.CBox.Text(), "tbq");
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty()) << "the keys were taken as a typed call";
    ASSERT_TRUE(uiinput::SystemClick(d->CmdLab(24).widget()));   // Save
    settle(500);
    d->parts->calls.catalog().Invalidate();
    const console::CallRow* tradeBy = nullptr;
    for (const console::CallRow& r : d->parts->calls.catalog().Calls())
        if (r.Name == "TRADE BY") tradeBy = &r;
    ASSERT_NE(tradeBy, nullptr);
    EXPECT_EQ(tradeBy->Key, "TBQ");

    ASSERT_TRUE(uiinput::SystemClick(d->CmdLab(28).widget()));   // Close
    settle(500);
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(d->CmdLab(26).Caption(), "Edit");
}

// ---- The call-label layout editor ------------------------------------------------------------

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
bool InView(const platform::ui::Label& l) {
    QWidget* w = l.widget();
    if (!w || !w->isVisible()) return false;
    QWidget* top = w->window();
    QWidget* hit = top->childAt(w->mapTo(top, w->rect().center()));
    return hit == w || (hit && w->isAncestorOf(hit));
}

TEST_F(OptionsPanel, TheLayoutEditorsSaveAndCancelAreInViewOnlyWhileThePanelIsWidenedAndTakeClicks) {
    for (int panel : {1, 2, 3}) {
        SCOPED_TRACE(panel);
        platform::ui::Label& save = d->parts->layout.FClose(panel);
        platform::ui::Label& cancel = d->parts->layout.FCancel(panel);
        EXPECT_EQ(save.Caption(), "Save");
        EXPECT_EQ(cancel.Caption(), "Cancel");
        EXPECT_FALSE(InView(save)) << "Save shows before the panel is widened";
        EXPECT_FALSE(InView(cancel));
        ASSERT_TRUE(SystemDoubleClick(Panel(d).SLab(panel).widget()));
        settle(500);
        ASSERT_EQ(LabelEditOn, -1) << "the double click on the tab did not start the editing";
        EXPECT_TRUE(InView(save)) << "Save is not where the caller can click it";
        EXPECT_TRUE(InView(cancel)) << "Cancel is not where the caller can click it";
        ASSERT_TRUE(uiinput::SystemClick(cancel.widget()));
        settle(500);
        EXPECT_EQ(LabelEditOn, 0) << "Cancel did not end the editing";
        EXPECT_FALSE(InView(save));
    }
    // Save asks first; Yes stores and ends the editing.
    ASSERT_TRUE(SystemDoubleClick(Panel(d).SLab(1).widget()));
    settle(500);
    ASSERT_EQ(LabelEditOn, -1);
    MessageScript yes({6});
    ASSERT_TRUE(uiinput::SystemClick(d->parts->layout.FClose(1).widget()));
    settle(500);
    ASSERT_FALSE(yes.shown.isEmpty());
    EXPECT_TRUE(yes.shown[0].text.startsWith("Do you want to save the display as it is now?"));
    EXPECT_EQ(LabelEditOn, 0);
}

}  // namespace
