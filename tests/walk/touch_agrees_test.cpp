// The touch floor and its routine agree after what the caller touches there: the call list's rows,
// UNDO, the routine commands and the routine list's lines, on the shipped database. Each case is a
// road the seeded walk found where the dancers ended elsewhere than the routine, replayed from its
// start, puts them.
#include "tests/common/CallPanelOf.h"
#include "engine/Resolution.h"
#include "routines/RoutineEdit.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineLibrary.h"
#include "shell/MainFrame.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"
#include "tutor/touch/Touch.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStaticSquare = 2, kFaceLeft = 4, kFaceRight = 3;

class TouchAgrees : public FloorFixture<> {
protected:
    // The square set up, then the touch floor opened from the Display menu, and Reset tapped.
    void openTouch() {
        openFloor(1);
        forms().mainFrame().show();
        forms().mainFrame().MenTouch.Click();
        ASSERT_TRUE(forms().mainFrame().childVisible(8)) << "the touch floor did not open";
        t = &forms().touch();
        settle(2000);
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
    }
    // The touch floor opened with "Smart Calls" ticked on its options tab, so that its call list
    // holds every call of the level.
    void openTouchListingEveryCall() {
        openTouch();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(userinput::Click(t->TTab(4)));
        settle();
        userinput::ClickBox(t->ACheck);
        settle();
    }
    // The call list's row that starts with `name`, tapped.
    bool tapCall(const QString& name, uint32_t wait = 30000) {
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).startsWith(name)) {
                userinput::ClickRow(t->CList, i);
                settle(wait);
                return true;
            }
        ADD_FAILURE() << qPrintable(name) << " not in the call list";
        return false;
    }
    // Where "|<" and ">" take the floor: before the selected step line, or with ">>" at the
    // routine's end when no step line is selected.
    End replayed() {
        const int n = d->MList.ListCount();
        const bool closed = routines::RoutineIsClosed(RoutineLinesOf(*d));
        const int lastStep = closed ? n - 3 : n - 1;
        const int sel = d->MList.ListIndex();
        EXPECT_TRUE(userinput::Click(t->CmdLab(kRewind)));
        settle(500);
        if (sel >= 2 && sel <= lastStep) {
            for (int i = 2; i < sel; ++i) {
                EXPECT_TRUE(userinput::Click(t->CmdLab(3)));
                settle();
            }
        } else {
            EXPECT_TRUE(userinput::Click(t->CmdLab(kPlay)));
            for (int i = 0; i < 100 && RoutinePlaying; ++i) settle(2000);
            settle();
        }
        return now();
    }
    static routines::RoutineLines RoutineLinesOf(const Display& f) {
        routines::RoutineLines out;
        for (int i = 0; i < f.MList.ListCount(); ++i) out.push_back({f.MList.List(i), f.MList.ItemData(i)});
        return out;
    }
    QString dump() const { return routine().join('\n'); }
    // The formation picked in the touch floor's lists: its group, then the formation.
    bool pickFormation(int formID) {
        for (int g = 0; g < t->FormGroup.ListCount(); ++g) {
            userinput::Pick(t->FormGroup, g);
            settle();
            for (int i = 0; i < t->FormList.ListCount(); ++i)
                if (t->FormList.ItemData(i) == formID) {
                    userinput::Pick(t->FormList, i);
                    settle();
                    return d->FormList.Tag().toInt() == formID;
                }
        }
        return false;
    }

    Touch* t = nullptr;
};

}  // namespace

// UNDO tapped again after a routine line closed the routine it brought back: the routine is the
// one the undo keeps, only closed, so the undo brings back nothing and nothing changes - the
// routine, its selected line and the dancers before it. Before, the routine opened again while the
// dancers were taken back to where its last call started, and the routine replayed ended elsewhere.
TEST_F(TouchAgrees, UndoAgainAfterALineClosedTheRoutineItBroughtBackChangesNothing) {
    openTouch();
    ASSERT_TRUE(tapCall(QStringLiteral("HALF SASHAY")));
    ASSERT_TRUE(tapCall(QStringLiteral("FORWARD AND BACK")));
    ASSERT_TRUE(tapCall(QStringLiteral("HALF SASHAY")));
    ASSERT_TRUE(userinput::Click(t->UndoMod));
    settle();
    ASSERT_EQ(d->MList.ListCount(), 4) << qPrintable(dump());
    userinput::ClickRow(t->MList, 0);   // the routine closed, the floor at its start
    settle();
    ASSERT_TRUE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());
    const std::string lines = dump().toStdString();
    const int selected = d->MList.ListIndex();
    const End there = now();
    ASSERT_TRUE(userinput::Click(t->UndoMod));
    settle();
    EXPECT_EQ(dump().toStdString(), lines);
    EXPECT_EQ(d->MList.ListIndex(), selected);
    expectEnd(now(), there);
    expectEnd(replayed(), there);
    std::printf("replayed form %d\n", d->FormList.Tag().toInt());
}

