// The touch-screen floor in the running program: each of its controls, clicked as the caller
// touches it, drives the square floor, and the square floor's state comes back onto it.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/link/LocalLink.h"
#include "platform/ui/GlControl.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "tests/startup/StartupSupport.h"
#include "tutor/touch/Touch.h"

#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>

namespace {

class TouchFloor : public RunningTest {
protected:
    void SetUp() override {
        RunningTest::SetUp();
        forms().mainFrame().MenTouch.Click();
        ASSERT_TRUE(forms().mainFrame().childVisible(8));
        t = &forms().touch();
        d = &forms().display();
        settle(2000);
        script.shown.clear();
    }
    void settle(uint32_t ms = 20000) { fake.clock.advance(ms); }
    bool click(platform::ui::Control& c) {
        const bool done = userinput::Click(c);
        settle();
        return done;
    }
    // The touch floor shows what the square floor holds.
    void expectMirrored(const char* after) {
        for (int i = 0; i <= 16; ++i) EXPECT_EQ(t->ActLab(i).BackColor(), d->ActLab(i).BackColor()) << after << " ActLab " << i;
        EXPECT_EQ(t->ArkLab.BackColor(), d->ArkLab.BackColor()) << after;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(t->BLab(i).BackColor(), d->BLab(i).BackColor()) << after << " BLab " << i;
            EXPECT_EQ(t->GLab(i).BackColor(), d->GLab(i).BackColor()) << after << " GLab " << i;
            EXPECT_EQ(t->AHLab(i).BackColor(), d->AHLab(i).BackColor()) << after << " AHLab " << i;
            EXPECT_EQ(t->ASLab(i).BackColor(), d->ASLab(i).BackColor()) << after << " ASLab " << i;
        }
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(t->ArrLab(i).BackColor(), d->ArrLab(i).BackColor()) << after << " ArrLab " << i;
        for (int i = 0; i <= 5; ++i) EXPECT_EQ(t->RotLab(i).BackColor(), d->RotLab(i).BackColor()) << after << " RotLab " << i;
        for (int i = 0; i <= 3; ++i) EXPECT_EQ(t->FlipLab(i).BackColor(), d->FlipLab(i).BackColor()) << after << " FlipLab " << i;
        for (int i = 0; i <= 7; ++i) EXPECT_EQ(t->VLab(i).BackColor(), d->VLab(i).BackColor()) << after << " VLab " << i;
        EXPECT_EQ(t->FormGroup.ListIndex(), d->FormGroup.ListIndex()) << after;
        EXPECT_EQ(t->FormList.ListIndex(), d->FormList.ListIndex()) << after;
        EXPECT_EQ(t->FormList.ListCount(), d->FormList.ListCount()) << after;
        EXPECT_EQ(t->MList.ListCount(), d->MList.ListCount()) << after;
        EXPECT_EQ(t->MList.ListIndex(), d->MList.ListIndex()) << after;
        EXPECT_EQ(t->BWCheck.Value(), d->BWCheck.Value()) << after;
        EXPECT_EQ(t->GRCheck.Value(), d->GRCheck.Value()) << after;
        EXPECT_EQ(t->SpeedScroll.Value(), d->SpeedScroll.Value()) << after;
        EXPECT_EQ(t->TouchSyncing, 0) << after;
    }
    int formID() const { return d->FormList.Tag().toInt(); }
    // A formation chosen in the touch floor's lists: its group, then the formation.
    bool chooseFormation(int id) {
        for (int g = 0; g < t->FormGroup.ListCount(); ++g) {
            if (!userinput::Pick(t->FormGroup, g)) return false;
            settle();
            for (int i = 0; i < t->FormList.ListCount(); ++i)
                if (t->FormList.ItemData(i) == id) {
                    if (!userinput::Pick(t->FormList, i)) return false;
                    settle();
                    return formID() == id;
                }
        }
        return false;
    }

    Touch* t = nullptr;
    Display* d = nullptr;
};

TEST_F(TouchFloor, EntersAsDisplayModeEightWithTheSquaresState) {
    EXPECT_EQ(CurrentFloor, 5);
    EXPECT_EQ(forms().mainFrame().windowTitle(), "VELQUORIN -TOUCHSCREEN");
    EXPECT_EQ(FormsLoaded.at(10), u'1');
    expectMirrored("entering");
    EXPECT_FALSE(t->SPic.Image().isNull());
    // The touch floor's call list holds the square's LIST MODE rows.
    EXPECT_GT(t->CList.ListCount(), 0);
    // FULL goes back to the square floor.
    ASSERT_TRUE(click(t->TouchLab));
    EXPECT_TRUE(forms().mainFrame().childVisible(1));
    EXPECT_EQ(CurrentFloor, 1);
    // The square floor's TOUCH label leads here again.
    ASSERT_TRUE(click(d->TouchLab));
    EXPECT_TRUE(forms().mainFrame().childVisible(8));
    EXPECT_EQ(CurrentFloor, 5);
}

// Every state, actives, view and option control of the touch floor, touched once: the square
// floor changes, and the change comes back onto the touch floor.
// Typing on the touch floor: a tap on an actives label gives up what was typed, and Enter on a
// text that names nothing shows it a moment and then the text goes, on both floors' typing labels.
TEST_F(TouchFloor, AnActivesTapClearsTypingAndNonsenseGoes) {
    uiinput::Type(t->Target, "sq");
    ASSERT_EQ(t->KLab(1).Caption(), "SQ");
    ASSERT_TRUE(userinput::Click(t->ActLab(1)));
    EXPECT_TRUE(t->KLab(1).Caption().isEmpty());
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    uiinput::Type(t->Target, "QQ\n");
    EXPECT_EQ(t->KLab(1).Caption(), "QQ");
    settle(1000);
    EXPECT_TRUE(t->KLab(1).Caption().isEmpty());
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    EXPECT_EQ(t->KLab(2).BackColor(), d->KLab(2).BackColor());
}

