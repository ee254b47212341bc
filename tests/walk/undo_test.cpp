// "<" (undo the last call, also the spoken "undo") on the shipped database, through the label the
// caller clicks: each click takes the floor back one call, to where the routine stood before it,
// also over the lines of a split square; the next call replaces the undone ones. A click while a
// call dances undoes nothing and says so. "Undo" brings back the routine before its last change,
// with the dancers where that routine ends.
#include "tests/common/CallPanelOf.h"
#include "routines/RoutineFormat.h"
#include "tests/common/FloorFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kOceanWaves = 31, kSwingThru = 173, kRecycle = 179, kUndo = 8;
constexpr int kStaticSquare = 2, kSingleFilePromenade = 101, kFaceLeft = 4;

class Undo : public FloorFixture<> {
protected:
    int beeps() const { return static_cast<int>(fake.sound.played.count(QStringLiteral("beep"))); }
    struct Stand {
        engine::SquareDancers dancers;
        int16_t mode;
        bool operator==(const Stand&) const = default;
    };
    Stand stand() const { return {d->FloorDancers(), CallingMode}; }
    QString lineText(int i) const { return routines::RoutineLineText(d->MList.List(i)).trimmed(); }
};

}  // namespace

TEST_F(Undo, EachUndoTakesTheFloorBackOneCallAlsoOverASplitSquare) {
    openFloor(1);
    choose(kOceanWaves);
    const Stand start = stand();
    ASSERT_TRUE(call(kSwingThru));
    const Stand afterSwing = stand();
    splitSquare(1);
    const Stand split = stand();
    ASSERT_TRUE(call(kRecycle));   // part A
    ASSERT_TRUE(userinput::Click(d->parts->split.ZLab(5)));
    const Stand afterA = stand();   // part B chosen to dance next
    ASSERT_TRUE(call(kRecycle));   // part B: whole again
    ASSERT_EQ(CallingMode, 0);
    ASSERT_EQ(d->MList.ListCount(), 5) << qPrintable(routine().join('\n'));

    // A click while a call dances undoes nothing, and the caller sees and hears it.
    ASSERT_TRUE(userinput::Click(d->ActLab(0)));
    ASSERT_TRUE(userinput::Click(*label(kSwingThru)));
    settle(500);
    ASSERT_GT(d->floor.FloorState, 0);
    const QStringList dancing = routine();
    const int before = beeps();
    ASSERT_TRUE(userinput::Click(d->CmdLab(kUndo)));
    EXPECT_TRUE(d->XShape.Visible()) << "refused where the caller sees it";
    EXPECT_EQ(beeps(), before + 1) << "and hears it";
    settle();
    EXPECT_EQ(routine(), dancing) << "nothing undone";
    const Stand afterB = [&] {
        // The swing thru undone once: the floor back where part B's recycle ended.
        EXPECT_TRUE(userinput::Click(d->CmdLab(kUndo)));
        settle(500);
        return stand();
    }();
    EXPECT_EQ(d->MList.ListIndex(), 5) << "the swing thru's line selected";
    EXPECT_EQ(lineText(5), "SWING THRU");

    struct Step {
        int line;
        Stand at;
        const char* what;
    };
    const Step steps[] = {{4, afterA, "[1B]  RECYCLE"}, {3, split, "[1A]  RECYCLE"}, {2, start, "ALL SWING THRU"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kUndo)));
        settle(500);
        EXPECT_EQ(d->MList.ListIndex(), s.line) << "one line further back";
        EXPECT_EQ(lineText(s.line), s.what);
        EXPECT_EQ(stand(), s.at) << "the floor where the routine stood before that call";
    }
    (void)afterSwing;
    (void)afterB;
    // At the start nothing more is undone.
    ASSERT_TRUE(userinput::Click(d->CmdLab(kUndo)));
    settle(500);
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(stand(), start);
    // The next call replaces the undone ones (the question answered Yes).
    messages.answers = QList<int>(4, 6);
    ASSERT_TRUE(call(kSwingThru));
    EXPECT_EQ(stand(), afterSwing);
    d->parts->routine.ModFinish();
    EXPECT_EQ(lineText(2), "ALL SWING THRU");
    EXPECT_EQ(d->MList.ListCount(), 5) << "the swing thru and the closing lines: " << qPrintable(routine().join('\n'));
}

