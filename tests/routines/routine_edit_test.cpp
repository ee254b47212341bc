// The rules of routine editing as values: record flips, crop, removal, the replay's work list and
// offsets, what a work line dances, and the lines kept after a failed replay.
#include "routines/RoutineEdit.h"
#include "routines/ManualReplay.h"
#include "routines/RoutineFormat.h"

#include <gtest/gtest.h>

using namespace routines;

namespace {

ListLine Line(const QString& text, const QString& record, int beats = 0) { return {MakeRoutineLine(text, record), beats}; }

// A closed routine of n steps: line 0, line 1 with the first record, the steps, two closing lines.
RoutineLines Closed(const QStringList& records) {
    RoutineLines l{Line("START", QString(18, u' ')), Line("   ARR.", records.first())};
    for (int i = 1; i < records.size(); ++i) l.push_back(Line(QStringLiteral("STEP %1").arg(i), records[i], 8));
    l.push_back(Line("TO END", QString(18, u' ')));
    l.push_back(Line("   END ARR.", QString(18, u' ')));
    return l;
}

RoutineLookup Lookup() {
    RoutineLookup l;
    l.formation = [](int id) -> std::optional<FormationInfo> {
        if (id != 2) return std::nullopt;
        return FormationInfo{"STATIC SQUARE", "SQUARED SET", "123456", "", "", 1};
    };
    l.arrangementCaption = [](const FormationInfo&, int index) { return QStringLiteral("A%1").arg(index); };
    return l;
}

// A manual step replayed on a floor turned by quarter turns: each stored dancer's place and
// facing turn with the floor (x, y -> y, 4400 - x and facing + 8 for one quarter).
TEST(RoutineEdit, AManualStepsPlacesTurnWithTheFloor) {
    // Dancer numbers "123" + "4" around the "W"; four places of x/100, y/100, facing.
    const QString record = QStringLiteral("123W4") + QStringLiteral("224000") + QStringLiteral("040008") +
                           QStringLiteral("222216") + QStringLiteral("403124") + QStringLiteral("TRADE           08");
    struct Row {
        int offset;
        const char* places;
    };
    const Row rows[] = {
        {0, ""},
        {1, "402208" "004016" "222224" "310400"},
        {2, "220416" "404424" "222200" "041308"},
        {3, "042224" "440400" "222208" "134016"},
        {4, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offset);
        EXPECT_EQ(routines::TurnedManualPlaces(record, row.offset).toStdString(), std::string(row.places));
    }
    EXPECT_TRUE(routines::TurnedManualPlaces(QStringLiteral("123W4224"), 1).isEmpty()) << "a short record";
    EXPECT_TRUE(routines::TurnedManualPlaces(QStringLiteral("123W422x000") + QString(18, u'0'), 1).isEmpty()) << "a damaged one";
}

}  // namespace

TEST(RoutineEdit, FlipsAreReadFromPlainRecordsOnly) {
    struct Case {
        QString record;
        std::optional<int> flip;
    } cases[] = {
        {"041.002210011110F0", 0},
        {"041.005200012421F0", 1},
        {"041*005200012423F0", 3},
        {"041T002200011112F0", 2},
        {"041.0022", std::nullopt},                                      // short
        {"041.002200011119F0", std::nullopt},                            // not a flip
        {"0001Z0" + QString(50, u'5'), std::nullopt},                    // split square
        {"123W" + QString(47, u'9'), std::nullopt},                      // manual
        {"041002185210011110", std::nullopt},                            // asymmetric arrangement
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordFlip(c.record), c.flip) << qPrintable(c.record);
}

