// The routine replayed from its start with "|<" and ">>" ends where the caller's own clicks left
// the dancers, after the routine controls that move the selection or take a step back: the
// selection keeps saying where the floor stands, and the state the routine closes with is the one
// the floor stands in.
#include "tests/common/CallPanelOf.h"
#include "engine/FormationRecord.h"
#include "modes/reverse/RevFrame.h"
#include "routines/RoutineFormat.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kBoxes = 5, kColumns = 35, kRingsOfSix = 211;
constexpr int kFaceLeft = 4, kCheckmate = 802, kRightRoll = 727, kSquareTheSet = 190;
constexpr int kSelectNext = 20, kRev = 2;

class Replay : public FloorFixture<> {
protected:
    QString dump() const { return routine().join('\n'); }
    // "|<" and ">>": where the routine played from its start ends.
    End replayed() {
        EXPECT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        settle(500);
        play();
        return now();
    }
    // The square's CIRC L label clicked and `variant` picked from its variant list.
    void pickCircleLeft(const char* variant) {
        platform::ui::Label* l = nullptr;
        for (int k = 5; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QLatin1String("CIRC L")) l = &Panel(d).CLab(k);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(userinput::Click(*l));
        bool picked = false;
        for (int i = 0; i < Panel(d).VList.ListCount() && !picked; ++i)
            if (Panel(d).VList.List(i).trimmed() == QLatin1String(variant)) picked = userinput::ClickRow(Panel(d).VList, i);
        ASSERT_TRUE(picked) << variant;
    }
    // MAN, the step's name and four beats typed, OK: a manual step that ends in a formation of its
    // own ("Use this formation" answered No).
    void recordManualStep(const QString& name) {
        constexpr int kMan = 0, kOk = 36;
        messages.answer = [](const QString& code, const QString& text) {
            if (MessageCodeParts::parse(code).selfClosing) return 0;
            return text.contains("Use this formation") ? 7 : 6;
        };
        ASSERT_TRUE(userinput::Click(d->WLab(kMan)));
        uiinput::TypeInto(d->parts->manual.WNBox, name);
        uiinput::TypeInto(d->parts->manual.WBBox, QStringLiteral("4"));
        ASSERT_TRUE(userinput::Click(d->CmdLab(kOk)));
        settle(2000);
    }
};

}  // namespace

// ">" beside the routine list selects the next line with its click, as "<" selects the line
// before: the floor goes where the selection says it stands. Before, the line was selected without
// its click: on the closing line the floor still stood before the last step, and the next call
// was recorded after a step the dancers had not danced.
TEST_F(Replay, SelectingTheNextLinePositionsTheFloorThere) {
    openFloor(1);
    choose(kBoxes);
    const End start = now();
    ASSERT_TRUE(userinput::Click(d->ActLab(0)));
    ASSERT_TRUE(userinput::Click(d->ALab(kFaceLeft)));
    settle();
    const End after = now();
    ASSERT_NE(after, start);
    userinput::ClickRow(d->MList, 1);   // the floor before the first step
    settle(1000);
    ASSERT_EQ(d->MList.ListIndex(), 2);
    expectEnd(now(), start);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kSelectNext)));
    settle();
    EXPECT_EQ(d->MList.ListIndex(), 3) << "the first closing line selected";
    expectEnd(now(), after);
    expectEnd(replayed(), after);
}

// Undo takes the floor back to where the routine brought back ends, and the routine closes there:
// played from its start it ends where the dancers stand. Before, the closing lines named the end of
// the call undone, and the replay danced to it.
TEST_F(Replay, AfterUndoTheRoutineClosesWhereTheFloorStands) {
    openFloor(1);
    choose(kColumns);
    ASSERT_TRUE(call(kCheckmate));
    const End checkmated = now();
    platform::ui::Label* roll = label(kRightRoll);
    ASSERT_NE(roll, nullptr) << "RIGHT ROLL TO A WAVE offered";
    ASSERT_TRUE(userinput::Click(*roll));
    settle();
    ASSERT_NE(now(), checkmated) << qPrintable(dump());
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    expectEnd(now(), checkmated);
    const End played = replayed();
    expectEnd(played, checkmated);
    EXPECT_TRUE(routines::RoutineLineText(d->MList.List(d->MList.ListCount() - 2)).contains(d->FormList.Text()))
        << "the routine closes on the formation the dancers stand in\n" << qPrintable(dump());
}