// CIRCLE LEFT 1/8 tapped while CIRCLE LEFT AROUND dances: the circle goes on in 1/8 parts until
// the next call, and the tapped 1/8 is one more part of it. Recorded, it joins the line of the
// parts ("CIRCLE LEFT 1/4"), as closing the routine joins it, so the routine replayed from its start
// reads and ends as it was danced. Before, it stood on a line of its own, and the replay (which
// closes the routine) joined it with the parts before it: the routine changed under the caller.
TEST_F(TouchAgrees, CircleLeftTappedDuringCircleLeftAroundJoinsItsParts) {
    openTouch();
    ASSERT_TRUE(tapCall(QStringLiteral("CIRCLE LEFT AROUND"), 1080));
    ASSERT_GT(d->floor.FloorState, 0) << "the circle dances";
    ASSERT_TRUE(tapCall(QStringLiteral("CIRCLE LEFT 1/8")));
    for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
    settle();
    QStringList steps;
    for (int i = 2; i < d->MList.ListCount(); ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
    EXPECT_EQ(steps.join('|').toStdString(), "ALL CIRCLE LEFT AROUND|CIRCLE LEFT 1/4");
    const End there = now();
    const std::string lines = dump().toStdString();
    expectEnd(replayed(), there);
    QStringList replayedSteps;
    for (int i = 2; i < d->MList.ListCount() - 2; ++i) replayedSteps << routines::RoutineLineText(d->MList.List(i)).trimmed();
    EXPECT_EQ(replayedSteps.join('|').toStdString(), steps.join('|').toStdString()) << lines;
}

// A call inserted ("+") before the first step of a closed routine, at its start: the steps after it
// are danced again from where the inserted call left the dancers, and the floor stands before the
// step the call was inserted before, where "|<" and ">" take it - also when the inserted call turns
// the floor a quarter (FACE IN) or the step after it does (SPIN THE WINDMILL LEFT). Before, the
// kept steps' start was read from their first step's end, and a quarter between that and where the
// inserted call ended turned the floor's orientation under the dancers: the inserted call's line
// then named a quarter-turned floor the call does not dance to.
TEST_F(TouchAgrees, StepsKeptAfterAnInsertedCallAreDancedFromWhereItEnded) {
    struct Case {
        int formID;
        const char* first;      // the routine's step
        const char* inserted;   // the call inserted before it
    };
    const Case cases[] = {{40, "SPIN THE WINDMILL LEFT", "SCOOT BACK"}, {309, "QUARTER OUT", "FACE IN"}};
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        messages.answers = {6, 6, 6};
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
        ASSERT_TRUE(pickFormation(c.formID));
        ASSERT_TRUE(tapCall(QString::fromLatin1(c.first)));
        ASSERT_TRUE(userinput::Click(t->CmdLab(kPlay)));   // the routine closed, the floor at its start
        settle();
        ASSERT_EQ(d->MList.ListIndex(), 2) << qPrintable(dump());
        messages.answers = {1};
        ASSERT_TRUE(userinput::Click(t->CmdLab(kInsertCall)));
        settle();
        ASSERT_TRUE(tapCall(QString::fromLatin1(c.inserted)));
        for (int i = 0; i < 60 && (AppendStep != 0 || d->floor.FloorState > 0); ++i) settle(2000);
        settle();
        QStringList steps;
        for (int i = 2; i < d->MList.ListCount() - 2; ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
        ASSERT_EQ(steps.join('|').toStdString(), std::string("ALL ") + c.inserted + "|" + c.first);
        ASSERT_EQ(d->MList.ListIndex(), 3) << "the floor before the step the call was inserted before";
        const End there = now();
        expectEnd(replayed(), there);
    }
}

// CROSS CLOVER AND PASS IN (whose row names every dancer) tapped while HD SPLIT SQUARE THRU still
// dances waits and dances with every dancer; HD, chosen when it was tapped, is chosen again for the
// call after it. That is a choice of actives made after the call: AND ROLL then rolls the heads, as
// it does after HD is clicked once the pass in has ended, and the routine reads "HD AND ROLL".
// Before, the actives chosen again counted as the call's own and every dancer rolled.
TEST_F(TouchAgrees, ARollAfterACallThatWaitedRollsTheActivesChosenAgain) {
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    std::vector<End> ends;
    for (bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "the pass in waited" : "HD clicked after the pass in");
        messages.answers = {6, 6, 6};
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
        ASSERT_TRUE(pickFormation(2));
        ASSERT_TRUE(userinput::Click(t->ActLab(1)));   // HD
        settle();
        ASSERT_TRUE(tapCall(QStringLiteral("SPLIT SQUARE THRU"), waited ? 0 : 30000));
        if (waited) {
            ASSERT_GT(d->floor.FloorState, 0) << "the square thru dances";
        }
        ASSERT_TRUE(tapCall(QStringLiteral("CROSS CLOVER AND PASS IN")));
        for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
        settle();
        if (!waited) {
            ASSERT_TRUE(userinput::Click(t->ActLab(1)));   // HD
            settle();
        }
        ASSERT_TRUE(tapCall(QStringLiteral("AND ROLL")));
        for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
        settle();
        QStringList steps;
        for (int i = 2; i < d->MList.ListCount(); ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
        ASSERT_EQ(steps.join('|').toStdString(), "HD SPLIT SQUARE THRU|ALL CROSS CLOVER AND PASS IN|HD AND ROLL");
        ends.push_back(now());
        expectEnd(replayed(), ends.back());
    }
    expectEnd(ends[0], ends[1]);
}

// PROMENADE AROUND tapped on the squared set and its parts danced, UNDO, then PROMENADE 1/8: the
// undo leaves no actives to follow, so the part's line names them ("ALL PROMENADE 1/8"). Closing
// the routine (as the replay from its start does) keeps that line as the caller reads it. Before,
// closing wrote the part's line anew without its actives, and the replay changed the routine.
TEST_F(TouchAgrees, APartAfterUndoKeepsItsActivesWhenTheRoutineCloses) {
    openTouch();
    ASSERT_TRUE(tapCall(QStringLiteral("PROMENADE AROUND")));
    ASSERT_TRUE(userinput::Click(t->UndoMod));
    settle();
    ASSERT_TRUE(tapCall(QStringLiteral("PROMENADE 1/8")));
    QStringList steps;
    for (int i = 2; i < d->MList.ListCount(); ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
    ASSERT_EQ(steps.join('|').toStdString(), "ALL PROMENADE AROUND|ALL PROMENADE 1/8") << qPrintable(dump());
    const End there = now();
    expectEnd(replayed(), there);
    QStringList replayedSteps;
    for (int i = 2; i < d->MList.ListCount() - 2; ++i) replayedSteps << routines::RoutineLineText(d->MList.List(i)).trimmed();
    EXPECT_EQ(replayedSteps.join('|').toStdString(), steps.join('|').toStdString()) << qPrintable(dump());
}

// A call tapped at once after "-" removed a step (Yes), before the routine is danced again from its
// start, and another tapped right after it: the rebuilding comes first and the taps are let go, as
// taps while the routine is rebuilt are. The routine reads without the removed step and without the
// tapped calls, and "|<" and ">" take the floor to where it stands. Before, the first tap danced
// from the removed step's line and was recorded after the routine's last step, the second waited
// and danced among the rebuilt steps, and the routine lost the state of its first step.
TEST_F(TouchAgrees, ACallTappedRightAfterAStepWasRemovedWaitsForTheRoutineToBeRebuilt) {
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    for (const char* c : {"ALLEMANDE LEFT, RIGHT AND LEFT GRAND", "CIRCLE LEFT 1/2", "SEE SAW", "CIRCLE RIGHT 1/4",
                          "ALL AROUND THE LEFT HAND LADY", "WEAVE THE RING"})
        ASSERT_TRUE(tapCall(QString::fromLatin1(c)));
    userinput::ClickRow(t->MList, 4);   // SEE SAW
    settle();
    messages.answers = {1};
    ASSERT_TRUE(userinput::Click(t->CmdLab(kRemoveStep)));
    ASSERT_TRUE(tapCall(QStringLiteral("HOME"), 0));
    ASSERT_TRUE(tapCall(QStringLiteral("U-TURN BACK"), 0));
    for (int i = 0; i < 60 && (AppendStep != 0 || d->floor.FloorState > 0 || d->AppTimer.running()); ++i) settle(2000);
    settle();
    QStringList steps;
    for (int i = 2; i < d->MList.ListCount() - 2; ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
    EXPECT_EQ(steps.join('|').toStdString(), "ALL ALLEMANDE LEFT, RIGHT AND LEFT GRAND|CIRCLE LEFT 1/2|CIRCLE RIGHT 1/4|"
                                            "ALL AROUND THE LEFT HAND LADY|WEAVE THE RING") << qPrintable(dump());
    ASSERT_EQ(d->MList.ListIndex(), 3) << "the floor before the step before the removed one";
    const End there = now();
    expectEnd(replayed(), there);
}

// "+" before SEE SAW, then the inserted call tapped, and another call tapped while it dances: the
// routine's kept steps follow the inserted call, so the further tap is refused where the caller
// sees it (it does not wait to dance among the kept steps), and an inserted lead (CIRCLE LEFT
// AROUND) ends its parts where the kept steps go on, as at any next call. Every step line but the
// last carries the state its call starts from, and "|<" and ">" take the floor to where it stands.
// Before, the waiting call danced at the start of the rebuilt routine and the lead's parts ran on
// as lines of their own; the kept steps were then refused and a line was left without its state.
TEST_F(TouchAgrees, NoCallDancesAmongTheStepsKeptAfterAnInsertedCall) {
    struct Case {
        const char* inserted;
        const char* tappedDuringIt;   // nullptr: nothing tapped
        const char* steps;            // the routine's steps afterwards
    };
    const Case cases[] = {
        {"CIRCLE LEFT 1/4", "HALF SASHAY", "ALL CIRCLE LEFT 1/2|CIRCLE LEFT 1/4|SEE SAW|CIRCLE RIGHT 1/4|WEAVE THE RING"},
        {"CIRCLE LEFT AROUND", nullptr, "ALL CIRCLE LEFT 1/2|ALL CIRCLE LEFT AROUND|SEE SAW|CIRCLE RIGHT 1/4|WEAVE THE RING"},
        {"CIRCLE LEFT AROUND", "ALLEMANDE LEFT", "ALL CIRCLE LEFT 1/2|ALL CIRCLE LEFT AROUND|SEE SAW|CIRCLE RIGHT 1/4|WEAVE THE RING"},
    };
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inserted) + (c.tappedDuringIt ? std::string(", ") + c.tappedDuringIt : std::string()));
        messages.answers = {6, 6, 6};
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
        for (const char* s : {"CIRCLE LEFT 1/2", "SEE SAW", "CIRCLE RIGHT 1/4", "WEAVE THE RING"})
            ASSERT_TRUE(tapCall(QString::fromLatin1(s)));
        userinput::ClickRow(t->MList, 3);   // SEE SAW
        settle();
        messages.answers = {1, 1};   // insert: OK; a kept step that cannot be danced: keep working (OK)
        ASSERT_TRUE(userinput::Click(t->CmdLab(kInsertCall)));
        settle();
        ASSERT_TRUE(tapCall(QString::fromLatin1(c.inserted), 300));
        ASSERT_GT(d->floor.FloorState, 0) << "the inserted call dances";
        if (c.tappedDuringIt) {
            ASSERT_TRUE(tapCall(QString::fromLatin1(c.tappedDuringIt), 0));
            EXPECT_TRUE(d->XShape.Visible()) << "the tap is refused where the caller sees it";
            EXPECT_EQ(d->QueuedCall.MvID, 0) << "no call waits";
        }
        for (int i = 0; i < 60 && (AppendStep != 0 || d->floor.FloorState > 0 || d->AppTimer.running()); ++i) settle(2000);
        settle();
        QStringList steps;
        for (int i = 2; i < d->MList.ListCount() - 2; ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
        EXPECT_EQ(steps.join('|').toStdString(), c.steps) << qPrintable(dump());
        for (int i = 1; i < d->MList.ListCount() - 2; ++i)
            EXPECT_FALSE(routines::RoutineLineRecord(d->MList.List(i)).trimmed().isEmpty()) << "line " << i << "\n" << qPrintable(dump());
        const End there = now();
        expectEnd(replayed(), there);
    }
}

// "+" before ALLEMANDE LEFT, and CIRCLE LEFT AROUND inserted: ALLEMANDE LEFT, kept, leaves the
// dancers in the ring, not in the squared set the step after it was recorded from. That step, a
// second ALLEMANDE LEFT, is looked up again from the ring, as the caller would call it now, and
// danced from there; the routine asks nothing. Before, it was refused for its recorded formation
// ("Choreo mismatch"), and kept, it named the squared set it no longer started from.
TEST_F(TouchAgrees, AKeptCallIsDancedFromTheFormationTheInsertedCallLeft) {
    struct Case {
        const char* last;      // the step after ALLEMANDE LEFT
        bool mismatch;         // the rebuilding ends at it
        const char* record;    // the first characters of the record of ALLEMANDE LEFT's line
    };
    const Case cases[] = {{"ALLEMANDE LEFT", false, "168.047"}};
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        messages.answers = {6, 6, 6};
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
        for (const char* s : {"CIRCLE LEFT 1/2", "ALLEMANDE LEFT", c.last}) ASSERT_TRUE(tapCall(QString::fromLatin1(s)));
        userinput::ClickRow(t->MList, 3);   // ALLEMANDE LEFT
        settle();
        messages.answers = {1, 1};   // insert: OK; "Choreo mismatch": OK
        messages.shown.clear();
        ASSERT_TRUE(userinput::Click(t->CmdLab(kInsertCall)));
        settle();
        ASSERT_TRUE(tapCall(QStringLiteral("CIRCLE LEFT AROUND")));
        for (int i = 0; i < 60 && (AppendStep != 0 || d->floor.FloorState > 0 || d->AppTimer.running()); ++i) settle(2000);
        settle();
        EXPECT_EQ(static_cast<int>(messages.shown.size()), c.mismatch ? 2 : 1) << qPrintable(texts().join('|'));
        QStringList steps;
        for (int i = 2; i < d->MList.ListCount() - 2; ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
        EXPECT_EQ(steps.join('|').toStdString(), "ALL CIRCLE LEFT 1/2|CIRCLE LEFT AROUND|ALLEMANDE LEFT|" + std::string(c.last))
            << qPrintable(dump());
        EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(4)).left(7).toStdString(), c.record) << qPrintable(dump());
        const End there = now();
        expectEnd(replayed(), there);
    }
}

