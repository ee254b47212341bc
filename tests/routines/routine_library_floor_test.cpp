// The square's own library through its controls: the library tab lists the stored routines
// usable from where the square stands (and fills their cache fields), the filters follow, a
// picked routine offers LOAD, APP and INS, which load or append it; the narrow tab folds the
// library; the list's release speaks the start formation and MPeek dumps the list.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineLibrary.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

namespace {

const QString kZero = QStringLiteral("ZERO: CHAIN, EIGHT CHAIN 8, REV FLUTTER");   // ModID -12, from formation 5

class LibraryFloor : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        d->show();
    }
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    void choose(int formID) {
        if (!ChooseSquareFormation(*d, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
        settle(300);
    }
    QStringList library() const {
        QStringList l;
        for (int i = 0; i < d->parts->routine.ModList.ListCount(); ++i) l << d->parts->routine.ModList.List(i);
        return l;
    }
    int row(const QString& name) const { return library().indexOf(name); }
    void replay() {
        for (int i = 0; i < 60 && (AppendStep > 0 || InsertLine > 0 || d->AppTimer.running()); ++i) settle(1000);
        settle(1000);
    }

    // The sample routines opened in the routines editor (ROUTINES, Samples, none picked) or in the
    // floor's library tab (past its notice), and the ZERO's row in them.
    // The floor Reset, the sample routine 12 loaded from formation 5 and its end line clicked: the
    // routine closed, the floor standing where it ends.
    void standAtSampleRoutinesEnd() {
        ASSERT_TRUE(userinput::Click(d->CmdLab(7)));   // Reset
        settle();
        choose(5);
        d->parts->routine.LoadMod(-12, 0, 0);
        settle(500);
        ASSERT_TRUE(userinput::ClickRow(d->MList, d->MList.ListCount() - 2));   // the routine's end
        settle(500);
    }
    void openSamples(bool inEditor, platform::ui::ListBox*& list, int& zero) {
        PrintFrame& editor = forms().printFrame();
        if (inEditor) {
            if (!editor.isVisible()) {
                ASSERT_TRUE(userinput::Click(d->CmdLab(9)));   // ROUTINES
            }
            ASSERT_TRUE(userinput::Click(editor.COpt(0)));
            ASSERT_TRUE(userinput::Click(editor.COpt(1)));   // the sample routines, none picked
            list = &editor.ModList;
        } else {
            ASSERT_TRUE(userinput::Click(d->TTab(3)));
            if (d->parts->routine.MdFrame.Visible()) {
                ASSERT_TRUE(userinput::Click(d->CmdLab(2)));
            }
            list = &d->parts->routine.ModList;
        }
        zero = -1;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i).contains(kZero)) zero = i;
        ASSERT_GE(zero, 0);
    }

    platform::FakePorts fake;
    Display* d = nullptr;
};

}  // namespace

