// The sample routines shipped in Modules and HexModules: each code is read through the routine
// reader, every line's call is played through the floor engine from the routine's start, and the
// state each record names must be the state the engine reaches. Each routine also ends where its
// kind says: at home or resolved, back where it started (a zero), or where its named shorter call
// sequence ends (an equivalent). Damaged stored codes are refused with a reason.
#include "platform/db/TableCursor.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineRecords.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using routines::ReadRoutineCode;

namespace {

// Selects the closing check of a square routine, after its records have been compared one by one.
// Ends asks CheckEnds about the final floor, Zero compares it with the laid start, and Equivalent
// plays a second sequence from that same start. Records adds nothing; the rectangle branch of the
// test never looks at the kind.
enum class Kind { Ends, Zero, Equivalent, Records };

struct Step {
    int call;
    int16_t actives;
};

// A modID alone does not identify a row, since -20 stands in both tables. The rectangle flag
// chooses the table as well as the record format the code is read with.
struct ShippedRoutine {
    int modID;
    bool rectangle;
    Kind kind;
    sequences::Ends ends = sequences::Ends::Home;   // Kind::Ends
    std::vector<Step> equivalent = {};              // Kind::Equivalent: the shorter sequence
};

constexpr int16_t All = 2000;

// Used by the played test and by the row count test further down, so the table and the database
// must agree both ways. A row listed here without a stored code fails as "no stored routine", and
// a stored row missing here fails as "is not checked".
const ShippedRoutine Routines[] = {
    {-20, false, Kind::Ends, sequences::Ends::Home},
    {-12, false, Kind::Zero},
    {-13, false, Kind::Equivalent, sequences::Ends::Home, {{173, All}}},
    {-15, false, Kind::Ends, sequences::Ends::CornerBox},
    {-17, false, Kind::Ends, sequences::Ends::Home},
    {-20, true, Kind::Records},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShippedRoutine. Without it a failing case would be shown as raw bytes.
void PrintTo(const ShippedRoutine& r, std::ostream* os) { *os << (r.rectangle ? "HexModules " : "Modules ") << r.modID; }

class ShippedRoutines : public SharedFixture<::testing::TestWithParam<ShippedRoutine>> {
protected:
    // Returns an empty string when the row is not found and then leaves name untouched, so the
    // caller has to test the code before it relies on the name.
    static QString Code(bool rectangle, int modID, QString* name) {
        platform::TableCursor cursor(rectangle ? QStringLiteral("HexModules") : QStringLiteral("Modules"));
        cursor.setConnection(*conn_);
        cursor.Refresh();
        if (!cursor.FindFirst(QStringLiteral("ModID = %1").arg(modID)) || cursor.NoMatch()) return {};
        *name = cursor.text("Name");
        return cursor.text("Code");
    }
};

// The record the floor writes for its state and the next call.
QString SquareRecord(const sequences::State& place, int callID, int16_t actives) {
    // The rotations, sequences and orders are worked out from where the dancers stand in place,
    // not copied from the stored record. That is what makes the comparison in the test a real one.
    const engine::RotState rot = sequences::SquareRot(place);
    routines::SquareStateInput in;
    // Call and formation share one number: call 24 from formation 2 gives 24 * 1000 + 2 = 24002.
    // The end state has call 0, so only its formation remains, 5 for formation 5.
    in.moveID = callID * 1000 + place.formID;
    in.activeCode = actives;
    in.boysRotation = rot.boysRotation;
    in.girlsRotation = rot.girlsRotation;
    in.boysSequence = rot.boysSequence;
    in.girlsSequence = rot.girlsSequence;
    in.boysOrder = rot.boysOrder;
    in.girlsOrder = rot.girlsOrder;
    in.flip = static_cast<int16_t>(place.flip);
    int16_t kind = 0;
    return routines::SquareStateRecord(in, &kind);
}

// The formation goes in twice, inside moveID and as formID, and the two must agree. ctMap and
// centreCaption are not set here, so a stored record matches only if it carries what their
// defaults write.
QString HexRecord(const QString& db, const sequences::State& place, int callID, int16_t actives) {
    engine::HexStateInput in;
    in.moveID = callID * 1000 + place.formID;
    in.formID = static_cast<int16_t>(place.formID);
    in.activeCode = actives;
    in.dancerOrder = sequences::HexOrder(place);
    in.flip = static_cast<int16_t>(place.flip);
    in.arrangement = static_cast<int16_t>(sequences::HexArrangement(db, place));
    return engine::HexStateRecord(in);
}

// Compares slot k with slot k, so the same dancers listed in another order count as different.
// Code, x and y decide, and the coordinates must match exactly.
bool SameFloor(const sequences::Floor& a, const sequences::Floor& b) {
    // Has to come first: the loop runs to the size of a and indexes b with the same k.
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].code != b[k].code || a[k].x != b[k].x || a[k].y != b[k].y) return false;
    return true;
}

}  // namespace