// The rectangle's reverse calling window only reads: closed, it leaves the routine list's selection
// as it was. Before, it left the last step selected, which says the floor stands before that step.
TEST_F(Replay, TheRectanglesReverseWindowLeavesTheSelectionAsItWas) {
    openFloor(2);
    choose(kRingsOfSix);
    platform::ui::Label* square = label(kSquareTheSet);
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(userinput::Click(*square));
    settle();
    const End after = now();
    const int selected = d->MList.ListIndex();
    bool shown = false;
    forms().revFrame().onShown = [&shown] {
        shown = true;
        forms().revFrame().HideWindow();
    };
    ASSERT_TRUE(userinput::Click(d->WLab(kRev)));
    settle();
    forms().revFrame().onShown = nullptr;
    EXPECT_TRUE(shown) << "the reverse calling window opened";
    EXPECT_EQ(d->MList.ListIndex(), selected);
    expectEnd(now(), after);
    expectEnd(replayed(), after);
}

// The square's reverse calling window closed with its Cancel leaves the routine and its
// selection as they were, whether the routine has a step yet or not, and the call danced next is
// recorded: replayed, the routine ends where the dancers stand. Before, on a routine with no step
// yet the window left the opening line selected, and every call danced after it went unrecorded
// (a Clear during the next call, with nothing to clear, then stopped the call half-way).
TEST_F(Replay, TheSquaresReverseWindowCancelledLeavesTheSelectionAsItWas) {
    constexpr int kStaticSquare = 2, kHalfSashay = 108, kForwardAndBack = 51;
    for (const int steps : {0, 1}) {
        SCOPED_TRACE(testing::Message() << steps << " steps before REV");
        openFloor(1);
        choose(kStaticSquare);
        for (int i = 0; i < steps; ++i) ASSERT_TRUE(call(kHalfSashay));
        const QStringList before = routine();
        const int selected = d->MList.ListIndex();
        bool shown = false;
        forms().revFrame().onShown = [&shown] {
            shown = true;
            EXPECT_TRUE(userinput::Click(forms().revFrame().CmdBut(0)));   // Cancel
        };
        ASSERT_TRUE(userinput::Click(d->WLab(kRev)));
        settle();
        forms().revFrame().onShown = nullptr;
        EXPECT_TRUE(shown) << "the reverse calling window opened";
        EXPECT_EQ(d->MList.ListIndex(), selected);
        EXPECT_EQ(routine(), before);
        ASSERT_TRUE(call(kForwardAndBack));
        ASSERT_EQ(d->MList.ListCount(), before.size() + 1) << "the call is recorded\n" << qPrintable(dump());
        EXPECT_TRUE(routines::RoutineLineText(d->MList.List(d->MList.ListCount() - 1)).trimmed().endsWith("FORWARD AND BACK"))
            << qPrintable(dump());
        const End after = now();
        expectEnd(replayed(), after);
        forms().reset();
    }
}

// ">" and ">>" clicked while the COMBI CALL panel is open dance the routine's step as it was
// recorded, as a line click and "<" place the floor: the panel is closed first, and the floor
// stands where the line now selected says. Before, the panel took the step for the first call of
// its combination: ">" danced nothing and selected the next line over the floor as it stood (the
// routine replayed from its start then ended elsewhere), ">>" danced nothing at all.
TEST_F(Replay, TheRoutinesStepsDanceAsRecordedWhileTheCombiPanelIsOpen) {
    constexpr int kStaticSquare = 2, kHalfSashay = 108, kCombi = 3;
    for (const int command : {3, 4}) {
        SCOPED_TRACE(command == 3 ? "\">\"" : "\">>\"");
        openFloor(1);
        choose(kStaticSquare);
        ASSERT_TRUE(call(kHalfSashay));
        const End stepped = now();
        ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        settle(500);
        ASSERT_EQ(d->MList.ListIndex(), 2);
        ASSERT_TRUE(userinput::Click(d->WLab(kCombi)));
        ASSERT_TRUE(CombiPanelOpen);
        ASSERT_TRUE(userinput::Click(d->CmdLab(command)));
        settle();
        EXPECT_FALSE(CombiPanelOpen) << "the panel closed for the step";
        EXPECT_EQ(CallingMode, 0);
        expectEnd(now(), stepped);
        EXPECT_EQ(d->MList.ListIndex(), 3) << "the closing line: the floor stands at the routine's end";
        expectEnd(replayed(), stepped);
        forms().reset();
    }
}

