// The routine list and the floor agree after the routine controls are touched at awkward moments,
// on the square and on the rectangle, through the controls the caller touches: a routine line
// clicked while a call dances, Save clicked with the floor stepped back before a line, and actives
// chosen before another formation is picked. The
// routine keeps one line for every call danced, the selection keeps saying which line the floor
// stands before, and the routine replayed from its start ends where the dancers stand.
#include "tests/common/CallPanelOf.h"
#include "engine/ActiveDancers.h"
#include "routines/RoutineFormat.h"
#include "tests/common/FloorFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHalfSashay = 108, kForwardAndBack = 51, kSave = 1, kStepBack = 23, kOneStep = 3, kFacePartner = 2;

class RoutineAgrees : public FloorFixture<> {
protected:
    void start(int16_t floorNumber) {
        forms().reset();
        d = nullptr;
        r = nullptr;
        openFloor(floorNumber);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
    }
    struct Places {
        engine::SquareDancers square{};
        engine::HexDancers hex{};
        bool operator==(const Places&) const = default;
    };
    Places places() const { return r ? Places{{}, r->HexFloorDancers()} : Places{d->FloorDancers(), {}}; }
    QString lineText(int i) const { return routines::RoutineLineText(d->MList.List(i)).trimmed(); }
    // "|<" and ">>": the floor where the routine, played from its start, ends.
    Places replayed() {
        EXPECT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        settle(500);
        EXPECT_TRUE(userinput::Click(d->CmdLab(kPlay)));
        for (int i = 0; i < 100 && RoutinePlaying; ++i) settle(2000);
        EXPECT_FALSE(RoutinePlaying) << "the replay ends";
        settle();
        return places();
    }
};

}  // namespace

// A line clicked while a call dances positions nothing, and it is not left selected either: the
// next call follows the one that danced, and the routine replayed ends where the dancers stand.
// Before, the clicked line stayed selected: line 0 or 1 kept the next call out of the routine, and
// line 2 made it replace the call that had danced.
TEST_F(RoutineAgrees, ALineClickedWhileACallDancesIsNotLeftSelected) {
    for (int16_t floorNumber : {1, 2}) {
        for (int row : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "floor " << floorNumber << ", line " << row << " clicked");
            start(floorNumber);
            platform::ui::Label* first = label(kHalfSashay);
            ASSERT_NE(first, nullptr);
            ASSERT_TRUE(userinput::Click(*first));
            ASSERT_GT(d->floor.FloorState, 0);
            ASSERT_EQ(d->MList.ListCount(), 3);
            userinput::ClickRow(d->MList, row);
            EXPECT_EQ(d->MList.ListIndex(), -1) << "the floor stands at the routine's end";
            settle();
            ASSERT_EQ(d->floor.FloorState, 0);
            ASSERT_TRUE(call(kForwardAndBack));
            ASSERT_EQ(d->floor.FloorState, 0);
            d->parts->routine.ModFinish();
            ASSERT_EQ(d->MList.ListCount(), 6) << "two steps and the closing lines\n" << qPrintable(routine().join('\n'));
            EXPECT_EQ(lineText(2), QStringLiteral("ALL HALF SASHAY"));
            EXPECT_EQ(lineText(3), QStringLiteral("FORWARD AND BACK"));
            const Places end = places();
            EXPECT_EQ(replayed(), end) << qPrintable(routine().join('\n'));
        }
    }
}