TEST(RoutineEdit, CropMakesTheSelectedStepTheFirst) {
    const QStringList recs{"041.002210011110F0", "041.002220012130F0", "043.002200011130F0", "011.002200011110F0",
                           "000.002200011110F0"};
    RoutineLines l = Closed(recs);
    ASSERT_TRUE(CropLines(l, 4, Lookup()));
    ASSERT_EQ(l.size(), Closed(recs).size() - 2);
    EXPECT_EQ(RoutineLineText(l[0].line).trimmed(), "STATIC SQUARE");
    EXPECT_EQ(RoutineLineRecord(l[0].line), "");
    EXPECT_EQ(RoutineLineText(l[1].line), MakeRoutineLine("   A1  ARR.", {}).left(60));
    EXPECT_EQ(RoutineLineRecord(l[1].line), recs[2]);
    EXPECT_EQ(RoutineLineText(l[2].line).trimmed(), "STEP 3");

    // Out of range: nothing changes.
    for (int S : {2, 1, 6, 7}) {
        RoutineLines m = Closed(recs);
        EXPECT_FALSE(CropLines(m, S, Lookup())) << S;
        EXPECT_EQ(m, Closed(recs));
    }
    // A manual step, and a formation the database does not have.
    struct Case {
        QString record, name, arr;
    } cases[] = {{"123W" + QString(47, u'9'), "UNKNOWN FORMATION", "MANUAL"},
                 {"041.077210011110F0", "UNKNOWN FORMATION", "UNKNOWN ARR."},
                 {"0001Z0" + QString(50, u'5'), "UNKNOWN FORMATION", "UNKNOWN ARR."}};
    for (const Case& c : cases) {
        QStringList r = recs;
        r[2] = c.record;
        RoutineLines m = Closed(r);
        ASSERT_TRUE(CropLines(m, 4, Lookup()));
        EXPECT_EQ(RoutineLineText(m[0].line).trimmed(), c.name);
        EXPECT_EQ(RoutineLineText(m[1].line).trimmed(), c.arr);
        EXPECT_EQ(RoutineLineRecord(m[1].line), c.record);
    }
}

TEST(RoutineEdit, ARemovedStepHandsItsCallOnToTheStepAfter) {
    const QStringList recs{"041.002210011110F0", "041.002220012130F0", "043.002200011130F0", "011.002200011110F0",
                           "000.002200011110F0"};
    RoutineLines l = Closed(recs);
    ASSERT_TRUE(RemoveStepLines(l, 3));
    ASSERT_EQ(l.size(), Closed(recs).size() - 1);
    EXPECT_EQ(RoutineLineRecord(l[2].line), "043.002220012130F0") << "the state before, the call after";
    EXPECT_EQ(RoutineLineText(l[3].line).trimmed(), "STEP 3");
    for (int S : {2, 6, 7}) {
        RoutineLines m = Closed(recs);
        EXPECT_FALSE(RemoveStepLines(m, S)) << S;
    }
}

// The record before a removed step names the step after it, in that step's own kind: a split
// step keeps its split record, a COMBI line its second call, an asymmetric layout's step its own
// record; a plain step takes only its CallID.
TEST(RoutineEdit, TheStepAfterARemovedOneKeepsItsKind) {
    const QString before = QStringLiteral("173.031200011110F0");
    const QString split = QStringLiteral("179Z11F0200010000310001123000082411003100010004567034230");
    struct Row {
        const char* name;
        QString removed, expected;
    };
    const Row rows[] = {
        {"plain", QStringLiteral("107.005200012140F0"), QStringLiteral("107.031200011110F0")},
        {"split", split, split},
        {"combination", QStringLiteral("107.002200011110F0C0000510200000000"),
         QStringLiteral("107.031200011110F0C0000510200000000")},
        {"asymmetric layout", QStringLiteral("1360252045#0102000"), QStringLiteral("1360252045#0102000")},
        {"end state", QStringLiteral("000.037200012410F0"), QStringLiteral("000.031200011110F0")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RecordAfterRemoval(before, row.removed).toStdString(), row.expected.toStdString());
    }
    RoutineLines l = Closed({before, "173.031300021120F0", split, "000.037200012410F0"});
    ASSERT_TRUE(RemoveStepLines(l, 3));
    EXPECT_EQ(RoutineLineRecord(l[2].line), split) << "the split step after the removed one";
}

