// The figures as triangles and their lists, without a drawing context: the meshes follow the boy's
// and girl's tables, stay within the tolerance of the round shapes with far fewer triangles than
// a 16 x 16 quadric per part, and a figure's list holds its place and the colours of its parts.
#include "viewer3d/scene/Figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace scene3d;

namespace {

struct Extent {
    float minZ = 1e9f, maxZ = -1e9f;
};
Extent extentOf(const FigureMesh& m) {
    Extent e;
    for (const MeshVertex& v : m.vertices) {
        e.minZ = std::min(e.minZ, v.z);
        e.maxZ = std::max(e.maxZ, v.z);
    }
    return e;
}

}  // namespace

TEST(FigureMesh, SidesKeepTheOutlineWithinTheTolerance) {
    for (double r : {.04, .075, .09, .125, .16, .2825, .35, .4, .5625}) {
        const int n = Slices(r);
        EXPECT_GE(n, 6) << r;
        EXPECT_LE(r * (1 - std::cos(std::numbers::pi / n)), MeshTolerance + 1e-12) << r;
        // One side fewer would leave the tolerance (above the minimum).
        if (n > 6) {
            EXPECT_GT(r * (1 - std::cos(std::numbers::pi / (n - 1))), MeshTolerance) << r;
        }
    }
}

TEST(FigureMesh, FiguresStandOnTheFloorAndReachTheirHeads) {
    // The shoes stand at z -3; the head's top is sphere 11: the boy's at z -.025 with radius .26
    // (the moves of steps 1 to 11 add up to 2.975), the girl's at z -.05 with radius .225.
    const struct {
        const char* who;
        const FigureMesh& mesh;
        float top;
    } cases[] = {{"boy", BoyMesh(), -.025f + .26f}, {"girl", GirlMesh(), -.05f + .225f}};
    for (const auto& c : cases) {
        const Extent e = extentOf(c.mesh);
        EXPECT_NEAR(e.minZ, -3.f, 1e-5f) << c.who;
        EXPECT_NEAR(e.maxZ, c.top, 1e-5f) << c.who;
        for (const MeshVertex& v : c.mesh.vertices)
            ASSERT_NEAR(std::hypot(v.nx, v.ny, v.nz), 1.f, 1e-5f) << c.who;
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
        for (uint16_t i : c.mesh.indices) ASSERT_LT(i, c.mesh.vertices.size()) << c.who;
        // Far fewer triangles than the parts as 16 x 16 quadrics (about 11 000 a figure).
        EXPECT_LT(c.mesh.indices.size() / 3, 1000u) << c.who;
        // The runs cover every triangle once, in order.
        int next = 0;
        for (const MeshRange& r : c.mesh.ranges) {
            EXPECT_EQ(r.first, next) << c.who;
            EXPECT_GT(r.count, 0) << c.who;
            next += r.count;
        }
        EXPECT_EQ(next, int(c.mesh.indices.size())) << c.who;
    }
}

TEST(FigureMesh, PartsTakeTheirStepsColours) {
    // The colours of the runs, in table order; consecutive steps of one colour share a run.
    const std::vector<std::pair<int, bool>> boy = {{9, true}, {7, false}, {Couple, false}, {7, false}, {9, true},
                                                   {Couple, false}, {Couple, true}, {7, false}, {8, false},
                                                   {Couple, false}, {8, false}, {0, false}};
    const std::vector<std::pair<int, bool>> girl = {{9, true}, {7, false}, {9, true}, {Couple, false}, {0, false},
                                                    {Couple, false}, {Couple, true}, {7, false}, {0, false},
                                                    {8, false}, {7, false}, {8, false}};
    const struct {
        const char* who;
        const FigureMesh& mesh;
        const std::vector<std::pair<int, bool>>& runs;
    } cases[] = {{"boy", BoyMesh(), boy}, {"girl", GirlMesh(), girl}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.mesh.ranges.size(), c.runs.size()) << c.who;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(c.mesh.ranges[i].colour, c.runs[i].first) << c.who << " run " << i;
            EXPECT_EQ(c.mesh.ranges[i].markable, c.runs[i].second) << c.who << " run " << i;
        }
    }
}

TEST(FigureLists, ColoursOfAFigure) {
    const Placement at = PlaceFigure(27, 37, 0, Floor::Square, std::numbers::pi);
    auto colours = [&](int kind, FigureStyle style) { return MakeFigure(kind, at, style).colours; };
    const auto white = PaletteColour(-1), shoe = PaletteColour(9), red = PaletteColour(1), scheme = PaletteColour(23);
    // Couple 1, unmarked: grey shoes, the couple's colour on the body.
    auto plain = colours(1, FigureStyle{1, false, {}});
    ASSERT_EQ(plain.size(), BoyMesh().ranges.size());
    EXPECT_EQ(plain[0], shoe);
    EXPECT_EQ(plain[2], red);
    EXPECT_EQ(plain[6], red);   // the shoulders
    // Marked: white shoes and shoulders, the rest as before.
    auto marked = colours(1, FigureStyle{1, true, {}});
    EXPECT_EQ(marked[0], white);
    EXPECT_EQ(marked[4], white);
    EXPECT_EQ(marked[6], white);
    EXPECT_EQ(marked[2], red);
    // A scheme's colour for the couple colour; a number outside the palette keeps the colour in
    // effect (none).
    auto schemed = colours(2, FigureStyle{1, false, [](int c) { return c == 1 ? 23 : c; }});
    EXPECT_EQ(schemed[3], scheme);
    auto unknown = colours(2, FigureStyle{1, false, [](int c) { return c == 1 ? 77 : c; }});
    EXPECT_FALSE(unknown[3].has_value());
    EXPECT_EQ(unknown[0], shoe);
}

TEST(FigureLists, RecordsBecomeNumberedListsAndOldOnesStay) {
    // Outside a drawing context the lists are a set of their own.
    FigureRequest twelve;
    twelve.text = HomeText12;
    twelve.count = 12;
    twelve.floor = Floor::Rectangle;
    EXPECT_EQ(BuildFigures(twelve), 12);
    const FigureList eleventh = *CurrentLists().find(11);

    // Record 2 of kind 3 is skipped: the later records take the next numbers, and list 8 (not
    // built again) keeps its figure.
    FigureRequest eight;
    eight.text = HomeText8;
    eight.text[8] = u'3';
    eight.offsets.resize(8);
    eight.offsets[2] = {1, -2, 4};   // record 3 steps back half a step
    EXPECT_EQ(BuildFigures(eight), 7);
    const FigureList* second = CurrentLists().find(2);
    ASSERT_TRUE(second);
    const double x = TwoDigits(HomeText8, 17 + 4) - 1 - 10, y = TwoDigits(HomeText8, 17 + 6) + 2 - 10;
    const double facing = ViewerFacing(TwoDigits(HomeText8, 17 + 2) - 4);
    const Placement want = PlaceFigure(x, y, facing, Floor::Square, eight.pi);
    EXPECT_DOUBLE_EQ(second->at.X, want.X);
    EXPECT_DOUBLE_EQ(second->at.Y, want.Y);
    EXPECT_DOUBLE_EQ(second->at.dx, want.dx);
    EXPECT_DOUBLE_EQ(second->at.py, want.py);
    EXPECT_EQ(second->kind, 1);   // record 3 is a boy
    const FigureList* kept = CurrentLists().find(11);
    ASSERT_TRUE(kept);
    EXPECT_DOUBLE_EQ(kept->at.X, eleventh.at.X);
    EXPECT_EQ(CurrentLists().find(13), nullptr);
}