TEST_P(ShippedRoutines, PlayThroughTheEngineAndEndWhereTheyShould) {
    const ShippedRoutine& r = GetParam();
    const QString db = base_->path();
    QString name;
    const QString code = Code(r.rectangle, r.modID, &name);
    // Catches a missing row as well as a blank code, because Code returns an empty string for
    // both.
    ASSERT_FALSE(code.isEmpty()) << "no stored routine";
    const routines::RoutineCodeReading reading = ReadRoutineCode(code, r.rectangle);
    ASSERT_TRUE(reading.ok) << qPrintable(reading.error);
    // The shortest routine is one call and the end state. The check also guarantees that first()
    // below has a record to return.
    ASSERT_GE(reading.records.size(), 2);
    // Joining has to give the stored text back character for character, so a reader that dropped
    // or changed anything shows up here.
    EXPECT_EQ(routines::JoinRoutineCode(reading.records, r.rectangle), code) << "the code does not join back";
    EXPECT_FALSE(name.isEmpty());

    QStringList computed;   // the records the engine's states give, shown when one differs
    if (!r.rectangle) {
        const routines::SquareStep first = routines::ReadSquareStep(reading.records.first());
        ASSERT_TRUE(first.valid);
        // LayState receives the formation, flip and two orders but no arrangement, so the
        // arrangement is pinned before the floor is laid.
        ASSERT_EQ(first.state.arrangementDigit, 2) << "the sample routines start in the normal arrangement";
        // Only the first record seeds the floor. From here on place changes through PlayCall
        // alone, so a wrong state in a later record shows as a difference and is not carried
        // along.
        sequences::State place = sequences::LayState(db, first.state.formID, first.state.flip, first.state.boysOrder,
                                                     first.state.girlsOrder);
        // A copy, because PlayCall moves place itself. Zero and Equivalent both need the untouched
        // start.
        const sequences::State start = place;
        for (int i = 0; i < reading.records.size(); ++i) {
            const routines::SquareStep step = routines::ReadSquareStep(reading.records[i]);
            ASSERT_TRUE(step.valid) << "record " << i + 1;
            const bool last = i == reading.records.size() - 1;
            EXPECT_EQ(step.callID == 0, last) << "record " << i + 1 << ": only the end state has no call";
            // The state comes from the engine, but the call and the actives come from the stored
            // record. A mismatch therefore points at the state or at the way the record is
            // written.
            computed << SquareRecord(place, step.callID, step.state.activeCode);
            EXPECT_EQ(reading.records[i], computed.last()) << "record " << i + 1 << " names another state than the engine's";
            // Leaves before PlayCall, since the end state has been compared by now and has no call
            // to play.
            if (last) break;
            // PlayCall gives back the reason it failed, or an empty string after moving place to
            // the next state. A failure has to end the test, because the later records would be
            // compared with a floor that never got there.
            const QString why = sequences::PlayCall(*conn_, db, place, step.callID, step.state.activeCode);
            ASSERT_TRUE(why.isEmpty()) << "record " << i + 1 << ": " << qPrintable(why) << "\n  computed so far: "
                << qPrintable(routines::JoinRoutineCode(computed, false));
        }
        // The differences above are EXPECTs, so the loop runs on and computed holds every record.
        // The whole code the engine would give can then be read in one piece.
        if (HasFailure()) ADD_FAILURE() << "computed code: " << qPrintable(routines::JoinRoutineCode(computed, false));

        switch (r.kind) {
        case Kind::Ends: {
            const QString wrong = sequences::CheckEnds(db, place, r.ends);
            EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong);
            break;
        }
        case Kind::Zero:
            EXPECT_EQ(place.formID, start.formID);
            EXPECT_EQ(place.flip, start.flip);
            EXPECT_TRUE(SameFloor(place.floor, start.floor)) << "a zero leaves every dancer where it started";
            break;
        case Kind::Equivalent: {
            // Begins at the laid start, not at the routine's end, so both sequences leave from the
            // same floor. For routine -13 the second sequence is the single call 173 with actives
            // 2000.
            sequences::State other = start;
            for (const Step& s : r.equivalent) {
                const QString why = sequences::PlayCall(*conn_, db, other, s.call, s.actives);
                ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
            }
            EXPECT_EQ(place.formID, other.formID);
            EXPECT_EQ(place.flip, other.flip);
            EXPECT_TRUE(SameFloor(place.floor, other.floor)) << "the routine and its equivalent end apart";
            break;
        }
        case Kind::Records: break;
        }
    } else {
        const engine::HexStep first = engine::ReadHexStep(reading.records.first());
        ASSERT_TRUE(first.valid);
        // A rectangle state has one dancer order where the square has separate boys' and girls'
        // orders, hence the shorter argument list.
        sequences::State place = sequences::LayState(db, first.state.formID, first.state.flip, first.state.dancerOrder);
        for (int i = 0; i < reading.records.size(); ++i) {
            const engine::HexStep step = engine::ReadHexStep(reading.records[i]);
            ASSERT_TRUE(step.valid) << "record " << i + 1;
            const bool last = i == reading.records.size() - 1;
            EXPECT_EQ(step.callID == 0, last) << "record " << i + 1;
            computed << HexRecord(db, place, step.callID, step.state.activeCode);
            EXPECT_EQ(reading.records[i], computed.last()) << "record " << i + 1 << " names another state than the engine's";
            if (last) break;
            // RectangleFloor has to be passed here; the square branch relies on the default for
            // this argument.
            const QString why =
                sequences::PlayCall(*conn_, db, place, step.callID, step.state.activeCode, engine::RectangleFloor);
            ASSERT_TRUE(why.isEmpty()) << "record " << i + 1 << ": " << qPrintable(why);
        }
        if (HasFailure()) ADD_FAILURE() << "computed code: " << qPrintable(routines::JoinRoutineCode(computed, true));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedRoutines, ::testing::ValuesIn(Routines),
                         [](const testing::TestParamInfo<ShippedRoutine>& info) {
                             // Test names must be unique and may not contain a minus sign. The two
                             // -20 rows become SquareMinus20 and RectangleMinus20.
                             return std::string(info.param.rectangle ? "Rectangle" : "Square") +
                                    (info.param.modID < 0 ? "Minus" + std::to_string(-info.param.modID)
                                                          : std::to_string(info.param.modID));
                         });

