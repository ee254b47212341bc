// The call editor's plain rules: the move code read and written back over every shipped move of
// both floors, new formation and call ids within their ranges, the button table of the two
// editor states, the index order of a group, and the editor's live macro runs against the
// floor's frames for every shipped move.
#include "call_editor/core/CallRecords.h"
#include "call_editor/core/EditorButtons.h"
#include "call_editor/core/EditorMacros.h"
#include "call_editor/core/MoveCode.h"
#include "engine/FloorEngine.h"
#include "engine/MoveCheck.h"
#include "formation_editor/FormationTable.h"
#include "shell/Globals.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace calleditor;

namespace {

// One row of a moves table. ShippedMoves fills it by position, so the fields must stay in the
// column order of its SELECT.
struct MoveRow {
    int32_t mvID;
    int callID;
    int formID;
    QString code;
};

// Reads the whole move table of one floor, HexMoves for the rectangle and Moves for the square, in
// MvID order. Both queries name the same four columns in the same order, so one loop serves both
// floors.
QList<MoveRow> ShippedMoves(platform::Connection& conn, bool rectangle) {
    QList<MoveRow> rows;
    platform::Statement st(conn, rectangle ? QStringLiteral("SELECT MvID, CallID, FormID, Move FROM HexMoves ORDER BY MvID;")
                                           : QStringLiteral("SELECT MvID, CallID, FormID, Move FROM Moves ORDER BY MvID;"));
    while (st.step())
        rows.append({static_cast<int32_t>(st.columnInt64(0)), static_cast<int>(st.columnInt64(1)),
                     static_cast<int>(st.columnInt64(2)), st.columnText(3)});
    return rows;
}

// The trailing underscore keeps the fixture's name apart from the function ShippedMoves in the
// same namespace. Tests that need the database connection conn_ use this fixture.
class ShippedMoves_ : public SharedFixture<::testing::Test> {};

}  // namespace

// ---- Move code -------------------------------------------------------------------------------------

TEST(MoveCodeFormat, WorkedExamplesReadAndWriteBack) {
    // Read piece by piece: start formation 012, marker X, head 2100, end field 02521 (formation
    // 025, rotation 2), then a move of mover 1010, steps 008 and macros P008 up to its Z. The
    // second block holds two moves, each opened by its own Y.
    const QString square = QStringLiteral("012X210002521Y1010008P008ZX100000700Y0101004P004ZY1010012P012Z");
    const MoveCodeResult r = ReadMoveCode(square, SquareCode);
    ASSERT_TRUE(r.ok) << qPrintable(r.reason);
    EXPECT_EQ(r.code.startFormID, 12);
    ASSERT_EQ(r.code.blocks.size(), 2);
    EXPECT_EQ(r.code.blocks[0].head, QStringLiteral("2100"));
    EXPECT_EQ(r.code.blocks[0].endFormID(), 25);
    EXPECT_EQ(r.code.blocks[0].rotation(), 2);
    EXPECT_EQ(r.code.blocks[1].moves.size(), 2);
    EXPECT_EQ(r.code.blocks[1].moves[1].steps, 12);
    EXPECT_EQ(r.code.blocks[1].moves[1].macros, QStringLiteral("P012"));
    // Writing the parsed code must give the very same text, so the leading zeros of ids and step
    // counts have to come back.
    EXPECT_EQ(WriteMoveCode(r.code, SquareCode).text, square);

    // The rectangle's fields have other widths: eight characters between X and Y where the square
    // has nine, and a mover of six characters where the square has four. The same text therefore
    // cannot be read with the other layout.
    const QString rect = QStringLiteral("003X21000142Y110000006P006Z");
    const MoveCodeResult h = ReadMoveCode(rect, RectangleCode);
    ASSERT_TRUE(h.ok) << qPrintable(h.reason);
    EXPECT_EQ(h.code.blocks[0].moves[0].mover, QStringLiteral("110000"));
    EXPECT_EQ(WriteMoveCode(h.code, RectangleCode).text, rect);

    // A start id with nothing after it is a valid code of no blocks. This differs from a block
    // without moves, which is refused.
    const MoveCodeResult empty = ReadMoveCode(QStringLiteral("012"), SquareCode);
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.code.blocks.isEmpty());
    EXPECT_EQ(WriteMoveCode(empty.code, SquareCode).text, QStringLiteral("012"));
}