// The call list's key column ends inside the list: every row is seen whole, but for a name too long
// for the column (it keeps one blank before its key).
TEST_F(TouchFloor, TheCallListsRowsEndInsideTheList) {
    auto* list = qobject_cast<QListWidget*>(t->CList.widget());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(t->CList.ListCount(), 5);
    const QFontMetrics fm(list->font());
    const int inside = list->viewport()->width();
    for (int i = 0; i < t->CList.ListCount(); ++i) {
        const QString row = t->CList.List(i);
        int end = static_cast<int>(row.size());
        while (end > 0 && row[end - 1] == u' ') --end;
        const QString shown = row.left(end);
        if (!shown.contains(QLatin1String("  "))) continue;   // a name too long for the column
        EXPECT_LE(fm.horizontalAdvance(shown), inside) << qPrintable(row);
    }
}

TEST_F(TouchFloor, EachControlDrivesTheSquareFloorAndIsCopiedBack) {
    ASSERT_TRUE(click(t->TTab(0)));   // the formation panel unfolded
    ASSERT_TRUE(click(t->TTab(4)));   // the options panel unfolded
    struct Case {
        const char* name;
        std::function<platform::ui::Control&()> control;
        std::function<bool()> squareChanged;
    };
    const Case cases[] = {
        {"boys' sequence 3", [&]() -> platform::ui::Control& { return t->BLab(3); }, [&] { return d->BoysSequence == 3; }},
        {"girls' sequence 2", [&]() -> platform::ui::Control& { return t->GLab(2); }, [&] { return d->GirlsSequence == 2; }},
        {"arrangement 1/2 SASH", [&]() -> platform::ui::Control& { return t->ArrLab(2); }, [&] { return d->Arrangement == 2; }},
        {"arrangement NORMAL", [&]() -> platform::ui::Control& { return t->ArrLab(1); }, [&] { return d->Arrangement == 1; }},
        {"flip 1", [&]() -> platform::ui::Control& { return t->FlipLab(1); }, [&] { return d->floor.FloorFlip == 1; }},
        {"flip 0", [&]() -> platform::ui::Control& { return t->FlipLab(0); }, [&] { return d->floor.FloorFlip == 0; }},
        {"actives HD", [&]() -> platform::ui::Control& { return t->ActLab(1); }, [&] { return Display::IsSelected(d->ActLab(1)); }},
        {"actives ALL", [&]() -> platform::ui::Control& { return t->ActLab(0); }, [&] { return Display::IsSelected(d->ActLab(0)); }},
        {"ARKY", [&]() -> platform::ui::Control& { return t->ArkLab; }, [&] { return Display::IsSelected(d->ArkLab); }},
        {"ARKY off", [&]() -> platform::ui::Control& { return t->ArkLab; }, [&] { return !Display::IsSelected(d->ArkLab); }},
        {"view 2", [&]() -> platform::ui::Control& { return t->VLab(2); }, [&] { return Display::IsSelected(d->VLab(2)); }},
        {"view NORM", [&]() -> platform::ui::Control& { return t->VLab(0); }, [&] { return Display::IsSelected(d->VLab(0)); }},
        {"B/W", [&]() -> platform::ui::Control& { return t->BWCheck; }, [&] { return d->BWCheck.Value() == 1; }},
        {"B/W off", [&]() -> platform::ui::Control& { return t->BWCheck; }, [&] { return d->BWCheck.Value() == 0; }},
        {"DISGUISE", [&]() -> platform::ui::Control& { return t->GRCheck; }, [&] { return d->GRCheck.Value() == 1; }},
        {"DISGUISE off", [&]() -> platform::ui::Control& { return t->GRCheck; }, [&] { return d->GRCheck.Value() == 0; }},
        {"level A2", [&]() -> platform::ui::Control& { return t->RCheck(4); }, [&] { return Panel(d).RCheck(4).Value() == t->RCheck(4).Value(); }},
        {"level A2 again", [&]() -> platform::ui::Control& { return t->RCheck(4); }, [&] { return Panel(d).RCheck(4).Value() == t->RCheck(4).Value(); }},
        {"smart calls", [&]() -> platform::ui::Control& { return t->ACheck; }, [&] { return Panel(d).ACheck.Value() == t->ACheck.Value(); }},
        {"ask before replacing", [&]() -> platform::ui::Control& { return t->SaveCheck; }, [&] { return d->SaveCheck.Value() == t->SaveCheck.Value(); }},
    };
    const int a2 = Panel(d).RCheck(4).Value();
    for (const Case& c : cases) {
        if (QString(c.name) == "level A2 again") {
            EXPECT_NE(Panel(d).RCheck(4).Value(), a2) << "the first touch changed the level";
        }
        platform::ui::Control& control = c.control();
        ASSERT_TRUE(click(control)) << c.name;
        EXPECT_TRUE(c.squareChanged()) << c.name;
        expectMirrored(c.name);
    }
    // The boys' sequence touched on the touch floor: all eight sequence labels show the square's.
    EXPECT_TRUE(Display::IsSelected(t->BLab(3)));
    EXPECT_TRUE(Display::IsSelected(t->GLab(2)));
}