// Every shipped routine row is in the table above, and the speed calibration routines play for a
// good while.
TEST(ShippedRoutineRows, EveryRowIsCheckedAndTheCalibrationRoutinesAreLong) {
    FixtureBase base;
    ASSERT_TRUE(base.ok());
    QString error;
    auto conn = base.connect(&error);
    ASSERT_TRUE(conn) << qPrintable(error);
    for (bool rectangle : {false, true}) {
        platform::TableCursor cursor(rectangle ? QStringLiteral("HexModules") : QStringLiteral("Modules"));
        cursor.setConnection(conn);
        ASSERT_TRUE(cursor.Refresh());
        int rows = 0;
        for (cursor.MoveFirst(); !cursor.isEOF(); cursor.MoveNext()) {
            ++rows;
            const int id = cursor.field("ModID").toInt();
            bool listed = false;
            // Both the number and the table must match, otherwise the square -20 would vouch for
            // the rectangle one.
            for (const ShippedRoutine& r : Routines) listed = listed || (r.modID == id && r.rectangle == rectangle);
            EXPECT_TRUE(listed) << (rectangle ? "HexModules " : "Modules ") << id << " is not checked";
            // Both tables hold a -20. The count includes the end state, and a refused code has no
            // records, so it would fail here too.
            if (id == -20) {
                const auto reading = ReadRoutineCode(cursor.text("Code"), rectangle);
                EXPECT_GE(reading.records.size(), 20) << "the calibration routine is short";
            }
        }
        // An empty table would pass the loop without one check.
        EXPECT_GE(rows, 1);
    }
}

