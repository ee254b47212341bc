// A caller's main loop on the shipped database, driven through the controls the caller touches
// (call labels, the formation combos, the command and mode labels, the routine list) on the fake
// clock: calls, Reset, choosing a formation, Clear, recording and replaying, and the controls
// whose features are not built yet. Both floors.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "modes/reverse/RevFrame.h"
#include "engine/FormationRecord.h"
#include "engine/HexDisp.h"
#include "platform/ports/FakePorts.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace userinput;

namespace {

constexpr int kSquareGroup = 1;    // "SQUARE"
constexpr int kStaticSquare = 2;   // "STATIC SQUARE", the group's first formation

class CallerLoop : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        chooseFormation(kSquareGroup, kStaticSquare);
    }
    void TearDown() override {
        forms().reset();
        ScaleFactor = 1;
    }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    void chooseFormation(int group, int formID) {
        ASSERT_TRUE(PickData(d->FormGroup, group)) << "group " << group;
        settle(300);
        ASSERT_TRUE(PickData(d->FormList, formID)) << "formation " << formID;
        settle(300);
    }
    // Whether the dancers stand on the formation's places in the floor's flip.
    bool dancersOn(int formID) {
        forms().logo().FormOpen(static_cast<int16_t>(formID));
        const engine::FormationRecord rec = engine::ReadFormation(forms().logo().FmData);
        const engine::EndFormationMatch m = engine::MatchEndFormation(rec, d->FloorDancers(), d->floor.FloorFlip);
        return m.matched && m.flip == d->floor.FloorFlip;
    }
    // Clicks the call labels the floor offers (white, no variant list, no repeated call), in their
    // order and each once before any is clicked again, until one is danced and recorded; false
    // when none is.
    bool callOne() {
        if (callOnePass()) return true;
        tried.clear();
        return callOnePass();
    }
    bool callOnePass() {
        for (int k = 5; k < 337; ++k) {
            if (!Panel(d).CLab.exists(k)) continue;
            const platform::ui::Label& l = Panel(d).CLab(k);
            const int callID = l.Tag().toInt() / 1000;
            if (!l.Visible() || l.BackStyle() != 1 || l.BackColor() != 0xFFFFFF || l.BorderStyle() != 0 ||
                callID <= 0 || (callID >= 497 && callID <= 499) || tried.contains(k))
                continue;
            tried.insert(k);
            const int lines = d->MList.ListCount();
            if (!Click(l)) continue;
            settle();
            if (d->MList.ListCount() == lines + 1 && !d->XShape.Visible()) return true;
        }
        return false;
    }
    QStringList routine() const {
        QStringList out;
        for (int i = 0; i < d->MList.ListCount(); ++i) out << d->MList.List(i);
        return out;
    }
    QStringList notAvailable() const {
        QStringList out;
        for (const ShownMessage& m : messages.shown)
            if (m.text.endsWith(QStringLiteral(" is not available yet."))) out << m.text;
        return out;
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(40, 1)};
    Display* d = nullptr;
    QSet<int> tried;
};

}  // namespace

// ---- Reset, the formation combos, Clear ----------------------------------------------------------

TEST_F(CallerLoop, ResetPutsTheDancersOnTheFormationTheListsNameAndTheNextCallDancesFromThere) {
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(callOne()) << "call " << i + 1;
    ASSERT_EQ(d->MList.ListCount(), 8);
    ASSERT_TRUE(Click(d->CmdLab(7)));   // Reset
    settle(300);
    EXPECT_EQ(d->FormList.Tag().toInt(), kStaticSquare);
    EXPECT_EQ(d->FormGroup.ItemData(d->FormGroup.ListIndex()), kSquareGroup);
    EXPECT_EQ(d->formation.FormID, kStaticSquare);
    EXPECT_EQ(d->floor.FloorFlip, 0);
    EXPECT_TRUE(dancersOn(kStaticSquare));
    ASSERT_EQ(d->MList.ListCount(), 2) << "the routine's two start lines";
    EXPECT_TRUE(d->MList.List(0).startsWith("STATIC SQUARE SQUARE"));
    EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(1)), d->StateRecord);
    ASSERT_TRUE(callOne()) << "the next call is danced";
    EXPECT_EQ(d->MList.ListCount(), 3) << "and recorded, with no line left over";
    EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(1)).mid(4, 3).toInt(), kStaticSquare)
        << "recorded from the static square";
    EXPECT_TRUE(dancersOn(d->formation.FormID));
}