// The heads chosen after CT HINGE (by their label or typed), then AND ROLL, tapped while HD FACE
// RIGHT dances or at once: the roll rolls the heads by the move they danced last, the turn, live and
// when the routine is replayed from its start; with no turn between, the heads typed are chosen
// after the call as a click chooses them. Before, the roll read the roll HINGE recorded: live the
// typed heads did not count as chosen after the call, so the centres rolled; replayed, the heads
// had nothing to roll by and the roll was left out.
TEST_F(TouchAgrees, ARollRollsTheActivesChosenByTheMoveDancedLast) {
    struct Case {
        const char* turn;    // danced by the heads before the roll; nullptr: none
        const char* steps;   // the routine's steps afterwards
    };
    const Case cases[] = {
        {"FACE RIGHT", "ALL CAST OFF 3/4|PARTNER TRADE|FACE PARTNER|CT HINGE|HD FACE RIGHT|AND ROLL"},
        {nullptr, nullptr},   // as the heads clicked give it
    };
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        std::vector<End> ends;
        std::vector<std::string> routines;
        for (bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.turn ? c.turn : "no turn") + (typed ? ", HD typed" : ", HD clicked"));
            messages.answers = {6, 6, 6};
            ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
            settle();
            ASSERT_TRUE(pickFormation(333));
            for (const char* s : {"CAST OFF 3/4", "PARTNER TRADE", "FACE PARTNER", "HINGE"}) ASSERT_TRUE(tapCall(QString::fromLatin1(s)));
            if (typed) uiinput::Type(t->Target, QStringLiteral("h\n"));
            else ASSERT_TRUE(userinput::Click(t->ActLab(1)));
            settle();
            if (c.turn) {
                ASSERT_TRUE(tapCall(QString::fromLatin1(c.turn), 300));
                ASSERT_GT(d->floor.FloorState, 0) << "the turn dances";
            }
            ASSERT_TRUE(tapCall(QStringLiteral("AND ROLL"), 0));
            for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
            settle();
            QStringList steps;
            for (int i = 2; i < d->MList.ListCount(); ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
            if (c.steps) {
                EXPECT_EQ(steps.join('|').toStdString(), c.steps) << qPrintable(dump());
            }
            routines.push_back(steps.join('|').toStdString());
            ends.push_back(now());
            expectEnd(replayed(), ends.back());
        }
        EXPECT_EQ(routines[0], routines[1]);
        expectEnd(ends[0], ends[1]);
    }
}