// Damaged stored codes are refused with a reason; nothing is read past a code's end.
struct DamagedCode {
    const char* what;
    bool rectangle;
    QString code;
    const char* error;
};

// One prefix letter and an 18-character record. Plain, State and Hex must stay above Damaged:
// objects in one source file are initialised in order, and the table's rows are built from these
// strings.
const QString Plain = QStringLiteral("M024.002210011110F0");   // heads square thru 4 from home
const QString State = QStringLiteral("M000.005200011110F0");
const QString Hex = QStringLiteral("Z107H2250000200R123456T000000000A1000000000000000     000000");

// Lengths in the messages leave out the prefix letter. State.left(10) is the letter and 9
// characters, hence "9 of 18", and it is record 2 because Plain before it is whole. The short
// manual record has 5 + 20 = 25 of 50.
const DamagedCode Damaged[] = {
    {"empty", false, QString(), "The routine has no records."},
    {"no prefix", false, Plain.mid(1) + State, "Record 1 has no prefix letter M or Z."},
    {"unknown kind", false, QStringLiteral("M024X002210011110F0") + State, "Record 1 is of no known kind."},
    {"cut short", false, Plain + State.left(10), "Record 2 is cut short (9 of 18 characters)."},
    {"call not digits", false, QStringLiteral("M0A4.002210011110F0") + State, "Record 1 has no call number."},
    {"formation not digits", false, QStringLiteral("M024.0X2210011110F0") + State, "Record 1 has no formation number."},
    {"split record under M", false, QStringLiteral("M024Z") + QString(51, u'0'), "Record 1 is of no known kind."},
    {"manual record cut short", false, QStringLiteral("M123W4") + QString(20, u'0'), "Record 1 is cut short (25 of 50 characters)."},
    {"garbage after the end", false, Plain + State + QStringLiteral("x"), "Record 3 has no prefix letter M or Z."},
    {"square record on the rectangle", true, Plain + State, "Record 1 is of no known kind."},
    {"rectangle record cut short", true, Hex.left(40), "Record 1 is cut short (39 of 60 characters)."},
    {"manual rectangle record under Z", true, QStringLiteral("Z123W") + QString(56, u'0'), "Record 1 is of no known kind."},
};

void PrintTo(const DamagedCode& d, std::ostream* os) { *os << d.what; }

class DamagedRoutineCodes : public ::testing::TestWithParam<DamagedCode> {};