// The options panel unfolded with ">" folds again with its "<" tab, whether the formation panel is
// folded or open (the tab is what lies under the finger), and while open it covers no line of the
// routine: the routine panel stands below it, and comes back when it folds.
TEST_F(TouchFloor, TheOptionsPanelFoldsAgainAndCoversNoRoutineLine) {
    forms().mainFrame().show();
    auto screenRect = [](platform::ui::Control& c) {
        QWidget* w = c.widget();
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    // The control a touch at the middle of c reaches.
    auto under = [](platform::ui::Control& c) {
        QWidget* w = c.widget();
        QWidget* top = w->window();
        return top->childAt(w->mapTo(top, w->rect().center()));
    };
    const double routineTop = t->MFrame.Top(), listHeight = t->MList.Height();
    for (bool formationsOpen : {false, true}) {
        SCOPED_TRACE(formationsOpen ? "formation panel open" : "formation panel folded");
        if (formationsOpen) {
            ASSERT_TRUE(uiinput::SystemClick(t->TTab(0).widget()));
        }
        settle();
        ASSERT_TRUE(uiinput::SystemClick(t->TTab(4).widget()));   // ">"
        settle();
        ASSERT_TRUE(t->TTab(5).Visible());
        ASSERT_FALSE(t->TTab(4).Visible());
        EXPECT_FALSE(screenRect(t->OFrame).intersects(screenRect(t->MList))) << "the open panel covers the routine";
        EXPECT_GE(t->MFrame.Top(), t->OFrame.Top() + t->OFrame.Height());
        EXPECT_EQ(under(t->TTab(5)), t->TTab(5).widget()) << "the \"<\" tab lies under another panel";
        ASSERT_TRUE(uiinput::SystemClick(t->TTab(5).widget()));   // "<"
        settle();
        EXPECT_TRUE(t->TTab(4).Visible()) << "the options panel did not fold";
        EXPECT_FALSE(t->TTab(5).Visible());
        EXPECT_EQ(t->MFrame.Top(), routineTop);
        EXPECT_EQ(t->MList.Height(), listHeight);
        EXPECT_EQ(under(t->TTab(4)), t->TTab(4).widget());
    }
    // Open while the size changes: it stays open, above the routine panel, and folds again.
    ASSERT_TRUE(uiinput::SystemClick(t->TTab(4).widget()));
    settle();
    script.answers = {6, 6};             // "Scaling will reset the application. Continue?" Yes
    ASSERT_TRUE(click(t->SclLab(1)));   // 125 %
    ASSERT_EQ(ScaleFactor, 1.25);
    EXPECT_TRUE(t->TTab(5).Visible());
    EXPECT_GT(t->OFrame.Height(), 1905);
    EXPECT_FALSE(screenRect(t->OFrame).intersects(screenRect(t->MList))) << "at 125 %";
    EXPECT_EQ(under(t->TTab(5)), t->TTab(5).widget()) << "at 125 %";
    ASSERT_TRUE(uiinput::SystemClick(t->TTab(5).widget()));
    settle();
    EXPECT_TRUE(t->TTab(4).Visible());
    EXPECT_LT(t->OFrame.Height(), 1000);
    script.answers = {6, 6};
    ASSERT_TRUE(click(t->SclLab(0)));   // back to 100 %
}

TEST_F(TouchFloor, FormationListsAndTheCallListDriveTheSquare) {
    ASSERT_TRUE(click(t->TTab(0)));
    // Another formation group, then another formation, chosen from the touch floor's lists.
    const int group = t->FormGroup.ListIndex() == 0 ? 1 : 0;
    ASSERT_TRUE(userinput::Pick(t->FormGroup, group));
    settle();
    EXPECT_EQ(d->FormGroup.ListIndex(), group);
    expectMirrored("group");
    ASSERT_GT(t->FormList.ListCount(), 1);
    ASSERT_TRUE(userinput::Pick(t->FormList, 1));
    settle();
    EXPECT_EQ(d->FormList.ListIndex(), 1);
    EXPECT_EQ(formID(), d->FormList.ItemData(1));
    expectMirrored("formation");

    // Back to the squared set; a call from the touch floor's call list dances and is recorded.
    ASSERT_TRUE(chooseFormation(2));
    const int lines = d->MList.ListCount();
    int row = -1;
    for (int i = 0; i < t->CList.ListCount(); ++i)
        if (t->CList.List(i).contains("CIRCLE LEFT")) row = i;
    ASSERT_GE(row, 0) << "CIRCLE LEFT listed on the touch floor";
    userinput::ClickRow(t->CList, row);   // the list is filled anew once the call has danced
    settle(30000);
    EXPECT_EQ(d->MList.ListCount(), lines + 1) << "the call was danced and recorded";
    expectMirrored("a call from the list");
    // "<" (undo the call) and "Reset" on the touch floor.
    ASSERT_TRUE(click(t->CmdLab(8)));
    settle(30000);
    expectMirrored("undo");
    ASSERT_TRUE(click(t->CmdLab(7)));
    expectMirrored("reset");
}

// Picking a group and then a formation from the touch floor's lists with nothing recorded asks
// nothing, and the lists show what was picked; with a call recorded the question comes: "Yes"
// shows the picked formation, "No" keeps the floor's.
TEST_F(TouchFloor, PickingAGroupAndAFormationAsksOnlyForARecordedRoutine) {
    ASSERT_TRUE(click(t->TTab(0)));
    ASSERT_TRUE(click(t->CmdLab(7)));   // Reset
    settle(30000);
    script.shown.clear();
    for (int group : {2, 3, 1}) {
        ASSERT_LT(group, t->FormGroup.ListCount());
        const QString picked = t->FormGroup.List(group);
        ASSERT_TRUE(userinput::Pick(t->FormGroup, group));
        settle();
        EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(picked) << ": " << qPrintable(script.shown.value(0).text);
        EXPECT_EQ(t->FormGroup.Text(), picked);
        EXPECT_EQ(t->FormList.ListIndex(), 0) << qPrintable(picked);
        EXPECT_EQ(formID(), t->FormList.ItemData(0)) << qPrintable(picked);
        ASSERT_GT(t->FormList.ListCount(), 1) << qPrintable(picked);
        const QString formation = t->FormList.List(1);
        ASSERT_TRUE(userinput::Pick(t->FormList, 1));
        settle();
        EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(formation) << ": " << qPrintable(script.shown.value(0).text);
        EXPECT_EQ(t->FormList.Text(), formation);
        EXPECT_EQ(formID(), t->FormList.ItemData(1));
        expectMirrored(qPrintable(formation));
    }

    // A call tapped and recorded: the question, "No" keeps the floor as it is.
    ASSERT_TRUE(chooseFormation(2));
    int row = -1;
    for (int i = 0; i < t->CList.ListCount(); ++i)
        if (t->CList.List(i).contains("CIRCLE LEFT")) row = i;
    ASSERT_GE(row, 0);
    userinput::ClickRow(t->CList, row);
    settle(30000);
    ASSERT_GT(d->MList.ListCount(), 2);
    const QString floorFormation = t->FormList.Text();
    const int lines = d->MList.ListCount();
    script.shown.clear();
    script.answers = {7};
    ASSERT_TRUE(userinput::Pick(t->FormGroup, 2));
    settle();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Quit current routine without saving?");
    EXPECT_EQ(d->MList.ListCount(), lines) << "No keeps the routine";
    EXPECT_EQ(t->FormList.Text(), floorFormation);
    expectMirrored("No");
    // "Yes": the picked group's first formation, and the lists show it.
    script.shown.clear();
    script.answers = {6};
    const QString picked = t->FormGroup.List(2);
    ASSERT_TRUE(userinput::Pick(t->FormGroup, 2));
    settle();
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_EQ(t->FormGroup.Text(), picked);
    EXPECT_EQ(formID(), t->FormList.ItemData(0));
    EXPECT_EQ(d->MList.ListCount(), 2);
    expectMirrored("Yes");
}

// A row that no caller chose is never a call: the call list taking the focus (the toolkit makes
// its first row current then) dances nothing, and a tap whose finger moves a little while the
// list is filled anew after its call runs that one call only.
TEST_F(TouchFloor, OnlyATappedRowOfTheCallListIsCalled) {
    ASSERT_TRUE(click(t->CmdLab(7)));   // Reset
    settle(30000);
    ASSERT_GT(t->CList.ListCount(), 1);
    auto* list = qobject_cast<QListWidget*>(t->CList.widget());
    ASSERT_TRUE(list);
    const int lines = d->MList.ListCount();
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(list, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(list, &in);
        settle(30000);
        EXPECT_EQ(d->MList.ListCount(), lines) << "focus alone danced " << qPrintable(d->MList.List(lines)) << " (reason " << reason << ")";
        EXPECT_EQ(t->CList.ListIndex(), -1) << "focus alone chose a row";
    }
    // The first row tapped after the focus is danced all the same.
    userinput::ClickRow(t->CList, 0);   // the list is filled anew once the call has danced
    settle(30000);
    EXPECT_EQ(d->MList.ListCount(), lines + 1) << "the tapped first row was danced";

    // A tap that moves a few pixels while the list is filled anew under it: one call only.
    ASSERT_TRUE(click(t->CmdLab(7)));
    settle(30000);
    const int before = d->MList.ListCount();
    int row = -1;
    for (int i = 0; i < t->CList.ListCount(); ++i)
        if (t->CList.List(i).contains("CIRCLE LEFT")) row = i;
    ASSERT_GE(row, 0);
    list->scrollToItem(list->item(row));
    const QPointF at = QRectF(list->visualItemRect(list->item(row))).center();
    QWidget* port = list->viewport();
    auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButtons held) {
        QMouseEvent e(type, p, port->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    const QString called = d->MList.List(d->MList.ListCount() - 1);
    for (int dy : {2, 5, 9, 14}) send(QEvent::MouseMove, at + QPointF(0, dy), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPointF(0, 14), Qt::NoButton);
    settle(30000);
    EXPECT_EQ(d->MList.ListCount(), before + 1) << "one tap, one call (" << qPrintable(called) << ")";
}

TEST_F(TouchFloor, GetOutLabelsCallTheirMovesAndAGreyedOneDoesNothing) {
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(t->CLab(i).Tag().isEmpty()) << "get-out label " << i;
    EXPECT_FALSE(t->HomeLab.Tag().isEmpty());
    EXPECT_EQ(t->HomeLab.BackColor(), d->HomeLab.BackColor());
    t->CLab(1).setBackColor(Touch::GreyedOut);
    const QStringList before = [&] {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    }();
    ASSERT_TRUE(click(t->CLab(1)));
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->MList.ListCount(), before.size()) << "a greyed get-out label ignores a touch";
}

TEST_F(TouchFloor, SpeedDialAndRoutineCommandsReachTheSquare) {
    auto* bar = qobject_cast<QScrollBar*>(t->SpeedScroll.widget());
    ASSERT_TRUE(bar);
    bar->setValue(60);
    EXPECT_EQ(d->SpeedScroll.Value(), 60);
    EXPECT_EQ(t->SpeedLab.Caption(), d->SpeedLab.Caption());
    forms().display().SpeedScroll.setValue(50);
    EXPECT_EQ(t->SpeedScroll.Value(), 50) << "the square's dial comes back";

    // The routine library tab: the square opens its library and the touch floor's panel widens.
    ASSERT_TRUE(click(t->TTab(0)));
    ASSERT_TRUE(chooseFormation(5));   // the eight chain thru: the ZERO sample starts there
    ASSERT_TRUE(click(t->TTab(3)));
    expectMirrored("library");
    EXPECT_GT(t->MFrame.Width(), 3100 * ScaleFactor - 1);
    EXPECT_EQ(t->SwapCheck.Visible(), !t->CmdLab(13).Visible());
    // The notice's "Continue": the notice goes, the library shows.
    t->MdFrame.setVisible(true);
    ASSERT_TRUE(click(t->CmdLab(2)));
    EXPECT_FALSE(t->MdFrame.Visible());
    EXPECT_TRUE(t->ModList.Visible());
    int offered = -1;
    for (int i = 0; i < t->ModList.ListCount() && offered < 0; ++i)
        if (t->ModList.ItemData(i) != 0) offered = i;
    ASSERT_GE(offered, 0) << "a routine usable from the eight chain thru";
    ASSERT_TRUE(userinput::ClickRow(t->ModList, offered));
    settle();
    EXPECT_EQ(d->parts->routine.ModList.ListIndex(), offered);
    // LOAD (or APP, with a routine on the floor) shows as the square offers it.
    const int load = t->CmdLab(11).Visible() ? 11 : 12;
    EXPECT_EQ(t->CmdLab(load).Visible(), !d->CmdLab(load).Tag().isEmpty());
    ASSERT_TRUE(click(t->CmdLab(load)));
    settle(60000);
    EXPECT_GT(d->MList.ListCount(), 3);
    expectMirrored("load");
    ASSERT_TRUE(click(t->TTab(2)));
    EXPECT_LT(t->MFrame.Width(), 3100 * ScaleFactor + 1);
    // ">" on the touch floor plays the square's next step; "|<" goes back to the start.
    const int at = d->MList.ListIndex();
    ASSERT_TRUE(click(t->CmdLab(3)));
    settle(30000);
    EXPECT_EQ(d->MList.ListIndex(), at + 1);
    expectMirrored("step");
    ASSERT_TRUE(click(t->CmdLab(6)));
    settle();
    EXPECT_EQ(d->MList.ListIndex(), 2);
    expectMirrored("to start");
    // A line touched in the touch floor's routine list positions the square there.
    ASSERT_TRUE(userinput::ClickRow(t->MList, 4));
    settle();
    EXPECT_EQ(d->MList.ListIndex(), 4);
}

TEST_F(TouchFloor, CopyingBackNeverEchoesAndModeEightCopiesNothing) {
    const QString group = d->FormGroup.Text();
    const int formation = formID();
    t->Synchronize(0);
    EXPECT_EQ(t->TouchSyncing, 0);
    EXPECT_EQ(formID(), formation) << "the copy back chose nothing on the square";
    EXPECT_EQ(d->FormGroup.Text(), group);
    t->BLab(2).setBackColor(0x123456);
    t->Synchronize(8);
    EXPECT_EQ(t->BLab(2).BackColor(), 0x123456u);
    EXPECT_EQ(t->TouchSyncing, 0);
}

TEST_F(TouchFloor, ReferenceListsAndKeys) {
    // "C": the command reference points at the control of a command; closing clears it.
    ASSERT_TRUE(click(t->CNmeLab));
    ASSERT_TRUE(t->CNList.Visible());
    int reset = -1, down = -1;
    for (int i = 0; i < t->CNList.ListCount(); ++i) {
        if (t->CNList.List(i) == "Reset Square") reset = i;
        if (t->CNList.List(i) == "One Down") down = i;
    }
    ASSERT_TRUE(userinput::ClickRow(t->CNList, reset));
    EXPECT_EQ(t->CmdLab(7).BackColor(), Touch::Pointed);
    ASSERT_TRUE(userinput::ClickRow(t->CNList, down));
    EXPECT_EQ(t->CmdLab(7).BackColor(), 0xFFFFFFu);
    EXPECT_EQ(t->MList.BackColor(), Touch::Pointed);
    ASSERT_TRUE(click(t->CNmeLab));
    EXPECT_FALSE(t->CNList.Visible());
    EXPECT_EQ(t->MList.BackColor(), 0xFFFFFFu);

    // "V": the actives voice commands, closed by its first line.
    ASSERT_TRUE(click(t->VNameLab));
    ASSERT_TRUE(t->AList.Visible());
    EXPECT_EQ(t->AList.List(1), "ACTIVES VOICE COMMANDS");
    userinput::ClickRow(t->AList, 0);
    EXPECT_FALSE(t->AList.Visible());

    // "^" holds the voice tab back until the key is released; it reaches no keyboard calling.
    const QString typed = d->KLab(1).Caption();
    QKeyEvent down94(QEvent::KeyPress, Qt::Key_AsciiCircum, Qt::NoModifier, "^");
    QApplication::sendEvent(t->Target.widget(), &down94);
    EXPECT_TRUE(VoiceKeyBlock);
    EXPECT_FALSE(t->VoiceTab(0).Visible());
    QKeyEvent up94(QEvent::KeyRelease, Qt::Key_AsciiCircum, Qt::NoModifier, "^");
    QApplication::sendEvent(t->Target.widget(), &up94);
    EXPECT_FALSE(VoiceKeyBlock);
    EXPECT_EQ(d->KLab(1).Caption(), typed);
    // Other keys go to the square's keyboard calling and its typing labels come back.
    uiinput::Type(t->Target, "sq");
    EXPECT_EQ(t->KLab(1).Caption(), d->KLab(1).Caption());
    EXPECT_FALSE(d->KLab(1).Caption().isEmpty());
}

// The voice controls: VOICE starts the voice link through the square floor, and the voice frame,
// its queue and its tabs come back onto the touch floor; the tabs drive the square floor's.
class TouchVoice : public TouchFloor {
protected:
    void SetUp() override {
        qputenv("VELQUORIN_LINK", linkDir.filePath("link").toUtf8());
        VoiceState = 0;
        TouchFloor::SetUp();
    }
    void TearDown() override {
        TouchFloor::TearDown();
        VoiceState = 0;
        qunsetenv("VELQUORIN_LINK");
    }
    QTemporaryDir linkDir;
};

TEST_F(TouchVoice, VoiceAndItsTabsDriveTheSquaresVoiceLink) {
    links::VoiceDispatch& voice = d->parts->voice;
    EXPECT_FALSE(t->VoiceFrame.Visible());
    EXPECT_TRUE(t->HelpBut.Visible());
    // The companion program chosen (stored, so no readiness question); the items switch between
    // the two programs, so a ticked "Use Voice 1" is reached through "Use Voice 2".
    if (forms().mainFrame().MenVoice1.Checked()) forms().mainFrame().MenVoice2.Click();
    forms().mainFrame().MenVoice1.Click();
    const QString program = QDir(LogModule::ProgramFolder()).filePath("VelquorinVoice1");
    fake.files.addFile(program);
    script.shown.clear();
    ASSERT_TRUE(click(t->VoiceStart));
    EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(script.shown.value(0).text);
    ASSERT_EQ(fake.processes.started.size(), 1);
    EXPECT_EQ(fake.processes.started[0].program, program);
    EXPECT_EQ(VoiceState, 1);
    EXPECT_TRUE(t->VoiceFrame.Visible());
    EXPECT_FALSE(t->HelpBut.Visible());
    EXPECT_EQ(t->MList.Top(), 2190.0) << "the routine list moves under the voice frame";
    EXPECT_EQ(t->VoiceStart.BackColor(), voice.VoiceStart.BackColor());
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(t->VoiceTab(i).Caption(), voice.VoiceTab(i).Caption()) << i;
        EXPECT_EQ(t->VoiceTab(i).BackColor(), voice.VoiceTab(i).BackColor()) << i;
    }
    // The companion reports its start: the touch floor's VOICE and listen tab follow at once.
    platform::link::LinkClient companion;
    ASSERT_TRUE(companion.connectTo(platform::link::DefaultServerName()));
    companion.post("RECEIVE", "998");
    QDeadlineTimer deadline(3000);
    while (t->VoiceTab(2).Caption() != "S" && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(t->VoiceTab(2).Caption(), "S");
    EXPECT_EQ(t->VoiceStart.BackColor(), voice.VoiceStart.BackColor());
    EXPECT_NE(t->VoiceStart.BackColor(), 0xF0F0F0u) << "running";
    // ACTIVE: the square floor stacks the calls, and both tabs say so.
    ASSERT_TRUE(click(t->VoiceTab(0)));
    EXPECT_EQ(VoiceState, 2);
    EXPECT_EQ(voice.VoiceTab(0).Caption(), "STACK");
    EXPECT_EQ(t->VoiceTab(0).Caption(), "STACK");
    // X: the voice link ends, the touch floor's voice frame goes and HELP is back.
    ASSERT_TRUE(click(t->VoiceTab(3)));
    EXPECT_EQ(VoiceState, 0);
    EXPECT_FALSE(t->VoiceFrame.Visible());
    EXPECT_TRUE(t->HelpBut.Visible());
    EXPECT_EQ(t->MList.Top(), 630.0);
}

// The 3D view on the touch floor (OpenGL declared present on this offscreen platform: the control
// stays an empty panel, what shows and what the camera does are checked).
class TouchFloor3D : public TouchFloor {
protected:
    void SetUp() override {
        platform::ui::SetOpenGLAvailable(true);
        TouchFloor::SetUp();
    }
    void TearDown() override {
        platform::ui::SetOpenGLAvailable(std::nullopt);
        TouchFloor::TearDown();
    }
    void expect3D(bool on, const char* after) {
        EXPECT_EQ(t->view3d.gCtl.Visible(), on) << after;
        EXPECT_EQ(t->SPic.Visible(), !on) << after;
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(t->view3d.DBut(i).Visible(), on) << after << " DBut " << i;
        EXPECT_EQ(t->DDDLab(1).Visible(), on) << after << " the checkers switch";
        EXPECT_EQ(t->DDDLab(0).Visible(), !on) << after << " the 3D switch";
        EXPECT_FALSE(d->parts->view3d.gCtl.Visible()) << after << " the square floor is hidden";
    }
};

TEST_F(TouchFloor3D, EnteringWithThe3DViewOnShowsTheViewAndItsSwitchesAndCameraWork) {
    MainFrame& mf = forms().mainFrame();
    // 3D chosen on the square floor, then TOUCH: the touch floor shows its 3D view, not a blank picture.
    ASSERT_TRUE(click(t->TouchLab));
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    ASSERT_TRUE(click(d->TouchLab));
    ASSERT_EQ(CurrentFloor, 5);
    EXPECT_TRUE(t->view3d.GlReady);
    EXPECT_TRUE(t->view3d.gCtl.On());
    EXPECT_FALSE(d->parts->view3d.gCtl.On());
    expect3D(true, "entering");
    EXPECT_EQ(LastFrameMessage.size(), 64) << "the square floor's dancers were sent once";

    // The camera buttons: a click steps once (through the square floor's camera), holding one
    // repeats its step on the square floor's timer.
    EXPECT_EQ(CameraTilt, -63);
    ASSERT_TRUE(userinput::Click(t->view3d.DBut(1)));
    EXPECT_EQ(CameraTilt, -72);
    QWidget* b = t->view3d.DBut(4).widget();
    const QPointF mid(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, mid, b->mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &down);
    EXPECT_TRUE(d->parts->view3d.TTimer.running());
    EXPECT_FALSE(t->view3d.TTimer.running()) << "the touch floor has no camera timer of its own";
    fake.clock.advance(154 * 2);
    EXPECT_EQ(CameraTurn, 18);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(-5, -5), b->mapToGlobal(QPointF(-5, -5)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &up);
    EXPECT_FALSE(d->parts->view3d.TTimer.running());

    // The switches in the options panel: checkers, then 3D again.
    ASSERT_TRUE(click(t->TTab(4)));
    ASSERT_TRUE(click(t->DDDLab(1)));
    EXPECT_EQ(ViewMode, 1);
    expect3D(false, "checkers");
    EXPECT_TRUE(mf.MenCheckers.Checked());
    ASSERT_TRUE(click(t->DDDLab(0)));
    EXPECT_EQ(ViewMode, 0);
    expect3D(true, "3D again");
    EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(script.shown.value(0).text);

    // FULL: the square floor shows its own 3D view again, the touch floor's is off.
    ASSERT_TRUE(click(t->TouchLab));
    EXPECT_TRUE(d->parts->view3d.gCtl.Visible());
    EXPECT_FALSE(t->view3d.gCtl.On());
}

}  // namespace