// Placed before a combination's step (its line clicked, "|<"), the floor offers the step again in
// the COMBI CALL panel, ready for OK; Cancel closes the panel and leaves the floor where it
// stands, in plain calling, before the step; "|<" offers the step again, and cancelled, the floor
// stands as the caller left it; ">" dances it to the routine's end. The walk's replay closes the
// panel so with its Cancel (seeded walk, square, seed 464: the replay had been compared with the
// panel open against the floor the caller had left with it closed).
TEST_F(Replay, TheCombiPanelOpenedBeforeACombinationsStepIsCancelledWhereTheFloorStands) {
    constexpr int kStaticSquare = 2, kCombi = 3, kCombiOk = 30, kCombiCancel = 22, kOneStep = 3;
    openFloor(1);
    choose(kStaticSquare);
    const End start = now();
    ASSERT_TRUE(userinput::Click(d->WLab(kCombi)));
    platform::ui::Label* upAndBack = nullptr;
    for (int k = 5; k < console::CallLabelCount; ++k)
        if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QLatin1String("UP & BACK")) upAndBack = &Panel(d).CLab(k);
    ASSERT_NE(upAndBack, nullptr);
    ASSERT_TRUE(userinput::Click(*upAndBack));
    const QString slot = d->parts->combi.CMLab(1).Caption();
    ASSERT_TRUE(slot.endsWith("UP & BACK")) << qPrintable(slot);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kCombiOk)));
    settle();
    ASSERT_FALSE(CombiPanelOpen);
    ASSERT_EQ(d->MList.ListCount(), 3) << qPrintable(dump());
    const End end = now();

    userinput::ClickRow(d->MList, 1);   // the floor before the first step
    settle(1000);
    ASSERT_EQ(d->MList.ListIndex(), 2);
    EXPECT_TRUE(CombiPanelOpen) << "the step offered again";
    EXPECT_EQ(CallingMode, 5);
    EXPECT_EQ(d->parts->combi.CMLab(1).Caption(), slot);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kCombiCancel)));
    settle(500);
    EXPECT_FALSE(CombiPanelOpen);
    const End cancelled = now();
    EXPECT_EQ(cancelled.mode, 0);
    EXPECT_EQ(cancelled.square, start.square);
    EXPECT_EQ(cancelled.formID, start.formID);
    EXPECT_EQ(d->MList.ListIndex(), 2) << "still before the step";

    ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
    settle(500);
    EXPECT_TRUE(CombiPanelOpen) << "the step offered again";
    EXPECT_EQ(d->parts->combi.CMLab(1).Caption(), slot);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kCombiCancel)));
    settle(500);
    expectEnd(now(), cancelled);

    ASSERT_TRUE(userinput::Click(d->CmdLab(kOneStep)));
    settle();
    EXPECT_FALSE(CombiPanelOpen);
    expectEnd(now(), end);
    EXPECT_EQ(d->MList.ListCount(), 5) << "the step and the closing lines\n" << qPrintable(dump());
}

// Undo clicked while the routine plays, between two of its steps, is refused as while a call
// dances: the routine stays whole and plays on to its end, where the dancers stood. Before, the
// list brought back was played on, and the floor was left before the step the routine ended with.
TEST_F(Replay, UndoWhileTheRoutinePlaysIsRefused) {
    constexpr int kStaticSquare = 2, kHalfSashay = 108, kForwardAndBack = 51;
    openFloor(1);
    choose(kStaticSquare);
    ASSERT_TRUE(call(kHalfSashay));
    ASSERT_TRUE(call(kForwardAndBack));
    ASSERT_TRUE(call(kHalfSashay));
    const End end = now();
    ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
    settle(500);
    const QStringList lines = routine();
    ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));
    // The first step danced, the next one not started yet.
    for (int i = 0; i < 400 && !(RoutinePlaying && d->floor.FloorState <= 0 && d->MList.ListIndex() == 3); ++i) settle(20);
    ASSERT_TRUE(RoutinePlaying && d->floor.FloorState <= 0) << "between two steps";
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
    EXPECT_EQ(routine(), lines) << "nothing undone";
    for (int i = 0; i < 100 && RoutinePlaying; ++i) settle(2000);
    settle();
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(routine(), lines);
    expectEnd(now(), end);
}

// Undo after ">>" closed the routine (with nothing selected ">>" goes to the routine's start): the
// routine brought back closes where its last call ended, so one step of it with ">" and a replay
// from the start both end there. Before, it closed with the state the floor had been positioned
// on, and the replay went back to the start at its end.
TEST_F(Replay, UndoAfterTheRoutineClosedClosesWhereItsLastCallEnded) {
    constexpr int kStaticSquare = 2, kHalfSashay = 108, kForwardAndBack = 51, kOneStep = 3;
    openFloor(1);
    choose(kStaticSquare);
    ASSERT_TRUE(call(kHalfSashay));
    const End sashayed = now();
    ASSERT_TRUE(call(kForwardAndBack));
    ASSERT_EQ(d->MList.ListIndex(), -1);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));   // to the start, the routine closed
    settle();
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    userinput::ClickRow(d->MList, 1);   // the floor at the start of the routine brought back
    settle();
    ASSERT_EQ(d->MList.ListIndex(), 2) << qPrintable(dump());
    ASSERT_TRUE(userinput::Click(d->CmdLab(kOneStep)));
    settle();
    expectEnd(now(), sashayed);
    expectEnd(replayed(), sashayed);
    EXPECT_EQ(routines::RoutineLineText(d->MList.List(2)).trimmed(), QStringLiteral("ALL HALF SASHAY")) << qPrintable(dump());
    EXPECT_EQ(d->MList.ListCount(), 5) << "one step and the closing lines\n" << qPrintable(dump());
}

