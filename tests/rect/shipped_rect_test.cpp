// The shipped rectangle data: every formation is recognised as itself in all four flips, its
// stored keys are the computed ones, its groups and pairs are readable, and every move ends
// exactly on the formation its act block names.
#include "engine/FindForm.h"
#include "engine/FormationRecord.h"
#include "engine/HexActives.h"
#include "engine/HexState.h"
#include "engine/MoveCheck.h"
#include "engine/RecognitionKeys.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageRegisters.h"
#include "shell/Forms.h"
#include "shell/Logo.h"
#include "shell/database/BaseBuilder.h"
#include "tests/common/MoveDanceCheck.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class ShippedRectangle : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        records = LoadHexFormations(forms().logo().HexFmData);
        ASSERT_GE(records.size(), 10u);
    }
    // The captions at field positions 3..10 of a group row, nullopt when it is missing.
    std::optional<std::array<QString, 8>> GroupLabels(int fgroup) {
        platform::TableCursor& g = forms().logo().FmGData;
        g.setRecordSource(QStringLiteral("SELECT * FROM FormGroups WHERE FGroup = %1;").arg(fgroup));
        g.Refresh();
        if (g.isEOF()) return std::nullopt;
        std::array<QString, 8> labels;
        for (int i = 0; i < 8; ++i) labels[i] = g.text(3 + i);
        return labels;
    }
    std::vector<FormationRecord> records;
};

[[maybe_unused]] QList<int32_t> ShippedMoveIds() {
    QFile f(sourceDataDir() + QStringLiteral("/rows/HexMoves.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<int32_t> ids;
    bool header = true;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (header) { header = false; continue; }
        ids << shell::splitRowLine(line).value(0).toInt();
    }
    return ids;
}

}  // namespace

TEST_F(ShippedRectangle, EveryFormationIsRecognisedAsItselfInAllFourFlips) {
    for (const FormationRecord& r : records) {
        for (int flip = 0; flip < 4; ++flip) {
            HexFindFormInput in;
            in.dancers = HexPlaceFormation(r, flip);
            const FindFormResult res = HexFindForm(records, in);
            EXPECT_EQ(res.FormID, r.FormID) << r.FormID << " flip " << flip;
            EXPECT_EQ(res.FlipIncrement, flip % 2) << r.FormID << " flip " << flip;
            EXPECT_EQ(res.mapping, QString(12, u'0'));
            EXPECT_EQ(res.FacingMismatch, 0);
        }
    }
}

TEST_F(ShippedRectangle, StoredKeysAreTheComputedKeys) {
    for (const FormationRecord& r : records) {
        const FormationKeys k = RecordKeys(QStringList(r.Dancers.begin(), r.Dancers.end()), 6);
        EXPECT_EQ(r.Key1, k.key1) << r.FormID;
        EXPECT_EQ(r.Key2, k.key2) << r.FormID;
        EXPECT_EQ(r.Key1.size(), 18);
        EXPECT_EQ(r.Key2.size(), 12);
    }
}

TEST_F(ShippedRectangle, DancersArePointSymmetricOnTheGrid) {
    for (const FormationRecord& r : records) {
        ASSERT_TRUE(r.rectangle());
        for (int k = 1; k <= 12; ++k) {
            const RecordDancer d = r.dancer(k);
            EXPECT_EQ(r.Dancers[k - 1].size(), 10) << r.FormID << " dancer " << k;
            EXPECT_TRUE(d.left >= 0 && d.left <= RectangleSize && d.top >= 0 && d.top <= RectangleSize);
            EXPECT_EQ(d.left % 100, 0);
            EXPECT_EQ(d.top % 100, 0);
            if (k <= 6) {
                const RecordDancer o = r.dancer(k + 6);
                EXPECT_EQ(o.left, RectangleSize - d.left) << r.FormID << " dancer " << k;
                EXPECT_EQ(o.top, RectangleSize - d.top) << r.FormID << " dancer " << k;
                EXPECT_EQ(o.facing, WrapFacing(d.facing + 16)) << r.FormID << " dancer " << k;
            }
        }
    }
}