// The touch floor's Reset tapped while a call dances, on an unsaved routine: answered No, the call
// dances to its end and is recorded, as if nothing was tapped; answered Yes, the square is reset.
TEST_F(TouchFloor, ResetAnsweredNoDuringACallLetsTheCallFinish) {
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer == 7 ? "No" : "Yes");
        script.answers = {6, 6};
        ASSERT_TRUE(click(t->CmdLab(7)));
        ASSERT_TRUE(chooseFormation(2));
        SuppressEvents = -1;
        d->SaveCheck.setValue(1);   // ASK TO SAVE
        SuppressEvents = 0;
        const int lines = d->MList.ListCount();
        int row = -1;
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).contains("CIRCLE LEFT")) row = i;
        ASSERT_GE(row, 0);
        // Where the call ends when nothing is tapped.
        userinput::ClickRow(t->CList, row);
        settle(30000);
        ASSERT_EQ(d->MList.ListCount(), lines + 1);
        const engine::SquareDancers end = d->FloorDancers();
        const int endForm = formID();
        // Once more, Reset tapped 600 ms into the call.
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).contains("CIRCLE LEFT")) row = i;
        ASSERT_GE(row, 0);
        userinput::ClickRow(t->CList, row);
        settle(600);
        ASSERT_GT(d->floor.FloorState, 0);
        const engine::SquareDancers before = d->FloorDancers();
        script.shown.clear();
        script.answers = {answer};
        ASSERT_TRUE(userinput::Click(t->CmdLab(7)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, "Quit current routine without saving?");
        settle(30000);
        EXPECT_EQ(d->floor.FloorState, 0);
        if (answer == 7) {
            EXPECT_EQ(d->MList.ListCount(), lines + 2) << "the call is recorded";
            EXPECT_TRUE(d->MList.List(lines + 1).contains("CIRCLE LEFT")) << qPrintable(d->MList.List(lines + 1));
            EXPECT_EQ(d->FloorDancers(), end) << "the dancers where the call ends";
            EXPECT_EQ(formID(), endForm);
            (void)before;
        } else {
            EXPECT_LE(d->MList.ListCount(), 2) << "a new routine";
        }
        expectMirrored(answer == 7 ? "No" : "Yes");
    }
}

