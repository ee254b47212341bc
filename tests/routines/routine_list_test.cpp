// The routine list as a value: recording a step, closing, the repeat collapse and building the
// lines of a stored code, on a small lookup instead of the database.
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace routines;

namespace {

QString Plain(int callID, int formID, const QString& code = "2000", int flip = 0) {
    return QStringLiteral("%1.%2").arg(callID, 3, 10, QChar('0')).arg(formID, 3, 10, QChar('0')) + code + "1111" +
           QString::number(flip) + "F0";
}

RoutineLookup Lookup() {
    RoutineLookup l;
    l.formation = [](int id) -> std::optional<FormationInfo> {
        if (id == 2) return FormationInfo{"STATIC SQUARE", "HOME", "123456", "", "", 1};
        if (id == 47) return FormationInfo{"CIRCLE", "RING", "123456", "", "", 1};
        if (id == 5) return FormationInfo{"LINES", "FACING", "123456", "", "", 2};
        if (id == 48) return FormationInfo{"TWO COUPLES", "", "123456", "", "3", 10};
        if (id == 60) return FormationInfo{"ORPHAN", "", "123456", "", "", 99};
        return std::nullopt;
    };
    l.groupName = [](int g) -> std::optional<QString> {
        if (g == 1) return QString("SQUARED SET");
        if (g == 2) return QString("LINES");
        if (g == 10) return QString("2-COUPLE");
        return std::nullopt;
    };
    l.call = [](int id) -> std::optional<CallInfo> {
        static const std::map<int, CallInfo> calls{{1, {"CIRCLE 1/8", "C18", "02"}},
                                                   {5, {"HEADS FORWARD", "HF", "04"}},
                                                   {6, {"BY FORMATION", "BF", "04080406"}},
                                                   {161, {"CIRCLE 1/4", "C14", "04"}},
                                                   {327, {"CIRCLE 1/2", "C12", "08"}},
                                                   {328, {"CIRCLE 3/8", "C38", "06"}},
                                                   {506, {"CIRCLE 7/8", "C78", "14"}},
                                                   {507, {"CIRCLE FULL", "CF", "16"}},
                                                   {497, {"CIRCLE LEFT AROUND", "CLA", "02"}},
                                                   {903, {"HOME", "HOME", "03"}}};
        const auto it = calls.find(id);
        return it == calls.end() ? std::nullopt : std::optional<CallInfo>(it->second);
    };
    l.arrangementCaption = [](const FormationInfo&, int i) { return QStringLiteral("CAP%1").arg(i); };
    l.arrangementName = [](const FormationInfo&, int i) { return QStringLiteral("NAME%1").arg(i); };
    l.regionName = [](int mask) { return QStringLiteral("ASYM REG.I %1").arg(mask); };
    l.actCaption = [](int i) {
        static const char* c[] = {"ALL", "HD", "SD", "CT", "END", "VCT", "VEND", "INF", "OUTF",
                                  "BX",  "BL", "BS", "GS", "CPL", "8",   "TWC", "ANYHND"};
        return i >= 0 && i <= 16 ? QString(c[i]) : QString();
    };
    l.turnName = [](int n) { return QStringLiteral("TURN%1").arg(n); };
    l.beatsFor = [](const QString&, int formID, int) { return formID == 2 ? 4 : 8; };
    l.formGroupText = "SQUARED SET";
    return l;
}

ListLine Line(const QString& text, const QString& record = {}, int beats = 0) { return {MakeRoutineLine(text, record), beats}; }

// A recorded, unclosed routine of the records (the last one is the end state, which the floor
// keeps as its StateRecord): lines 0 and 1 and a step line per step, the newest without record.
RoutineLines Recorded(const QStringList& records) {
    RoutineLines lines{Line("STATIC SQUARE SQUARED SET"), Line("   NORMAL  ARR.", records.value(0))};
    for (int i = 1; i + 1 < records.size(); ++i) lines.push_back(Line(QStringLiteral("   STEP %1").arg(i), records[i], 2));
    lines.push_back(Line(QStringLiteral("   STEP %1").arg(records.size() - 1), {}, 2));
    return lines;
}

QStringList Texts(const RoutineLines& lines) {
    QStringList t;
    for (const ListLine& l : lines) t << RoutineLineText(l.line).trimmed();
    return t;
}

}  // namespace

// ---- Recording -------------------------------------------------------------------------------------------

