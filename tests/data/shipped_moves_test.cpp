// Every shipped move against the engine: danced from its start formation in each of the four
// flips it ends exactly on the formation its act block names, its parts' step counts are the
// frames their macros write, no dancer leaves the floor and the player can show every frame.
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

// The act blocks of a square move code and their parts, read by the layout of the move code.
QList<Block> Blocks(const QString& code) {
    QList<Block> blocks;
    for (int j = 3; j < code.size(); ++j) {
        const QChar c = code[j];
        if (c == u'X' || c == u'#') {
            Block b;
            b.head = code.mid(j + 1, 4);
            blocks.append(b);
            j += 9;
        } else if (c == u'Y' && !blocks.isEmpty()) {
            const int z = code.indexOf(u'Z', j);
            if (z < 0) break;
            Block::Part p;
            p.mask = code.mid(j + 1, 4);
            p.steps = code.mid(j + 5, 3).toInt();
            p.macros = code.mid(j + 8, z - j - 8);
            blocks.last().parts.append(p);
            j = z;
        }
    }
    return blocks;
}

class ShippedMoves : public SharedFixture<::testing::Test> {
protected:
    static void SetUpTestSuite() {
        SharedFixture::SetUpTestSuite();
        if (::testing::Test::HasFatalFailure()) return;
        moves_ = new QList<ShippedMove>;
        platform::Statement m(**conn_, "SELECT MvID, CallID, FormID, Move FROM Moves ORDER BY MvID");
        while (m.step())
            moves_->append({static_cast<int32_t>(m.column(0).toLongLong()), m.column(1).toInt(), m.column(2).toInt(),
                            m.column(3).toString()});
        calls_ = new QSet<int>;
        platform::Statement c(**conn_, "SELECT CallID FROM Calls");
        while (c.step()) calls_->insert(c.column(0).toInt());
        forms_ = new QSet<int>;
        platform::Statement f(**conn_, "SELECT FormID FROM Formations");
        while (f.step()) forms_->insert(f.column(0).toInt());
    }
    static void TearDownTestSuite() {
        delete moves_;
        delete calls_;
        delete forms_;
        SharedFixture::TearDownTestSuite();
    }

    static QList<ShippedMove>* moves_;
    static QSet<int>* calls_;
    static QSet<int>* forms_;
};

QList<ShippedMove>* ShippedMoves::moves_ = nullptr;
QSet<int>* ShippedMoves::calls_ = nullptr;
QSet<int>* ShippedMoves::forms_ = nullptr;

}  // namespace

TEST_F(ShippedMoves, RowsNameTheirCallAndStartFormation) {
    ASSERT_GE(moves_->size(), 100);
    for (const ShippedMove& m : *moves_) {
        EXPECT_EQ(m.mvID, m.callID * 1000 + m.formID) << m.mvID;
        EXPECT_TRUE(calls_->contains(m.callID)) << m.mvID;
        EXPECT_TRUE(forms_->contains(m.formID)) << m.mvID;
        EXPECT_EQ(m.code.left(3).toInt(), m.formID) << m.mvID;
        const QList<Block> blocks = Blocks(m.code);
        ASSERT_FALSE(blocks.isEmpty()) << m.mvID;
        for (int i = 1; i < blocks.size(); ++i)
            EXPECT_GT(blocks[i - 1].head.toInt(), blocks[i].head.toInt()) << m.mvID << ": heads in descending order";
        for (const Block& b : blocks) {
            EXPECT_FALSE(b.parts.isEmpty()) << m.mvID;
            EXPECT_LE(b.parts.size(), 4) << m.mvID;
        }
    }
}

TEST_F(ShippedMoves, EveryPartsStepCountIsTheFramesItsMacrosWrite) {
    for (const ShippedMove& m : *moves_)
        for (const Block& b : Blocks(m.code))
            for (const Block::Part& p : b.parts) {
                EXPECT_TRUE(MacroTextIntact(p.macros)) << m.mvID << " " << qPrintable(p.macros);
                EXPECT_EQ(p.steps, MacroTextFrames(p.macros)) << m.mvID << " " << qPrintable(p.macros);
            }
}

TEST_F(ShippedMoves, EveryBlockEndsOnItsFormationInAllFourFlips) {
    for (const ShippedMove& m : *moves_) {
        const MoveCheckReport report = CheckMoveId(*conn_, false, m.mvID);
        EXPECT_TRUE(report.allMatch()) << qPrintable(FormatMoveCheck(report));
    }
}

TEST_F(ShippedMoves, DancersStayOnTheFloorWithinThePlayersFrames) {
    for (const ShippedMove& m : *moves_) {
        const QStringList problems = DanceEveryBlock(*conn_, SquareFloor, m.mvID);
        EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
    }
}