// A tap that asks nothing, made while a call dances, leaves the call to dance to its end and be
// recorded exactly as if nothing was tapped: a view label or box (its redraw in the new colours
// once ended the call where it stood, the floor's formation record left behind) and a line of the
// routine list (once left selected on the square, it kept the next call out of the routine or
// made it replace the call that danced).
TEST_F(TouchFloor, ATapThatAsksNothingDuringACallLetsTheCallFinish) {
    struct Tap {
        std::string name;
        std::function<bool()> tap;
    };
    std::vector<Tap> taps;
    for (int i = 0; i <= 7; ++i)
        taps.push_back({"view " + t->VLab(i).Caption().toStdString(), [this, i] { return userinput::Click(t->VLab(i)); }});
    taps.push_back({"COL", [this] { return userinput::Click(t->ColTab); }});
    taps.push_back({"B/W", [this] { return userinput::ClickBox(t->BWCheck); }});
    taps.push_back({"DISGUISE", [this] { return userinput::ClickBox(t->GRCheck); }});
    for (int line = 0; line <= 2; ++line)
        taps.push_back({"routine line " + std::to_string(line), [this, line] {
                            userinput::ClickRow(t->MList, line);   // false: the line is not selected
                            return line < t->MList.ListCount();
                        }});
    ASSERT_TRUE(click(t->TTab(4)));   // the options panel unfolded: its labels within reach
    // A row of the call list tapped (the list is filled anew as the call dances).
    auto call = [this](const char* name) {
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).startsWith(name)) {
                userinput::ClickRow(t->CList, i);
                return true;
            }
        return false;
    };
    auto lines = [this] {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l.join('\n').toStdString();
    };
    // Two calls from the squared set, the second one tapped into after 600 ms (or not at all);
    // empty when they were danced.
    auto dance = [&](const Tap* tap) -> std::string {
        script.answers = {6, 6, 6, 6};
        if (!click(t->CmdLab(7))) return "Reset cannot be tapped";
        if (!call("HALF SASHAY")) return "no HALF SASHAY";
        settle();
        if (!call("CIRCLE LEFT")) return "no CIRCLE LEFT";
        settle(600);
        if (d->floor.FloorState <= 0) return "the call does not dance";
        if (tap && !tap->tap()) return "the control is out of reach";
        settle(30000);
        return {};
    };
    ASSERT_EQ(dance(nullptr), "");
    const std::string untouched = lines();
    const engine::SquareDancers end = d->FloorDancers();
    const int endForm = formID();
    ASSERT_EQ(d->formation.FormID, endForm);
    ASSERT_EQ(d->MList.ListIndex(), -1);
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.name);
        ASSERT_EQ(dance(&tap), "");
        EXPECT_EQ(d->floor.FloorState, 0);
        EXPECT_EQ(lines(), untouched) << "the call is recorded as if nothing was tapped";
        EXPECT_EQ(d->FloorDancers(), end) << "the dancers where the call ends";
        EXPECT_EQ(formID(), endForm);
        EXPECT_EQ(d->formation.FormID, endForm) << "the floor's formation record";
        EXPECT_EQ(d->MList.ListIndex(), -1) << "the floor stands at the routine's end";
        expectMirrored(tap.name.c_str());
    }
}