// ZIG ZAG typed (its row names the heads), then AND ROLL: the roll's line names no actives, so it
// rolls those the zig zag left moving, live and when the routine is replayed from its start.
// Before, the replay chose the actives the roll's line carries as if chosen after the call, and
// rolled only those of them the zig zag left moving: none, so the roll was left out.
TEST_F(TouchAgrees, ARollWhoseLineNamesNoActivesRollsThoseTheCallLeftMoving) {
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pickFormation(203));
    ASSERT_TRUE(tapCall(QStringLiteral("PARTNER TRADE")));
    uiinput::Type(t->Target, QStringLiteral("zig zag\n"));
    settle(30000);
    ASSERT_TRUE(tapCall(QStringLiteral("AND ROLL")));
    QStringList steps;
    for (int i = 2; i < d->MList.ListCount(); ++i) steps << routines::RoutineLineText(d->MList.List(i)).trimmed();
    ASSERT_EQ(steps.join('|').toStdString(), "ALL PARTNER TRADE|HD ZIG ZAG|AND ROLL") << qPrintable(dump());
    const End there = now();
    expectEnd(replayed(), there);
}

// A routine of the library tapped while the routine's last call dances (PASS THRU from the eight
// chain thru boxes): the tap is refused where the caller sees it and nothing is picked, so the
// routine stays open under the dancing call and ends, replayed from its start, where the dancers
// stand. Tapped again once the call has ended, the tap is taken and the floor's routine closes
// where the dancers stand. Before, the pick closed the routine under the dancing call with
// the state the call started from: the replay ended in the boxes (seed 1113 of the touch floor's
// walk, where the routine kept that end through a waiting call and UNDO).
TEST_F(TouchAgrees, ALibraryRoutineTappedWhileACallDancesLeavesTheRoutineOpen) {
    openTouch();
    ASSERT_TRUE(pickFormation(5));
    ASSERT_TRUE(userinput::Click(t->TTab(3)));   // the library of the routines usable from here
    settle();
    if (t->MdFrame.Visible()) {
        ASSERT_TRUE(userinput::Click(t->CmdLab(2)));   // past its notice
        settle();
    }
    ASSERT_TRUE(t->ModList.Visible());
    int zero = -1;
    for (int i = 0; i < t->ModList.ListCount(); ++i)
        if (t->ModList.List(i).startsWith(QStringLiteral("ZERO:"))) zero = i;
    ASSERT_GE(zero, 0);

    ASSERT_TRUE(tapCall(QStringLiteral("PASS THRU"), 500));
    ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
    userinput::ClickRow(t->ModList, zero);   // refused: the row does not stay chosen
    EXPECT_TRUE(d->XShape.Visible()) << "the tap is refused where the caller sees it";
    EXPECT_EQ(t->ModList.ListIndex(), -1);
    for (int k : {11, 12, 13}) EXPECT_FALSE(t->CmdLab(k).Visible()) << "nothing picked: LOAD, APP and INS hidden";
    for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
    settle();
    ASSERT_FALSE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());
    const End there = now();
    ASSERT_NE(there.formID, 5) << "PASS THRU leaves the boxes";

    // Once the call has ended the same tap is taken: the floor's routine is closed to show how
    // the pick joins it, where the dancers stand.
    ASSERT_TRUE(userinput::ClickRow(t->ModList, zero));
    settle(500);
    ASSERT_TRUE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());
    expectEnd(now(), there);
    expectEnd(replayed(), there);
}

