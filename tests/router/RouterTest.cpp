// The command router, its gates, Reset and Clear during an animation, HOME during an animation,
// 2-COUPLE MODE, keyboard calling on the floor, shortcuts and the label layout editor, on a
// small fixture database and the fake clock.
#include "tests/common/CallPanelOf.h"
#include "tests/display/DisplayFixture.h"
#include "floor/FloorParts.h"

#include "console/KeyGrammar.h"
#include "tests/common/UiInput.h"

using namespace displaytest;

namespace {

QString FirstText(const MessageScript& s) { return s.shown.isEmpty() ? QString() : s.shown.first().text; }

QString RouterFormations() {
    return Formations() +
           FormationRow(48, "TWO COUPLES", 10, 1, {{{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}}},
                        "12", "34", "12", "34");
}

// In 2-COUPLE MODE only couples 1 and 2 dance: the move of formation 48 moves dancers 1, 2 (and
// their opposites) forward and back, and dancers 3, 4, 7 and 8 stand still.
QString RouterMoves() {
    return Moves() + "6048\t6\t48\t" + "048" + Block("1000", 48, 0, "1100", 12, "L03000.0000006L03003.1416006") + "\n";
}

QString RouterCalls() {
    return QStringLiteral("CallID\tCGroup\tIndex\tName\tShort\tBeats\tGen\tVar\tHex\tKey\n"
                          "5\t1\t5\tHEADS FORWARD\tHDS FWD\t04\t0\t0\t0\t\n"
                          "6\t1\t6\tALL TURN BACK\tTURN BK\t08\t0\t0\t0\t\n"
                          "7\t1\t7\tWRONG WAY\tWRONG\t04\t0\t0\t0\t\n"
                          "8\t2\t1\tRECT ONLY\tRO\t04\t0\t0\t2\tZZ\n"
                          "1110\t9\t1\tHEADS\tH\t\t0\t0\t0\t\n");
}

QString RouterGroups() { return Groups() + "10\t2-COUPLE\t10\t\n"; }

QString FieldRows() { return QStringLiteral("Index\tLeft\tTop\tWidth\n5\t300\t400\t800\n6\t1200\t400\t600\n"); }

class RouterTest : public DisplayTest {
protected:
    void SetUp() override {
        base = std::make_unique<FixtureBase>(QMap<QString, QString>{{"Formations", RouterFormations()},
                                                                    {"FormGroups", RouterGroups()},
                                                                    {"Moves", RouterMoves()},
                                                                    {"Calls", RouterCalls()},
                                                                    {"Fields", FieldRows()}});
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
        open();
    }
    void open() { startFloor(); }
    void lines(int n, int selected) {
        d->MList.Clear();
        for (int i = 0; i < n; ++i) d->MList.AddItem(QString("line %1").arg(i));
        SuppressEvents = -1;
        d->MList.setListIndex(selected);
        SuppressEvents = 0;
    }
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            int key = static_cast<unsigned char>(*k);
            d->parts->keys.onFormKeyPress(key);
        }
    }
};

// ---- The command table ----------------------------------------------------------------------------

struct Command {
    int index;
    int lines, selected;       // the routine list before
    int countAfter, selectedAfter;
};

TEST_F(RouterTest, CommandTable) {
    const Command table[] = {
        // "<" without a selection positions the floor on the last step line: walked on real
        // routine lines in tests/walk/undo_test.cpp.
        {8, 5, 3, 5, 2},     // "<": the line before
        {8, 5, 1, 5, 1},     // "<" on line 1: nothing
        {20, 6, 2, 6, 3},    // ">" : the next line
        {20, 6, 4, 6, 4},    // ">" past ListCount - 3: nothing
        {6, 6, 4, 6, 2},     // rewind: line 2
        {4, 6, -1, 6, 2},    // ">>" with no line selected only rewinds
        {5, 6, 3, 2, -1},    // Clear: the call lines go
        {16, 6, 1, 6, 1},    // "+" on line 1: refused
        {34, 6, 2, 6, 2},    // Crop on the first call line: nothing
    };
    for (const Command& c : table) {
        lines(c.lines, c.selected);
        d->parts->router.onCmdLabClick(static_cast<int16_t>(c.index));
        settle(300);
        EXPECT_EQ(d->MList.ListCount(), c.countAfter) << "command " << c.index;
        EXPECT_EQ(d->MList.ListIndex(), c.selectedAfter) << "command " << c.index;
    }
}