// Undo right after a state label set the square up afresh: the new routine is the undo point, so
// the routine and the dancers stay as the label left them. Before, Undo brought back the routine
// the label replaced, less its last step, with the dancers left on the new square: the routine
// played from its start ended elsewhere.
TEST_F(Replay, UndoAfterAStateLabelSetTheSquareUpAfreshLeavesTheNewSquare) {
    constexpr int kStaticSquare = 2, kHalfSashay = 108, kForwardAndBack = 51;
    for (int rotation : {1, 2, 3}) {
        SCOPED_TRACE(rotation);
        openFloor(1);
        choose(kStaticSquare);
        ASSERT_TRUE(call(kHalfSashay));
        ASSERT_TRUE(call(kForwardAndBack));
        ASSERT_TRUE(userinput::Click(d->RotLab(rotation)));
        settle();
        const QStringList fresh = routine();
        ASSERT_EQ(fresh.size(), 2) << "a new routine\n" << qPrintable(dump());
        const End there = now();
        ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
        settle();
        EXPECT_TRUE(routine() == fresh) << qPrintable(dump());
        expectEnd(now(), there);
        expectEnd(replayed(), there);
    }
}

// A turn label clicked while the floor is busy (it redraws the actives just chosen on the
// rectangle, it dances FORWARD AND BACK on the square) waits, and then dances as the same turn
// clicked once the floor is idle: on both floors, for every turn label shown. Before, the waiting
// turn skipped the road of a click (the stored move that replaces the turn, the modes that turn
// their own dancers): FACE PARTNER from the static rectangle put all twelve dancers nowhere.
TEST_F(Replay, AWaitingTurnDancesAsTheTurnClickedOnTheIdleFloor) {
    constexpr int kForwardAndBack = 51;
    struct Floor {
        int16_t number;
        int formID;
        const char* actives;   // chosen first, the floor left to settle
        const char* busy;      // an actives label clicked, or a call label ("" : FORWARD AND BACK)
        const char* typed;     // then typed into the typing box with Enter, when not empty
    };
    auto actLabel = [this](const char* caption) -> platform::ui::Label* {
        if (r) {
            for (int i = 0; i <= 20; ++i)
                if (r->HxActLab.exists(i) && r->HxActLab(i).Caption() == caption) return &r->HxActLab(i);
        } else {
            for (int i = 0; i <= 16; ++i)
                if (d->ActLab.exists(i) && d->ActLab(i).Caption() == caption) return &d->ActLab(i);
        }
        return nullptr;
    };
    using Outcome = std::optional<std::pair<End, QStringList>>;
    for (const Floor& f : {Floor{1, 2, "SD", "", "b"}, Floor{2, 202, "GS", "HD", "b"}}) {
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE(testing::Message() << "floor " << f.number << ", turn " << n);
            auto walk = [&](bool idle) -> Outcome {
                openFloor(f.number);
                choose(f.formID);
                platform::ui::Label* first = actLabel(f.actives);
                EXPECT_NE(first, nullptr) << f.actives;
                if (!first) return {};
                userinput::Click(*first);
                settle(3000);
                platform::ui::Label* busy = *f.busy ? actLabel(f.busy) : label(kForwardAndBack);
                EXPECT_NE(busy, nullptr) << f.busy;
                if (!busy) return {};
                userinput::Click(*busy);
                if (*f.typed) {
                    if (QWidget* w = d->parts->keys.Target.widget()) w->setFocus();
                    uiinput::Type(d->parts->keys.Target, QString::fromLatin1(f.typed) + u'\n');
                }
                if (idle) settle();
                if (!d->ALab.exists(n) || !d->ALab(n).Visible()) return {};
                if (!idle) {
                    EXPECT_GT(d->floor.FloorState, 0) << "the floor is busy as the turn is clicked";
                }
                userinput::Click(d->ALab(n));
                settle();
                return std::pair{now(), routine()};
            };
            const Outcome clicked = walk(true);
            const Outcome waited = walk(false);
            ASSERT_EQ(clicked.has_value(), waited.has_value());
            if (!clicked) continue;
            expectEnd(waited->first, clicked->first);
            EXPECT_TRUE(waited->second == clicked->second) << qPrintable(dump());
        }
    }
}