TEST_F(CallerLoop, AChangeOfScaleResetsTheDancersToo) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(callOne());
    {
        MessageScript yes{QList<int>{6}};   // "Scaling will reset the application. Continue?"
        ASSERT_TRUE(Click(d->SclLab(1)));   // 125 %
    }
    settle(300);
    ASSERT_EQ(ScaleFactor, 1.25);
    EXPECT_EQ(d->formation.FormID, kStaticSquare);
    EXPECT_TRUE(dancersOn(kStaticSquare));
    EXPECT_EQ(d->MList.ListCount(), 2);
    ASSERT_TRUE(callOne());
    EXPECT_EQ(d->MList.ListCount(), 3);
}

TEST_F(CallerLoop, ChoosingAGroupOrAFormationLoadsIt_TheOneShownToo) {
    ASSERT_TRUE(callOne());
    ASSERT_TRUE(callOne());
    // Another group: its first formation stands on the floor.
    ASSERT_TRUE(PickData(d->FormGroup, 3));
    settle(300);
    const int first = d->FormList.ItemData(0);
    EXPECT_EQ(d->FormList.ListIndex(), 0);
    EXPECT_EQ(d->formation.FormID, first);
    EXPECT_TRUE(dancersOn(first));
    EXPECT_EQ(d->MList.ListCount(), 2);
    // Back to a squared set in two choices.
    chooseFormation(kSquareGroup, kStaticSquare);
    EXPECT_TRUE(dancersOn(kStaticSquare));
    ASSERT_TRUE(callOne());
    ASSERT_EQ(d->MList.ListCount(), 3);
    // The formation the lists show, chosen again: a new square in it.
    const int shown = d->FormList.Tag().toInt();
    ASSERT_TRUE(PickData(d->FormList, shown));
    settle(300);
    EXPECT_TRUE(dancersOn(shown));
    EXPECT_EQ(d->floor.FloorFlip, 0);
    EXPECT_EQ(d->MList.ListCount(), 2);
}

TEST_F(CallerLoop, KeepingAnUnsavedRoutineKeepsTheFloorAndTheListsWithIt) {
    SuppressEvents = -1;
    d->SaveCheck.setValue(1);   // the option: ask before an unsaved routine is dropped
    SuppressEvents = 0;
    ASSERT_TRUE(callOne());
    ASSERT_TRUE(callOne());
    const QStringList lines = routine();
    const engine::SquareDancers dancers = d->FloorDancers();
    const int form = d->formation.FormID;
    const int otherGroup = d->formation.fgroup() == 3 ? 4 : 3;
    for (bool group : {true, false}) {
        MessageScript no{QList<int>{7}};   // "Quit current routine without saving?" No
        if (group) ASSERT_TRUE(PickData(d->FormGroup, otherGroup));
        else ASSERT_TRUE(Pick(d->FormList, d->FormList.ListIndex() == 0 ? 1 : 0));
        settle(300);
        ASSERT_EQ(no.shown.size(), 1) << "asked once, choosing " << (group ? "a group" : "a formation");
        EXPECT_EQ(no.shown.first().text, "Quit current routine without saving?");
        EXPECT_EQ(routine(), lines);
        EXPECT_EQ(d->FloorDancers(), dancers);
        EXPECT_EQ(d->FormList.Tag().toInt(), form) << "the lists name the formation on the floor";
        EXPECT_EQ(d->FormList.ItemData(d->FormList.ListIndex()), form);
        EXPECT_EQ(d->FormGroup.ItemData(d->FormGroup.ListIndex()), d->formation.fgroup());
    }
}

TEST_F(CallerLoop, ClearPutsTheFloorAtTheStartAndTheNextRoutineReplays) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(callOne());
    ASSERT_TRUE(Click(d->CmdLab(5)));   // Clear
    settle(300);
    EXPECT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(d->formation.FormID, kStaticSquare);
    EXPECT_TRUE(dancersOn(kStaticSquare));
    // A new routine from there, played back from its first line.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(callOne());
    const engine::SquareDancers end = d->FloorDancers();
    const QString endState = d->StateRecord;
    ASSERT_TRUE(ClickRow(d->MList, 2));   // the routine is closed with its end state
    settle(300);
    const QStringList recorded = routine();
    ASSERT_EQ(recorded.size(), 7);
    EXPECT_TRUE(dancersOn(kStaticSquare)) << "positioned at the routine's start";
    ASSERT_TRUE(Click(d->CmdLab(4)));   // >>
    settle(200000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(routine(), recorded) << "playback does not change the routine";
    EXPECT_EQ(d->FloorDancers(), end);
    EXPECT_EQ(d->StateRecord, endState);
}