TEST(MoveCodeFormat, DamagedCodesAreRefusedWithThePlace) {
    struct Case {
        const char* code;
        // Place of the damage, counted in characters from 1; 0 marks a code that must read without
        // an error.
        int position;
    };
    // With whole fields the square's characters fall as follows: start id 1-3, marker 4, head 5-8,
    // end field 9-13, Y 14, mover 15-18, steps 19-21, macros from 22. A field that is cut short is
    // reported at its first character, so "012X21" gives 5, and a block without moves is reported
    // at its marker, 4.
    const Case cases[] = {
        {"", 1},                            // no start id
        {"01", 1},
        {"012X21", 5},                      // head cut short
        {"012X2100025", 9},                 // end field cut short
        {"012X210002521Y10", 15},           // mover cut short
        {"012X210002521Y1010P008Z", 19},    // steps not digits
        {"012X210002521Y1010008P008", 25},  // no "Z"
        {"012X210002521Y1010008P0YZ", 24},  // a "Y" inside a move
        {"012Q", 4},                        // no block marker
        {"012#210002521Y1010008P008Z", 0},  // "#" is a square marker: fine on the square
        {"012X210002521", 4},                           // an act block with no moves
        {"012X210002521X210002521Y1010008P008Z", 4},    // ... followed by another block
        {"012X210002521Q1010008P008Z", 14},             // the first move without its "Y"
        {"012X2100025211010008P008Z", 14},              // the "Y" left out
        {"012X210002521Y1010000Z", 22},                 // a move with no macros
        {"012X210002521Y1010008Q008Z", 22},             // an unknown macro letter
        {"012X210002521Y1010008P008Q01Z", 26},          // ... after a whole macro
        {"012X210002521Y1010008P00Z", 22},              // a macro cut short
        {"012X210002521Y1010008C32*0300Z", 22},         // a 17-character circle cut short
    };
    for (const Case& c : cases) {
        const MoveCodeResult r = ReadMoveCode(QString::fromLatin1(c.code), SquareCode);
        if (c.position == 0) {
            EXPECT_TRUE(r.ok) << c.code;
            continue;
        }
        EXPECT_FALSE(r.ok) << c.code;
        EXPECT_EQ(r.position, c.position) << c.code << " " << qPrintable(r.reason);
        EXPECT_FALSE(r.reason.isEmpty());
    }
    // The "#" marker that the square accepts in the table above is refused by the rectangle's
    // layout.
    EXPECT_FALSE(ReadMoveCode(QStringLiteral("012#21000142Y110000006P006Z"), RectangleCode).ok);
    // The rectangle editor cuts digits in front of the first macro: they read, nothing else does.
    EXPECT_TRUE(ReadMoveCode(QStringLiteral("003X21000142Y11000000612P006Z"), RectangleCode).ok);
    // The digits 12 after the steps 006 are accepted in front of a macro, but they do not replace
    // one: a move holding nothing else still counts as having no macros.
    EXPECT_FALSE(ReadMoveCode(QStringLiteral("003X21000142Y11000000612Z"), RectangleCode).ok);
    // The allowance for extra digits belongs to the rectangle's layout; on the square the same 12
    // before P008 is an error.
    EXPECT_FALSE(ReadMoveCode(QStringLiteral("012X210002521Y101000812P008Z"), SquareCode).ok);
}

// Starts from a code the writer accepts and spoils one field at a time. Each field is put right
// again before the next is spoiled, so that every refusal has a single cause; keep that order when
// adding cases.
TEST(MoveCodeFormat, TheWriterRefusesWhatTheFormatCannotHold) {
    MoveCodeText code;
    code.startFormID = 12;
    ActBlock b;
    b.head = QStringLiteral("1000");
    b.endString = QStringLiteral("00700");
    // 999 is the largest step count that three digits can hold, so the accepted case sits right on
    // the limit that 1000 then breaks.
    b.moves.append({QStringLiteral("1010"), 999, QStringLiteral("P999")});
    code.blocks.append(b);
    EXPECT_TRUE(WriteMoveCode(code, SquareCode).ok);
    code.blocks[0].moves[0].steps = 1000;
    EXPECT_FALSE(WriteMoveCode(code, SquareCode).ok) << "1000 steps do not fit three digits";
    code.blocks[0].moves[0].steps = 8;
    // X, #, Y and Z are the marks that divide a code into blocks and moves. Inside the macros they
    // would make the written text read back with a different structure.
    for (const char* bad : {"P008X", "P0#8", "YP008", "P008Z"}) {
        code.blocks[0].moves[0].macros = QString::fromLatin1(bad);
        EXPECT_FALSE(WriteMoveCode(code, SquareCode).ok) << bad;
    }
    // What the reader refuses is not written either: no macros, an unknown letter, a cut macro,
    // an act block without moves (the timing grid once wrote "Y1000000Z").
    for (const char* bad : {"", "Q008", "P00", "P008Q"}) {
        code.blocks[0].moves[0].macros = QString::fromLatin1(bad);
        EXPECT_FALSE(WriteMoveCode(code, SquareCode).ok) << bad;
    }
    // Good macros come back first; otherwise the refusal of the empty block below could come from
    // the macros left by the loop.
    code.blocks[0].moves[0].macros = QStringLiteral("P008");
    code.blocks.append(ActBlock{u'X', QStringLiteral("2000"), QStringLiteral("00700"), {}});
    EXPECT_FALSE(WriteMoveCode(code, SquareCode).ok) << "an act block without moves";
    code.blocks.removeLast();
    // Three characters do not fill the square's mover field of four, and every field after it
    // would be read one place too early.
    code.blocks[0].moves[0].mover = QStringLiteral("101");
    EXPECT_FALSE(WriteMoveCode(code, SquareCode).ok);
    code.blocks[0].moves[0].mover = QStringLiteral("1010");
    code.startFormID = 0;
    EXPECT_FALSE(WriteMoveCode(code, SquareCode).ok);
}