// The routine's own steps (">" one step, ">>" the play) clicked while manual mode holds the
// rectangle's dancers are refused as a clicked call is: nothing dances, manual mode stays, and
// Cancel puts the dancers back in the formation the lists name. Before, ">" danced the step under
// the open manual mode, and Cancel took the dancers back to their places while the lists named
// the step's end.
TEST_F(Replay, TheRoutinesStepsAreRefusedWhileManualModeHoldsTheDancers) {
    constexpr int kStaticRectangle = 202, kForwardAndBack = 51, kMan = 0, kCancel = 37;
    for (int command : {3, 4}) {
        SCOPED_TRACE(command);
        openFloor(2);
        choose(kStaticRectangle);
        ASSERT_TRUE(call(kForwardAndBack));
        userinput::ClickRow(d->MList, 1);   // the floor before the first step
        settle(1000);
        ASSERT_EQ(d->MList.ListIndex(), 2) << qPrintable(dump());
        const End start = now();
        const QStringList lines = routine();
        ASSERT_TRUE(userinput::Click(r->WLab(kMan)));
        ASSERT_TRUE(r->parts->manual.IsOpen());
        ASSERT_TRUE(userinput::Click(d->CmdLab(command)));
        settle();
        EXPECT_EQ(d->floor.FloorState, 0) << "nothing dances";
        EXPECT_TRUE(r->parts->manual.IsOpen()) << "manual mode stays open";
        EXPECT_TRUE(routine() == lines) << qPrintable(dump());
        EXPECT_EQ(r->HexFloorDancers(), start.hex);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kCancel)));
        settle(2000);
        EXPECT_FALSE(r->parts->manual.IsOpen());
        expectEnd(now(), start);
        EXPECT_EQ(d->FormList.Tag().toInt(), kStaticRectangle) << "the lists name the formation the dancers stand in";
    }
}

// ROLL right after a formation was chosen: the dancers have danced nothing to roll from, so ROLL is
// refused on both floors (the formation group picked after Reset) and nothing is recorded. Before, the
// rectangle rolled its dancers from the places drawn over no picture (the new set-up read as a
// turn), recorded "AND ROLL", and the replay of that line from the routine's start was refused.
TEST_F(Replay, RollRightAfterAFormationIsChosenIsRefused) {
    constexpr int kRoll = 7;
    struct Floor {
        int16_t number;
        const char* group;   // its first formation set up as the group is picked
    };
    for (const Floor f : {Floor{1, "COLUMNS"}, Floor{2, "COLUMNS OF SIX"}}) {
        SCOPED_TRACE(f.number);
        openFloor(f.number);
        answerWith(6);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        int group = -1;
        for (int i = 0; i < d->FormGroup.ListCount(); ++i)
            if (d->FormGroup.List(i) == QLatin1String(f.group)) group = i;
        ASSERT_GE(group, 0) << f.group;
        ASSERT_TRUE(userinput::Pick(d->FormGroup, group));
        settle(0);
        const End chosen = now();
        const QStringList lines = routine();
        ASSERT_TRUE(d->ALab.exists(kRoll) && d->ALab(kRoll).Visible());
        ASSERT_EQ(d->ALab(kRoll).Caption(), QStringLiteral("ROLL"));
        ASSERT_TRUE(userinput::Click(d->ALab(kRoll)));
        settle();
        EXPECT_EQ(now(), chosen) << "nothing danced";
        EXPECT_EQ(routine(), lines) << qPrintable(dump());
    }
}

// A call label clicked while the rectangle's routine plays a manual line, before its timer has
// placed the step's dancers, is refused where the caller sees it: the manual step is placed, the
// routine keeps its lines and the lists name the formation the floor's record holds. Before, the
// call danced at once and was recorded over the manual line's places, and the manual step then
// placed the dancers under it: the lists named the call's end, the record the start.
TEST_F(Replay, ACallClickedWhileTheRectanglesManualStepIsDueIsRefused) {
    constexpr int kStaticRectangle = 202, kForwardAndBack = 51;
    openFloor(2);
    choose(kStaticRectangle);
    recordManualStep(QStringLiteral("STAY"));
    ASSERT_TRUE(r->parts->manual.IsOpen()) << "the step ends in a manual formation";
    ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));
    const QStringList lines = routine();   // closed by the play
    for (int i = 0; i < 500 && !d->WTimer.running(); ++i) settle(20);
    ASSERT_TRUE(d->WTimer.running()) << "the manual step is due\n" << qPrintable(dump());
    platform::ui::Label* l = label(kForwardAndBack);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(userinput::Click(*l));
    EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
    EXPECT_EQ(d->floor.FloorState, 0) << "nothing dances";
    for (int i = 0; i < 100 && (RoutinePlaying || d->WTimer.running()); ++i) settle(2000);
    settle();
    EXPECT_EQ(d->FormList.Tag().toInt(), d->formation.FormID) << "the lists name the floor's record";
    EXPECT_EQ(routine(), lines) << "the manual line keeps its places\n" << qPrintable(dump());
}