TEST_F(RouterTest, FlipTurnsTheFormationAQuarter) {
    chooseFormation(25);
    const int before = d->floor.FloorFlip;
    d->parts->router.onCmdLabClick(0);
    settle(300);
    EXPECT_EQ(d->floor.FloorFlip, (before + 1) % 4);
}

TEST_F(RouterTest, SaveRefusesMoreThan120Calls) {
    MessageScript script({1});
    lines(121, 5);
    d->parts->router.onCmdLabClick(1);
    EXPECT_EQ(FirstText(script), "Routine to long to save (max. 120 calls)");
    lines(120, 5);
    d->parts->router.onCmdLabClick(1);
    EXPECT_EQ(script.shown.size(), 1);
    // Saved: the line the floor stands before stays selected (the last line is selected only when
    // none was).
    EXPECT_EQ(d->MList.ListIndex(), 5);
}

// ---- Gates ------------------------------------------------------------------------------------------

struct Gate {
    const char* name;
    int floorState;
    int16_t labelEdit;
    bool listVisible;
    int16_t session;
    int index;
    bool acts;
};

TEST_F(RouterTest, Gates) {
    const Gate gates[] = {
        {"idle", 0, 0, true, 0, 8, true},
        {"animating", 1, 0, true, 0, 8, false},
        {"layout editing", 0, -1, true, 0, 8, false},
        {"routine list hidden: routine command", 0, 0, false, 0, 6, false},
        {"routine list hidden: other command", 0, 0, false, 0, 8, true},
        {"session client: rewind refused", 0, 0, true, 2, 6, false},
        {"session client: < passes", 0, 0, true, 2, 8, true},
        {"Clear while animating is not refused", 1, 0, true, 0, 5, true},
    };
    for (const Gate& g : gates) {
        lines(6, 4);
        d->MList.setVisible(g.listVisible);
        d->floor.FloorState = static_cast<int16_t>(g.floorState);
        LabelEditOn = g.labelEdit;
        SessionRole = g.session;
        d->parts->router.onCmdLabClick(static_cast<int16_t>(g.index));
        const bool acted = d->MList.ListIndex() != 4 || d->MList.ListCount() != 6;
        EXPECT_EQ(acted, g.acts) << g.name;
        d->floor.FloorState = 0;
        LabelEditOn = 0;
        SessionRole = 0;
        d->MList.setVisible(true);
        settle(300);
    }
}

// ---- Reset, Clear and HOME during an animation --------------------------------------------------------

TEST_F(RouterTest, ResetDuringAnAnimationStopsIt) {
    chooseFormation(25);
    d->CallNode(6025);   // all turn back: everybody to the opposite place
    fake.clock.advance(100);
    ASSERT_GT(d->floor.FloorState, 0);
    d->CallNode(6025);   // queued
    d->parts->router.onCmdLabClick(7);
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->QueuedCall.MvID, 0);
    EXPECT_FALSE(d->SysTimer.running());
    EXPECT_EQ(d->floor.DancerY[1], 3400);   // never the old call's end place
    EXPECT_EQ(d->MList.ListCount(), 2) << "a new routine: its start lines only";
}

TEST_F(RouterTest, ClearDuringAnAnimationStopsIt) {
    chooseFormation(25);
    d->CallNode(6025);
    fake.clock.advance(100);
    ASSERT_GT(d->floor.FloorState, 0);
    d->parts->router.onCmdLabClick(5);
    settle();
    EXPECT_EQ(d->floor.DancerY[1], 3400);
    EXPECT_EQ(d->floor.FloorState, 0);
}

TEST_F(RouterTest, HomeDuringAnAnimationRunsWhenIdle) {
    chooseFormation(25);
    d->CallNode(6025);
    fake.clock.advance(100);
    d->parts->router.onHomeLabClick();
    EXPECT_EQ(d->QueuedCall.MvID, 12);
    EXPECT_EQ(d->QueuedCall.source, 1012);
    settle();
    EXPECT_EQ(d->QueuedCall.MvID, 0);   // handed to the home call
    // Also behind a repaint, whose end starts no next call by itself.
    d->Repaint();
    d->parts->router.onHomeLabClick();
    EXPECT_EQ(d->QueuedCall.MvID, 12);
    settle();
    EXPECT_EQ(d->QueuedCall.MvID, 0);
}

// ---- 2-COUPLE MODE ----------------------------------------------------------------------------------