// "Undo" (the routine panel's label) brings back the routine before its last change. Clicked again
// after a line was clicked, it finds the same routine, only closed by the click: nothing changes, and
// the dancers stay where the selected line puts them (before, the routine came back open, ending
// after its last step, while the floor stayed positioned before that step).
TEST_F(Undo, UndoAgainAfterALineWasClickedLeavesTheFloorWhereTheRoutineSays) {
    openFloor(1);
    choose(kOceanWaves);
    const Stand start = stand();
    ASSERT_TRUE(call(kSwingThru));
    const Stand afterSwing = stand();
    ASSERT_TRUE(call(kRecycle));
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    ASSERT_EQ(stand(), afterSwing) << "the recycle undone";
    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));
    settle();
    ASSERT_EQ(stand(), start) << "positioned before the swing thru";
    const QStringList closed = routine();
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    QStringList steps;
    for (int i = 2; i < d->MList.ListCount(); ++i)
        if (!routines::RoutineLineText(d->MList.List(i)).trimmed().startsWith(QLatin1String("TO ")) &&
            !routines::RoutineLineText(d->MList.List(i)).trimmed().endsWith(QLatin1String("ARR.")))
            steps << lineText(i);
    EXPECT_EQ(steps, QStringList{"ALL SWING THRU"});
    const int sel = d->MList.ListIndex();
    const bool beforeTheStep = sel == 2 && routines::RoutineIsClosed(d->parts->routine.RoutineListLines());
    EXPECT_EQ(stand(), beforeTheStep ? start : afterSwing)
        << "line " << sel << " selected of\n" << qPrintable(routine().join('\n')) << "\nwas\n" << qPrintable(closed.join('\n'));
}

// "Undo" after "Clear" brings back the routine as it stood before its last step, and the dancers
// stand where that routine ends (before, they stayed at the start Clear had put them on, while the
// routine brought back went on from there).
TEST_F(Undo, UndoAfterClearStandsTheDancersWhereTheRoutineBroughtBackEnds) {
    openFloor(1);
    answerWith(6);
    choose(kOceanWaves);
    const Stand start = stand();
    ASSERT_TRUE(call(kSwingThru));
    const Stand afterSwing = stand();
    ASSERT_TRUE(call(kRecycle));
    ASSERT_TRUE(userinput::Click(d->CmdLab(5)));   // Clear
    settle();
    ASSERT_EQ(d->MList.ListCount(), 2) << "cleared";
    ASSERT_EQ(stand(), start) << "Clear stands the dancers at the routine's start";
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    EXPECT_EQ(lineText(2), "ALL SWING THRU");
    EXPECT_EQ(d->MList.ListIndex(), -1) << "no line selected: the floor stands at the routine's end";
    EXPECT_TRUE(stand() == afterSwing) << "the dancers where the swing thru ended";
}

// HOME on a split square: a split square has no whole formation to go home from, so the label
// offers no get-out, and a click on it is refused: nothing dances and no line is written. Before, a "HOME" line was written whose record held no split state; "Undo" read
// it as a static square and stood the dancers there, while the routine brought back ended in the
// part's formation. "Undo" of the part's next step stands the dancers where the part's call ended.
TEST_F(Undo, HomeOnASplitSquareIsRefusedAndUndoStandsTheFloorWhereThePartsCallEnded) {
    openFloor(1);
    choose(kStaticSquare);
    splitSquare(3);
    ASSERT_TRUE(call(kSingleFilePromenade));   // part A
    ASSERT_EQ(CallingMode, 1);
    const Stand afterPromenade = stand();
    const QStringList promenaded = routine();
    ASSERT_EQ(lineText(d->MList.ListCount() - 1), "[3A]  SINGLE FILE PROMENADE");
    EXPECT_TRUE(d->HomeLab.Tag().isEmpty()) << "the label offers no get-out";

    ASSERT_TRUE(userinput::Click(d->HomeLab));
    settle();
    EXPECT_EQ(routine(), promenaded) << "nothing recorded";
    EXPECT_EQ(stand(), afterPromenade) << "nothing danced, the square still split";

    ASSERT_TRUE(userinput::Click(d->ALab(kFaceLeft)));   // the part's next step
    settle();
    ASSERT_EQ(d->MList.ListCount(), promenaded.size() + 1) << qPrintable(routine().join('\n'));
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    EXPECT_EQ(routine(), promenaded);
    EXPECT_EQ(stand(), afterPromenade) << "the dancers where the promenade ended, the square split";

    // The routine brought back, played from its start, ends there too.
    ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
    settle(500);
    play();
    EXPECT_EQ(stand(), afterPromenade);
}