TEST_F(LibraryFloor, TheTabListsTheRoutinesUsableHereAndTheFiltersFollow) {
    MessageScript answers({6, 6, 6, 6});
    choose(2);
    const double narrow = d->MFrame.Width();
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    EXPECT_GT(d->MFrame.Width(), narrow * 2) << "the frame widens over the floor";
    // The notice lies over the list until the caller goes on.
    EXPECT_TRUE(d->parts->routine.MdFrame.Visible());
    EXPECT_FALSE(d->parts->routine.ModList.Visible());
    ASSERT_TRUE(userinput::Click(d->CmdLab(2)));
    EXPECT_FALSE(d->parts->routine.MdFrame.Visible());
    EXPECT_TRUE(d->parts->routine.ModList.Visible());
    EXPECT_GT(d->MFrame.Width(), narrow * 2) << "Continue keeps the library open";
    EXPECT_EQ(library(), (QStringList{"   no modules available for", "  this formation/arrangement"}));
    ASSERT_TRUE(userinput::ClickRow(d->parts->routine.ModList, 0));
    for (int k : {11, 12, 13}) EXPECT_FALSE(d->CmdLab(k).Visible()) << "an information line loads nothing";
    ASSERT_TRUE(userinput::Click(d->TTab(2)));
    EXPECT_DOUBLE_EQ(d->MFrame.Width(), narrow);

    choose(5);
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_GE(row(kZero), 0) << qPrintable(library().join('\n'));
    // The cache fields were filled on the way.
    Logo& logo = forms().logo();
    logo.ModOpen(-12);
    EXPECT_GT(logo.MdData.field("Gen").toInt(), 0);
    EXPECT_EQ(logo.MdData.text("Forms"), "0052005200520052");
    // Zero unticked: gone; ticked again: back.
    ASSERT_TRUE(userinput::ClickBox(d->parts->routine.MdCheck(2)));
    EXPECT_LT(row(kZero), 0);
    ASSERT_TRUE(userinput::ClickBox(d->parts->routine.MdCheck(2)));
    EXPECT_GE(row(kZero), 0);
    // Custom routines: none are stored.
    ASSERT_TRUE(userinput::Click(d->parts->routine.MdOpt(1)));
    EXPECT_LT(row(kZero), 0);
    ASSERT_TRUE(userinput::Click(d->parts->routine.MdOpt(0)));
    EXPECT_GE(row(kZero), 0);
}

TEST_F(LibraryFloor, LoadAndAppendFromTheLibrary) {
    MessageScript answers({6, 6, 6, 6, 6, 6, 6, 6});
    choose(5);
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_TRUE(userinput::Click(d->CmdLab(2)));   // past the notice
    ASSERT_TRUE(userinput::ClickRow(d->parts->routine.ModList, row(kZero)));
    for (int k : {11, 12, 13}) EXPECT_TRUE(d->CmdLab(k).Visible()) << k;
    EXPECT_FALSE(d->parts->routine.SwapCheck.Visible()) << "Swap only from the static square";
    EXPECT_EQ(d->parts->routine.PList.ListCount(), 4) << "the picked routine's steps";
    ASSERT_TRUE(userinput::Click(d->CmdLab(11)));
    settle(500);
    EXPECT_EQ(d->ModNameLab.Caption(), kZero);
    const int loaded = d->MList.ListCount();
    ASSERT_EQ(loaded, 8);

    // At the routine's end (its first closing line): the same routine appended after it.
    ASSERT_TRUE(userinput::ClickRow(d->MList, loaded - 2));
    settle(500);
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_TRUE(userinput::ClickRow(d->parts->routine.ModList, row(kZero)));
    ASSERT_TRUE(d->CmdLab(12).Visible());
    ASSERT_NE(d->CmdLab(12).BackColor(), 0xE8D8D8u) << "APP fits where the routine ends";
    ASSERT_TRUE(userinput::Click(d->CmdLab(12)));
    replay();
    EXPECT_EQ(d->MList.ListCount(), loaded + 4) << "four more steps";
    const QStringList recs = routines::RecordsOfLines([&] {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    }());
    ASSERT_EQ(recs.size(), 9);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(recs[i].left(3), recs[i + 4].left(3)) << i;
    // Undo takes the appended steps back.
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_EQ(d->MList.ListCount(), loaded);

}