// A call clicked while "<" dances the last step back waits, and then dances from where the step
// back left the floor, as the same call clicked once the floor is at rest: the routine played from
// its start ends where the dancers stand. Before, the waiting call started while the end of the
// floor's placing on the line above was still to be worked off; that end was taken for the
// call's own, and the call ended at once with its dancers in the slots of its start.
TEST_F(Replay, ACallWaitingForAStepBackDancesFromWhereTheStepBackLeftTheFloor) {
    constexpr int kStepBack = 23;
    std::optional<std::pair<End, QStringList>> atRest;
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "clicked while the step back dances" : "clicked at rest");
        openFloor(1);
        answerWith(6);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        pickCircleLeft("CIRC L 1/2");
        settle();
        ASSERT_TRUE(userinput::Click(d->CmdLab(kStepBack)));
        if (!waiting) settle();
        else ASSERT_GT(d->floor.FloorState, 0) << "the step back dances";
        pickCircleLeft("CIRC L 1/4");
        if (waiting) {
            EXPECT_NE(d->QueuedCall.MvID, 0) << "the call waits";
        }
        settle();
        const End here = now();
        const QStringList lines = routine();
        EXPECT_EQ(LineOfCall(lines, 161), 2) << qPrintable(dump());
        expectEnd(replayed(), here);
        if (!atRest) atRest = std::pair{here, lines};
        else {
            expectEnd(here, atRest->first);
            EXPECT_EQ(lines, atRest->second);
        }
    }
}

// Undo of a step danced on one part of a split square puts the floor back on the split square the
// step started from, as a click on the step's line does: the parts, the mode, and the lists naming
// no formation as on any split square; "Exit Asym" then names the formation again. Before, the step's split record was read as a plain one: the split square
// was left, the dancers stayed where the step ended and the floor's formation record kept the
// part's formation while the lists named the square's.
TEST_F(Replay, UndoOfAStepOnASplitSquarePutsTheFloorBackOnTheSplitSquare) {
    constexpr int kExitAsym = 19, kSplitKind = 3;
    openFloor(1);
    answerWith(6);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
    settle();
    splitSquare(kSplitKind);
    ASSERT_EQ(CallingMode, 1);
    if (QWidget* w = d->parts->keys.Target.widget()) w->setFocus();
    uiinput::Type(d->parts->keys.Target, QStringLiteral("h\n"));   // HD
    settle(3000);
    const End split = now();
    const QStringList lines = routine();
    platform::ui::Label* turnThru = nullptr;
    for (int k = 5; k < console::CallLabelCount; ++k)
        if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QLatin1String("L TURN THRU")) turnThru = &Panel(d).CLab(k);
    ASSERT_NE(turnThru, nullptr);
    ASSERT_TRUE(userinput::Click(*turnThru));
    settle();
    ASSERT_NE(routine(), lines) << "the part danced its step";
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    EXPECT_EQ(routine(), lines);
    expectEnd(now(), split);
    // A split square stands in no whole formation: the lists name none, as the square split there.
    EXPECT_EQ(d->FormList.Tag().toInt(), 0) << "the lists name no formation";
    EXPECT_EQ(d->FormList.ListIndex(), -1);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kExitAsym)));
    settle();
    EXPECT_EQ(CallingMode, 0);
    EXPECT_EQ(d->formation.FormID, d->FormList.Tag().toInt()) << "the floor's record names what the lists name";
}

// ">" over the routine's last step, a manual one that ends in no listed formation, leaves the floor
// as the routine closes there: in manual mode on the step's places, where "|<" and ">>" leave it.
// Before, the step's timer placed the dancers but the floor kept the start's formation record, so
// the next call was recorded from a formation the dancers did not stand in.
TEST_F(Replay, StepOverTheLastManualStepLeavesTheFloorAsTheRoutineCloses) {
    constexpr int kStep = 3;
    struct Floor {
        int16_t number;
        int form;
    };
    for (const Floor f : {Floor{1, kColumns}, Floor{2, kRingsOfSix}}) {
        SCOPED_TRACE(f.number);
        openFloor(f.number);
        choose(f.form);
        recordManualStep(QStringLiteral("STAY"));
        ASSERT_TRUE(d->parts->manual.IsOpen()) << "the step ends in a manual formation\n" << qPrintable(dump());
        const End closed = replayed();
        ASSERT_TRUE(d->parts->manual.IsOpen()) << "\">>\" closes in manual mode\n" << qPrintable(dump());
        ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        settle(500);
        ASSERT_FALSE(d->parts->manual.IsOpen());
        ASSERT_EQ(d->MList.ListIndex(), 2) << qPrintable(dump());
        ASSERT_TRUE(userinput::Click(d->CmdLab(kStep)));
        settle();
        EXPECT_TRUE(d->parts->manual.IsOpen()) << "manual mode on the step's places";
        expectEnd(now(), closed);
    }
}

