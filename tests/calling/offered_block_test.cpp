// A call label shown white is danced from the block that made it callable: the blocks the
// availability pass does not offer (an end formation not determined, "999"; in 2-COUPLE MODE a
// block in which couples 3 and 4 move) are passed over by the floor too, so the label's call is
// neither refused nor danced from another block. Driven by clicks on the window's labels.
#include "tests/common/CallPanelOf.h"
#include "console/Availability.h"
#include "tests/display/DisplayFixture.h"
#include "tests/common/UiInput.h"

using namespace displaytest;

namespace {

QString TwoCoupleFormations() {
    return Formations() +
           FormationRow(48, "TWO COUPLES", 10, 1, {{{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}}},
                        "12", "34", "12", "34");
}

// Call 6 ALL TURN BACK from 25: its first block for everybody ends nowhere determined, the second
// ends in 25. From 48: the first block turns all four couples back, the second moves only couples
// 1 and 2 forward and back.
QString OfferedMoves() {
    return QStringLiteral("MvID\tCallID\tFormID\tMove\n") + "6025\t6\t25\t025" + Block("1000", 999, 0, "1111", 16, "C16016") +
           Block("1000", 25, 2, "1111", 16, "C16016") + "\n" + "6048\t6\t48\t048" +
           Block("1000", 48, 2, "1111", 16, "C16016") + Block("1000", 48, 0, "1100", 12, "L03000.0000006L03003.1416006") +
           "\n";
}

class OfferedBlock : public DisplayTest {
protected:
    QMap<QString, QString> tables() const override {
        return {{"Formations", TwoCoupleFormations()},
                {"FormGroups", Groups() + "10\t2-COUPLE\t10\t\n"},
                {"Moves", OfferedMoves()},
                {"Calls", Calls()}};
    }
    // The label holding call 6.
    int label() {
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab(k).Tag().toInt() / 1000 == 6) return k;
        return -1;
    }
};

TEST_F(OfferedBlock, ABlockWithoutAnEndFormationIsPassedOver) {
    chooseFormation(25);
    const int k = label();
    ASSERT_GE(k, 0);
    ASSERT_EQ(Panel(d).CLab(k).BackColor(), 0xFFFFFFu) << "the second block makes the call callable";
    const int lines = d->MList.ListCount();
    uiinput::Click(Panel(d).CLab(k));
    EXPECT_EQ(d->floor.FloorState, 1) << "offered, but refused";
    settle();
    EXPECT_EQ(d->MList.ListCount(), lines + 1);
    EXPECT_EQ(d->FormList.Tag(), "25");
    EXPECT_EQ(d->floor.FloorFlip, 2) << "danced from the second block (flip + 2)";
}

TEST_F(OfferedBlock, InTwoCoupleModeOnlyCouplesOneAndTwoDance) {
    chooseFormation(25);
    uiinput::Click(d->WLab(8));   // 2CP
    settle(300);
    ASSERT_EQ(TwoCoupleModeOn, -1);
    ASSERT_EQ(d->FormList.Tag(), "48");
    const int k = label();
    ASSERT_GE(k, 0);
    ASSERT_EQ(Panel(d).CLab(k).BackColor(), 0xFFFFFFu);
    const int16_t x3 = d->floor.DancerX[3], y3 = d->floor.DancerY[3];
    const int16_t x1 = d->floor.DancerX[1], y1 = d->floor.DancerY[1];
    uiinput::Click(Panel(d).CLab(k));
    EXPECT_EQ(d->floor.FloorState, 1);
    settle();
    EXPECT_EQ(d->floor.FloorFlip, 0) << "danced from the block of the two couples";
    EXPECT_EQ(d->floor.DancerX[3], x3);
    EXPECT_EQ(d->floor.DancerY[3], y3);
    EXPECT_EQ(d->floor.DancerX[1], x1);
    EXPECT_EQ(d->floor.DancerY[1], y1);
    uiinput::Click(d->WLab(9));   // EXIT
    settle(300);
}

}  // namespace