// Save closes the routine and shows its last line selected when the floor stands at its end; with
// the floor stepped back before a line ("<"), that line stays selected, because the floor still
// stands there: "|<" and ">" as many times as steps before it bring the floor back to the same places.
TEST_F(RoutineAgrees, SaveKeepsTheLineTheFloorStandsBefore) {
    for (int16_t floorNumber : {1, 2}) {
        for (bool steppedBack : {false, true}) {
            if (steppedBack && floorNumber == 2) continue;   // the rectangle's "<" needs a line selected
            SCOPED_TRACE(testing::Message() << "floor " << floorNumber << (steppedBack ? ", stepped back" : ", at the end"));
            start(floorNumber);
            ASSERT_TRUE(call(kHalfSashay));
            ASSERT_TRUE(call(kForwardAndBack));
            if (steppedBack) {
                ASSERT_TRUE(userinput::Click(d->CmdLab(kStepBack)));
                settle();
            }
            const int selected = d->MList.ListIndex();
            const Places here = places();
            ASSERT_TRUE(userinput::Click(d->CmdLab(kSave)));
            PrintFrame& e = forms().printFrame();
            ASSERT_TRUE(e.SFrame.Visible());
            e.NTxt.setText(QStringLiteral("AGREES %1").arg(floorNumber));
            if (r) e.onCmdButClick(1);
            else ASSERT_TRUE(userinput::Click(e.CmdBut(1)));
            settle();
            EXPECT_EQ(places(), here) << "saving moves nobody";
            const int n = d->MList.ListCount();
            ASSERT_EQ(n, 6) << qPrintable(routine().join('\n'));
            if (!steppedBack) {
                EXPECT_EQ(d->MList.ListIndex(), n - 1) << "the last line shown selected";
                continue;
            }
            ASSERT_EQ(selected, 3) << "\"<\" stood the floor before the second call";
            EXPECT_EQ(d->MList.ListIndex(), selected) << "the line the floor stands before";
            ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
            settle(500);
            for (int i = 2; i < selected; ++i) {
                ASSERT_TRUE(userinput::Click(d->CmdLab(kOneStep)));
                settle();
            }
            EXPECT_EQ(places(), here) << "the steps before the line stand the floor where it stood";
        }
    }
}

// A formation picked after the actives were chosen leaves the actives panel as a click leaves it:
// the panel that the ActiveCode shows again when a routine line is positioned or played. Before,
// "8" (or TWC, ANYHND) kept through a new formation left ALL selected beside it: FCPT danced all
// eight and was recorded, but the replayed line showed "8" alone, the turn was refused and the
// replay never ended.
TEST_F(RoutineAgrees, ActivesKeptThroughANewFormationAreTheOnesTheirCodeShows) {
    start(1);
    const int staticSquare = d->FormList.Tag().toInt();
    for (int b = 1; b < engine::ActButtonCount; ++b) {
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        if (!d->ActLab.exists(b) || !d->ActLab(b).Visible() || d->actives.state[b] != engine::ActState::Available) continue;
        SCOPED_TRACE(qPrintable(d->ActLab(b).Caption()));
        ASSERT_TRUE(userinput::Click(d->ActLab(b)));
        choose(staticSquare);
        engine::ActivesPanel shown = d->actives;
        engine::ShowActives(shown, QString::number(d->floor.ActiveCode));
        EXPECT_EQ(shown.state, d->actives.state) << "ActiveCode " << d->floor.ActiveCode;
    }
    // The road the walk found: "8", the formation picked again, FCPT; the routine replays to its end.
    ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
    settle();
    ASSERT_TRUE(userinput::Click(d->ActLab(engine::ActEIGHT)));
    choose(staticSquare);
    ASSERT_TRUE(userinput::Click(d->ALab(kFacePartner)));
    settle();
    const Places end = places();
    EXPECT_EQ(replayed(), end) << qPrintable(routine().join('\n'));
}

// Undo is a routine command like "<": clicked while a call dances it is refused where the caller
// sees it and changes nothing, so the call ends recorded and the routine replays to where the
// dancers stand. Before, the click brought the backup back under the dancing call, which then was
// not recorded, and the replay ended elsewhere.
TEST_F(RoutineAgrees, UndoClickedWhileACallDancesIsRefusedAsTheOtherCommandsAre) {
    start(1);
    ASSERT_TRUE(call(kHalfSashay));   // a backup for Undo to bring back
    platform::ui::Label* next = label(kForwardAndBack);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(userinput::Click(*next));
    ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
    const QStringList dancing = routine();
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
    EXPECT_EQ(routine(), dancing) << "nothing undone";
    settle();
    ASSERT_EQ(d->floor.FloorState, 0);
    d->parts->routine.ModFinish();
    EXPECT_EQ(lineText(d->MList.ListCount() - 3), QStringLiteral("FORWARD AND BACK")) << qPrintable(routine().join('\n'));
    const Places end = places();
    EXPECT_EQ(replayed(), end) << qPrintable(routine().join('\n'));
    // At rest, Undo takes the last call back as before.
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    EXPECT_NE(lineText(d->MList.ListCount() - 1), QStringLiteral("FORWARD AND BACK")) << qPrintable(routine().join('\n'));
}