TEST(RoutineEdit, TheWorkListRebuildsTheRoutineAroundTheEdit) {
    const QStringList recs{"041.002210011110F0", "041.002220012130F0", "043.002200011130F0", "011.002200011110F0",
                           "000.002200011110F0"};
    const RoutineLines floor = Closed(recs);   // 8 lines: steps on 2..5
    const RoutineLines stored = Closed({"013.002200011112F0", "171.002200011112F0", "000.002200011112F0"});

    // Append at line 4: lines 0..2, then the stored routine's steps.
    ReplayWork a = BuildReplay({ReplayKind::Append, floor, 4, stored, {}});
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.work.size(), 3u + 2u);
    EXPECT_EQ(RecordOfLine(a.work, 2), recs[1]);
    EXPECT_EQ(RecordOfLine(a.work, 3), "013.002200011112F0");
    EXPECT_EQ(RecordOfLine(a.work, 4), "171.002200011112F0");
    EXPECT_EQ(a.plan, (ReplayPlan{2, 3, 0, 5, 0})) << "a half turn: offset 2, no quarter line";

    // Insert at line 4: then the rest of the floor's routine from line 3 to its end state.
    ReplayWork i = BuildReplay({ReplayKind::Insert, floor, 4, stored, {}});
    ASSERT_TRUE(i.ok);
    ASSERT_EQ(i.work.size(), 5u + 3u);
    EXPECT_EQ(RecordOfLine(i.work, 5), recs[2]);
    EXPECT_EQ(RecordOfLine(i.work, 7), recs[4]);
    EXPECT_EQ(i.plan.g, 2);
    ASSERT_EQ(i.tail.size(), 2u);
    EXPECT_EQ(i.tail[0], floor[6]) << "the closing lines follow";
    ASSERT_EQ(a.tail.size(), 3u);
    EXPECT_EQ(RoutineLineRecord(a.tail[0].line), "000.002200011112F0") << "the stored routine's end state";

    // After a removal at line 3: the shortened list's lines, the record before naming the call after.
    RoutineLines shortened = floor;
    ASSERT_TRUE(RemoveStepLines(shortened, 3));
    const RoutineLines kept(shortened.begin() + 3, shortened.end());
    ReplayWork r = BuildReplay({ReplayKind::AfterRemoval, shortened, 2, kept, recs[1]});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.plan.j, 3);
    QStringList got;
    for (int k = 1; k < static_cast<int>(r.work.size()); ++k) got << RecordOfLine(r.work, k);
    EXPECT_EQ(got, (QStringList{recs[0], "043.002220012130F0", recs[3]})) << "the removed step's record is gone";

    // After an insert at line 3: the inserted call's line carries the call it was inserted before.
    RoutineLines inserted(floor.begin(), floor.begin() + 3);
    inserted.push_back(Line("NEW CALL", {}, 8));
    const RoutineLines after(floor.begin() + 2, floor.end());
    ReplayWork n = BuildReplay({ReplayKind::AfterInsert, inserted, 3, after, "000.002200022110F0"});
    ASSERT_TRUE(n.ok);
    EXPECT_EQ(RecordOfLine(n.work, 3), "041.002200022110F0");
    EXPECT_EQ(RoutineLineText(n.work[3].line).trimmed(), "NEW CALL");
    EXPECT_EQ(RecordOfLine(n.work, 4), recs[2]);

    // Too short a routine to append to; a routine too long to rebuild.
    EXPECT_FALSE(BuildReplay({ReplayKind::Append, Closed({recs[0]}), 2, stored, {}}).ok);
    for (int total : {196, 197}) {
        QStringList many{recs[0]};
        while (many.size() < total - 4) many << recs[3];
        many << recs[4];
        const RoutineLines big = Closed(many);   // total lines with the closing lines
        const ReplayWork w = BuildReplay({ReplayKind::Insert, big, 3, stored, {}});
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(static_cast<int>(w.work.size()), total);
        EXPECT_EQ(w.tooLong, total > 196) << total;
    }
    // Asymmetric lines in the added part are announced.
    const RoutineLines asym = Closed({"013.002200011120F0", "041002185210011110", "000.002200011120F0"});
    EXPECT_TRUE(BuildReplay({ReplayKind::Append, floor, 4, asym, {}}).asymmetric);
    EXPECT_FALSE(a.asymmetric);
}