TEST_F(LibraryFloor, TheListSpeaksWhereTheRoutineStartsAndMPeekDumpsIt) {
    MessageScript answers({6, 6});
    choose(5);
    d->parts->routine.LoadMod(-12, 0, 0);
    settle(500);
    SpeechOn = -1;
    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));
    ASSERT_FALSE(fake.speech.started.isEmpty());
    EXPECT_TRUE(fake.speech.started.last().startsWith("From ")) << qPrintable(fake.speech.started.last());
    EXPECT_TRUE(fake.speech.started.last().endsWith(" Formation"));
    fake.speech.finishCurrent();
    const int said = fake.speech.started.size();
    ASSERT_TRUE(userinput::ClickRow(d->MList, 3));
    EXPECT_EQ(fake.speech.started.size(), said) << "a middle line says nothing";
    ASSERT_TRUE(userinput::ClickRow(d->MList, d->MList.ListCount() - 2));
    ASSERT_GT(fake.speech.started.size(), said) << qPrintable(fake.speech.started.join('|')) << d->MList.ListIndex() << " of " << d->MList.ListCount();
    EXPECT_TRUE(fake.speech.started.last().startsWith("To "));
    SpeechOn = 0;

    MaintenanceMode = -1;
    d->parts->routine.MPeek.setVisible(true);
    ASSERT_TRUE(userinput::Click(d->parts->routine.MPeek));
    MaintenanceMode = 0;
    ASSERT_EQ(d->parts->routine.TagList.ListCount(), d->MList.ListCount());
    EXPECT_EQ(d->parts->routine.TagList.List(1), "00  " + d->MList.List(1));
    EXPECT_TRUE(d->parts->routine.TagList.List(2).startsWith(QString::number(d->MList.ItemData(2)).rightJustified(2, u'0') + "  "));
}

// With no line selected the tab closes the routine, selects its first closing line and opens the
// library a moment later.
TEST_F(LibraryFloor, TheTabClosesAnOpenRoutineFirst) {
    MessageScript answers({6, 6, 6});
    choose(5);
    d->ShowActives("2000");
    d->GetActCode();
    d->CallNode(41 * 1000 + 5);
    settle();
    ASSERT_EQ(d->MList.ListCount(), 3);
    ASSERT_EQ(d->MList.ListIndex(), -1);
    const double narrow = d->MFrame.Width();
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    EXPECT_EQ(d->MList.ListCount(), 5) << "closed";
    EXPECT_EQ(d->MList.ListIndex(), 3) << "its first closing line";
    EXPECT_DOUBLE_EQ(d->MFrame.Width(), narrow);
    settle(200);
    EXPECT_GT(d->MFrame.Width(), narrow * 2) << "the library opens after the tab timer";
    EXPECT_GE(row(kZero), 0);
}

// The confirm box "ASK TO SAVE" is the stored setting: unticked, the next start does not ask.
TEST_F(LibraryFloor, TheAskToSaveBoxStoresItsSetting) {
    const int16_t started = Started;
    Started = -1;
    auto stored = [] {
        platform::TableCursor c{QStringLiteral("SELECT * FROM Options WHERE OptID = 28;")};
        c.setConnection(forms().logo().connection());
        return c.Refresh() ? c.field("Value").toInt() : -1;
    };
    d->SaveCheck.setValue(1);
    ASSERT_TRUE(userinput::ClickBox(d->SaveCheck));
    EXPECT_EQ(d->SaveCheck.Value(), 0);
    EXPECT_EQ(stored(), 0);
    ASSERT_TRUE(userinput::ClickBox(d->SaveCheck));
    EXPECT_EQ(stored(), 1);
    d->SaveCheck.setValue(2);   // the grey state stores nothing
    EXPECT_EQ(stored(), 1);
    Started = started;
}

// A filter ticked while the notice shows takes it away as "Continue" does, and the list follows
// the filter.
TEST_F(LibraryFloor, AFilterClickTakesTheNoticeAway) {
    MessageScript answers({6, 6});
    choose(5);
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_TRUE(d->parts->routine.MdFrame.Visible());
    ASSERT_GE(row(kZero), 0);
    ASSERT_TRUE(userinput::ClickBox(d->parts->routine.MdCheck(2)));
    EXPECT_FALSE(d->parts->routine.MdFrame.Visible());
    EXPECT_TRUE(d->parts->routine.ModList.Visible());
    EXPECT_LT(row(kZero), 0) << "Zero unticked";
}