// CIRCLE LEFT AROUND goes on in 1/8 parts until the caller gives the next call (or the circle is
// full): each part joins the line of the circle danced so far, so the routine shows while it is
// recorded what it shows once closed, and replayed it ends where the dancers stand. Before, each
// part was a line "CIRCLE LEFT 1/8" of its own, which closing joined into one: the routine changed
// when it was replayed or saved.
TEST_F(RoutineAgrees, ACircleLeftAroundIsRecordedAsTheCirclesItDances) {
    constexpr int kCircleLeftAround = 497;
    struct Case {
        int interruptAfterMs;   // 0: the circle goes all the way
        const char* what;
    } cases[] = {{0, "all the way"}, {3000, "stopped by the next call"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1);
        platform::ui::Label* around = label(kCircleLeftAround);
        ASSERT_NE(around, nullptr);
        ASSERT_TRUE(userinput::Click(*around));
        if (c.interruptAfterMs > 0) {
            settle(static_cast<uint32_t>(c.interruptAfterMs));
            platform::ui::Label* next = label(kForwardAndBack);
            if (next) userinput::Click(*next);
        }
        for (int i = 0; i < 30 && (d->floor.FloorState > 0 || d->NTimer.running()); ++i) settle(2000);
        settle();
        const QStringList recorded = routine();
        int parts = 0;
        for (int i = 2; i < d->MList.ListCount(); ++i)
            if (lineText(i).endsWith(QStringLiteral("1/8"))) ++parts;
        EXPECT_LE(parts, 1) << "the parts join one line\n" << qPrintable(recorded.join('\n'));
        const int steps = d->MList.ListCount();
        const Places end = places();
        EXPECT_EQ(replayed(), end) << qPrintable(routine().join('\n'));
        QStringList before, after;
        for (int i = 0; i < steps; ++i) before << routines::RoutineLineText(recorded[i]).trimmed();
        for (int i = 0; i < steps && i < d->MList.ListCount(); ++i) after << lineText(i);
        EXPECT_EQ(after, before) << "replaying changes no line";
    }
}

// ">>" over a line whose step cannot start (its record names no call, as a damaged stored routine
// may) stops playing on that line and says so in the message box. Before, nothing danced and
// "playing" stayed on for good: the stop label showed and ">>" never came back.
TEST_F(RoutineAgrees, PlayingStopsAndSaysSoAtAStepItCannotDance) {
    for (int16_t floorNumber : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "floor " << floorNumber);
        start(floorNumber);
        ASSERT_TRUE(call(kHalfSashay));
        ASSERT_TRUE(call(kForwardAndBack));
        d->parts->routine.ModFinish();
        ASSERT_EQ(d->MList.ListCount(), 6) << qPrintable(routine().join('\n'));
        // The record of the second step's call names none.
        const QString record = routines::RoutineLineRecord(d->MList.List(2));
        d->MList.setList(2, routines::ReplaceLineRecord(d->MList.List(2), QStringLiteral("000") + record.mid(3)));
        messages.shown.clear();
        ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        settle(500);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));
        for (int i = 0; i < 20 && RoutinePlaying; ++i) settle(2000);
        EXPECT_FALSE(RoutinePlaying) << "playing stops";
        EXPECT_EQ(d->MList.ListIndex(), 3) << "on the line it could not dance";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Line 3 of the routine cannot be danced"))) << qPrintable(messages.shown[0].text);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("FORWARD AND BACK"))) << qPrintable(messages.shown[0].text);
    }
}

// FACE IN from the completed double pass thru dances the move stored for that turn there (the lines
// back out onto the facing lines' places): the routine names the line as the turn, and replayed
// from its start it ends where the dancers stand.
TEST_F(RoutineAgrees, TheStoredFaceInFromTheCompletedDoublePassThruIsALineOfItsOwn) {
    constexpr int kFaceIn = 5, kCompletedDoublePassThru = 39, kFacingLines = 25;
    start(1);
    choose(kCompletedDoublePassThru);
    ASSERT_EQ(d->FormList.Tag().toInt(), kCompletedDoublePassThru);
    ASSERT_TRUE(userinput::Click(d->ALab(kFaceIn)));
    settle(2000);
    EXPECT_EQ(d->FormList.Tag().toInt(), kFacingLines);
    QStringList lines;
    for (int i = 0; i < d->MList.ListCount(); ++i) lines << lineText(i);
    EXPECT_EQ(lines.value(2), QStringLiteral("ALL FACE IN")) << qPrintable(lines.join('\n'));
    const Places end = places();
    EXPECT_EQ(replayed(), end) << qPrintable(routine().join('\n'));
}