TEST(RecordingSteps, TheRecordGoesOntoTheLineBeforeTheNewStep) {
    RoutineLines lines{Line("STATIC SQUARE SQUARED SET"), Line("   NORMAL  ARR.", Plain(0, 2))};
    ASSERT_EQ(PlaceStep(lines, -1, "HD HEADS FORWARD", Plain(5, 2), 4, false), Placement::Recorded);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(RecordOfLine(lines, 1), Plain(5, 2));
    EXPECT_EQ(RoutineLineText(lines[2].line), QString("HD HEADS FORWARD").leftJustified(60));
    EXPECT_EQ(lines[2].line.size(), 60) << "the newest step has no record until the next one";
    EXPECT_EQ(lines[2].beats, 4);

    for (int selected : {0, 1}) {
        RoutineLines same = lines;
        EXPECT_EQ(PlaceStep(same, selected, "ALL X", Plain(6, 2), 4, false), Placement::NotRecorded);
        EXPECT_EQ(same, lines) << "line " << selected << " selected";
    }
}

TEST(RecordingSteps, AClosedListIsCutAtTheSelectedLine) {
    RoutineLines closed = Recorded({Plain(5, 2), Plain(6, 5), Plain(1, 5), Plain(0, 5)});
    ASSERT_TRUE(CloseRoutine(closed, Plain(0, 5), Lookup()));
    ASSERT_EQ(closed.size(), 7u);
    ASSERT_TRUE(RoutineIsClosed(closed));
    struct Case {
        int selected;
        int newLine;   // where the step lands
    } cases[] = {{3, 3}, {4, 4}, {-1, 5}, {7, 5}};
    for (const Case& c : cases) {
        RoutineLines lines = closed;
        ASSERT_EQ(PlaceStep(lines, c.selected, "   NEW", Plain(9, 5), 2, false), Placement::Recorded) << c.selected;
        ASSERT_EQ(static_cast<int>(lines.size()), c.newLine + 1) << c.selected;
        EXPECT_EQ(RoutineLineText(lines.back().line).trimmed(), "NEW");
        EXPECT_EQ(RecordOfLine(lines, c.newLine - 1), Plain(9, 5)) << c.selected;
        EXPECT_EQ(RoutineLineText(lines[c.newLine - 1].line), RoutineLineText(closed[c.newLine - 1].line));
    }
}

TEST(RecordingSteps, ChecksTwoCoupleTextsAndTheLengthLimit) {
    RoutineLines lines = Recorded({Plain(998, 2), Plain(0, 2)});
    lines.back() = Line("     CHK. FORMATION");
    EXPECT_EQ(PlaceStep(lines, -1, "     CHK. FORMATION", "998" + Plain(0, 2).mid(3), 0, false), Placement::RepeatedCheck);
    EXPECT_EQ(lines.size(), 3u);

    RoutineLines two = Recorded({Plain(0, 48)});
    ASSERT_EQ(PlaceStep(two, -1, "ALL 4 CIRCLE 1/8", Plain(1, 48), 2, true), Placement::Recorded);
    EXPECT_EQ(RoutineLineText(two.back().line).trimmed(), "CIRCLE 1/8");

    // A full list (the square's 196 lines, the rectangle's 122) takes no further step and never
    // loses its start line.
    for (const int most : {MaxRoutineLines, MaxHexRoutineLines}) {
        RoutineLines full{Line("START")};
        for (int i = 1; i < most - 1; ++i) full.push_back(Line(QStringLiteral("LINE %1").arg(i), Plain(1, 2)));
        ASSERT_EQ(PlaceStep(full, -1, "LAST ONE", Plain(1, 2), 2, false, most), Placement::Recorded) << most;
        ASSERT_EQ(static_cast<int>(full.size()), most);
        const RoutineLines kept = full;
        EXPECT_EQ(PlaceStep(full, -1, "ONE MORE", Plain(1, 2), 2, false, most), Placement::Full) << most;
        EXPECT_EQ(full, kept) << "the list stays as it was";
        EXPECT_EQ(RoutineLineText(full.front().line).trimmed(), "START");
    }
}

TEST(RecordingSteps, RepeatedActivesAreShownOnce) {
    QString last;
    EXPECT_EQ(RecordedStepText("HD ", last, "STAR THRU"), "HD STAR THRU");
    EXPECT_EQ(RecordedStepText("HD ", last, "PASS THRU"), "   PASS THRU");
    EXPECT_EQ(RecordedStepText("ALL ", last, "TRADE"), "ALL TRADE");
    EXPECT_EQ(last, "ALL ");
}

// ---- Closing ----------------------------------------------------------------------------------------------