// A formation group picked while the routine plays a manual line, before its timer has placed the
// step's dancers, sets the new square up and the manual step is given up with the routine it
// belonged to: the dancers stand in the formation the lists name. Before, the step's timer went on
// and placed the old routine's manual places over the new square.
TEST_F(Replay, AGroupPickedWhileAManualStepIsDueGivesTheStepUp) {
    struct Floor {
        int16_t number;
        int form;
        const char* group;
    };
    for (const Floor f : {Floor{1, kColumns, "BOXES"}, Floor{2, kRingsOfSix, "BOXES OF SIX"}}) {
        SCOPED_TRACE(f.number);
        openFloor(f.number);
        choose(f.form);
        recordManualStep(QStringLiteral("TURN"));
        ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        settle(500);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));
        for (int i = 0; i < 500 && !d->WTimer.running(); ++i) settle(20);
        ASSERT_TRUE(d->WTimer.running()) << "the manual step is due\n" << qPrintable(dump());
        int group = -1;
        for (int i = 0; i < d->FormGroup.ListCount(); ++i)
            if (d->FormGroup.List(i) == QLatin1String(f.group)) group = i;
        ASSERT_GE(group, 0) << f.group;
        ASSERT_TRUE(userinput::Pick(d->FormGroup, group));
        settle();
        EXPECT_LE(d->MList.ListCount(), 2) << "a new square, no step\n" << qPrintable(dump());
        EXPECT_FALSE(d->parts->manual.IsOpen());
        EXPECT_EQ(d->FormList.Tag().toInt(), d->formation.FormID);
        EXPECT_EQ(d->FormGroup.ItemData(group), d->formation.fgroup());
        const bool stands = r ? engine::HexMatchEndFormation(d->formation, r->HexFloorDancers(), d->floor.FloorFlip).matched
                              : engine::MatchEndFormation(d->formation, d->FloorDancers(), d->floor.FloorFlip).matched;
        EXPECT_TRUE(stands) << "the dancers stand in " << qPrintable(d->formation.Name);
    }
}

// The rectangle set up afresh by a sequence label after its centre eight danced as a square maps its
// centre eight anew, as picking the formation does: HOME from there is recorded as it dances when
// the routine is replayed from its start. Before, the new square kept the centre eight's last
// mapping, and HOME recorded an end the replay did not reach.
TEST_F(Replay, TheRectangleSetUpAfreshMapsItsCentreEightAnew) {
    constexpr int kRhColumns = 235;
    openFloor(2);
    choose(kRhColumns);
    const End picked = now();
    platform::ui::Label* ct8 = nullptr;
    for (int i = 0; i <= 20 && !ct8; ++i)
        if (r->HxActLab.exists(i) && r->HxActLab(i).Visible() && r->HxActLab(i).Caption() == QLatin1String("CT8")) ct8 = &r->HxActLab(i);
    ASSERT_NE(ct8, nullptr);
    ASSERT_TRUE(userinput::Click(*ct8));
    settle(2000);
    platform::ui::Label* faceIn = nullptr;
    for (int i = 1; i <= 7 && !faceIn; ++i)
        if (d->ALab.exists(i) && d->ALab(i).Caption() == QLatin1String("FCIN")) faceIn = &d->ALab(i);
    ASSERT_NE(faceIn, nullptr);
    ASSERT_TRUE(userinput::Click(*faceIn));
    settle();
    ASSERT_EQ(d->MList.ListCount(), 3) << "the centre eight faced in\n" << qPrintable(dump());
    ASSERT_TRUE(d->BLab.exists(1) && d->BLab(1).Visible());
    ASSERT_TRUE(userinput::Click(d->BLab(1)));
    settle();
    ASSERT_LE(d->MList.ListCount(), 2) << "a new square\n" << qPrintable(dump());
    EXPECT_EQ(r->HexFloorDancers(), picked.hex) << "the square as picked";
    // The state's centre map (characters 20-23) and centre rotation and arrangement (26-27).
    const QString mapped = now().state;
    EXPECT_EQ(mapped.mid(20, 4).toStdString(), picked.state.mid(20, 4).toStdString()) << "the centre eight mapped as when picked";
    EXPECT_EQ(mapped.mid(26, 2).toStdString(), picked.state.mid(26, 2).toStdString());
    ASSERT_TRUE(d->HomeLab.Visible());
    ASSERT_TRUE(userinput::Click(d->HomeLab));
    settle();
    ASSERT_EQ(d->MList.ListCount(), 3) << "HOME recorded\n" << qPrintable(dump());
    const End home = now();
    expectEnd(replayed(), home);
}

// ROLL after a formation was chosen following a call: the floor set up afresh follows no call, and
// ROLL is refused there as it is right after Reset. Before, the roll was read from the last call's
// move (TAG THE LINE FACE LEFT danced before the formation was chosen), the dancers rolled and
// "AND ROLL" was recorded as the routine's first step, which the replay from its start could not
// dance.
TEST_F(Replay, RollAfterAFormationChosenFollowingACallIsRefused) {
    constexpr int kRoll = 7, kOceanWaves = 31, kTagTheLineFaceLeft = 534;
    openFloor(1);
    answerWith(6);
    choose(kOceanWaves);
    ASSERT_TRUE(call(kTagTheLineFaceLeft));
    choose(kBoxes);
    const End chosen = now();
    const QStringList lines = routine();
    ASSERT_TRUE(userinput::Click(d->ALab(kRoll)));
    settle();
    EXPECT_EQ(now(), chosen) << "nothing danced";
    EXPECT_EQ(routine(), lines) << qPrintable(dump());
}

