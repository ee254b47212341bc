// The call labels, level panels, options panel and generic panel of the square floor on a fixture
// database, driven on the fake clock.
#include "tests/common/CallPanelOf.h"
#include "tests/labels/LabelsFixture.h"

#include "console/CallCatalog.h"
#include "console/CallOptions.h"
#include "engine/GenericTurns.h"
#include "engine/Resolution.h"
#include "floor/FloorParts.h"
#include "tests/common/UiInput.h"
#include <QAbstractScrollArea>
#include "tests/common/UserInput.h"

using namespace labelstest;

namespace {
struct LookCase {
    int label;
    const char* what;
    bool opaque;
    uint32_t colour;
    int32_t tag;
};
}  // namespace

TEST_F(LabelsTest, LabelsShowWhatTheFormationAndTheActivesAllow) {
    EXPECT_EQ(Panel(d).CLab(5).Caption(), "HDS FWD");
    EXPECT_EQ(Panel(d).CLab(4).BorderStyle(), 1) << "a family head has a border";
    EXPECT_EQ(Panel(d).CLab(4).ToolTipText(), "SPECIAL GET-OUTS FAMILY");
    const LookCase cases[] = {
        {0, "no move", false, 0, 190025},
        {2, "no move", false, 0, 40025},
        {4, "family with a callable variant", true, 0xFFFFFF, 10025},
        {5, "a move, but only for the heads", true, 0xE7CCCD, 20025},
        {6, "callable", true, 0xFFFFFF, 21025},
        {7, "no move", false, 0, 22025},
        {151, "PLUS", true, 0xFFFFFF, 30025},
    };
    for (const LookCase& c : cases) {
        const platform::ui::Label& l = Panel(d).CLab(c.label);
        EXPECT_EQ(l.BackStyle() == 1, c.opaque) << c.what << " " << c.label;
        if (c.opaque) {
            EXPECT_EQ(l.BackColor(), c.colour) << c.what << " " << c.label;
        }
        EXPECT_EQ(l.Tag().toInt(), c.tag) << c.what << " " << c.label;
    }
    // KList: the callable calls and the near miss (select heads first, then the call).
    ASSERT_GE(kIndex("TURN BK"), 0);
    EXPECT_EQ(Panel(d).KList.ItemData(kIndex("TURN BK")), 21025);
    ASSERT_GE(kIndex("HDS FWD"), 0);
    EXPECT_EQ(Panel(d).KList.ItemData(kIndex("HDS FWD")), 2 * 1000000 + 20025);
    EXPECT_GE(kIndex("VAR A"), 0) << "the callable variant, under its own name";
    EXPECT_EQ(Panel(d).KList.List(0), "AL") << "kept in text order";

    // Heads active: the heads' call turns white, the everybody calls turn 0xE7CCCD.
    d->onActLabClick(1);
    EXPECT_EQ(Panel(d).CLab(5).BackColor(), 0xFFFFFFu);
    EXPECT_EQ(Panel(d).CLab(6).BackColor(), 0xE7CCCDu);
    // A level box unticked: its labels lose their calls at once and refuse a click.
    Panel(d).RCheck(2).setValue(0);
    EXPECT_TRUE(Panel(d).CLab(151).Tag().isEmpty());
    EXPECT_EQ(Panel(d).CLab(151).BackColor(), 0xE7CCCDu);
    d->parts->calls.onCLabClick(151);
    EXPECT_EQ(d->floor.FloorState, 0);
}

TEST_F(LabelsTest, ClickingACallableLabelDancesTheCall) {
    const int lines = d->MList.ListCount();
    d->parts->calls.onCLabClick(6);
    EXPECT_EQ(d->floor.CallSource, 6);
    EXPECT_EQ(Panel(d).CLab(6).BackColor(), 0xFFC4F0u) << "the running call";
    EXPECT_GT(d->floor.FloorState, 0);
    // A second label during the animation waits in the queue.
    d->parts->calls.onCLabClick(1);
    EXPECT_EQ(d->QueuedCall.MvID, 168025);
    EXPECT_EQ(Panel(d).CLab(1).BackColor(), 0xC0F0FFu);
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->MList.ListCount(), lines + 2) << "both calls danced";
    EXPECT_TRUE(d->MList.List(lines).contains("ALL TURN BACK"));
    EXPECT_TRUE(d->MList.List(lines + 1).contains("ALLEMANDE LEFT"));
    EXPECT_EQ(Panel(d).CLab(6).BackColor(), 0xFFFFFFu);
    EXPECT_EQ(d->FormList.Tag(), "25");
}