TEST_F(RouterTest, TwoCoupleModeEntersCallsAndExits) {
    chooseFormation(25);
    d->parts->router.onWLabClick(9);   // EXIT outside the mode: nothing
    EXPECT_EQ(TwoCoupleModeOn, 0);
    d->parts->router.onWLabClick(8);
    settle(300);
    EXPECT_EQ(TwoCoupleModeOn, -1);
    EXPECT_TRUE(d->CPFrame.Visible());
    EXPECT_EQ(d->FormList.Tag(), "48");
    EXPECT_EQ(d->ActLab(3).Caption(), "ALL 4");
    EXPECT_FALSE(d->ActLab(0).Visible());
    EXPECT_FALSE(d->WLab(0).Visible());
    lines(6, 2);
    d->parts->router.onCmdLabClick(16);   // "+" refused in the mode
    EXPECT_EQ(d->MList.ListIndex(), 2);
    d->MList.Clear();
    d->floor.ActiveCode = 1000;
    d->CallNode(6048);
    settle();
    EXPECT_GE(d->MList.ListCount(), 1);   // danced and recorded
    EXPECT_EQ(d->FormList.Tag(), "48");
    d->parts->router.onTouchLabClick();                 // TOUCH only leaves the mode
    settle(300);
    EXPECT_EQ(TwoCoupleModeOn, 0);
    EXPECT_FALSE(d->CPFrame.Visible());
    EXPECT_EQ(d->ActLab(3).Caption(), "CT");
    EXPECT_EQ(d->ActLab(5).Caption(), "VCT");
    EXPECT_TRUE(d->ActLab(0).Visible());
    EXPECT_EQ(CurrentFloor, 1);
}

TEST_F(RouterTest, EnteringWithAnUnsavedRoutineAsksFirst) {
    MessageScript script({7});
    lines(4, 2);
    d->SaveCheck.setValue(1);
    d->parts->routine.SaveFlag(1);
    d->parts->router.onWLabClick(8);
    EXPECT_EQ(TwoCoupleModeOn, 0);
    EXPECT_EQ(d->MList.ListCount(), 4);
}

// ---- Keyboard calling on the floor ------------------------------------------------------------------

TEST_F(RouterTest, TypedCallsDance) {
    chooseFormation(25);
    d->parts->calls.ListActs();
    // Typed into the floor's focused typing target, as the caller types.
    d->parts->keys.Target.SetFocus();
    uiinput::Type(d->parts->keys.Target, "HDS");
    EXPECT_EQ(d->KLab(2).Caption(), "HEADS FORWARD");
    EXPECT_EQ(d->KLab(2).BackColor(), console::TypingCall);
    // The short name goes on after a blank: Space types the blank and dances nothing yet.
    uiinput::Type(d->parts->keys.Target, " ");
    settle();
    EXPECT_EQ(d->KLab(1).Caption(), "HDS ");
    EXPECT_EQ(d->FormList.Tag(), "25");
    uiinput::Type(d->parts->keys.Target, "FWD ");   // the whole name: Space dances it
    settle();
    EXPECT_EQ(d->FormList.Tag(), "12");
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    const int recorded = d->MList.ListCount();
    d->parts->calls.ListActs();
    type("TURN\r");
    settle();
    EXPECT_EQ(d->FormList.Tag(), "12");
    EXPECT_EQ(d->MList.ListCount(), recorded + 1);
}

TEST_F(RouterTest, ActivesShortcutSelectsHeads) {
    chooseFormation(25);
    type("H\r");
    EXPECT_TRUE(Display::IsSelected(d->ActLab(1)));
}

// ---- Custom shortcuts -------------------------------------------------------------------------------