// A line of the touch floor's routine list that the square does not select (a header line) is not
// left selected on the touch floor: both lists select the same line after every tap.
TEST_F(TouchFloor, ATappedRoutineLineIsSelectedAsTheSquareSelectsIt) {
    ASSERT_TRUE(click(t->CmdLab(7)));   // Reset
    auto tapEveryLine = [this](const char* routine) {
        for (int line = 0; line < t->MList.ListCount(); ++line) {
            SCOPED_TRACE(std::string(routine) + ", line " + std::to_string(line));
            userinput::ClickRow(t->MList, line);   // false for a line the square does not select
            settle();
            EXPECT_EQ(t->MList.ListIndex(), d->MList.ListIndex());
            expectMirrored("a routine line tapped");
        }
    };
    tapEveryLine("a new routine");
    int row = -1;
    for (int i = 0; i < t->CList.ListCount(); ++i)
        if (t->CList.List(i).contains("CIRCLE LEFT")) row = i;
    ASSERT_GE(row, 0);
    userinput::ClickRow(t->CList, row);
    settle();
    ASSERT_GE(t->MList.ListCount(), 3);
    tapEveryLine("a routine of one call");
}

// A typed call that names its actives, typed into the focused box with Enter while a step line of
// a closed routine is selected: answered No, nothing changes (the routine, the actives chosen and
// the call list they offer); answered Yes, the call dances with the actives it names. Either way
// the touch floor's call list is the one the rules give for the actives then chosen.
TEST_F(TouchFloor, ATypedCallDeclinedLeavesTheActivesAndTheirCallList) {
    auto rows = [this] {
        QStringList l;
        for (int i = 0; i < t->CList.ListCount(); ++i) l << QStringLiteral("%1 %2").arg(t->CList.List(i)).arg(t->CList.ItemData(i));
        return l;
    };
    auto asTheRulesGiveThem = [&](const char* after) {
        const std::string shown = rows().join('\n').toStdString();
        d->parts->calls.ListActs();
        EXPECT_EQ(shown, rows().join('\n').toStdString()) << after;
    };
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer == 7 ? "No" : "Yes");
        script.answers = {6, 6};
        ASSERT_TRUE(click(t->CmdLab(7)));   // Reset
        int row = -1;
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).startsWith("HALF SASHAY")) row = i;
        ASSERT_GE(row, 0);
        userinput::ClickRow(t->CList, row);   // the list is filled anew as the call dances
        settle(30000);
        ASSERT_TRUE(d->MList.List(2).contains("HALF SASHAY")) << qPrintable(d->MList.List(2));
        ASSERT_TRUE(userinput::ClickRow(t->MList, 2));   // the step line of the half sashay
        settle();
        ASSERT_EQ(d->MList.ListIndex(), 2);
        ASSERT_TRUE(click(t->ActLab(13)));   // CPL
        asTheRulesGiveThem("CPL tapped");
        const std::string activesBefore = d->KLab(0).Caption().toStdString();
        const int codeBefore = d->floor.ActiveCode;
        QStringList lines;
        for (int i = 0; i < d->MList.ListCount(); ++i) lines << d->MList.List(i);
        script.shown.clear();
        script.answers = {answer};
        if (QWidget* w = t->Target.widget()) w->setFocus();
        uiinput::Type(t->Target, "c\n");   // LADIES CHAIN FOUR, which all the dancers dance
        settle(30000);
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_TRUE(script.shown[0].text.startsWith("The next call replaces")) << qPrintable(script.shown[0].text);
        asTheRulesGiveThem("typed and answered");
        expectMirrored("typed and answered");
        QStringList now;
        for (int i = 0; i < d->MList.ListCount(); ++i) now << d->MList.List(i);
        if (answer == 7) {
            EXPECT_EQ(now.join('\n').toStdString(), lines.join('\n').toStdString()) << "the routine is kept";
            EXPECT_EQ(d->KLab(0).Caption().toStdString(), activesBefore) << "the actives chosen are kept";
            EXPECT_EQ(d->floor.ActiveCode, codeBefore);
        } else {
            EXPECT_TRUE(now.join('\n').contains("LADIES CHAIN")) << qPrintable(now.join('\n'));
            EXPECT_NE(d->floor.ActiveCode, codeBefore) << "the call named its actives";
        }
    }
}