// A routine from the library inserted at the routine's first line with "INS", or a call inserted
// with "+", and the steps kept after it cannot be danced from where it ends ("Choreo mismatch"):
// answered OK or Cancel, the touch floor shows the routine the square keeps, line by line, in its
// colour: after OK each step once, in its place (the ZERO's steps before TRADE BY). Before, the
// touch floor kept the lines of the last step rebuilt until something else copied the routine
// across; and after OK the ZERO's start line ("NORMAL ARR.") stood where PASS THRU had been
// danced, and PASS THRU came again in place of the ZERO's last step.
TEST_F(TouchAgrees, TheTouchFloorShowsTheRoutineKeptAfterAChoreoMismatch) {
    struct Case {
        bool library;        // "INS" from the library, else "+" and a call
        int answer;          // to "Choreo mismatch": 1 OK, 2 Cancel
        const char* steps;   // the routine's steps afterwards
    };
    const Case cases[] = {
        {true, 1, "ALL PASS THRU|ALL LADIES CHAIN TWO LADIES|EIGHT CHAIN THRU 4|EIGHT CHAIN THRU 4|REVERSE FLUTTERWHEEL|TRADE BY"},
        {true, 2, "ALL PASS THRU|TRADE BY"},
        {false, 1, "ALL PARTNER TRADE|ALL PASS THRU|TRADE BY"},
        {false, 2, "ALL PASS THRU|TRADE BY"},
    };
    openTouchListingEveryCall();
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library ? "INS" : "+") + (c.answer == 1 ? ", OK" : ", Cancel"));
        messages.answers = {6, 6, 6};
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
        ASSERT_TRUE(pickFormation(5));
        for (const char* s : {"PASS THRU", "TRADE BY"}) ASSERT_TRUE(tapCall(QString::fromLatin1(s)));
        // "+" asks first (OK), INS does not; then "Choreo mismatch", answered as the case says.
        messages.answers = c.library ? QList<int>{c.answer} : QList<int>{1, c.answer};
        messages.shown.clear();
        if (c.library) {
            ASSERT_TRUE(userinput::Click(t->TTab(3)));   // the routine closed, the library opened
            settle(3000);
            if (t->MdFrame.Visible()) {
                ASSERT_TRUE(userinput::Click(t->CmdLab(2)));
            }
            settle();
            ASSERT_TRUE(t->ModList.Visible()) << "the library open at one tap";
            int zero = -1;
            for (int i = 0; i < t->ModList.ListCount() && zero < 0; ++i)
                if (t->ModList.List(i).contains(QLatin1String("ZERO: CHAIN, EIGHT CHAIN 8"))) zero = i;
            ASSERT_GE(zero, 0) << "the ZERO sample in the library";
            ASSERT_TRUE(userinput::ClickRow(t->ModList, zero));
            settle();
            userinput::ClickRow(t->MList, 3);   // before TRADE BY
            settle();
            ASSERT_TRUE(t->CmdLab(13).Visible()) << "INS offered";
            ASSERT_TRUE(userinput::Click(t->CmdLab(13)));
        } else {
            userinput::ClickRow(t->MList, 2);   // before PASS THRU
            settle();
            ASSERT_TRUE(userinput::Click(t->CmdLab(kInsertCall)));
            settle();
            ASSERT_TRUE(tapCall(QStringLiteral("PARTNER TRADE")));
        }
        for (int i = 0; i < 60 && (AppendStep != 0 || d->floor.FloorState > 0 || d->AppTimer.running()); ++i) settle(2000);
        settle();
        ASSERT_FALSE(texts().filter(QStringLiteral("Choreo mismatch")).isEmpty()) << qPrintable(texts().join('|'));
        EXPECT_EQ(d->MList.BackColor(), c.answer == 1 ? 0xE0FFFFu : 0xFFFFFFu);
        EXPECT_EQ(t->MList.BackColor(), d->MList.BackColor());
        QStringList square, touch;
        for (int i = 0; i < d->MList.ListCount(); ++i) square << d->MList.List(i);
        for (int i = 0; i < t->MList.ListCount(); ++i) touch << t->MList.List(i);
        EXPECT_EQ(touch.join('\n').toStdString(), square.join('\n').toStdString());
        EXPECT_EQ(t->MList.ListIndex(), d->MList.ListIndex());
        QStringList steps;
        for (int i = 2; i < t->MList.ListCount() - 2; ++i) steps << routines::RoutineLineText(t->MList.List(i)).trimmed();
        EXPECT_EQ(steps.join('|').toStdString(), c.steps);
    }
}