// Each work line is the line of the rebuilt routine it stands for: from line 2 on, its text is the
// step the record of the line before it names (each step's text here is its CallID). Checked for
// every kind of replay at every line it can start at, the lines after the work list included.
// Before, APP and INS put the stored routine's start line where the floor's line before the
// insertion point is written, and after an INS that floor line came again in place of the stored
// routine's last step; a line kept unreplayed after a failed step read as another step.
TEST(RoutineEdit, EachWorkLineReadsAsTheStepItsLineBeforeDances) {
    // A closed routine from its start state whose step lines read "STEP <CallID>".
    auto named = [](const QList<int>& calls, const QString& state) {
        auto rec = [&](int next) { return QString::number(next).rightJustified(3, u'0') + state; };
        RoutineLines l{Line("START", QString(18, u' ')), Line("   ARR.", rec(calls.first()))};
        for (int i = 0; i < calls.size(); ++i)
            l.push_back(Line(QStringLiteral("STEP %1").arg(calls[i]), rec(i + 1 < calls.size() ? calls[i + 1] : 0), 4 + i));
        l.push_back(Line("TO END", QString(18, u' ')));
        l.push_back(Line("   END ARR.", QString(18, u' ')));
        return l;
    };
    auto check = [](const ReplayWork& w, const std::string& what) {
        ASSERT_TRUE(w.ok) << what;
        RoutineLines all = w.work;
        all.insert(all.end(), w.tail.begin(), w.tail.end());
        QStringList read, named;
        for (int k = 2; k + 2 < static_cast<int>(all.size()); ++k) {
            read << RoutineLineText(all[k].line).trimmed();
            named << QStringLiteral("STEP %1").arg(RecordOfLine(all, k - 1).left(3).toInt());
        }
        EXPECT_EQ(read.join('|').toStdString(), named.join('|').toStdString()) << what;
        EXPECT_EQ(RoutineLineText(all[all.size() - 2].line).trimmed(), "TO END") << what;
    };
    const QString state = QStringLiteral(".002200011110F0");
    const RoutineLines floor = named({41, 43, 11, 13}, state);   // steps on lines 2..5
    for (const QList<int>& piece : {QList<int>{127}, QList<int>{127, 128, 129}}) {
        const RoutineLines stored = named(piece, state);
        for (int line = 2; line <= static_cast<int>(floor.size()) - 1; ++line)
            for (ReplayKind kind : {ReplayKind::Append, ReplayKind::Insert}) {
                const std::string what = (kind == ReplayKind::Append ? "APP at " : "INS at ") + std::to_string(line) + ", " +
                                         std::to_string(piece.size()) + " steps";
                check(BuildReplay({kind, floor, line, stored, {}}), what);
            }
    }
    for (int S = 3; S <= static_cast<int>(floor.size()) - 3; ++S) {
        // "-" on line S: the line before names the step after the removed one.
        RoutineLines shortened = floor;
        ASSERT_TRUE(RemoveStepLines(shortened, S));
        const RoutineLines kept(shortened.begin() + S, shortened.end());
        check(BuildReplay({ReplayKind::AfterRemoval, shortened, static_cast<int16_t>(S - 1), kept, RecordOfLine(floor, S - 1)}),
              "- at " + std::to_string(S));
    }
    for (int S = 2; S <= static_cast<int>(floor.size()) - 3; ++S) {
        // "+" on line S and STEP 99 danced: the floor's list up to the new call, the old lines
        // from S - 1 on kept.
        RoutineLines inserted(floor.begin(), floor.begin() + S);
        inserted.back().line = ReplaceLineRecord(inserted.back().line, QStringLiteral("099") + state);
        inserted.push_back(Line("STEP 99", {}, 4));
        const RoutineLines kept(floor.begin() + (S - 1), floor.end());
        check(BuildReplay({ReplayKind::AfterInsert, inserted, static_cast<int16_t>(S), kept, QStringLiteral("000") + state}),
              "+ at " + std::to_string(S));
    }
}