TEST_F(LabelsTest, ANotCallableLabelRefuses) {
    const int lines = d->MList.ListCount();
    for (int label : {5, 7, 0}) {
        d->parts->calls.onCLabClick(static_cast<int16_t>(label));
        settle();
        EXPECT_EQ(d->floor.FloorState, 0) << label;
        EXPECT_EQ(d->MList.ListCount(), lines) << label;
    }
    // Shift held: the name box shows the full name instead of calling.
    d->parts->calls.onCLabMouseDown(6, 1, 1, 0, 0);
    d->parts->calls.onCLabClick(6);
    EXPECT_TRUE(Panel(d).CallLab.Visible());
    EXPECT_EQ(Panel(d).CallLab.Text(), "ALL TURN BACK");
    EXPECT_GE(Panel(d).CallLab.Left(), 0);
    EXPECT_EQ(d->floor.FloorState, 0);
    settle(1100);
    EXPECT_FALSE(Panel(d).CallLab.Visible()) << "hidden again after a second";
}

TEST_F(LabelsTest, TheFamilyLabelOpensItsVariantList) {
    d->parts->calls.onCLabClick(4);
    ASSERT_TRUE(Panel(d).VList.Visible());
    ASSERT_EQ(Panel(d).VList.ListCount(), 2);
    EXPECT_EQ(Panel(d).VList.List(0), "VAR A") << "callable: trimmed";
    EXPECT_EQ(Panel(d).VList.ItemData(0), 11025);
    EXPECT_EQ(Panel(d).VList.List(1), "VAR B   ") << "not callable: three blanks";
    EXPECT_DOUBLE_EQ(Panel(d).VList.Height(), 2 * 210);
    // Label 4 stands in the generic panel: the list opens to its right.
    EXPECT_DOUBLE_EQ(Panel(d).VList.Left(), Panel(d).CFrame(0).Left() + Panel(d).CLab(4).Left() + Panel(d).CLab(4).Width());
    // Heads active: the marks follow the actives.
    d->onActLabClick(1);
    EXPECT_EQ(Panel(d).VList.List(0), "VAR A   ");
    EXPECT_EQ(Panel(d).VList.List(1), "VAR B");
    d->parts->calls.onCLabClick(4);
    EXPECT_FALSE(Panel(d).VList.Visible()) << "a second click closes it";
}

TEST_F(LabelsTest, LevelTabsSwitchThePanels) {
    EXPECT_TRUE(Panel(d).CFrame(1).Visible());
    EXPECT_FALSE(Panel(d).CFrame(3).Visible());
    d->parts->calls.onSLabClick(3);
    EXPECT_FALSE(Panel(d).CFrame(1).Visible());
    EXPECT_TRUE(Panel(d).CFrame(3).Visible());
    d->parts->calls.onSLabClick(8);
    EXPECT_TRUE(Panel(d).CmFrame.Visible());
    EXPECT_FALSE(Panel(d).CFrame(2).Visible());
    d->parts->calls.onSLabClick(2);
    EXPECT_FALSE(Panel(d).CmFrame.Visible());
    EXPECT_TRUE(Panel(d).CFrame(2).Visible());
    SuppressEvents = -1;
    Panel(d).SCheck.setValue(1);
    SuppressEvents = 0;
    d->parts->calls.onSLabClick(1);
    EXPECT_TRUE(Panel(d).CFrame(1).Visible());
    EXPECT_TRUE(Panel(d).CFrame(3).Visible()) << "WIDE keeps both";
    // While a panel is laid out the tabs do nothing.
    Panel(d).CFrame(2).setBackColor(0xA0A0A0);
    d->parts->calls.onSLabClick(8);
    EXPECT_FALSE(Panel(d).CmFrame.Visible());
}