TEST_F(RouterTest, ShortcutsAreCheckedStoredAndUsed) {
    struct Row {
        const char* typed;
        int callID;
        const char* message;   // empty: stored
        const char* stored;
    } rows[] = {
        {"h", 5, "Not a valid name!", ""},
        {" ab ", 5, "", "AB"},
        {"A#B", 5, "# reserved for asymmetric calls!", "AB"},
        {"SWEEP", 5, "This name reserved for Velquorin Square labels!", "AB"},
        {"CT/W", 5, "This name reserved for Velquorin Rectangle labels!", "AB"},
        {"ZZ", 5, "This name is already in use for Rectangle!", "AB"},
        {"AB", 6, "This name is already in use for normal Squares!", ""},
        {"AB", 5, "", "AB"},
        {"x'); DROP TABLE Calls;--", 6, "", "X'); DROP TABLE CALLS;--"},
        {"", 6, "", ""},
    };
    for (const Row& r : rows) {
        MessageScript script({1});
        MessageText = r.typed;
        MessageResult = r.callID;
        d->parts->shortcuts.SaveShort();
        EXPECT_EQ(FirstText(script), QString::fromLatin1(r.message)) << r.typed;
        d->parts->calls.catalog().Invalidate();
        EXPECT_EQ(d->parts->calls.catalog().Call(r.callID)->Key, QString::fromLatin1(r.stored)) << r.typed;
    }
    // Used: the CUSTOM key text is what the typed-call table holds.
    chooseFormation(25);
    console::FloorSelection sel;
    sel.activeCode = 1100;
    console::ListOptions opt;
    opt.keyOption = 1;
    d->parts->calls.availability.ListActs(d->parts->calls.catalog(), 25, sel, opt);
    std::vector<console::KEntry> k;
    for (int i = 0; i < d->parts->calls.availability.KList.count(); ++i)
        k.push_back({d->parts->calls.availability.KList.text(i), d->parts->calls.availability.KList.data(i)});
    console::KeyContext c;
    c.keyOption = 10;
    c.kList = &k;
    console::Typing t;
    for (char ch : std::string("AB\r")) {
        const auto out = console::KeyStep(t, ch, c);
        if (ch == '\r') {
            EXPECT_EQ(out.action, console::KeyAction::RunCall);
            EXPECT_EQ(out.code, 5025);
        }
    }
}

// ---- Label layout editor ----------------------------------------------------------------------------

TEST_F(RouterTest, LayoutEditorCancelRestoresEveryLabel) {
    for (int n : {3, 5, 6, 151}) Panel(d).CLab(n).Move(100.0 * n, 100, 500, 225);
    d->parts->layout.SizeFields();
    EXPECT_EQ(Panel(d).CLab(5).Left(), 300);
    ScaleFactor = 1.25;
    {
        MessageScript script({1});
        d->parts->layout.onSLabDblClick(1);
        EXPECT_EQ(FirstText(script), "Scale must be set to 100% to edit labels.");
        EXPECT_EQ(LabelEditOn, 0);
    }
    ScaleFactor = 1;
    d->parts->layout.onSLabDblClick(1);
    ASSERT_EQ(LabelEditOn, -1);
    d->parts->calls.onCLabMouseDown(5, 1, 0, 30, 40);
    d->parts->layout.DropLab(1, 1037, 1012);
    EXPECT_EQ(Panel(d).CLab(5).Left(), 1000);
    EXPECT_EQ(Panel(d).CLab(5).Top(), 950);
    d->parts->calls.onCLabMouseDown(3, 1, 0, 0, 0);   // a generic label without a row
    d->parts->layout.DropLab(1, 2000, 2000);
    d->parts->calls.onCLabMouseDown(151, 1, 0, 0, 0); // a PLUS label: not of this panel
    d->parts->layout.DropLab(2, 2000, 2000);
    EXPECT_EQ(Panel(d).CLab(151).Left(), 15100);
    d->parts->layout.onCLabDblClick(6);
    EXPECT_EQ(Panel(d).CLab(6).Width(), 700);
    EXPECT_EQ(DisplayUnsaved, -1);
    d->parts->layout.onFCancelClick(1);
    EXPECT_EQ(LabelEditOn, 0);
    EXPECT_EQ(DisplayUnsaved, 0);
    EXPECT_EQ(Panel(d).CLab(5).Left(), 300);
    EXPECT_EQ(Panel(d).CLab(6).Width(), 600);
    EXPECT_EQ(Panel(d).CLab(3).Left(), 300);   // back too, though it has no row
}

TEST_F(RouterTest, SavedLayoutSurvivesARestart) {
    Panel(d).CLab(5).Move(0, 0, 500, 225);
    d->parts->layout.SizeFields();
    d->parts->layout.onSLabDblClick(1);
    d->parts->calls.onCLabMouseDown(5, 1, 0, 0, 0);
    d->parts->layout.DropLab(1, 1500, 700);
    {
        MessageScript script({6});   // Yes: save
        d->parts->layout.onFCloseClick(1);
    }
    EXPECT_EQ(LabelEditOn, 0);
    forms().reset();
    open();
    Panel(d).CLab(5).Move(0, 0, 100, 100);
    Panel(d).CLab(6).Move(0, 0, 100, 100);
    d->parts->layout.SizeFields();
    EXPECT_EQ(Panel(d).CLab(5).Left(), 1500);
    EXPECT_EQ(Panel(d).CLab(5).Top(), 700);
    EXPECT_EQ(Panel(d).CLab(6).Left(), 1200);   // a label of the panel that was not moved keeps its row
}

}  // namespace