TEST(RoutineEdit, OffsetsApplyFromTheirLines) {
    const ReplayPlan plan{1, 4, 3, 9, 4};
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 3, 3};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(StepOffset(plan, i), expected[i]) << i;
    EXPECT_EQ(StepOffset(ReplayPlan{}, 5), 0);
}

TEST(RoutineEdit, EachWorkLineDancesOrEndsTheReplay) {
    struct Case {
        QString record, next;
        StepAction action;
        int moveID, turn;
    } cases[] = {
        {"041.002210011110F0", "", StepAction::Call, 41002, 0},
        {"041*002210011110F0", "", StepAction::Call, 41002, 0},
        {"000.002210011110F0", "", StepAction::Finish, 0, 0},
        {"", "", StepAction::Finish, 0, 0},
        {"901.002200011110F0", "", StepAction::Home, 901002, 0},
        {"993.031200011110F0", "", StepAction::Turn, 993031, 3},
        {"900.002200011110F0", "", StepAction::Unplayable, 0, 0},
        {"914.002200011110F0", "", StepAction::Unplayable, 0, 0},
        {"990.002200011110F0", "", StepAction::Unplayable, 0, 0},
        {"998.002200011110F0", "", StepAction::Unplayable, 0, 0},
        {"041.002210011110F0C12345678901234", "", StepAction::Combination, 41002, 0},
        {"041.002210011110F0", "123W" + QString(47, u'9'), StepAction::Manual, 0, 0},   // the manual step next
        {"000.002210011110F0", "123W" + QString(47, u'9'), StepAction::Manual, 0, 0},   // the state before a manual step
        {"123W" + QString(47, u'9'), "", StepAction::Manual, 0, 0},
        {"0411Z0" + QString(50, u'5'), "", StepAction::Unplayable, 0, 0},   // split steps replay by the split part
        {"041002185210011110", "", StepAction::Asymmetric, 41002, 0},
        {"6000252490#0000000", "", StepAction::Asymmetric, 600025, 0},      // a call of the Asymmetric Calling list
        {"993025185210011110", "", StepAction::Asymmetric, 993025, 3},
        {"041T002200011110F0", "", StepAction::Unplayable, 0, 0},
    };
    for (const Case& c : cases) {
        const ReplayStep s = ReplayStepOf(c.record, c.next);
        EXPECT_EQ(s.action, c.action) << qPrintable(c.record);
        if (c.moveID) {
            EXPECT_EQ(s.moveID, c.moveID) << qPrintable(c.record);
        }
        EXPECT_EQ(s.turn, c.turn);
    }
    const ReplayStep s = ReplayStepOf("041.00221001111021", {});
    EXPECT_EQ(s.activeCode, "2200") << "character 17 '2' exchanges heads and sides";
    EXPECT_TRUE(s.arky);
}

TEST(RoutineEdit, AFailedReplayCanKeepTheLinesNotReplayed) {
    const RoutineLines work{Line("A", "r0"), Line("B", "r1"), Line("C", "r2"), Line("D", "r3"), Line("E", "r4")};
    const RoutineLines written{Line("A", "r0"), Line("B", "x1"), Line("C2", {})};
    const RoutineLines tail{Line("F", "end"), Line("TO", {}), Line("ARR", {})};
    const RoutineLines kept = KeepUnreplayed(written, work, tail);
    ASSERT_EQ(kept.size(), 8u);
    EXPECT_EQ(kept[1], written[1]);
    EXPECT_EQ(kept[2], work[2]);
    EXPECT_EQ(kept[4], work[4]);
    EXPECT_EQ(kept[5], tail[0]);
    EXPECT_EQ(KeepUnreplayed({}, work, {}), work);
    const RoutineLines all = KeepUnreplayed(work, written, tail);
    EXPECT_EQ(all.size(), work.size() + tail.size()) << "nothing written is dropped";
}