// A step danced back with "<" while the caller taps the routine's first line: once the step has
// danced back, the touch floor's call list is the one the rules give where the floor stands.
TEST_F(TouchFloor, TheCallListFollowsAStepDancedBackWhileALineIsTapped) {
    auto rows = [this] {
        QStringList l;
        for (int i = 0; i < t->CList.ListCount(); ++i) l << QStringLiteral("%1 %2").arg(t->CList.List(i)).arg(t->CList.ItemData(i));
        return l.join('\n').toStdString();
    };
    for (int tapped : {-1, 0, 1}) {
        SCOPED_TRACE(tapped);
        script.answers = {6, 6, 6, 6};
        ASSERT_TRUE(click(t->CmdLab(7)));   // Reset
        int row = -1;
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).startsWith("WRONG WAY THAR")) row = i;
        ASSERT_GE(row, 0);
        userinput::ClickRow(t->CList, row);
        settle();
        const int form = formID();
        ASSERT_NE(form, 2);
        ASSERT_TRUE(userinput::Click(t->CmdLab(23)));   // <
        settle(200);
        ASSERT_EQ(d->floor.FloorState, 7) << "the step dances back";
        if (tapped >= 0) userinput::ClickRow(t->MList, tapped);
        settle();
        EXPECT_EQ(d->floor.FloorState, 0);
        EXPECT_EQ(formID(), 2) << "back at the squared set";
        const std::string shown = rows();
        d->parts->calls.ListActs();
        EXPECT_EQ(shown, rows());
        expectMirrored("stepped back");
    }
}