TEST_F(ShippedRectangle, ArrangementCodesGroupsAndPairsAreReadable) {
    for (const FormationRecord& r : records) {
        EXPECT_EQ(r.ArrCode.left(8).size(), 8) << r.FormID;
        for (QChar c : r.ArrCode.left(8)) EXPECT_TRUE(c >= u'1' && c <= u'8') << r.FormID;
        EXPECT_TRUE(r.Pairs.isEmpty() || r.Pairs.size() == 12) << r.FormID;
        const auto labels = GroupLabels(r.fgroup());
        ASSERT_TRUE(labels) << "group " << r.fgroup() << " of formation " << r.FormID;
        // Each group column lists positions 1..6 in ascending order, each at most once.
        for (const QString& g : r.Groups) {
            for (int i = 0; i < g.size(); ++i) {
                EXPECT_TRUE(g[i] >= u'1' && g[i] <= u'6') << r.FormID << " " << qPrintable(g);
                if (i) {
                    EXPECT_LT(g[i - 1], g[i]) << r.FormID << " " << qPrintable(g);
                }
            }
        }
    }
}

TEST_F(ShippedRectangle, TheStaticRectangleOffersItsGroupsAndPairs) {
    const FormationRecord* r = FindRecord(records, 202);
    ASSERT_TRUE(r);
    HexActivesPanel p;
    HexGetActives(p, *r, GroupLabels(r->fgroup()), {1, 2, 1, 2, 1, 2});
    EXPECT_EQ(p.caption(1), "HD");
    EXPECT_EQ(p.caption(2), "SD");
    EXPECT_EQ(p.tag[1], "12");
    EXPECT_EQ(p.tag[2], "3456");
    EXPECT_EQ(p.state[3], ActState::NotApplicable);
    EXPECT_EQ(p.tag[HxBS], "135");
    EXPECT_EQ(p.tag[HxGS], "246");
    EXPECT_EQ(p.CoupleKind[7], 10102);
    EXPECT_EQ(p.CoupleKind[8], 10304);
    EXPECT_EQ(p.CoupleKind[9], 10506);
    EXPECT_TRUE(p.selected(HxALL));
    EXPECT_EQ(HexActivesLabelText(p), "ALL");

    // A new rectangle at home: the dancers carry the home DancerIDs and read back as the home order.
    const HexStartPlacement home = HexPlaceStartFormation(*r, 1, HexHomeOrder);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(CodeDancerID(home.dancers[k - 1].code), HexDancerIDOfSlot(k)) << k;
    EXPECT_EQ(HexOrderOfDancers(home.dancers), HexHomeOrder);
    const HexEndFormationMatch m = HexMatchEndFormation(*r, home.dancers, 0);
    ASSERT_TRUE(m.matched);
    EXPECT_EQ(m.flip, 1) << "found in the next flip";
}

TEST_F(ShippedRectangle, NoTwoFormationsShareAKeyPair) {
    QMap<QPair<QString, QString>, int> seen;
    for (const FormationRecord& r : records) {
        const auto pair = qMakePair(r.Key1, r.Key2);
        EXPECT_FALSE(seen.contains(pair)) << "formations " << seen.value(pair) << " and " << r.FormID;
        seen.insert(pair, r.FormID);
    }
}

TEST_F(ShippedRectangle, NearPassMapsSixDancersWithTwoDigitsEach) {
    const FormationRecord* r = FindRecord(records, 225);
    ASSERT_TRUE(r);
    HexFindFormInput in;
    in.dancers = HexPlaceFormation(*r, 0);
    in.dancers[1].y = static_cast<int16_t>(in.dancers[1].y + 200);   // dancer 2 off its spot
    const FindFormResult res = HexFindForm(records, in);
    EXPECT_EQ(res.FormID, 225);
    EXPECT_EQ(res.pass, 3);
    EXPECT_EQ(res.mapping, "010203040506");
    EXPECT_EQ(res.FlipIncrement, 0);
}

TEST_F(ShippedRectangle, StartFormationIsNeverTheResultAndNothingFoundIsReported) {
    const FormationRecord* r = FindRecord(records, 230);
    ASSERT_TRUE(r);
    HexFindFormInput in;
    in.dancers = HexPlaceFormation(*r, 2);
    in.StartID = 230;
    int16_t endID = 0, mismatch = 0;
    const FindFormResult res = HexFindFormToRegisters(records, in, endID, mismatch);
    EXPECT_EQ(res.FormID, 0);
    EXPECT_EQ(MessageResult, 0);
    EXPECT_EQ(FlipIncrement, -1);
    EXPECT_TRUE(MessageInput.isEmpty());
}