TEST_P(DamagedRoutineCodes, AreRefusedWithAReason) {
    const DamagedCode& d = GetParam();
    const routines::RoutineCodeReading r = ReadRoutineCode(d.code, d.rectangle);
    EXPECT_FALSE(r.ok);
    // A refusal gives no partial result, even where the first record was good, as in the "cut
    // short" case.
    EXPECT_TRUE(r.records.isEmpty());
    EXPECT_EQ(r.error, QString::fromLatin1(d.error));
    EXPECT_GE(r.errorPosition, 1);
    // Positions count from 1 and may lie just past the end: for the empty code the only one
    // allowed is 1.
    EXPECT_LE(r.errorPosition, d.code.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedRoutineCodes, ::testing::ValuesIn(Damaged),
                         [](const testing::TestParamInfo<DamagedCode>& info) {
                             // The labels contain spaces, which test names may not, so the cases
                             // are numbered. A row inserted in the middle renumbers those after
                             // it.
                             return "Case" + std::to_string(info.index + 1);
                         });

// Codes of every square kind split at the lengths their prefix and characters give, and join back.
TEST(RoutineCodes, SplitByKindAndJoinBack) {
    const QString combi = QStringLiteral("024.002200011110F0C00127200000006600");
    // 5 + 24 + 21 = 50 characters, the full length of a manual record.
    const QString manual = QStringLiteral("123W4") + QString(24, u'0') + QStringLiteral("SWING AND TWIRL   F04");
    const QString asym = QStringLiteral("024Z") + QString(52, u'1');
    // Has no kind letter after the call number: the formation follows at once, 024 then 025, which
    // is why its start formation below is 25.
    const QString asymArr = QStringLiteral("024025100200010BAF");
    // The lengths run 18, 34, 18, 50, 56, 18, 18. Kinds of different length stand between short
    // records, so a wrong length for one would shift the start of those after it.
    const QStringList records{QStringLiteral("024.002210011110F0"), combi.left(34), QStringLiteral("000.005200011110F0"),
                              manual, asym, asymArr, QStringLiteral("000.005200011110F0")};
    const QString code = routines::JoinRoutineCode(records, false);
    EXPECT_TRUE(code.startsWith(QStringLiteral("M024.")));
    EXPECT_EQ(code.count(u'Z', Qt::CaseSensitive) >= 1, true);
    const auto r = ReadRoutineCode(code, false);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.records, records);
    EXPECT_EQ(routines::KindOfRecord(records[1], false), routines::RecordKind::CombiRecord);
    EXPECT_EQ(routines::KindOfRecord(records[3], false), routines::RecordKind::ManualRecord);
    EXPECT_EQ(routines::KindOfRecord(records[4], false), routines::RecordKind::AsymRecord);
    EXPECT_EQ(routines::KindOfRecord(records[5], false), routines::RecordKind::AsymArrRecord);
    EXPECT_EQ(routines::RoutineCodePrefix(records[4], false), u'Z');
    EXPECT_EQ(routines::RoutineCodePrefix(records[1], false), u'M');
    // A manual record reports -1 although it begins with 123, which keeps it apart from the end
    // state's 0.
    EXPECT_EQ(routines::StepCallID(records[3], false), -1);
    EXPECT_EQ(routines::StepCallID(records[2], false), 0);
    EXPECT_EQ(routines::RoutineStartFormID(records[0], false), 2);
    EXPECT_EQ(routines::RoutineStartFormID(records[5], false), 25);
    // A split-square record names its start by split mode: 17-19 for modes 1 and 3, 37-39 for 2.
    QString split = QStringLiteral("024Z1") + QString(51, u'0');
    // Offset 16 counted from 0 is column 17 counted from 1. Both places are filled with different
    // formations, so changing only the mode digit at offset 4 must switch the answer from 27 to
    // 26.
    split.replace(16, 3, QStringLiteral("027"));
    split.replace(36, 3, QStringLiteral("026"));
    EXPECT_EQ(routines::RoutineStartFormID(split, false), 27);
    split[4] = u'2';
    EXPECT_EQ(routines::RoutineStartFormID(split, false), 26);
    // A formation that is not all digits gives 0.
    EXPECT_EQ(routines::RoutineStartFormID(QStringLiteral("024.0X2"), false), 0);
    EXPECT_EQ(routines::RoutineStartFormID(Hex.mid(1), true), 225);
}