// A split square stands in no whole formation: the formation lists select none and name none, and
// the dancers stand where the parts' steps took them, whichever road took the floor there - the
// steps danced, "Undo", a click on the routine line, or the routine played from its start. Before,
// the floor laid from a routine line named part A's formation in the lists while the floor danced
// to the same line kept the lists empty and named the formation before the split.
TEST_F(Undo, ASplitSquareNamesNoFormationOnEveryRoadToIt) {
    struct Floor {
        Stand stand;
        int formID, group, listed;
        bool operator==(const Floor&) const = default;
    };
    auto floorNow = [&] {
        return Floor{stand(), d->FormList.Tag().toInt(), d->FormGroup.ListIndex(), d->FormList.ListIndex()};
    };
    auto show = [](const Floor& f) {
        return QStringLiteral("formation %1, group row %2, formation row %3, mode %4")
            .arg(f.formID).arg(f.group).arg(f.listed).arg(f.stand.mode).toStdString();
    };
    openFloor(1);
    choose(kStaticSquare);
    splitSquare(3);
    const Floor split = floorNow();
    EXPECT_EQ(split.formID, 0) << show(split);
    EXPECT_EQ(split.listed, -1) << show(split);
    EXPECT_EQ(split.group, -1) << show(split);
    ASSERT_TRUE(call(kSingleFilePromenade));   // part A
    const Floor promenaded = floorNow();
    ASSERT_EQ(promenaded.stand.mode, 1);
    EXPECT_EQ(promenaded.formID, 0) << show(promenaded);
    EXPECT_EQ(promenaded.listed, -1) << show(promenaded);
    ASSERT_TRUE(userinput::Click(d->ALab(kFaceLeft)));   // part A again
    settle();
    const Floor turned = floorNow();
    const QStringList lines = routine();
    ASSERT_EQ(lines.size(), 4) << qPrintable(lines.join('\n'));

    // "Undo": back where the promenade ended.
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle();
    EXPECT_EQ(show(floorNow()), show(promenaded));
    EXPECT_TRUE(floorNow() == promenaded);
    // The face left again, then its line clicked: the floor before it.
    ASSERT_TRUE(userinput::Click(d->ALab(kFaceLeft)));
    settle();
    ASSERT_EQ(routine(), lines);
    ASSERT_TRUE(userinput::ClickRow(d->MList, 3));
    settle(500);
    EXPECT_EQ(show(floorNow()), show(promenaded));
    EXPECT_TRUE(floorNow() == promenaded);
    // Played from its start: where the face left ended.
    ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
    settle(500);
    play();
    EXPECT_EQ(show(floorNow()), show(turned));
    EXPECT_TRUE(floorNow() == turned);
}

// A routine recorded before HOME was refused on a split square may hold a "[3A]  HOME" line whose
// step record (on the line before it) holds no split state. The floor positioned on that line
// cannot restore the split square it started from: it says so and stays as it is. Played from its
// start, the routine stops on the line as on any step it cannot dance, the dancers where the part's
// step before it ended; the step after it is danced as recorded. Before, the floor positioned there
// left the split square and stood the parts' dancers as a whole square in no formation.
TEST_F(Undo, ASplitRoutineWithAHomeLineOfNoSplitStateIsPlacedSoundly) {
    openFloor(1);
    choose(kStaticSquare);
    splitSquare(3);
    ASSERT_TRUE(call(kSingleFilePromenade));   // part A
    const Stand promenaded = stand();
    ASSERT_TRUE(userinput::Click(d->ALab(kFaceLeft)));
    settle();
    const QStringList lines = routine();
    ASSERT_EQ(lines.size(), 4) << qPrintable(lines.join('\n'));
    // The old HOME line between the two steps: the record before it names HOME with no split state.
    QStringList old = lines;
    old[2] = routines::ReplaceLineRecord(lines[2], QStringLiteral("901"));
    old.insert(3, routines::MakeRoutineLine(QStringLiteral("[3A]  HOME"), routines::RoutineLineRecord(lines[2])));
    d->MList.Clear();
    for (const QString& l : old) {
        d->MList.AddItem(l);
        d->MList.setItemData(d->MList.NewIndex(), 2);
    }

    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));   // before the promenade
    settle(500);
    ASSERT_EQ(stand().mode, 1);
    ASSERT_TRUE(userinput::Click(d->CmdLab(3)));   // ">": the promenade
    settle();
    ASSERT_EQ(stand(), promenaded);
    messages.shown.clear();
    d->MList.setListIndex(-1);
    d->MList.setListIndex(3);   // before the HOME
    settle(500);
    EXPECT_EQ(texts().filter("routine line 2 cannot be restored").size(), 1) << qPrintable(texts().join('|'));
    EXPECT_EQ(stand(), promenaded) << "the floor stays as it is, split";

    messages.shown.clear();
    d->MList.setListIndex(-1);
    d->MList.setListIndex(4);   // before the face left: the HOME line's record
    settle(500);
    EXPECT_TRUE(texts().isEmpty()) << qPrintable(texts().join('|'));
    EXPECT_EQ(stand(), promenaded);

    ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
    settle(500);
    messages.shown.clear();
    play();
    EXPECT_EQ(texts().filter("Line 3 of the routine cannot be danced").size(), 1) << qPrintable(texts().join('|'));
    EXPECT_EQ(d->MList.ListIndex(), 3) << "stopped on the HOME line";
    EXPECT_EQ(stand(), promenaded);
}

