// Every shipped move of both floors against the engine: danced from its start formation in each
// of the four flips it ends exactly on the formation its act block names, its parts' step counts
// are the frames their macros write, no dancer leaves the floor and the player can show every frame.
#include "call_editor/core/MoveTable.h"
#include "engine/FloorEngine.h"
#include "engine/GenericTurns.h"
#include "engine/MacroRunner.h"
#include "engine/MoveCheck.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "shell/Globals.h"
#include "tests/common/MoveDanceCheck.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QMap>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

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
        // a stored move that replaces a generic turn (980000 + turn x 1000 + FormID) has no call row
        EXPECT_TRUE(calls.contains(m.callID) || (!rectangle() && engine::TurnOfOverrideMvID(m.mvID))) << m.mvID;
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

// The call editor holds a move in its 112 move slots, one part a slot; a move with more parts says
// "Call Data Overload!" when its call is opened. Every shipped move of both floors opens.
TEST_P(ShippedMoves, TheCallEditorOpensEveryMove) {
    for (const ShippedMove& m : moves) {
        int parts = 0;
        for (const Block& b : blocks(m)) parts += b.parts.size();
        EXPECT_LE(parts, calleditor::MoveTable::Capacity) << m.mvID;
        calleditor::MoveTable table(rectangle());
        const calleditor::LoadedMoves loaded = calleditor::LoadMoveText(m.code, table, {});
        EXPECT_TRUE(loaded.ok) << m.mvID << ": " << qPrintable(loaded.message);
        EXPECT_EQ(table.count(), parts) << m.mvID;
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

// Two dancers never walk through each other: over every frame of every block in the four flips
// each pair of dancer centres stays at least kLeastApproach twips apart. The close contacts a
// definition asks for are listed in data/README.md and allowed here, and only those: the rule is
// the engine's (LeastApproachOf), the one movecheck applies to the blocks the authoring scripts draw.
TEST_P(ShippedMoves, NoTwoDancersComeCloserThanTheLeastApproach) {
    int checked = 0;
    for (const ShippedMove& m : moves) {
        const MoveCheckReport report = CheckMoveId(*conn_, rectangle(), m.mvID);
        ASSERT_TRUE(report.ok) << m.mvID;
        const auto start = ReadFormation(*conn_, rectangle(), static_cast<int16_t>(m.formID));
        ASSERT_TRUE(start) << m.mvID;
        QStringList tooClose;
        for (const ApproachFault& f : ApproachFaultsOf(report, *start, m.callID)) tooClose << FormatApproachFault(report, f);
        for (const BlockCheck& b : report.blocks)
            for (const FlipCheck& f : b.flips) checked += f.danced ? 1 : 0;
        EXPECT_TRUE(tooClose.isEmpty()) << qPrintable(tooClose.join(u'\n'));
    }
    EXPECT_GT(checked, 0);
}

// Every dancer walks the path the call describes, not a shortcut to his end: no dancer's facing
// turns more than a quarter over a stretch he walks straight, and no dancer who turns about half
// round while he leaves his place (a run, a fold, a trade, a peel) walks a path much shorter than
// the arc from his start to his end (less than 0.7 of it: a straight walk is 0.64 of a half
// circle, the flat loops of trades keep above 0.7; the last quarter of a call that ends in a roll
// is turned on the spot, not walked, engine::EndsInRoll). Checked in the first flip (the others are the
// same paths turned). The moves still walked so, each with why, are listed in
// tests/data/paths_walked.tsv; the list may only shrink.
struct PathFault {
    int mvID;
    int block;
    int dancer;
    QString what;
};

QMap<int, QString> WalkedMoves(const char* floor) {
    QMap<int, QString> out;
    QFile file(sourceDataDir() + QStringLiteral("/../tests/data/paths_walked.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        if (f.size() < 3 || f[0].startsWith(u'#') || f[0] != QLatin1String(floor)) continue;
        out.insert(f[1].toInt(), f[2]);
    }
    return out;
}

QList<PathFault> PathFaults(const MoveCheckReport& report, int dancers, int callID) {
    QList<PathFault> out;
    const bool endsInRoll = engine::EndsInRoll(callID);
    for (int b = 0; b < report.blocks.size(); ++b) {
        const FlipCheck& f = report.blocks[b].flips[0];
        if (!f.danced) continue;
        for (int k = 1; k <= dancers; ++k)
            for (const QString& what : engine::PathFaultsOf(f.paths[k], endsInRoll)) out.append({report.mvID, b, k, what});
    }
    return out;
}

TEST_P(ShippedMoves, EveryDancerWalksThePathOfTheCall) {
    const FloorGeometry& geo = *GetParam().geo;
    const QMap<int, QString> walked = WalkedMoves(GetParam().name);
    QStringList faults, clean;
    QSet<int> offenders;
    int checked = 0;
    for (const ShippedMove& m : moves) {
        const MoveCheckReport report = CheckMoveId(*conn_, rectangle(), m.mvID);
        ASSERT_TRUE(report.ok) << m.mvID;
        ++checked;
        const QList<PathFault> found = PathFaults(report, geo.dancers, m.callID);
        if (!found.isEmpty()) offenders.insert(m.mvID);
        if (walked.contains(m.mvID)) {
            EXPECT_FALSE(walked[m.mvID].trimmed().isEmpty()) << m.mvID << ": listed without why";
            if (found.isEmpty()) clean << QString::number(m.mvID);
            continue;
        }
        for (const PathFault& f : found)
            faults << QStringLiteral("%1 block %2 (%3) dancer %4 %5")
                          .arg(f.mvID)
                          .arg(f.block)
                          .arg(report.blocks[f.block].head)
                          .arg(f.dancer)
                          .arg(f.what);
    }
    if (const QByteArray dump = qgetenv("VQ_PATH_DUMP"); !dump.isEmpty()) {
        QFile out(QString::fromLocal8Bit(dump) + QLatin1String(GetParam().name));
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QStringList ids;
            for (int id : offenders) ids << QString::number(id);
            ids.sort();
            out.write((ids.join(u'\n') + u'\n').toUtf8());
        }
    }
    std::cout << GetParam().name << ": " << offenders.size() << " moves walk a shortcut (" << walked.size()
              << " listed in tests/data/paths_walked.tsv)\n";
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " dancers walk a shortcut in moves not listed in tests/data/paths_walked.tsv:\n"
                                  << qPrintable(faults.mid(0, 100).join(u'\n'));
    EXPECT_TRUE(clean.isEmpty()) << "moves that walk their paths now (drop them from tests/data/paths_walked.tsv): "
                                 << qPrintable(clean.join(u' '));
}

INSTANTIATE_TEST_SUITE_P(BothFloors, ShippedMoves, ::testing::ValuesIn(kFloors),
                         [](const ::testing::TestParamInfo<FloorTables>& info) { return std::string(info.param.name); });