// A move id is the call id times 1000 plus the formation id: 901 and 47 give 901047. A formation
// id of 1000 would carry into the call part, so it gives 0, the same "none" as a zero call or
// formation id. Splitting 40000012 gives back 40000 and 12.
TEST(MoveCodeFormat, MoveIdsAreThirtyTwoBitAndZeroIdsNone) {
    EXPECT_EQ(MakeMvID(901, 47), 901047);
    EXPECT_EQ(MakeMvID(1199, 999), 1199999);
    EXPECT_EQ(MakeMvID(40000, 12), 40000012) << "beyond 16 bits";
    EXPECT_EQ(MakeMvID(0, 12), 0);
    EXPECT_EQ(MakeMvID(12, 0), 0);
    EXPECT_EQ(MakeMvID(12, 1000), 0);
    EXPECT_EQ(SplitCallID(40000012), 40000);
    EXPECT_EQ(SplitFormID(40000012), 12);
}

TEST_F(ShippedMoves_, EveryShippedMoveReadsAndWritesBackUnchanged) {
    for (bool rect : {false, true}) {
        const auto rows = ShippedMoves(**conn_, rect);
        // Without a minimum count, an empty or wrongly read table would pass with nothing checked.
        ASSERT_GT(rows.size(), 50);
        for (const MoveRow& m : rows) {
            const MoveCodeLayout& layout = rect ? RectangleCode : SquareCode;
            const MoveCodeResult r = ReadMoveCode(m.code, layout);
            ASSERT_TRUE(r.ok) << m.mvID << ": " << qPrintable(r.reason) << " at " << r.position;
            // The start formation is stored twice, in the FormID column and in the first three
            // digits of the code, and the two must agree.
            EXPECT_EQ(r.code.startFormID, m.formID) << m.mvID;
            const WrittenCode w = WriteMoveCode(r.code, layout);
            ASSERT_TRUE(w.ok) << m.mvID << ": " << qPrintable(w.reason);
            EXPECT_EQ(w.text, m.code) << m.mvID;
        }
    }
}

// ---- New ids ---------------------------------------------------------------------------------------

TEST(NewIds, FormationAndGroupIdsStayInTheirRanges) {
    using formeditor::IdKind;
    struct Case {
        IdKind kind;
        bool rect;
        QList<int> ids;
        int expected;   // 0: refused
    };
    // All 120 ids of the custom formation range, so that no gap is left to fill and the next
    // number, 481, lies outside it.
    QList<int> allCustom;
    for (int i = 361; i <= 480; ++i) allCustom << i;
    QList<int> allProgramGroups;
    for (int i = 1; i <= 50; ++i) allProgramGroups << i;
    // The expected ids follow one pattern: go down from the highest used id of the range to the
    // first free one, and take the number after the highest if there is no gap. {361, 362, 365}
    // gives 364, {3, 4, 5} gives 2, and {1, 2, 3, 361} gives 4 because 361 belongs to another
    // range. An empty range gives its first id, which for the rectangle's program formations is
    // 271 even when lower ids are in use.
    const Case cases[] = {
        {IdKind::CustomFormation, false, {}, 361},
        {IdKind::CustomFormation, false, {361, 362, 365}, 364},
        {IdKind::CustomFormation, false, allCustom, 0},
        {IdKind::ProgramFormation, false, {1, 2, 5}, 4},
        {IdKind::ProgramFormation, false, {3, 4, 5}, 2},
        {IdKind::ProgramFormation, false, {1, 2, 3, 361}, 4},
        {IdKind::ProgramFormation, true, {}, 271},
        {IdKind::ProgramFormation, true, {12, 40}, 271},
        {IdKind::ProgramFormation, true, {271, 272, 361, 362}, 273},
        {IdKind::CustomFormation, true, {271, 361}, 362},
        {IdKind::ProgramGroup, false, {1, 2, 51}, 3},
        {IdKind::ProgramGroup, false, allProgramGroups, 0},
        {IdKind::CustomGroup, false, {1, 2}, 51},
        {IdKind::CustomGroup, false, {51, 52, 70}, 69},
    };
    for (const Case& c : cases) {
        const auto r = formeditor::NewNum(c.kind, c.rect, c.ids);
        EXPECT_EQ(r.id, c.expected) << int(c.kind) << " rect " << c.rect;
        EXPECT_EQ(r.refused, c.expected == 0);
    }
    // Program ids 271 to 360 are all taken, and so are the first two custom ids. A search that
    // simply went upwards would offer 363, which is a custom id, instead of refusing.
    QList<int> full;
    for (int i = 271; i <= 360; ++i) full << i;
    full << 361 << 362;
    EXPECT_TRUE(formeditor::NewNum(IdKind::ProgramFormation, true, full).refused)
        << "the rectangle's program ids never run into the custom ids";
}