TEST_F(LabelsTest, TheOptionsPanelStoresTheCallModeAndWide) {
    Started = -1;
    // All levels, LABEL MODE, standard names: 1 + 2 + 4 + 8 + 16 + 64 + 128 + 256.
    Panel(d).RCheck(1).setValue(0);
    Panel(d).RCheck(1).setValue(1);
    EXPECT_EQ(Option(30).toInt(), 479);
    EXPECT_EQ(d->parts->calls.LevelsChanged, -1);
    Panel(d).SCheck.setValue(1);
    EXPECT_EQ(Option(11).toInt(), 1);
    // LIST MODE: WIDE unticked and disabled, key 11 = 0, the list shown instead of the labels.
    Panel(d).LOpt(6).setValue(true);
    EXPECT_EQ(Option(30).toInt(), 479 - 16 + 32);
    EXPECT_EQ(Panel(d).SCheck.Value(), 0);
    EXPECT_FALSE(Panel(d).SCheck.Enabled());
    EXPECT_EQ(Option(11).toInt(), 0);
    d->parts->calls.SetCMode(0);
    EXPECT_TRUE(Panel(d).ListFrame.Visible());
    EXPECT_FALSE(Panel(d).LabFrame.Visible());
    // The list rows come from the availability pass.
    d->parts->calls.CheckActs();
    bool found = false;
    for (int i = 0; i < Panel(d).CList.ListCount(); ++i) found = found || Panel(d).CList.ItemData(i) == 21025;
    EXPECT_TRUE(found);
    // Back to LABEL MODE with FULL NAME chosen: the standard names come back.
    SuppressEvents = -1;
    Panel(d).KOpt(11).setValue(true);
    SuppressEvents = 0;
    Panel(d).LOpt(5).setValue(true);
    EXPECT_TRUE(Panel(d).KOpt(9).Value());
    EXPECT_TRUE(Panel(d).SCheck.Enabled());
    EXPECT_EQ(Option(30).toInt(), 479);
    d->parts->calls.SetCMode(0);
    EXPECT_TRUE(Panel(d).LabFrame.Visible());
    EXPECT_EQ(Panel(d).CList.ListCount(), 0);
    d->parts->calls.OptClick();
    EXPECT_TRUE(Panel(d).ListFrame.Visible());
    ASSERT_EQ(Panel(d).CList.ListCount(), 2);
    EXPECT_EQ(Panel(d).CList.List(1), "  CLICK OK OR SELECT LIST MODE TO USE CALL LIST");
}

TEST(CallOptions, BitSetOfTheControls) {
    console::CallModeControls c;
    for (int k : {1, 2, 11}) c.ticked[k] = true;
    EXPECT_EQ(console::CallModeValue(c), 1027);
    c = {};
    EXPECT_EQ(console::CallModeValue(c), 0);
}

TEST_F(LabelsTest, TheGetOutsLightUpWhenTheSquareResolves) {
    // A static square in arrangement 1, both rotations IN: AL (callable, white) turns green.
    EXPECT_EQ(Panel(d).CLab(1).BackColor(), engine::OutGreen);
    EXPECT_EQ(Panel(d).CLab(2).BackStyle(), 0) << "SW has no move: not coloured";
    const int32_t home = engine::HomeCallID(d->BoysSequence, d->floor.FloorFlip) * 1000 + 25;
    EXPECT_EQ(d->HomeLab.Tag().toInt(), home);
    EXPECT_EQ(d->HomeLab.BackColor(), engine::OutGreen);
    EXPECT_TRUE(d->PRHomeLab.Tag().isEmpty()) << "PRH only from formation 11";
    // A call that ends resolved again: the check runs after it.
    d->parts->calls.onCLabClick(6);
    settle();
    EXPECT_EQ(d->floor.FloorFlip, 2);
    EXPECT_EQ(Panel(d).CLab(1).BackColor(), engine::OutGreen);
    EXPECT_EQ(d->HomeLab.Tag().toInt(), engine::HomeCallID(d->BoysSequence, 2) * 1000 + 25);
}