// A call clicked while the rectangle redraws the actives' marks under manual mode waits for the
// redraw, and is then refused as manual mode refuses a call on the idle floor: the dancers stay the
// manual step's, manual mode stays open and the routine keeps its lines. Before, the waiting call
// (HOME, a call label) danced from the manual places and was recorded over the manual step.
TEST_F(Replay, ACallWaitingWhileManualModeHoldsTheDancersIsRefused) {
    constexpr int kBoxesOfSix = 205, kMan = 0;
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "HOME" : "call label");
        openFloor(2);
        choose(kBoxesOfSix);
        ASSERT_TRUE(userinput::Click(d->WLab(kMan)));
        ASSERT_TRUE(d->parts->manual.IsOpen());
        settle(2000);
        const End start = now();
        const QStringList lines = routine();
        auto actives = [this](const char* caption) -> platform::ui::Label* {
            for (int i = 0; i <= 20; ++i)
                if (r->HxActLab.exists(i) && r->HxActLab(i).Visible() && r->HxActLab(i).Caption() == QLatin1String(caption))
                    return &r->HxActLab(i);
            return nullptr;
        };
        for (const char* caption : {"ALL", "CT4"}) {
            platform::ui::Label* l = actives(caption);
            ASSERT_NE(l, nullptr) << caption;
            ASSERT_TRUE(userinput::Click(*l));
            if (d->floor.FloorState > 0) break;
            settle(100);
        }
        ASSERT_GT(d->floor.FloorState, 0) << "the marks are redrawn";
        platform::ui::Label* call = home ? &d->HomeLab : nullptr;
        for (int k = 5; k < console::CallLabelCount && !call; ++k)
            if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).BackColor() == Display::Available) call = &Panel(d).CLab(k);
        ASSERT_NE(call, nullptr);
        ASSERT_TRUE(userinput::Click(*call));
        settle();
        EXPECT_EQ(d->floor.FloorState, 0) << "nothing dances";
        EXPECT_TRUE(d->parts->manual.IsOpen()) << "manual mode stays open";
        EXPECT_EQ(routine(), lines) << qPrintable(dump());
        EXPECT_EQ(r->HexFloorDancers(), start.hex) << "the dancers stay where manual mode holds them";
        EXPECT_EQ(d->QueuedCall.MvID, 0) << "no call waits";
    }
}

// A call clicked right after the floor was drawn anew where it stands (placed on a routine line,
// taken back by Undo) dances as the same call clicked once the floor is at rest: the routine
// played from its start ends where the dancers stand. Before, the call started while the end of
// that drawing was still to be worked off; the end was taken for the call's own, the call was
// closed where it started while its dancers went on round the ring, and the routine then said
// they stood at its start. The rectangle has no Undo: its step back is a line clicked.
TEST_F(Replay, ACallClickedRightAfterTheFloorWasDrawnAnewDancesAsAtRest) {
    constexpr int kUndo = -1;
    struct Road {
        int16_t floor;
        int redraw;   // the routine line clicked, or Undo
    };
    for (const Road road : {Road{1, 2}, Road{1, kUndo}, Road{2, 2}}) {
        std::optional<std::pair<End, QStringList>> atRest;
        for (bool rightAfter : {false, true}) {
            SCOPED_TRACE(QStringLiteral("floor %1, %2, %3")
                             .arg(road.floor)
                             .arg(road.redraw == kUndo ? "Undo" : "line clicked", rightAfter ? "clicked right after" : "clicked at rest")
                             .toStdString());
            openFloor(road.floor);
            answerWith(6);
            ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
            settle();
            pickCircleLeft("CIRC L 1/4");
            settle();
            if (road.redraw == kUndo) ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
            else ASSERT_TRUE(userinput::ClickRow(d->MList, road.redraw));
            if (rightAfter) {
                // The drawing's last frame shown, its end not yet worked off.
                for (int ms = 0; ms < 2000 && d->SysTimer.running(); ++ms) fake.clock.advance(1);
                ASSERT_FALSE(d->SysTimer.running());
                ASSERT_TRUE(d->ETimer.running()) << "the end of the drawing is still due";
            } else {
                settle();
            }
            pickCircleLeft("CIRC L 1/2");
            settle();
            const End here = now();
            const QStringList lines = routine();
            EXPECT_EQ(LineOfCall(lines, 327), 2) << qPrintable(dump());
            expectEnd(replayed(), here);
            if (!atRest) atRest = std::pair{here, lines};
            else {
                expectEnd(here, atRest->first);
                EXPECT_EQ(lines, atRest->second);
            }
        }
    }
}