// ---- Controls whose features are not built yet -------------------------------------------------

TEST_F(CallerLoop, ModeLabelsThatAreNotBuiltSaySoAndChangeNothing) {
    ASSERT_TRUE(callOne());
    // MAN (0) opens manual mode (tests/modes), ASYM (1) its window (tests/asym), COMBI (3) its
    // panel (tests/combination), REV (2) the reverse calling window (tests/reverse): cancelled, it
    // changes nothing.
    for (int mode : {2}) {
        const QStringList before = routine();
        messages.shown.clear();
        RevFrame& w = forms().revFrame();
        bool opened = false;
        w.onShown = [&] {
            opened = true;
            Click(w.CmdBut(0));
            if (w.IsOpen()) w.HideWindow();
        };
        ASSERT_TRUE(Click(d->WLab(mode))) << mode;
        w.onShown = nullptr;
        EXPECT_TRUE(opened) << mode;
        EXPECT_EQ(notAvailable().size(), 0) << mode;
        EXPECT_EQ(CallingMode, 0) << mode;
        EXPECT_FALSE(CombiPanelOpen) << mode;
        EXPECT_FALSE(ManualModeOn) << mode;
        EXPECT_EQ(AsymCallingOn, 0) << mode;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(d->WLab(i).Visible()) << mode;
        EXPECT_EQ(routine(), before) << mode;
        ASSERT_TRUE(callOne()) << "a call after " << mode << " is danced and recorded";
    }
}

// ---- The rectangle ----------------------------------------------------------------------------------

class RectCallerLoop : public CallerLoop {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(2);
        SetUpSquareFloor();
        r = &forms().hexDisp();
        r->LoadForm();
        d = r;
        ASSERT_TRUE(Pick(d->FormGroup, 0));
        settle(300);
    }
    HexDisp* r = nullptr;
};

TEST_F(RectCallerLoop, ResetAndTheCombosLoadTheFormationAndClearGoesBackToTheStart) {
    const int first = d->FormList.ItemData(0);
    EXPECT_EQ(d->formation.FormID, first) << "choosing the group loaded its first formation";
    ASSERT_EQ(d->MList.ListCount(), 2);
    const engine::HexDancers start = r->HexFloorDancers();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(callOne()) << "call " << i + 1;
    ASSERT_NE(r->HexFloorDancers(), start);
    ASSERT_TRUE(Click(d->CmdLab(5)));   // Clear
    settle(300);
    EXPECT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(r->HexFloorDancers(), start) << "back at the routine's start";
    ASSERT_TRUE(callOne());
    ASSERT_TRUE(callOne());
    ASSERT_TRUE(Click(d->CmdLab(7)));   // Reset
    settle(300);
    EXPECT_EQ(d->formation.FormID, first);
    EXPECT_EQ(r->HexFloorDancers(), start);
    EXPECT_EQ(d->MList.ListCount(), 2);
    // The formation shown, chosen again after a call.
    ASSERT_TRUE(callOne());
    ASSERT_TRUE(Pick(d->FormList, d->FormList.ListIndex()));
    settle(300);
    EXPECT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(d->floor.FloorFlip, 0);
    // MAN and REV are the rectangle's mode labels: MAN opens manual mode (Cancel leaves it), REV
    // shows its list.
    messages.shown.clear();
    ASSERT_TRUE(Click(d->WLab(0)));
    EXPECT_TRUE(notAvailable().isEmpty());
    EXPECT_TRUE(r->parts->manual.IsOpen());
    ASSERT_TRUE(Click(d->CmdLab(37)));
    EXPECT_FALSE(r->parts->manual.IsOpen());
    RevFrame& w = forms().revFrame();
    bool listed = false;
    w.onShown = [&] {
        listed = w.RevList.ListCount() > 3;
        Click(w.CmdBut(0));
        if (w.IsOpen()) w.HideWindow();
    };
    ASSERT_TRUE(Click(d->WLab(2)));
    w.onShown = nullptr;
    EXPECT_TRUE(listed);
    EXPECT_FALSE(d->WLab(1).Visible());
    EXPECT_FALSE(d->WLab(3).Visible());
}