TEST_F(LabelsTest, HomeRunsTheMoveInItsTag) {
    const int32_t home = d->HomeLab.Tag().toInt();
    ASSERT_GT(home, 0);
    const int lines = d->MList.ListCount();
    d->parts->router.onHomeLabClick();
    EXPECT_EQ(d->floor.CallSource, 1012);
    EXPECT_TRUE(d->HomeLab.Tag().isEmpty()) << "used once per check";
    EXPECT_EQ(d->HomeLab.BackColor(), 0xFFC4F0u) << "running";
    settle();
    ASSERT_EQ(d->MList.ListCount(), lines + 1);
    EXPECT_TRUE(d->MList.List(lines).contains("HOME"));
    EXPECT_FALSE(d->HomeLab.Tag().isEmpty()) << "the check after the call fills it again";
    // An empty Tag: nothing moves.
    d->HomeLab.setTag(QString());
    d->HomeClick(0);
    EXPECT_EQ(CancelFlag, -1);
    EXPECT_EQ(d->floor.FloorState, 0);
}

TEST_F(LabelsTest, ATurnLabelTurnsTheDancers) {
    const int lines = d->MList.ListCount();
    d->parts->router.onALabClick(1);   // U-TURN BACK
    EXPECT_EQ(d->floor.FloorState, 2);
    EXPECT_EQ(d->CallName, "U-TURN BACK");
    EXPECT_EQ(d->CallBeats, 4);
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->FormList.Tag(), "40") << "everybody faces out";
    ASSERT_EQ(d->MList.ListCount(), lines + 1);
    EXPECT_TRUE(d->MList.List(lines).contains("U-TURN BACK"));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(d->floor.RollRecord.size(), 0) << "no roll read yet";
    d->XGetRoll();
    EXPECT_EQ(d->floor.RollRecord.size(), 8);
    EXPECT_NE(d->floor.RollRecord, "00000000") << "every dancer turned";
    // FACE LEFT from here is recognised nowhere in this database: refused, nothing recorded.
    d->parts->router.onALabClick(4);
    settle();
    EXPECT_EQ(d->MList.ListCount(), lines + 1);
    EXPECT_EQ(d->FormList.Tag(), "40");
}

namespace labelstest {

// Choosing LIST MODE fills and focuses the call list; no row of it is chosen and nothing is called.
TEST_F(LabelsTest, ChoosingListModeCallsNothing) {
    const int lines = d->MList.ListCount();
    d->show();
    d->parts->calls.OptClick();   // "OPTIONS": the panel is open when LIST MODE is chosen
    Panel(d).LOpt(6).setValue(true);
    settle();
    EXPECT_TRUE(Panel(d).ListFrame.Visible());
    EXPECT_GT(Panel(d).CList.ListCount(), 0);
    EXPECT_EQ(Panel(d).CList.ListIndex(), -1);
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->MList.ListCount(), lines);
    EXPECT_EQ(d->parts->calls.SortList.size(), static_cast<size_t>(Panel(d).CList.ListCount()));
}

// The floor read every formation's moves at set-up; moves written through the move cursor (as
// the call editor stores them) show on the labels when the formation is shown again.
TEST_F(LabelsTest, MovesWrittenThroughTheMoveCursorShowWhenTheFormationIsShownAgain) {
    console::CallCatalog& catalog = d->parts->calls.catalog();
    const int reads = catalog.moveReads();
    EXPECT_EQ(catalog.Moves(25).size(), 10) << "every move from 25, read at set-up";
    EXPECT_EQ(catalog.Moves(12).size(), 0);
    d->parts->calls.onCLabClick(6);   // TURN BK: 25 -> 25
    settle();
    chooseFormation(40);
    chooseFormation(25);
    EXPECT_EQ(catalog.moveReads(), reads) << "the passes find the moves in memory";
    EXPECT_EQ(Panel(d).CLab(7).BackStyle(), 0) << "NOTHING has no move";

    auto& mv = forms().logo().MvData;
    mv.setRecordSource("Moves");
    ASSERT_TRUE(mv.Refresh() && mv.AddNew() && mv.setField("MvID", 22025) && mv.setField("CallID", 22) &&
                mv.setField("FormID", 25) && mv.setField("Move", AllTurnBack25) && mv.Update());
    chooseFormation(25);
    EXPECT_EQ(Panel(d).CLab(7).BackStyle(), 1) << "the new move";
    EXPECT_EQ(Panel(d).CLab(7).BackColor(), 0xFFFFFFu);

    ASSERT_TRUE(mv.Refresh() && mv.FindFirst("MvID = 21025") && !mv.NoMatch() && mv.Edit() &&
                mv.setField("Move", HeadsForward) && mv.Update());
    chooseFormation(25);
    EXPECT_EQ(Panel(d).CLab(6).BackColor(), 0xE7CCCDu) << "TURN BK is for the heads now";
    d->parts->calls.onCLabClick(7);   // the new move: 25 -> 25
    settle();
    EXPECT_EQ(d->MList.List(d->MList.ListCount() - 1).contains("NOTHING HERE"), true);

    ASSERT_TRUE(mv.Refresh() && mv.FindFirst("MvID = 22025") && !mv.NoMatch() && mv.Delete());
    chooseFormation(25);
    EXPECT_EQ(Panel(d).CLab(7).BackStyle(), 0) << "the move deleted";
    EXPECT_EQ(catalog.Moves(25).size(), 10);
}