// APP after an INS and its Undo appends the routine picked in the library, whatever the routines
// editor previewed in between; Reset closes the library and forgets the pick.
TEST_F(LibraryFloor, AppendAndInsertUseTheLibrarysPickAndResetClosesIt) {
    MessageScript answers(QList<int>(40, 6));
    choose(5);
    const double narrow = d->MFrame.Width();
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_TRUE(userinput::Click(d->CmdLab(2)));
    ASSERT_TRUE(userinput::ClickRow(d->parts->routine.ModList, row(kZero)));
    ASSERT_TRUE(userinput::Click(d->CmdLab(11)));   // LOAD
    settle(500);
    const int loaded = d->MList.ListCount();
    ASSERT_EQ(loaded, 8);
    ASSERT_TRUE(userinput::ClickRow(d->MList, 3));
    settle(500);
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_TRUE(userinput::ClickRow(d->parts->routine.ModList, row(kZero)));
    ASSERT_TRUE(userinput::Click(d->CmdLab(13)));   // INS
    replay();
    EXPECT_EQ(d->MList.ListCount(), loaded + 4) << "inserted";
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    ASSERT_EQ(d->MList.ListCount(), loaded);
    // The routines editor previews something else in between.
    forms().printFrame().PList.Clear();
    ASSERT_TRUE(userinput::ClickRow(d->MList, loaded - 2));
    settle(500);
    ASSERT_TRUE(userinput::Click(d->TTab(3)));
    ASSERT_TRUE(userinput::ClickRow(d->parts->routine.ModList, row(kZero)));
    ASSERT_TRUE(userinput::Click(d->CmdLab(12)));   // APP
    replay();
    EXPECT_EQ(d->MList.ListCount(), loaded + 4) << "the library's pick appended";

    ASSERT_TRUE(userinput::Click(d->CmdLab(7)));   // Reset
    settle(500);
    EXPECT_DOUBLE_EQ(d->MFrame.Width(), narrow) << "the library is closed";
    for (int k : {11, 12, 13}) EXPECT_FALSE(d->CmdLab(k).Visible()) << k;
    EXPECT_EQ(d->parts->routine.ModList.ListIndex(), -1);
}

// A routine picked while the routine's last call dances (PASS THRU from the eight chain thru boxes),
// in the square's library and in the routines editor: the floor's routine stays open under the
// dancing call, and once the call has ended, replayed from its start with "|<" and ">>", it ends
// where the dancers stand. The library refuses the pick where the caller sees it (the pick would
// be shown joined to a routine that has no end yet); the editor previews the routine, its APP and
// INS grey. Before, the preview closed the routine with the state the call started from, and the
// replay ended in the boxes.
TEST_F(LibraryFloor, ARoutinePickedWhileACallDancesLeavesTheFloorsRoutineOpen) {
    enum class Where { Library, Editor };
    for (const Where where : {Where::Library, Where::Editor}) {
        SCOPED_TRACE(where == Where::Library ? "the library" : "the routines editor");
        MessageScript answers(QList<int>(10, 6));
        ASSERT_TRUE(userinput::Click(d->CmdLab(7)));   // Reset
        settle();
        choose(5);
        PrintFrame& editor = forms().printFrame();
        platform::ui::ListBox* list = nullptr;
        if (where == Where::Library) {
            ASSERT_TRUE(userinput::Click(d->TTab(3)));
            if (d->parts->routine.MdFrame.Visible()) {
                ASSERT_TRUE(userinput::Click(d->CmdLab(2)));
            }
            list = &d->parts->routine.ModList;
        } else {
            ASSERT_TRUE(userinput::Click(d->CmdLab(9)));   // ROUTINES
            ASSERT_TRUE(editor.isVisible());
            ASSERT_TRUE(userinput::Click(editor.COpt(1)));   // the sample routines
            list = &editor.ModList;
        }
        int zero = -1;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i).contains(kZero)) zero = i;
        ASSERT_GE(zero, 0);

        ASSERT_TRUE(userinput::Click(d->ActLab(0)));   // ALL
        platform::ui::Label* pass = nullptr;
        for (int k = 5; k < console::CallLabelCount && !pass; ++k)
            if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QStringLiteral("PASS THRU")) pass = &Panel(d).CLab(k);
        ASSERT_NE(pass, nullptr);
        ASSERT_TRUE(userinput::Click(*pass));
        settle(500);
        ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
        userinput::ClickRow(*list, zero);
        if (where == Where::Library) {
            EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
            EXPECT_EQ(list->ListIndex(), -1);
            for (int k : {11, 12, 13}) EXPECT_FALSE(d->CmdLab(k).Visible()) << "nothing picked";
        } else {
            EXPECT_EQ(editor.CmdLab(1).BackColor(), routines::JoinGreen) << "the routine previewed: LOAD offered";
            for (int k : {2, 3}) EXPECT_EQ(editor.CmdLab(k).BackColor(), routines::JoinGrey) << "APP and INS wait for the call's end";
        }
        EXPECT_EQ(d->MList.ListCount(), 3) << "the routine stays open under the call";
        for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
        settle();
        const engine::SquareDancers there = d->FloorDancers();
        const int formation = d->FormList.Tag().toInt();
        ASSERT_NE(formation, 5) << "PASS THRU leaves the boxes";
        ASSERT_TRUE(userinput::Click(d->CmdLab(6)));   // |<
        settle(500);
        ASSERT_TRUE(userinput::Click(d->CmdLab(4)));   // >>
        for (int i = 0; i < 60 && (RoutinePlaying || d->floor.FloorState > 0); ++i) settle(2000);
        settle();
        EXPECT_EQ(d->FormList.Tag().toInt(), formation);
        EXPECT_EQ(d->FloorDancers(), there);
        if (where == Where::Editor) editor.hide();
    }
}