// A view option tapped while a call dances changes how the dancers are drawn, nothing else: the call
// dances to its end, is recorded, and the formation lists name the formation it ends in.
TEST_F(TouchFloor, AViewOptionTappedDuringACallLetsTheCallEndInItsFormation) {
    ASSERT_TRUE(click(t->TTab(4)));   // the options panel unfolded
    struct Case {
        const char* name;
        std::function<platform::ui::Control&()> control;
    };
    const Case cases[] = {
        {"B/W", [&]() -> platform::ui::Control& { return t->BWCheck; }},
        {"B/W off", [&]() -> platform::ui::Control& { return t->BWCheck; }},
        {"DISGUISE", [&]() -> platform::ui::Control& { return t->GRCheck; }},
        {"DISGUISE off", [&]() -> platform::ui::Control& { return t->GRCheck; }},
        {"view 2", [&]() -> platform::ui::Control& { return t->VLab(2); }},
        {"view R", [&]() -> platform::ui::Control& { return t->VLab(7); }},
        {"view NORM", [&]() -> platform::ui::Control& { return t->VLab(0); }},
        {"COL", [&]() -> platform::ui::Control& { return t->ColTab; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.answers = {6, 6};
        ASSERT_TRUE(click(t->CmdLab(7)));   // Reset: a static square
        const int start = formID();
        const int lines = d->MList.ListCount();
        int row = -1;
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).startsWith("ALLEMANDE LEFT, PROMENADE")) row = i;
        ASSERT_GE(row, 0);
        userinput::ClickRow(t->CList, row);
        settle(600);
        ASSERT_GT(d->floor.FloorState, 0);
        ASSERT_TRUE(click(c.control()));
        EXPECT_EQ(d->floor.FloorState, 0);
        EXPECT_EQ(d->MList.ListCount(), lines + 1) << "the call is recorded";
        EXPECT_NE(formID(), start) << "the call ends in another formation";
        EXPECT_EQ(formID(), d->formation.FormID) << "the lists name the formation on record";
        expectMirrored(c.name);
    }
}