TEST(ClosingRoutines, ClosingLinesNameTheEnd) {
    struct Case {
        QString state;
        bool loaded;
        QString first, second;
        int blanks;
    } cases[] = {
        {Plain(0, 5, "3000"), false, "TO LINES LINES", "   CAP2 ARR.", 18},
        {Plain(0, 5, "3000"), true, "TO LINES FACING", "   NAME2 ARR.", 18},
        {"000T048200011110F0", false, "TO", "   RH OCEAN WAVE", 18},
        {"0000021850000101AF", false, "TO STATIC SQUARE SQUARED SET", "   CAP1  ARR.", 18},   // mask 85: symmetric 1
        {"0000021710000101AF", false, "TO STATIC SQUARE SQUARED SET", "   ASYM REG.I 71", 18},
        {QString("123W4") + QString(45, '0'), false, "TO UNKNOWN", "   MANUAL FORMATION", 50},
        {QString("000Z") + QString(52, '1'), false, "[SPLIT FORMATION]", "[  ]", 18},
        {Plain(0, 77), false, "TO", "   CAP1 ARR.", 18},   // a formation that is not there: the name is left out
    };
    for (const Case& c : cases) {
        const auto [first, second] = ClosingLines(c.state, Lookup(), c.loaded);
        EXPECT_EQ(RoutineLineText(first).trimmed(), c.first) << qPrintable(c.state);
        EXPECT_EQ(RoutineLineText(second).trimmed(), c.second.trimmed()) << qPrintable(c.state);
        EXPECT_TRUE(second.startsWith(c.second)) << qPrintable(c.state);
        EXPECT_EQ(first.size(), 60 + c.blanks) << qPrintable(c.state);
        EXPECT_TRUE(RoutineLineRecord(first).isEmpty());
    }
}

TEST(ClosingRoutines, TheEndStateGoesOntoTheLastStepAndClosingTwiceChangesNothing) {
    const QString state = Plain(0, 5, "2000", 2);
    RoutineLines lines = Recorded({Plain(5, 2), Plain(6, 5), state});
    ASSERT_TRUE(CloseRoutine(lines, state, Lookup()));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(RecordOfLine(lines, 3), state);
    EXPECT_EQ(Texts(lines).mid(4), QStringList({"TO LINES LINES", "CAP1 ARR."}));
    const RoutineLines closed = lines;
    EXPECT_FALSE(CloseRoutine(lines, Plain(0, 2), Lookup()));
    EXPECT_EQ(lines, closed);

    RoutineLines empty{Line("START"), Line("   NORMAL  ARR.", Plain(0, 2))};
    EXPECT_FALSE(CloseRoutine(empty, Plain(0, 2), Lookup())) << "no step: nothing to close";
    EXPECT_EQ(empty.size(), 2u);
}

TEST(ClosingRoutines, RepeatedPartCallsCollapseIntoACountedCall) {
    struct Case {
        const char* what;
        QStringList records;      // the step records from line 1 on (the last is the end state)
        QStringList texts;        // the step lines' texts after closing (lines 2 .. last step)
        QStringList callIDs;      // characters 1-3 of the records of lines 1 .. last step
        QList<int> beats;
    } cases[] = {
        // From the ring the lead is itself one part, yet it keeps its line as from anywhere else:
        // one call reads alike wherever it starts.
        {"a lead from the ring and three parts",
         {Plain(497, 47), Plain(1, 47), Plain(1, 47), Plain(1, 47), Plain(0, 47)},
         {"STEP 1", "CIRCLE 3/8"},
         {"497", "328", "000"},
         {2, 6}},
        {"a lead from another formation",
         {Plain(497, 5), Plain(1, 47), Plain(1, 47), Plain(1, 47), Plain(0, 47)},
         {"STEP 1", "CIRCLE 3/8"},
         {"497", "328", "000"},
         {2, 6}},
        {"more than seven parts",
         {Plain(497, 47), Plain(1, 47), Plain(1, 47), Plain(1, 47), Plain(1, 47), Plain(1, 47), Plain(1, 47),
          Plain(1, 47), Plain(1, 47), Plain(0, 47)},
         {"STEP 1", "CIRCLE 7/8", "STEP 9"},
         {"497", "506", "001", "000"},
         {2, 14, 2}},
        {"a lead alone", {Plain(497, 47), Plain(5, 2), Plain(0, 5)}, {"STEP 1", "STEP 2"}, {"497", "005", "000"}, {2, 2}},
        {"two leads in a row",
         {Plain(497, 47), Plain(1, 47), Plain(497, 47), Plain(1, 47), Plain(1, 47), Plain(1, 47), Plain(0, 47)},
         {"STEP 1", "CIRCLE 1/8", "STEP 3", "CIRCLE 3/8"},
         {"497", "001", "497", "328", "000"},
         {2, 2, 2, 6}},
    };
    for (const Case& c : cases) {
        RoutineLines lines = Recorded(c.records);
        ASSERT_TRUE(CloseRoutine(lines, c.records.last(), Lookup())) << c.what;
        const QStringList texts = Texts(lines);
        EXPECT_EQ(texts.mid(2, texts.size() - 4), c.texts) << c.what;
        QStringList ids;
        QList<int> beats;
        for (int i = 1; i < static_cast<int>(lines.size()) - 2; ++i) ids << RecordOfLine(lines, i).left(3);
        for (int i = 2; i < static_cast<int>(lines.size()) - 2; ++i) beats << lines[i].beats;
        EXPECT_EQ(ids, c.callIDs) << c.what;
        EXPECT_EQ(beats, c.beats) << c.what;
        EXPECT_EQ(RecordOfLine(lines, static_cast<int>(lines.size()) - 3), c.records.last()) << c.what;
    }
}