// CIRCLE LEFT AROUND reads alike wherever it is clicked: from the static square and again from the
// ring it ends in, the call's own line, then the line of the circle it went on ("CIRCLE LEFT 7/8"
// all the way, less when the next call stops it). Closing and replaying change no line, and the
// replay ends where the dancers stand. Before, clicked from the ring it became one line "ALL
// CIRCLE LEFT FULL": one call was written two ways.
TEST_F(RoutineAgrees, CircleLeftAroundReadsAlikeFromTheSquareAndFromTheRing) {
    constexpr int kCircleLeftAround = 497;
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "the second stopped by the next call" : "both all the way");
        start(1);
        const int startForm = d->FormList.Tag().toInt();
        auto around = [&](bool stop) {
            platform::ui::Label* l = label(kCircleLeftAround);
            ASSERT_NE(l, nullptr) << "CIRCLE LEFT AROUND offered";
            ASSERT_TRUE(userinput::Click(*l));
            if (stop) {
                settle(3000);
                // The first call offered from the ring that does not go on around it.
                platform::ui::Label* next = nullptr;
                for (int k = 5; k < console::CallLabelCount && !next; ++k) {
                    platform::ui::Label& offered = Panel(d).CLab(k);
                    const int callID = offered.Tag().toInt() / 1000;
                    if (offered.Visible() && offered.BackStyle() != 0 && offered.BackColor() == Display::Available &&
                        offered.BorderStyle() != 1 && callID > 8 && (callID < 497 || callID > 499))
                        next = &offered;
                }
                ASSERT_NE(next, nullptr) << "a call offered from the ring";
                ASSERT_TRUE(userinput::Click(*next));
            }
            for (int i = 0; i < 30 && (d->floor.FloorState > 0 || d->NTimer.running()); ++i) settle(2000);
            settle();
        };
        around(false);
        const int ring = d->FormList.Tag().toInt();
        EXPECT_NE(ring, startForm) << "the dancers stand in a ring";
        around(stopped);
        const int steps = stopped ? 5 : 4;
        ASSERT_EQ(d->MList.ListCount(), 2 + steps) << qPrintable(routine().join('\n'));
        EXPECT_EQ(lineText(2), QStringLiteral("ALL CIRCLE LEFT AROUND"));
        EXPECT_EQ(lineText(3), QStringLiteral("CIRCLE LEFT 7/8"));
        EXPECT_TRUE(lineText(4).endsWith(QStringLiteral("CIRCLE LEFT AROUND"))) << qPrintable(routine().join('\n'));
        if (stopped) {
            EXPECT_TRUE(lineText(5).startsWith(QStringLiteral("CIRCLE LEFT "))) << qPrintable(routine().join('\n'));
            EXPECT_NE(lineText(5), QStringLiteral("CIRCLE LEFT 7/8")) << "the circle stopped early";
            EXPECT_FALSE(lineText(6).contains(QStringLiteral("CIRCLE"))) << "the next call";
        } else {
            EXPECT_EQ(lineText(5), QStringLiteral("CIRCLE LEFT 7/8")) << "the same two lines from the ring";
        }
        QStringList recorded;
        for (int i = 2; i < d->MList.ListCount(); ++i) recorded << lineText(i);
        const Places end = places();
        d->parts->routine.ModFinish();
        QStringList closed;
        for (int i = 2; i < 2 + steps; ++i) closed << lineText(i);
        EXPECT_EQ(closed, recorded) << "closing changes no line";
        EXPECT_EQ(replayed(), end) << qPrintable(routine().join('\n'));
        QStringList played;
        for (int i = 2; i < 2 + steps; ++i) played << lineText(i);
        EXPECT_EQ(played, recorded) << "replaying changes no line";
    }
}