// "Exit Asym" on a split square whose dancers have not moved: the square is whole again in the
// formation the split was made from, and the lists name it and the get-out labels offer its
// get-outs, as before the split. Before, the lists named no formation while the floor's record
// still held the static square (seeded walk, seeds 41 and 52).
TEST_F(Undo, ExitAsymFromAnUntouchedSplitNamesTheFormationAgain) {
    openFloor(1);
    choose(kStaticSquare);
    const QString home = d->HomeLab.Tag();
    ASSERT_FALSE(home.isEmpty());
    splitSquare(3);
    ASSERT_EQ(d->FormList.Tag().toInt(), 0);
    ASSERT_TRUE(userinput::Click(d->CmdLab(19)));   // "Exit Asym"
    settle();
    EXPECT_EQ(CallingMode, 0);
    EXPECT_FALSE(d->parts->asym.YFrame.Visible());
    EXPECT_EQ(d->FormList.Tag().toInt(), kStaticSquare);
    EXPECT_GE(d->FormList.ListIndex(), 0) << "the formation selected in its list";
    EXPECT_EQ(d->FormList.ItemData(d->FormList.ListIndex()), kStaticSquare);
    EXPECT_EQ(d->HomeLab.Tag(), home);
}

// "Exit Asym" on a split square whose part has danced, answered Yes to "This action will end your
// current routine.": the square is shown anew in the formation the split was made from, and the
// lists name it. No "Could not load formation": the split square names no whole formation, and
// the square was shown anew from that empty name (seeded walk, seed 85). Answered No, nothing
// changes.
TEST_F(Undo, ExitAsymAfterAPartsCallShowsTheSquareAnewWhereTheSplitWasMadeFrom) {
    for (const int answer : {7, 6}) {
        SCOPED_TRACE(answer == 6 ? "Yes" : "No");
        openFloor(1);
        choose(kStaticSquare);
        splitSquare(3);
        ASSERT_TRUE(call(kSingleFilePromenade));   // part A
        ASSERT_EQ(CallingMode, 1);
        ASSERT_EQ(d->FormList.Tag().toInt(), 0);
        const Stand split = stand();
        const QStringList lines = routine();
        messages.shown.clear();
        messages.answers = {answer};
        ASSERT_TRUE(userinput::Click(d->CmdLab(19)));   // "Exit Asym"
        settle(1000);
        EXPECT_TRUE(texts().filter("Could not load formation").isEmpty()) << qPrintable(texts().join('|'));
        EXPECT_EQ(texts().filter("This action will end your current routine.").size(), 1) << qPrintable(texts().join('|'));
        if (answer == 7) {
            EXPECT_EQ(stand(), split) << "No: the square still split, as it stood";
            EXPECT_EQ(routine(), lines);
            continue;
        }
        EXPECT_EQ(CallingMode, 0);
        EXPECT_FALSE(d->parts->asym.YFrame.Visible());
        EXPECT_EQ(d->FormList.Tag().toInt(), kStaticSquare);
        ASSERT_GE(d->FormList.ListIndex(), 0) << "the formation selected in its list";
        EXPECT_EQ(d->FormList.ItemData(d->FormList.ListIndex()), kStaticSquare);
        EXPECT_EQ(d->formation.FormID, kStaticSquare) << "the square shown anew there";
        EXPECT_FALSE(d->HomeLab.Tag().isEmpty()) << "its get-outs offered again";
    }
}