// The library tab ">" tapped once over a routine still open: the routine is closed and the library
// opens beside it, on the touch floor as on the square. Before, the square's library opened (the
// tab retried once the routine was closed) while the touch floor's panel stayed narrow, until the
// tab was tapped a second time.
TEST_F(TouchAgrees, TheLibraryTabOpensTheLibraryAtOneTapOverAnOpenRoutine) {
    openTouch();
    ASSERT_TRUE(pickFormation(5));
    ASSERT_TRUE(tapCall(QStringLiteral("PASS THRU")));
    ASSERT_EQ(d->MList.ListIndex(), -1) << "the routine open";
    ASSERT_TRUE(userinput::Click(t->TTab(3)));
    settle(3000);
    EXPECT_TRUE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());
    EXPECT_TRUE(t->TTab(2).Visible()) << "the panel wide";
    EXPECT_TRUE(t->ModList.Visible() || t->MdFrame.Visible()) << "the library or its notice shown";
    EXPECT_EQ(t->ModList.ListCount(), d->parts->routine.ModList.ListCount());
    QStringList square, touch;
    for (int i = 0; i < d->MList.ListCount(); ++i) square << d->MList.List(i);
    for (int i = 0; i < t->MList.ListCount(); ++i) touch << t->MList.List(i);
    EXPECT_EQ(touch.join('\n').toStdString(), square.join('\n').toStdString());
}

