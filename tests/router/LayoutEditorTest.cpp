// The layout editor's rules: the drop clamps, the grid and the width cycle.
#include "console/LayoutEditor.h"

#include <gtest/gtest.h>

using namespace console;

TEST(LayoutEditor, DropSnapsAndClamps) {
    struct Row {
        double x, y, gx, gy;
        double left, top;
    } rows[] = {
        {37, 500, 0, 0, 50, 500},       // left 37 lands at 50
        {700, 1012, 0, 0, 700, 1000},   // top 1012 lands at 1000
        {5000, 500, 0, 0, 4325, 500},   // past the right edge: width - 100
        {700, 20, 0, 0, 700, 100},      // top at least 100
        {700, 9000, 0, 0, 700, 5750},   // bottom: height - 250
        {789, 640, 40, 30, 700, 600},   // the grip point is kept
    };
    for (const Row& r : rows) {
        const DropPoint p = DropPlace(r.x, r.y, r.gx, r.gy, 4425, 6000);
        EXPECT_EQ(p.left, r.left) << r.x;
        EXPECT_EQ(p.top, r.top) << r.y;
    }
}

TEST(LayoutEditor, WidthCycle) {
    double w = 200;
    for (int i = 0; i < 10; ++i) w = NextWidth(w);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(NextWidth(w), 200);
    EXPECT_EQ(NextWidth(1350), 200);
}

TEST(LayoutEditor, PanelsAndRanges) {
    EXPECT_EQ(PanelOfLabel(150), 1);
    EXPECT_EQ(PanelOfLabel(151), 2);
    EXPECT_EQ(PanelOfLabel(276), 4);
    EXPECT_EQ(PanelOfLabel(277), 5);
    EXPECT_EQ(PanelOfLabel(337), 0);
    EXPECT_TRUE(EditedLabels(3).contains(336));
    EXPECT_FALSE(EditedLabels(1).contains(151));
    EXPECT_EQ(EditingPlace(2, false).left, 1305);
    EXPECT_EQ(NormalPlace(3, true).left, 4545);
}