// LOAD, APP and INS, of the routines editor (its LOAD also by a double click on the routine) and
// of the square's library, clicked while a call dances (DOSADO at the end of the loaded ZERO,
// the routine previewed or picked before the call): each is refused where the caller sees it and
// the floor's routine stays as it is, open under the dancing call. Clicked again once the call
// has ended, each does its work, and the routine, replayed from its start with "|<" and ">>",
// ends where the dancers stood: the ZERO loaded, or appended or inserted (which leaves the end
// where it was). Before, the editor's commands closed the routine mid-call with the state the
// call started from, and appended or loaded under the dancing dancers.
TEST_F(LibraryFloor, RoutineCommandsClickedWhileACallDancesWaitForItsEnd) {
    enum class Where { Editor, Library };
    struct Case {
        const char* name;
        Where where;
        int label;       // the command's label (CmdLab of the editor or of the floor)
        bool loads;      // the routine replaced by the ZERO (else the ZERO joins the routine)
    };
    const Case cases[] = {
        {"the editor's LOAD", Where::Editor, 1, true},
        {"the editor's APP", Where::Editor, 2, false},
        {"the editor's INS", Where::Editor, 3, false},
        {"a double click on the editor's routine", Where::Editor, -1, true},
        {"the library's LOAD", Where::Library, 11, true},
        {"the library's APP", Where::Library, 12, false},
        {"the library's INS", Where::Library, 13, false},
    };
    PrintFrame& editor = forms().printFrame();
    auto lines = [&] {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    };
    auto closed = [&](const QStringList& l) {
        routines::RoutineLines r;
        for (const QString& line : l) r.push_back({line, 0});
        return routines::RoutineIsClosed(r);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScript answers(QList<int>(20, 6));
        ASSERT_NO_FATAL_FAILURE(standAtSampleRoutinesEnd());

        platform::ui::ListBox* list = nullptr;
        int zero = -1;
        ASSERT_NO_FATAL_FAILURE(openSamples(c.where == Where::Editor, list, zero));
        auto pick = [&](bool offered = true) {
            ASSERT_TRUE(userinput::ClickRow(*list, zero));
            if (offered && c.label > 0 && c.where == Where::Editor) {
                ASSERT_NE(editor.CmdLab(c.label).BackColor(), PrintFrame::Grey) << "offered";
            }
            if (c.where == Where::Library) {
                ASSERT_TRUE(d->CmdLab(c.label).Visible()) << "offered";
            }
        };
        auto repick = [&](bool offered) {   // the editor's list filled again, then the pick
            ASSERT_TRUE(userinput::Click(editor.COpt(0)));
            ASSERT_TRUE(userinput::Click(editor.COpt(1)));
            pick(offered);
        };
        auto command = [&] {
            if (c.label < 0) {
                ASSERT_TRUE(userinput::DoubleClickRow(*list, zero));
            } else {
                ASSERT_TRUE(userinput::Click(c.where == Where::Editor ? editor.CmdLab(c.label) : d->CmdLab(c.label)));
            }
        };
        pick();

        ASSERT_TRUE(userinput::Click(d->ActLab(0)));   // ALL
        platform::ui::Label* call = nullptr;
        for (int k = 5; k < console::CallLabelCount && !call; ++k)
            if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QStringLiteral("DOSADO")) call = &Panel(d).CLab(k);
        ASSERT_NE(call, nullptr);
        ASSERT_TRUE(userinput::Click(*call));
        settle(500);
        ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
        ASSERT_FALSE(d->XShape.Visible());
        const QStringList dancing = lines();
        ASSERT_FALSE(closed(dancing)) << "the call reopened the routine";
        command();
        EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
        EXPECT_EQ(lines().join('\n'), dancing.join('\n')) << "the floor's routine unchanged";
        for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
        settle();
        const QStringList called = lines();
        EXPECT_FALSE(closed(called)) << "still open";
        EXPECT_EQ(called.size(), dancing.size()) << "the call recorded, nothing more";
        const engine::SquareDancers afterCall = d->FloorDancers();

        // The call has ended: the same command does its work. APP and INS join the pick at the
        // routine's chosen line, as ever: its end is chosen first (which closes it where the
        // dancers stand), by the library's tab, or in the routine's list once the editor's pick
        // has closed it.
        if (!c.loads && c.where == Where::Library) {
            ASSERT_TRUE(userinput::Click(d->TTab(3)));
            settle(200);
            if (d->parts->routine.MdFrame.Visible()) {
                ASSERT_TRUE(userinput::Click(d->CmdLab(2)));
            }
            pick();
        } else if (!c.loads) {
            repick(false);
            ASSERT_TRUE(closed(lines()));
            ASSERT_TRUE(userinput::ClickRow(d->MList, d->MList.ListCount() - 2));
            settle(500);
            repick(true);
        }
        command();
        replay();
        if (c.loads) {
            EXPECT_EQ(d->ModNameLab.Caption(), kZero);
            EXPECT_EQ(d->MList.ListCount(), 8) << "the ZERO loaded";
        } else {
            EXPECT_EQ(lines().size(), called.size() + 2 + 4) << "closed, and the ZERO's four steps joined";
        }
        const engine::SquareDancers there = c.loads ? d->FloorDancers() : afterCall;
        const int formation = d->FormList.Tag().toInt();
        ASSERT_TRUE(userinput::Click(d->CmdLab(6)));   // |<
        settle(500);
        ASSERT_TRUE(userinput::Click(d->CmdLab(4)));   // >>
        for (int i = 0; i < 60 && (RoutinePlaying || d->floor.FloorState > 0); ++i) settle(2000);
        settle();
        EXPECT_EQ(d->FormList.Tag().toInt(), formation);
        EXPECT_EQ(d->FloorDancers(), there) << "the routine ends where the dancers stood";
        editor.hide();
    }
    editor.hide();
}