// LOAD, APP and INS of the touch floor's library, tapped while a call dances (DOSADO, the ZERO
// picked before it): each is refused where the caller sees it and the routine stays as it is,
// open under the dancing call. Tapped once the call has ended, LOAD loads the ZERO, which, played
// to its end and replayed from its start, ends there again.
TEST_F(TouchAgrees, LibraryCommandsTappedWhileACallDancesWaitForItsEnd) {
    openTouch();
    ASSERT_TRUE(pickFormation(5));
    ASSERT_TRUE(userinput::Click(t->TTab(3)));
    settle();
    if (t->MdFrame.Visible()) {
        ASSERT_TRUE(userinput::Click(t->CmdLab(2)));
        settle();
    }
    int zero = -1;
    for (int i = 0; i < t->ModList.ListCount(); ++i)
        if (t->ModList.List(i).startsWith(QStringLiteral("ZERO:"))) zero = i;
    ASSERT_GE(zero, 0);
    ASSERT_TRUE(userinput::ClickRow(t->ModList, zero));
    settle(500);
    for (int k : {11, 12, 13}) ASSERT_TRUE(t->CmdLab(k).Visible()) << k;

    ASSERT_TRUE(tapCall(QStringLiteral("DOSADO"), 500));
    ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
    const QStringList dancing = routine();
    for (int k : {11, 12, 13}) {
        SCOPED_TRACE(k);
        d->XShape.setVisible(false);
        ASSERT_TRUE(userinput::Click(t->CmdLab(k)));
        EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
        EXPECT_EQ(routine(), dancing) << "the routine unchanged";
    }
    for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
    settle();
    ASSERT_FALSE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());

    if (!t->CmdLab(11).Visible()) {   // the library taken away with the call: picked again
        ASSERT_TRUE(userinput::ClickRow(t->ModList, zero));
        settle(500);
    }
    ASSERT_TRUE(userinput::Click(t->CmdLab(11)));   // LOAD
    settle(500);
    ASSERT_TRUE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());
    ASSERT_EQ(d->MList.ListCount(), 8) << qPrintable(dump());
    ASSERT_TRUE(userinput::Click(t->CmdLab(kPlay)));   // danced to its end
    for (int i = 0; i < 100 && RoutinePlaying; ++i) settle(2000);
    settle();
    const End there = now();
    expectEnd(replayed(), there);
}

