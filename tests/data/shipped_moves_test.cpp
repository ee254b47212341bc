// Every shipped move of both floors against the engine: danced from its start formation in each
// of the four flips it ends exactly on the formation its act block names, its parts' step counts
// are the frames their macros write, no dancer leaves the floor and the player can show every frame.
#include "engine/FloorEngine.h"
#include "engine/MacroRunner.h"
#include "engine/MoveCheck.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "shell/Globals.h"
#include "tests/common/MoveDanceCheck.h"
#include "tests/common/TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ShippedMove {
    int32_t mvID = 0;
    int callID = 0;
    int formID = 0;
    QString code;
};

struct Block {
    QString head;
    struct Part {
        QString mask;
        int steps = 0;
        QString macros;
    };
    QList<Part> parts;
};

// What differs between the floors' move tables.
struct FloorTables {
    const char* name;
    const char* moves;
    const char* formations;
    const FloorGeometry* geo;
    int maxParts;     // the square's moves keep to four parts, the rectangle's walk six couples in turn
    int headLength;   // characters after "X": act head, end formation, flip (square: and one more)
};
const FloorTables kFloors[] = {{"square", "Moves", "Formations", &SquareFloor, 4, 9},
                               {"rectangle", "HexMoves", "HexForms", &RectangleFloor, 8, 8}};

// The act blocks of a move code and their parts, read by the layout of the move code (a mover
// mask has one character per couple position: 4 square, 6 rectangle).
QList<Block> Blocks(const QString& code, int maskWidth, int headLength) {
    QList<Block> blocks;
    for (int j = 3; j < code.size(); ++j) {
        const QChar c = code[j];
        if (c == u'X' || c == u'#') {
            Block b;
            b.head = code.mid(j + 1, 4);
            blocks.append(b);
            j += headLength;
        } else if (c == u'Y' && !blocks.isEmpty()) {
            const int z = code.indexOf(u'Z', j);
            if (z < 0) break;
            Block::Part p;
            p.mask = code.mid(j + 1, maskWidth);
            p.steps = code.mid(j + 1 + maskWidth, 3).toInt();
            p.macros = code.mid(j + 4 + maskWidth, z - j - 4 - maskWidth);
            blocks.last().parts.append(p);
            j = z;
        }
    }
    return blocks;
}

class ShippedMoves : public SharedFixture<::testing::TestWithParam<FloorTables>> {
protected:
    void SetUp() override {
        const FloorTables& f = GetParam();
        platform::Statement m(**conn_, QStringLiteral("SELECT MvID, CallID, FormID, Move FROM %1 ORDER BY MvID").arg(f.moves));
        while (m.step())
            moves.append({static_cast<int32_t>(m.column(0).toLongLong()), m.column(1).toInt(), m.column(2).toInt(),
                          m.column(3).toString()});
        platform::Statement c(**conn_, "SELECT CallID FROM Calls");
        while (c.step()) calls.insert(c.column(0).toInt());
        platform::Statement fm(**conn_, QStringLiteral("SELECT FormID FROM %1").arg(f.formations));
        while (fm.step()) forms.insert(fm.column(0).toInt());
    }
    bool rectangle() const { return GetParam().geo->rectangle; }
    QList<Block> blocks(const ShippedMove& m) const { return Blocks(m.code, GetParam().geo->maskWidth, GetParam().headLength); }

    QList<ShippedMove> moves;
    QSet<int> calls;
    QSet<int> forms;
};

}  // namespace

TEST_P(ShippedMoves, RowsNameTheirCallAndStartFormation) {
    ASSERT_GE(moves.size(), 100);
    for (const ShippedMove& m : moves) {
        EXPECT_EQ(m.mvID, m.callID * 1000 + m.formID) << m.mvID;
        EXPECT_TRUE(calls.contains(m.callID)) << m.mvID;
        EXPECT_TRUE(forms.contains(m.formID)) << m.mvID;
        EXPECT_EQ(m.code.left(3).toInt(), m.formID) << m.mvID;
        const QList<Block> bs = blocks(m);
        ASSERT_FALSE(bs.isEmpty()) << m.mvID;
        for (int i = 1; i < bs.size(); ++i)
            EXPECT_GT(bs[i - 1].head.toInt(), bs[i].head.toInt()) << m.mvID << ": heads in descending order";
        for (const Block& b : bs) {
            EXPECT_FALSE(b.parts.isEmpty()) << m.mvID;
            EXPECT_LE(b.parts.size(), GetParam().maxParts) << m.mvID;
        }
    }
}

TEST_P(ShippedMoves, EveryPartsStepCountIsTheFramesItsMacrosWrite) {
    for (const ShippedMove& m : moves)
        for (const Block& b : blocks(m))
            for (const Block::Part& p : b.parts) {
                EXPECT_TRUE(MacroTextIntact(p.macros)) << m.mvID << " " << qPrintable(p.macros);
                EXPECT_EQ(p.steps, MacroTextFrames(p.macros)) << m.mvID << " " << qPrintable(p.macros);
            }
}

TEST_P(ShippedMoves, EveryBlockEndsOnItsFormationInAllFourFlips) {
    for (const ShippedMove& m : moves) {
        const MoveCheckReport report = CheckMoveId(*conn_, rectangle(), m.mvID);
        EXPECT_TRUE(report.ok) << m.mvID << qPrintable(report.error);
        EXPECT_TRUE(report.allMatch()) << qPrintable(FormatMoveCheck(report));
        // Each end formation is one of the floor's formations.
        for (const BlockCheck& b : report.blocks) EXPECT_TRUE(forms.contains(b.endFormID)) << m.mvID;
    }
}

TEST_P(ShippedMoves, DancersStayOnTheFloorWithinThePlayersFrames) {
    for (const ShippedMove& m : moves) {
        const QStringList problems = DanceEveryBlock(*conn_, *GetParam().geo, m.mvID);
        EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
    }
}

INSTANTIATE_TEST_SUITE_P(BothFloors, ShippedMoves, ::testing::ValuesIn(kFloors),
                         [](const ::testing::TestParamInfo<FloorTables>& info) { return std::string(info.param.name); });