// APP and INS follow the floor's routine after the pick: the ZERO previewed (in the routines
// editor) or picked (in the square's library) with the routine's end chosen offers both; then a
// call is recorded (which chooses no line) or another line of the routine is chosen. Each command
// shows then the colour a pick made now gives, and a click does exactly what that colour says:
// grey is ignored and leaves the routine's lines as they are, another
// colour joins the ZERO. Before, the colours of the pick stayed, and APP clicked after the call
// closed the routine and joined nothing, without a word.
TEST_F(LibraryFloor, AppAndInsFollowTheFloorsChosenLine) {
    enum class Where { Editor, Library };
    struct Case {
        const char* name;
        Where where;
        int label;    // the command's label (CmdLab of the editor or of the floor)
        int line;     // the routine line chosen after the pick; -1: a call recorded instead
    };
    const Case cases[] = {
        {"the editor's APP after a call", Where::Editor, 2, -1},
        {"the editor's INS after a call", Where::Editor, 3, -1},
        {"the library's APP after a call", Where::Library, 12, -1},
        {"the library's INS after a call", Where::Library, 13, -1},
        {"the editor's APP at the start", Where::Editor, 2, 2},
        {"the editor's INS at the start", Where::Editor, 3, 2},
        {"the library's APP at the start", Where::Library, 12, 2},
        {"the library's INS at the start", Where::Library, 13, 2},
        {"the editor's APP at a middle step", Where::Editor, 2, 4},
        {"the editor's INS at a middle step", Where::Editor, 3, 4},
        {"the library's APP at a middle step", Where::Library, 12, 4},
        {"the library's INS at a middle step", Where::Library, 13, 4},
    };
    PrintFrame& editor = forms().printFrame();
    auto lines = [&] {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScript answers(QList<int>(20, 6));
        ASSERT_NO_FATAL_FAILURE(standAtSampleRoutinesEnd());

        platform::ui::Label& command = c.where == Where::Editor ? editor.CmdLab(c.label) : d->CmdLab(c.label);
        auto pick = [&] {
            platform::ui::ListBox* list = nullptr;
            int zero = -1;
            ASSERT_NO_FATAL_FAILURE(openSamples(c.where == Where::Editor, list, zero));
            ASSERT_TRUE(userinput::ClickRow(*list, zero));
        };
        pick();
        ASSERT_EQ(command.BackColor(), routines::JoinGreen) << "offered at the routine's end";

        if (c.line < 0) {
            ASSERT_TRUE(userinput::Click(d->ActLab(0)));   // ALL
            platform::ui::Label* call = nullptr;
            for (int k = 5; k < console::CallLabelCount && !call; ++k)
                if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QStringLiteral("DOSADO")) call = &Panel(d).CLab(k);
            ASSERT_NE(call, nullptr);
            ASSERT_TRUE(userinput::Click(*call));
            for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
            settle();
            ASSERT_EQ(d->MList.ListIndex(), -1) << "the recorded call chooses no line";
        } else {
            ASSERT_TRUE(userinput::ClickRow(d->MList, c.line));
            settle(500);
        }
        ASSERT_FALSE(d->XShape.Visible());
        const uint32_t shown = command.BackColor();
        const QStringList before = lines();
        const bool offered = shown != routines::JoinGrey;
        if (c.line < 0) {
            EXPECT_FALSE(offered) << "no line is chosen to join the ZERO at";
        }
        ASSERT_TRUE(userinput::Click(command));
        replay();
        if (offered) {
            EXPECT_FALSE(d->XShape.Visible()) << "taken";
            EXPECT_GT(lines().size(), before.size()) << "the ZERO joined";
        } else {
            EXPECT_FALSE(d->XShape.Visible()) << "grey: ignored, as its colour says";
            EXPECT_EQ(lines().join('\n'), before.join('\n')) << "the routine's lines as they were";
        }
        if (!offered && !(c.where == Where::Library && c.line < 0)) {
            // The colour shown is the one a pick made now gives (the library's tab, opened on
            // an open routine, closes it and chooses its end first).
            settle();
            pick();
            EXPECT_EQ(command.BackColor(), shown) << "as a pick made now";
        }
        editor.hide();
    }
    editor.hide();
}