// HOME and PRH on a split square: a split square stands in no whole formation, so the get-out
// labels offer none, on the square and on the touch floor that mirrors them - grey, with no move
// in their Tag - as the split is made, after a part's step and on the other part; the square whole
// again offers the get-out it offered before. Before, the labels kept the get-out of the square
// before the split, lit, and a click on them was refused.
TEST_F(TouchAgrees, GetOutLabelsOfferNothingOnASplitSquare) {
    openTouch();
    ASSERT_TRUE(pickFormation(kStaticSquare));
    const platform::ui::Label* labels[] = {&d->HomeLab, &d->PRHomeLab, &t->HomeLab, &t->PRHomeLab};
    const char* names[] = {"square HOME", "square PRH", "touch HOME", "touch PRH"};
    struct Look {
        uint32_t colour;
        QString tag;
        bool operator==(const Look&) const = default;
    };
    auto looks = [&] {
        std::vector<Look> out;
        for (const platform::ui::Label* l : labels) out.push_back({l->BackColor(), l->Tag()});
        return out;
    };
    auto expectNone = [&](const char* when) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(labels[i]->BackColor(), engine::OutGrey) << names[i] << " lit " << when;
            EXPECT_TRUE(labels[i]->Tag().isEmpty()) << names[i] << " offers " << qPrintable(labels[i]->Tag()) << " " << when;
        }
    };
    const std::vector<Look> whole = looks();
    ASSERT_FALSE(d->HomeLab.Tag().isEmpty()) << "the static square offers HOME";
    ASSERT_EQ(t->HomeLab.Tag(), d->HomeLab.Tag());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first split" : "split again");
        splitSquare(3);
        ASSERT_EQ(CallingMode, 1);
        expectNone("as the square is split");
        click(d->ALab(kFaceLeft));   // part A turns
        ASSERT_EQ(CallingMode, 1);
        expectNone("after part A's step");
        switchPart();
        ASSERT_EQ(CallingMode, 2);
        expectNone("with part B active");
        switchPart();
        click(d->ALab(kFaceRight));   // part A back: the static square once the parts rejoin
        ASSERT_TRUE(userinput::Click(d->parts->split.ZCancel));
        settle();
        ASSERT_EQ(CallingMode, 0) << "whole again";
        EXPECT_TRUE(looks() == whole) << "the get-outs of the static square again";
    }
}

// APP and INS of the touch floor's library follow the routine after the pick: the ZERO loaded,
// its end chosen and the ZERO picked again offer both; a call recorded then chooses no line, and
// both turn grey; tapped, each is ignored and the routine's lines stay
// as they are. Before, they stayed green, and APP closed the routine and joined nothing.
TEST_F(TouchAgrees, LibraryAppAndInsGoGreyWhenACallChoosesNoLine) {
    openTouch();
    ASSERT_TRUE(pickFormation(5));
    auto openLibrary = [&] {
        ASSERT_TRUE(userinput::Click(t->TTab(3)));
        settle();
        if (t->MdFrame.Visible()) {
            ASSERT_TRUE(userinput::Click(t->CmdLab(2)));
            settle();
        }
    };
    auto zeroRow = [&] {
        for (int i = 0; i < t->ModList.ListCount(); ++i)
            if (t->ModList.List(i).startsWith(QStringLiteral("ZERO:"))) return i;
        return -1;
    };
    openLibrary();
    ASSERT_GE(zeroRow(), 0);
    ASSERT_TRUE(userinput::ClickRow(t->ModList, zeroRow()));
    settle(500);
    ASSERT_TRUE(userinput::Click(t->CmdLab(11)));   // LOAD
    settle(500);
    ASSERT_EQ(d->MList.ListCount(), 8) << qPrintable(dump());
    ASSERT_TRUE(userinput::ClickRow(t->MList, t->MList.ListCount() - 2));   // the routine's end
    settle(500);
    if (!t->ModList.Visible()) openLibrary();
    ASSERT_GE(zeroRow(), 0);
    ASSERT_TRUE(userinput::ClickRow(t->ModList, zeroRow()));
    settle(500);
    for (int k : {12, 13}) {
        ASSERT_TRUE(t->CmdLab(k).Visible()) << k;
        ASSERT_EQ(t->CmdLab(k).BackColor(), routines::JoinGreen) << k << " offered at the routine's end";
    }

    ASSERT_TRUE(tapCall(QStringLiteral("DOSADO"), 500));
    for (int i = 0; i < 60 && d->floor.FloorState > 0; ++i) settle(2000);
    settle();
    ASSERT_EQ(d->MList.ListIndex(), -1) << "the recorded call chooses no line";
    const QStringList called = routine();
    for (int k : {12, 13}) {
        SCOPED_TRACE(k);
        if (!t->CmdLab(k).Visible()) continue;   // the pick taken away with the call
        EXPECT_EQ(t->CmdLab(k).BackColor(), routines::JoinGrey) << "no line to join the ZERO at";
        d->XShape.setVisible(false);
        ASSERT_TRUE(userinput::Click(t->CmdLab(k)));
        EXPECT_FALSE(d->XShape.Visible()) << "grey: ignored, as its colour says";
        settle(1000);
        EXPECT_EQ(routine(), called) << "the routine's lines as they were";
    }
}