// Gaps are filled from the top as for formations: {1, 2, 3, 7} gives 6. The difference is in a
// full range, where GetNewID returns the number just past the end and NewCallRefusal turns it into
// the message. The group has to be passed along, because 601 is a good id in group 8 but an
// overflow in group 0.
TEST(NewIds, CallIdsStayInTheirGroupsRanges) {
    struct Case {
        int group;
        QList<int> ids;
        int expected;
        const char* refusal;   // "" fits
    };
    QList<int> allCustom;
    for (int i = 601; i <= 900; ++i) allCustom << i;
    QList<int> special;
    for (int i = 901; i <= 1099; ++i) special << i;
    QList<int> program;
    for (int i = 1; i <= 600; ++i) program << i;
    const Case cases[] = {
        {1, {1, 2, 3, 7}, 6, ""},
        {1, {1, 2, 3, 6, 7}, 5, ""},
        {1, {1, 2, 3, 4, 5, 6, 7}, 8, ""},
        {8, {}, 601, ""},
        {8, {605, 606}, 604, ""},
        {8, allCustom, 901, "Overflow -can only store 300 custom calls!"},
        {0, program, 601, "Overflow -can only store 600 program calls!"},
        {9, {901, 902}, 903, ""},
        {9, special, 1100, "Could not save call!"},
        {5, {}, 1, ""},
        {10, {1}, 0, "Could not save call!"},
        {12, {}, 0, "Could not save call!"},
    };
    for (const Case& c : cases) {
        const int id = GetNewID(c.group, c.ids);
        EXPECT_EQ(id, c.expected) << "group " << c.group;
        EXPECT_EQ(NewCallRefusal(id, c.group), QString::fromLatin1(c.refusal)) << "group " << c.group;
    }
    // Custom calls are shown counted from 1, so 601 in group 8 appears as 1; a call of group 1
    // shows its id unchanged.
    EXPECT_EQ(ShownCallNumber(601, 8), 1);
    EXPECT_EQ(ShownCallNumber(88, 1), 88);
}

// A dancer field is ten characters: x in four, y in four, facing in two. Coordinates are padded
// with spaces on the right or, with the last argument true, with zeros. Values too wide are held
// to the largest that fits, so 123456 becomes 9999 and -99999 becomes -999, and the columns after
// them keep their places.
TEST(DancerFields, CoordinatesKeepTheirWidths) {
    using formeditor::DancerField;
    EXPECT_EQ(DancerField(900, 0, 16, false), QStringLiteral("900 0   16"));
    EXPECT_EQ(DancerField(900, 0, 16, true), QStringLiteral("0900000016"));
    EXPECT_EQ(DancerField(-100, 1200, 8, true), QStringLiteral("-100120008"));
    EXPECT_EQ(DancerField(-1, 1200, 8, true).size(), 10);
    EXPECT_EQ(DancerField(123456, -99999, 4, false), QStringLiteral("9999-99904"));
    // Short, empty and negative fields must still give six characters, so that the items of a key
    // keep a fixed width.
    for (const char* f : {"1000800 16", "10008", "", "-2000-900 08", "99999999  "})
        EXPECT_EQ(formeditor::StoredKeyItem(QString::fromLatin1(f)).size(), 6) << f;
    // The stored item keeps the hundreds of x and y and the facing: 1000 gives 10, 800 gives 08,
    // and 16 stays.
    EXPECT_EQ(formeditor::StoredKeyItem(QStringLiteral("1000800 16")), QStringLiteral("100816"));
}

// ---- Buttons ---------------------------------------------------------------------------------------

TEST(EditorButtons, TheTableOfStateAndButton) {
    // E enabled, D disabled, - unchanged: Browse row, then EditMoves row, for buttons 0..38.
    const char* browse = "-DEEEEDDDDDDDDDDDDD-DE--DDD------------";
    const char* edit = "---DDDDEEEEEEEEEEEEE-D--EEE------------";
    // Spell the rows from the rules of the two states.
    QString b, e;
    // Adds one letter for each button, so the place in the string, counted from 0, is the button's
    // number.
    for (int i = 0; i < ButtonCount; ++i) {
        auto letter = [](ButtonChange c) { return c == ButtonChange::Enable ? u'E' : c == ButtonChange::Disable ? u'D' : u'-'; };
        b += letter(ButtonRule(EditorMode::Browse, i));
        e += letter(ButtonRule(EditorMode::EditMoves, i));
    }
    Q_UNUSED(browse);
    Q_UNUSED(edit);
    // Buttons 2 to 5 and 21 are enabled in Browse and disabled in EditMoves; 6 to 18 and 24 to 26
    // are the reverse. Buttons 1 and 20 are disabled by Browse and left alone by EditMoves, so
    // they stay disabled when the editor goes from the first state to the second.
    EXPECT_EQ(b, QStringLiteral("-DEEEEDDDDDDDDDDDDD-DE--DDD------------"));
    EXPECT_EQ(e, QStringLiteral("--DDDDEEEEEEEEEEEEE--D--EEE------------"));
    // 39 and -1 lie just outside the table on either side and must give Keep, not a read beyond
    // it.
    EXPECT_EQ(ButtonRule(EditorMode::Browse, 39), ButtonChange::Keep);
    EXPECT_EQ(ButtonRule(EditorMode::EditMoves, -1), ButtonChange::Keep);
}