// An open variant list closes with Escape (which then does not ask to leave the program) and with
// a mouse press anywhere else.
TEST_F(LabelsTest, TheVariantListClosesOnEscapeAndOnAClickElsewhere) {
    d->show();
    MessageScript quit({7});
    ASSERT_TRUE(userinput::Click(Panel(d).CLab(4)));
    ASSERT_TRUE(Panel(d).VList.Visible());
    d->parts->keys.Target.SetFocus();
    uiinput::Key(d->parts->keys.Target.widget(), Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(Panel(d).VList.Visible());
    EXPECT_TRUE(quit.shown.isEmpty()) << "Escape closed the list; it did not ask to quit";
    ASSERT_TRUE(userinput::Click(Panel(d).CLab(4)));
    ASSERT_TRUE(Panel(d).VList.Visible());
    uiinput::Mouse(d->SPic.widget(), QEvent::MouseButtonPress);   // on the floor
    uiinput::Mouse(d->SPic.widget(), QEvent::MouseButtonRelease);
    EXPECT_FALSE(Panel(d).VList.Visible());
    EXPECT_EQ(d->parts->calls.availability.VListOwner, 0);
    // A press on the list itself keeps it open.
    ASSERT_TRUE(userinput::Click(Panel(d).CLab(4)));
    uiinput::Mouse(Panel(d).VList.widget(), QEvent::MouseButtonPress);
    EXPECT_TRUE(Panel(d).VList.Visible());
}

// LABEL MODE types the short names of the labels: CUSTOM and FULL NAME are greyed there (and say
// why in their tips), and can be chosen again in LIST MODE.
TEST_F(LabelsTest, LabelModeGreysTheKeyOptionsItCannotUse) {
    Started = -1;
    d->show();
    d->parts->calls.OptClick();
    ASSERT_TRUE(Panel(d).LOpt(5).Value());
    EXPECT_FALSE(userinput::ClickBox(Panel(d).KOpt(11))) << "FULL NAME cannot be clicked in LABEL MODE";
    EXPECT_FALSE(Panel(d).KOpt(10).Enabled());
    EXPECT_TRUE(Panel(d).KOpt(11).ToolTipText().contains("LIST MODE"));
    EXPECT_TRUE(Panel(d).KOpt(9).Value());
    ASSERT_TRUE(userinput::ClickBox(Panel(d).LOpt(6)));
    ASSERT_TRUE(Panel(d).LOpt(6).Value());
    EXPECT_TRUE(Panel(d).KOpt(11).Enabled());
    ASSERT_TRUE(userinput::ClickBox(Panel(d).KOpt(11)));
    EXPECT_TRUE(Panel(d).KOpt(11).Value());
    ASSERT_TRUE(userinput::ClickBox(Panel(d).LOpt(5)));
    EXPECT_TRUE(Panel(d).KOpt(9).Value());
    EXPECT_FALSE(Panel(d).KOpt(11).Enabled());
}

}  // namespace labelstest