// ---- Loading --------------------------------------------------------------------------------------------------

TEST(LoadingRoutines, EachLineCarriesTheNextRecord) {
    const QStringList records{Plain(5, 2, "2100"), Plain(6, 5, "2100"), Plain(991, 5, "2300"), Plain(903, 5),
                              Plain(0, 2, "2000", 3)};
    const LoadedRoutine r = BuildRoutineLines(JoinRoutineCode(records, false), Lookup());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_EQ(r.lines.size(), static_cast<size_t>(records.size() + 3));
    EXPECT_EQ(Texts(r.lines), QStringList({"STATIC SQUARE HOME", "CAP1  ARR.", "HD HEADS FORWARD", "BY FORMATION",
                                           "CT TURN1", "ALL SQUARED SET HOME", "TO STATIC SQUARE HOME",
                                           "NAME1 ARR."}));
    for (int i = 0; i < records.size(); ++i) EXPECT_EQ(RecordOfLine(r.lines, i + 1), records[i]) << i;
    QList<int> beats;
    for (const ListLine& l : r.lines) beats << l.beats;
    EXPECT_EQ(beats, QList<int>({0, 0, 4, 8, 4, 3, 0, 0})) << "a per-formation beats text is resolved";
    EXPECT_EQ(r.beatTotal, 19);
    EXPECT_EQ(r.lines[0].line.size(), 78);
    EXPECT_EQ(RecordsOfLines([&] {
                  QStringList l;
                  for (const ListLine& x : r.lines) l << x.line;
                  return l;
              }()),
              records)
        << "the lines give the code back";
}

TEST(LoadingRoutines, ManualStepsTwoCoupleAndShortRoutines) {
    const QString manual = QString("123W4") + QString(24, '1') + QString("SPIN").leftJustified(18) + "F08";
    const LoadedRoutine m =
        BuildRoutineLines(JoinRoutineCode({Plain(5, 2, "2100"), Plain(0, 5), manual, Plain(0, 5)}, false), Lookup());
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(Texts(m.lines).mid(2, 3), QStringList({"HD HEADS FORWARD", "MN SPIN", "TO LINES LINES"}));
    EXPECT_EQ(m.lines[3].beats, 8);

    const LoadedRoutine lost = BuildRoutineLines(JoinRoutineCode({Plain(0, 2), manual, Plain(0, 60)}, false), Lookup());
    ASSERT_TRUE(lost.ok);
    EXPECT_FALSE(lost.complete) << "the formation's group is missing: the walk ends without closing lines";
    EXPECT_EQ(Texts(lost.lines).last(), "MN SPIN");

    const LoadedRoutine two =
        BuildRoutineLines(JoinRoutineCode({"001T048200011110F0", "000T048200011110F0"}, false), Lookup());
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(Texts(two.lines), QStringList({"2-COUPLE MODE", "RH OCEAN WAVE", "ALL CIRCLE 1/8", "TO", "RH OCEAN WAVE"}));

    const LoadedRoutine single = BuildRoutineLines(Plain(0, 2).prepend('M'), Lookup());
    ASSERT_TRUE(single.ok);
    EXPECT_EQ(single.lines.size(), 2u) << "no step: lines 0 and 1 only";
}

TEST(LoadingRoutines, DamagedCodesAndMissingFormationsAreRefusedWithAReason) {
    struct Case {
        QString code;
        QString code7;
        QString says;
    } cases[] = {
        {"", "3171011", "no records"},
        {"X005.002200011110F0", "3171011", "prefix"},
        {"M005.002200011110F0M000.00220001", "3171011", "cut short"},
        {"M0x5.002200011110F0", "3171011", "call number"},
        {"M005.0x2200011110F0", "3171011", "formation number"},
        {"M005.077200011110F0M000.002200011110F0", "3181011", "Could not find Start Formation!"},
    };
    for (const Case& c : cases) {
        const LoadedRoutine r = BuildRoutineLines(c.code, Lookup());
        EXPECT_FALSE(r.ok) << qPrintable(c.code);
        EXPECT_EQ(r.messageCode, c.code7) << qPrintable(c.code);
        EXPECT_TRUE(r.message.contains(c.says)) << qPrintable(r.message);
        EXPECT_TRUE(r.lines.empty());
    }
}