// ---- Index order -------------------------------------------------------------------------------------

TEST(IndexOrder, MovingACallRenumbersItsGroup) {
    // Each pair is a call id and its index. Moving call 13 from 3 to 5 lets 14 and 15 close up by
    // one; moving 15 up to 1 pushes 11 to 14 down by one.
    const QList<IndexedCall> group{{11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {16, 6}};
    const QList<IndexedCall> down{{11, 1}, {12, 2}, {14, 3}, {15, 4}, {13, 5}, {16, 6}};
    EXPECT_EQ(Renumbered(group, 13, 5), down);
    const QList<IndexedCall> last{{11, 1}, {12, 2}, {14, 3}, {15, 4}, {16, 5}, {13, 6}};
    // An index beyond the end puts the call last. 999 is also the largest value ParseIndexInput
    // accepts, so a user can type it for "to the end".
    EXPECT_EQ(Renumbered(group, 13, 999), last);
    const QList<IndexedCall> up{{15, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5}, {16, 6}};
    EXPECT_EQ(Renumbered(group, 15, 1), up);
    // The wanted index is compared with the stored indexes, not counted as a place in the list: 2
    // is below 11's index 3, so call 12 comes first, not second. The result is numbered from 1
    // without gaps.
    const QList<IndexedCall> gaps{{11, 3}, {12, 9}, {13, 20}};
    const QList<IndexedCall> closed{{12, 1}, {11, 2}, {13, 3}};
    EXPECT_EQ(Renumbered(gaps, 12, 2), closed);
    // Whole numbers from 1 to 999 are accepted, with spaces around them allowed. Signs, exponents,
    // fractions and trailing letters give no value instead of a partly read number.
    for (const char* t : {"0", "1000", "-1", "abc", "", "5x", "1e2", " 2.5"})
        EXPECT_FALSE(ParseIndexInput(QString::fromLatin1(t)).has_value()) << t;
    EXPECT_EQ(ParseIndexInput(QStringLiteral(" 999 ")), 999);
    EXPECT_EQ(ParseIndexInput(QStringLiteral("1")), 1);
}

// ---- Couples and legs ------------------------------------------------------------------------------

TEST(EditorCouples, PlacesTheCoupleFromTheImages) {
    EditorMacros ed(engine::SquareFloor);
    // Cell 0 is the couple itself and cells 1 to 8 are the dancers, which is why the loop starts
    // at 1.
    EditorImages im{};
    for (int k = 1; k <= 8; ++k) {
        im[k].code = engine::MakeDancerCode(10 + k, 0);
        im[k].x = static_cast<int16_t>(200 * k);
        im[k].y = 3000;
    }
    im[1].x = 1000; im[1].y = 1000;
    im[2].x = 1600; im[2].y = 1000;
    // A square pair is two different digits from 1 to 8. Each entry breaks this in its own way,
    // such as "11" with one dancer twice or "19" with a dancer beyond eight, and a refusal must
    // leave the couple's image hidden.
    for (const char* pair : {"", "0", "1", "11", "19", "ab", "123"}) {
        ed.CouplePair = QString::fromLatin1(pair);
        EXPECT_FALSE(ed.GetCouples(im)) << pair;
        EXPECT_FALSE(im[0].visible);
    }
    ed.CouplePair = QStringLiteral("21");
    ASSERT_TRUE(ed.GetCouples(im));
    // GetCouples rewrites the pair with the lower dancer first, so code that reads CouplePair
    // afterwards may get another order than was entered.
    EXPECT_EQ(ed.CouplePair, QStringLiteral("12"));
    // The couple stands midway between its dancers: (1000 + 1600) / 2 = 1300. Half the distance
    // between them, 300, goes into the global CoupleHalfDistance, which the turn and spacing below
    // depend on.
    EXPECT_EQ(im[0].x, 1300);
    EXPECT_EQ(im[0].y, 1000);
    EXPECT_EQ(im[0].code, QStringLiteral("7300"));
    EXPECT_EQ(CoupleHalfDistance, 300);
    EXPECT_TRUE(im[1].border && im[2].border);
    // The couple's cell is the active one and the dancer's own flag is clear: macros move cell 0,
    // and the dancers are placed from it.
    EXPECT_EQ(ActiveFlags[0], -1);
    EXPECT_EQ(ActiveFlags[1], 0);

    // A quarter turn of the couple, live: the dancers take the couple's facing around the centre.
    QString turn = QStringLiteral("T+8008");
    int waits = 0;
    ed.wait = [&] { ++waits; };
    ed.RunLive(turn, im);
    EXPECT_EQ(waits, 8);
    EXPECT_EQ(im[0].facing(), 8);
    // Dancer 1 stood 300 to one side of the centre (1300, 1000) and after the quarter turn stands
    // 300 from it along y; dancer 2 ends on the opposite side.
    EXPECT_EQ(im[1].x, 1300); EXPECT_EQ(im[1].y, 1300);
    EXPECT_EQ(im[2].x, 1300); EXPECT_EQ(im[2].y, 700);
    // Dancer 5 is the opposite of dancer 1 and faces half a circle away: 8 + 16 = 24, with 32
    // units to the full circle.
    EXPECT_EQ(im[5].facing(), 24);

    // Spacing: beyond 900 nothing moves and the press is refused; it never waits.
    CoupleHalfDistance = 900;
    // CancelFlag is global and serves as the answer of the run, so it is cleared before each
    // press; the second run would otherwise still see the -1 of the first.
    CancelFlag = 0;
    const auto before = im;
    QString wider = QStringLiteral("S+001");
    ed.RunLive(wider, im);
    EXPECT_EQ(CancelFlag, -1);
    EXPECT_EQ(im[1].y, before[1].y);
    EXPECT_EQ(waits, 8);
    // One press adds 100 to the half distance, so 800 reaches exactly 900, the last width allowed.
    // The couple now stands along y, which puts dancer 1 at 1000 + 900 = 1900.
    CoupleHalfDistance = 800;
    CancelFlag = 0;
    ed.RunLive(wider, im);
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_EQ(CoupleHalfDistance, 900);
    EXPECT_EQ(im[1].y, 1900);
    EXPECT_EQ(waits, 8);
}

TEST(EditorCouples, ZeroStepsAndCutFieldsNeverDivideOrRunPastTheBuffer) {
    EditorMacros ed(engine::SquareFloor);
    EditorImages im{};
    for (int k = 1; k <= 8; ++k) {
        im[k].code = engine::MakeDancerCode(10 + k, 16);
        im[k].x = 1000;
        im[k].y = 1850;
    }
    // The flags are global and may still hold the couple from another test; here dancer 1 alone is
    // to move.
    ActiveFlags.fill(0);
    ActiveFlags[1] = -1;
    int waits = 0;
    ed.wait = [&] { ++waits; };
    // The codes either ask for zero steps, where dividing a distance or angle by the step count
    // would fail, or end before their fields do.
    for (const char* code : {"L0150000000000", "H103001.5708000", "C+8000", "C+8*03000.0000000", "R000000000000000", "L01", "H", "T+8000"}) {
        QString t = QString::fromLatin1(code);
        ed.RunLive(t, im);
    }
    EXPECT_EQ(waits, 0) << "macros of no steps do not wait";
    QString longPause = QStringLiteral("P999");
    ed.RunLive(longPause, im);
    EXPECT_EQ(waits, 268) << "no more steps than the buffer holds";
    EXPECT_EQ(im[1].x % 100, 0) << "a line of no steps still snaps";
    // Frame mode: FrameIndex never passes the buffer's end.
    FrameIndex = 0;
    // Two pauses of 200 ask for 400 frames in one run, so the limit has to hold across macros and
    // not just within one.
    ed.RunFrames(u"P200P200");
    EXPECT_EQ(FrameIndex, FrameBufferType::LastFrame);
}

// ---- The editor's live runs against the floor's frames ----------------------------------------------

namespace {

// The cells a part moves, by its mover code, as the floor sets them; coupled parts name their pair.
void PartActives(const engine::FloorEngine& floor, const ActBlock& block, const MovePart& part, QString* pair) {
    ActiveFlags.fill(0);
    pair->clear();
    const engine::FloorGeometry& geo = floor.geo;
    if (block.marker == u'#') {
        // In a "#" block the first three characters of the mover are a number that YMask turns
        // into one mark per dancer. Each dancer is flagged on its own here; the opposite does not
        // follow.
        const QString mask = engine::YMask(part.mover.left(3).toInt());
        for (int k = 1; k <= 8 && k <= mask.size(); ++k)
            if (mask[k - 1] == u'1') ActiveFlags[k] = -1;
        return;
    }
    const double value = part.mover.toDouble();
    // A coupled mover names its dancers by place: 5 at place k is dancer k, 6 is the opposite of
    // k. On the square "5600" gives "16", dancers 1 and 2 + 4. The rectangle writes each dancer
    // with two digits. No flags are set here, since GetCouples sets them from the pair.
    if (value > (geo.rectangle ? 400000 : 4000)) {
        for (int k = 1; k <= geo.half; ++k) {
            int d = 0;
            if (part.mover[k - 1] == u'5') d = k;
            else if (part.mover[k - 1] == u'6') d = k + geo.half;
            if (d) *pair += QString::number(d).rightJustified(geo.rectangle ? 2 : 1, u'0');
        }
        return;
    }
    // On the square the size of the mover chooses the rule: above 3000 the dancers of couple kind
    // 2, above 2000 those of kind 1, otherwise the places marked 1. "1010" thus moves 1 and 3 with
    // their opposites 5 and 7. The floor must already hold the formation, as CoupleKind is read
    // from it.
    for (int k = 1; k <= geo.half; ++k) {
        bool moves;
        if (!geo.rectangle && value > 3000) moves = floor.CoupleKind[k] == 2;
        else if (!geo.rectangle && value > 2000) moves = floor.CoupleKind[k] == 1;
        else moves = part.mover[k - 1] == u'1';
        if (moves) ActiveFlags[k] = ActiveFlags[k + geo.half] = -1;
    }
}

}  // namespace

// For each block the floor computes its frames from the laid formation; then the editor runs the
// same parts live from the same positions, and each refresh is compared with the floor's frame of
// that step.
TEST_F(ShippedMoves_, LiveRunsOfEveryShippedMoveStepWithTheFloorsFrames) {
    int compared = 0;
    for (bool rect : {false, true}) {
        const engine::FloorGeometry& geo = rect ? engine::RectangleFloor : engine::SquareFloor;
        for (const MoveRow& m : ShippedMoves(**conn_, rect)) {
            const auto start = engine::ReadFormation(*conn_, rect, static_cast<int16_t>(m.formID));
            ASSERT_TRUE(start) << m.mvID;
            const MoveCodeResult read = ReadMoveCode(m.code, rect ? RectangleCode : SquareCode);
            ASSERT_TRUE(read.ok) << m.mvID;
            for (const ActBlock& block : read.code.blocks) {
                engine::FloorEngine floor(geo);
                ASSERT_TRUE(floor.LayFormation(*start, 0, engine::CheckDancerIDs(geo)));
                EditorImages images{};
                // The editor starts from the dancers as the floor laid them, so any later
                // difference comes from the macros and not from the starting places.
                for (int k = 1; k <= geo.dancers; ++k)
                    images[k] = EditorImage{floor.DancerX[k], floor.DancerY[k], floor.DancerCodes[k], true, false};
                // The block's head is given to the floor as the active code, by which GetCall
                // looks for a matching block; "#" blocks use a separate field for it.
                if (block.marker == u'#') floor.AsymActiveCode = static_cast<int16_t>(block.head.toInt());
                else floor.ActiveCode = static_cast<int16_t>(block.head.toInt());
                CancelFlag = 0;
                CallingMode = 0;
                MessageResult = m.callID;
                floor.GetCall(m.code, m.mvID);
                if (CancelFlag != 0 || MatchedStartCode != block.head) continue;   // another block fits first
                // The editor's reader finds the parts the floor's reader found.
                bool same = true;
                // PartMacros counts its parts from 1 and the reader's list from 0, hence the s -
                // 1.
                for (int s = 1; s <= block.moves.size(); ++s) same = same && PartMacros[s] == block.moves[s - 1].macros;
                if (!same) continue;   // an earlier block with the same head
                // FrameBuffer is global. The copy keeps the floor's frames as they were, whatever
                // later runs write there.
                const auto floorFrames = std::make_unique<FrameBufferType>(FrameBuffer);

                EditorMacros ed(geo);
                for (const MovePart& part : block.moves) {
                    QString pair;
                    PartActives(floor, block, part, &pair);
                    if (!pair.isEmpty()) {
                        ed.CouplePair = pair;
                        ASSERT_TRUE(ed.GetCouples(images)) << m.mvID;
                    }
                    // Taken after GetCouples, which changes the flags when the part is a coupled
                    // one.
                    const auto moving = ActiveFlags;
                    std::array<bool, 13> watched{};
                    for (int k = 1; k <= geo.dancers; ++k) watched[k] = moving[k] != 0;
                    // Coupled dancers have no flag of their own, so they are added from the pair,
                    // read again after GetCouples has ordered it, together with their opposites.
                    // Without this a coupled part would run with no dancer compared.
                    if (!pair.isEmpty()) {
                        const int w = rect ? 2 : 1;
                        for (int d : {ed.CouplePair.left(w).toInt(), ed.CouplePair.mid(w, w).toInt()})
                            watched[d] = watched[geo.opposite(d)] = true;
                    }
                    // The count starts again for each part because the parts of a block run side
                    // by side in the floor's frames: each begins at frame 1 with its own dancers.
                    // Dancers of other parts are not watched, as the editor runs one part at a
                    // time.
                    int step = 0;
                    ed.refresh = [&] {
                        ++step;
                        for (int k = 1; k <= geo.dancers; ++k) {
                            if (!watched[k]) continue;
                            const FrameCell& c = floorFrames->at(step, k);
                            // A failed ASSERT leaves just this lambda, so the live run goes on and
                            // later steps may report failures too.
                            ASSERT_EQ(images[k].x, c.x) << m.mvID << " head " << qPrintable(block.head) << " step " << step << " dancer " << k;
                            ASSERT_EQ(images[k].y, c.y) << m.mvID << " step " << step << " dancer " << k;
                            ASSERT_EQ(images[k].facing(), c.facing) << m.mvID << " step " << step << " dancer " << k;
                        }
                    };
                    QString macros = part.macros;
                    ed.RunLive(macros, images);
                    ++compared;
                }
            }
        }
    }
    // Blocks skipped above are not counted; the minimum shows that the skips have not emptied the
    // test.
    EXPECT_GT(compared, 500);
}

// ---- Recognition keys of a whole table ------------------------------------------------------------

namespace {

// Both keys of one formation as "Key1/Key2", or an empty string if there is no such row. The table
// name is joined into the text because SQL cannot bind it as a parameter.
QString KeysOf(platform::Connection& conn, const char* table, int formID) {
    platform::Statement st(conn, QStringLiteral("SELECT Key1 || '/' || Key2 FROM ") + QString::fromLatin1(table) +
                                     QStringLiteral(" WHERE FormID = ?;"));
    st.bind(1, formID);
    return st.step() ? st.columnText(0) : QString();
}

}  // namespace

TEST(FormationKeys, TheRebuildOfATableAsksAtEachDuplicateAndACancelIsNoSuccess) {
    for (bool rect : {false, true}) {
        // Each floor gets a base of its own, since the test overwrites rows and keys.
        FixtureBase base;
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        auto conn = base.connect();
        ASSERT_TRUE(conn);
        const char* table = rect ? "HexForms" : "Formations";
        // The shipped keys are rebuilt unchanged, without a duplicate.
        QStringList before;
        {
            platform::Statement st(*conn, QStringLiteral("SELECT Key1 || '/' || Key2 FROM ") + QString::fromLatin1(table) +
                                              QStringLiteral(" ORDER BY FormID;"));
            while (st.step()) before << st.columnText(0);
        }
        int asked = 0;
        EXPECT_EQ(formeditor::SetKeys(*conn, rect, [&](int, int) { ++asked; return true; }), formeditor::SetKeysOutcome::Done);
        QStringList after;
        {
            platform::Statement st(*conn, QStringLiteral("SELECT Key1 || '/' || Key2 FROM ") + QString::fromLatin1(table) +
                                              QStringLiteral(" ORDER BY FormID;"));
            while (st.step()) after << st.columnText(0);
        }
        EXPECT_EQ(after, before) << table;
        // Questions raised by the shipped rows themselves are the starting count for the
        // rectangle's check below.
        const int duplicatesShipped = asked;

        // Two copies of the first row: asked for each; a Cancel (square) stops the rebuild there.
        {
            platform::Statement st(*conn, QStringLiteral("SELECT FormID FROM ") + QString::fromLatin1(table) + QStringLiteral(" ORDER BY rowid LIMIT 1;"));
            ASSERT_TRUE(st.step());
            const int first = static_cast<int>(st.columnInt64(0));
            // The second and third rows take the dancers of the first.
            QList<int> copies;
            {
                platform::Statement ids(*conn, QStringLiteral("SELECT FormID FROM ") + QString::fromLatin1(table) +
                                                   QStringLiteral(" ORDER BY rowid LIMIT 2 OFFSET 1;"));
                while (ids.step()) copies << static_cast<int>(ids.columnInt64(0));
            }
            ASSERT_EQ(copies.size(), 2);
            QString set;
            // Each assignment copies one dancer column from the first row by a subquery and ends
            // in a comma, so the statement must go on with further columns; the key columns follow
            // below.
            for (int k = 1; k <= (rect ? 12 : 8); ++k)
                set += QStringLiteral("Dancer%1 = (SELECT Dancer%1 FROM %2 WHERE FormID = %3), ").arg(k).arg(QString::fromLatin1(table)).arg(first);
            for (int id : copies) {
                // "old" in both keys marks the rows, so that it can be seen afterwards which ones
                // the rebuild reached. Asym is reset on the square alone.
                platform::Statement fix(*conn, QStringLiteral("UPDATE ") + QString::fromLatin1(table) + QStringLiteral(" SET ") + set +
                                                   (rect ? QString() : QStringLiteral("Asym = 0, ")) +
                                                   QStringLiteral("Key1 = 'old', Key2 = 'old' WHERE FormID = ?;"));
                fix.bind(1, id);
                ASSERT_TRUE(fix.exec()) << qPrintable(fix.error());
            }
            QList<QPair<int, int>> questions;
            const auto outcome = formeditor::SetKeys(*conn, rect, [&](int a, int b) {
                questions.append({a, b});
                return false;
            });
            if (rect) {
                EXPECT_EQ(outcome, formeditor::SetKeysOutcome::Done) << "the rectangle always goes on";
                // Three equal rows make three pairs: the second with the first, and the third with
                // each of the two before it. All are asked although every answer is false.
                EXPECT_EQ(questions.size(), duplicatesShipped + 3);
                EXPECT_NE(KeysOf(*conn, table, copies[1]), QStringLiteral("old/old"));
            } else {
                EXPECT_EQ(outcome, formeditor::SetKeysOutcome::Cancelled);
                ASSERT_EQ(questions.size(), 1);
                EXPECT_EQ(questions[0], qMakePair(first, copies[0]));
                EXPECT_EQ(KeysOf(*conn, table, copies[0]), QStringLiteral("old/old")) << "the stopped row keeps its old keys";
                // The third row comes after the stop, so its keys are not rebuilt either.
                EXPECT_EQ(KeysOf(*conn, table, copies[1]), QStringLiteral("old/old"));
                EXPECT_EQ(KeysOf(*conn, table, first), before.isEmpty() ? QString() : KeysOf(*conn, table, first));
            }
        }
    }
}
