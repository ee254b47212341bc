// The shipped formations against the engine's own recognition: stored keys, distinct keys, and
// every formation recognised as itself however it is turned on the floor.
#include "engine/FindForm.h"
#include "engine/FormationRecord.h"
#include "engine/RecognitionKeys.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"
#include "tests/common/TestSupport.h"

#include <QMap>
#include <QPair>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Loads the Formations table once per suite into a static vector that the three tests share. They
// recompute each row's keys from its dancer fields, look for key pairs used twice, and lay rows
// out in four flips to send them through FindForm. AsSet lets two layouts be compared whatever
// order their dancers come in.
class ShippedFormations : public SharedFixture<::testing::Test> {
protected:
    static void SetUpTestSuite() {
        SharedFixture::SetUpTestSuite();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the cursor would dereference a connection that may not be there.
        if (::testing::Test::HasFatalFailure()) return;
        platform::TableCursor cursor(QStringLiteral("Formations"));
        cursor.setConnection(*conn_);
        records_ = LoadFormations(cursor);
    }
    static const std::vector<FormationRecord>& records() { return records_; }

    static inline std::vector<FormationRecord> records_;
};

// Sorting removes slot order but keeps duplicates, so two dancers on one spot still count as two.
std::vector<std::tuple<int, int, int>> AsSet(const SquareDancers& d) {
    std::vector<std::tuple<int, int, int>> s;
    for (const FloorDancer& x : d) s.emplace_back(x.x, x.y, x.facing);
    std::sort(s.begin(), s.end());
    return s;
}

}  // namespace

TEST_F(ShippedFormations, StoredKeysAreTheComputedKeys) {
    // With no rows the loop below would pass without comparing anything.
    ASSERT_FALSE(records().empty());
    for (const FormationRecord& r : records()) {
        const QStringList fields(r.Dancers.begin(), r.Dancers.end());
        const FormationKeys keys = RecordKeys(fields, 4, r.Asym);
        EXPECT_EQ(r.Key1, keys.key1) << "formation " << r.FormID << ": run tools/formkeys";
        EXPECT_EQ(r.Key2, keys.key2) << "formation " << r.FormID << ": run tools/formkeys";
        if (r.Asym == 0) {
            EXPECT_FALSE(r.Key1.isEmpty()) << "formation " << r.FormID;
        }
    }
}

TEST_F(ShippedFormations, NoTwoFormationsShareAKeyPair) {
    QMap<QPair<QString, QString>, int> seen;
    for (const FormationRecord& r : records()) {
        if (r.Key1.isEmpty()) continue;   // asymmetric rows are never looked up by key
        const auto pair = qMakePair(r.Key1, r.Key2);
        EXPECT_FALSE(seen.contains(pair)) << "formations " << seen.value(pair) << " and " << r.FormID;
        // Inserting replaces the earlier FormID, so a third row with the same pair is reported
        // against the second.
        seen.insert(pair, r.FormID);
    }
}

TEST_F(ShippedFormations, EveryFormationIsRecognisedAsItselfInAllFourFlips) {
    for (const FormationRecord& r : records()) {
        if (r.Asym > 0) continue;
        for (int flip = 0; flip < 4; ++flip) {
            FindFormInput in;
            in.dancers = PlaceFormation(r, flip);
            in.groupRule = r.fgroup() < 49;
            const FindFormResult res = FindForm(records(), in);
            EXPECT_EQ(res.FormID, r.FormID) << "formation " << r.FormID << " flip " << flip;
            // The remaining checks describe a match with r itself and mean nothing for another
            // formation.
            if (res.FormID != r.FormID) continue;
            EXPECT_LE(res.pass, 2) << "formation " << r.FormID << " is found by its keys, not nearly";
            EXPECT_EQ(res.FacingMismatch, 0);
            // Places are compared instead of flip numbers, because a symmetric formation can look
            // the same in two flips, and FlipIncrement may then rightly differ from flip.
            EXPECT_EQ(AsSet(PlaceFormation(r, res.FlipIncrement)), AsSet(in.dancers))
                << "formation " << r.FormID << " flip " << flip;
        }
    }
}