TEST(RoutineCodes, RectangleRecordsReadBackWhatWasWritten) {
    engine::HexStateInput in;
    in.moveID = 175230;
    in.formID = 230;
    in.activeCode = 2000;
    in.dancerOrder = QStringLiteral("2143A9");
    // Each entry takes one character in the record, with letters from 10 up: 10, 11, 12, 1 is
    // written as ABC1 after the T.
    in.ctMap = {10, 11, 12, 1};
    in.flip = 2;
    in.arrangement = 1;
    in.centreCaption = QStringLiteral("CT8");
    const QString record = engine::HexStateRecord(in);
    ASSERT_EQ(record.size(), 60);
    EXPECT_EQ(record.left(16), QStringLiteral("175H23000002000R"));
    EXPECT_EQ(record.mid(22, 5), QStringLiteral("TABC1"));
    const engine::HexStep step = engine::ReadHexStep(record);
    ASSERT_TRUE(step.valid);
    EXPECT_EQ(step.callID, 175);
    EXPECT_EQ(step.state.dancerOrder, in.dancerOrder);
    EXPECT_EQ(step.state.ctMap, in.ctMap);
    EXPECT_EQ(step.state.flip, 2);
    // The caption comes back padded to five characters, so it is not equal to the "CT8" that went
    // in.
    EXPECT_EQ(step.state.centreCaption, QStringLiteral("CT8  "));
    EXPECT_EQ(routines::RoutineCodePrefix(record, true), u'Z');
    EXPECT_FALSE(engine::ReadHexStep(record.left(59)).valid);
    // Reads binary digits: 101 is 4 + 1 = 5, and twelve ones are 4096 - 1 = 4095.
    EXPECT_EQ(routines::GetDecimal(QStringLiteral("101")), 5);
    EXPECT_EQ(routines::GetDecimal(QString(12, u'0')), 0);
    EXPECT_EQ(routines::GetDecimal(QString(12, u'1')), 4095);
}

TEST(RoutineLines, TextAndRecordAreSeparatedByPosition) {
    const QString line = routines::MakeRoutineLine(QStringLiteral("HEADS SQUARE THRU 4"), QStringLiteral("000.005200011110F0"));
    // The text is padded to 60 columns and the 18-character record follows, 78 in all. Longer text
    // is cut to 60, as the 70 letters below show, so the record's position holds.
    EXPECT_EQ(line.size(), 78);
    EXPECT_EQ(routines::RoutineLineRecord(line), QStringLiteral("000.005200011110F0"));
    EXPECT_EQ(routines::RoutineLineText(line).trimmed(), QStringLiteral("HEADS SQUARE THRU 4"));
    EXPECT_TRUE(routines::RoutineLineRecord(routines::MakeRoutineLine(QStringLiteral("X"), QString(18, u' '))).isEmpty());
    EXPECT_EQ(routines::MakeRoutineLine(QString(70, u'A'), {}).size(), 60);
    EXPECT_EQ(routines::ReplaceLineRecord(line, QStringLiteral("R")).mid(60), QStringLiteral("R"));
    const QStringList lines{routines::MakeRoutineLine(QStringLiteral("STATIC SQUARE"), {}),
                            routines::MakeRoutineLine(QStringLiteral("   NORMAL  ARR."), QStringLiteral("024.002210011110F0")),
                            line, routines::MakeRoutineLine(QStringLiteral("TO EIGHT CHAIN THRU"), {}),
                            routines::MakeRoutineLine(QStringLiteral("   NORMAL ARR."), {})};
    // Lines without a record are skipped and the order is kept: five lines give two records.
    EXPECT_EQ(routines::RecordsOfLines(lines), (QStringList{QStringLiteral("024.002210011110F0"), QStringLiteral("000.005200011110F0")}));
}
