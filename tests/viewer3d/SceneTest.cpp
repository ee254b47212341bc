// The 3D scene as plain values: position texts, the half step, figures and their placement, the
// palette and colour schemes, cameras, mouse zones and the demonstration.
#include "viewer3d/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cmath>

using namespace scene3d;

// Tests the scene's functions from message text to pixels: a text is read into dancer records,
// speed and window position, the records give half-step offsets and figure placements, and a
// camera projects the placed points. Most tests run a table of plain values through one loop, and
// no state is shared between them. A dancer record is eight characters, two digits each for code,
// facing, x and y. Start positions given to TwoDigits and FieldValue count from 1, while those in
// QString calls count from 0.
TEST(ViewerMessages, LengthsTrailersAndClose) {
    const QString rec8 = HomeText8, rec12 = HomeText12;
    const struct {
        const char* what;
        QString text;
        bool frameDrawn;
        QString records;
        // 0 for eight dancers (64 characters of records) and 32 for twelve (96 characters).
        int rect;
        // Empty means the message set no such value, which is not the same as 0. The position
        // comes out 1000 higher than written: " 1440 " gives left 2440. In "12 -300 x" the speed
        // takes three characters and left the next six, so left is 700, and the missing top reads
        // as 0 and gives 1000.
        std::optional<int> speed, left, top;
        bool close;
    } cases[] = {
        {"empty", "", false, rec8, 0, {}, {}, {}, false},
        {"XXX before a frame", "XXX", false, rec8, 0, {}, {}, {}, false},
        {"XXX after a frame", "XXX", true, {}, 0, {}, {}, {}, true},
        {"64, no trailer", rec8, false, rec8, 0, {}, {}, {}, false},
        {"96 exactly", rec12, false, rec12, 32, {}, {}, {}, false},
        {"start text", rec8 + "000" + " 1440 " + " 720  ", false, rec8, 0, 0, 2440, 1720, false},
        {"zero padded", rec8 + "050" + "001440" + "000720", false, rec8, 0, 50, 2440, 1720, false},
        {"position only first", rec8 + "050" + "001440" + "000720", true, rec8, 0, 50, {}, {}, false},
        {"12 with trailer", rec12 + "12" + " -300 " + "x", false, rec12, 32, 12, 700, 1000, false},
        {"short text", "11002747", false, rec8, 0, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        const ViewerMessage m = ReadViewerMessage(c.text, c.frameDrawn);
        EXPECT_EQ(m.close, c.close) << c.what;
        // XXX closes only once a frame was drawn; before that it counts as a text too short for
        // records and gives the home squares. A closing message has no other values to compare.
        if (c.close) continue;
        EXPECT_EQ(m.records, c.records) << c.what;
        EXPECT_EQ(m.rectOffset, c.rect) << c.what;
        EXPECT_EQ(m.speed, c.speed) << c.what;
        EXPECT_EQ(m.left, c.left) << c.what;
        EXPECT_EQ(m.top, c.top) << c.what;
    }
}

TEST(ViewerMessages, DamagedRecordsFallBackFieldByField) {
    QString text = HomeText8;
    text.replace(8, 8, "21x03747");      // dancer 2 damaged
    text.replace(16, 8, "12083030");     // dancer 3 moved
    const QString r = RecordsOrHome(text, 8);
    // The x stands in the facing digits of the second record, which reads as home again, while the
    // valid third record keeps its new facing 08 and place 30, 30.
    EXPECT_EQ(r.mid(8, 8), HomeText8.mid(8, 8));
    EXPECT_EQ(r.mid(16, 8), "12083030");
    // One character short of 64 is treated as no records at all. The same happens when 64
    // characters arrive and twelve dancers, 96 characters, are asked for.
    EXPECT_EQ(RecordsOrHome(HomeText8.left(63), 8), HomeText8);
    EXPECT_EQ(RecordsOrHome(HomeText8, 12), HomeText12);
}

TEST(ViewerMessages, NumberFields) {
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number; a field without a number gives 0.
    EXPECT_EQ(FieldValue("  12ab", 1, 6), 12);
    EXPECT_EQ(FieldValue("abc", 1, 3), 0);
    EXPECT_EQ(FieldValue("", 1, 3), 0);
    EXPECT_EQ(FieldValue("x-45 ", 2, 5), -45);
    EXPECT_EQ(FieldValue("12.5", 1, 4), 12.5);
    // Each digit is read in its own place, and a bad or missing one counts as 0, so "7" is 70 and
    // not 7.
    EXPECT_EQ(TwoDigits("1a", 1), 10);
    EXPECT_EQ(TwoDigits("7", 1), 70);
}

TEST(Trailers, StartTextAndSquareReanimation) {
    EXPECT_EQ(Trailer(0, 1440, 720, false), "000 1440  720  ");
    EXPECT_EQ(Trailer(0, 1440, 720, true), "000001440000720");
    // The speed takes three characters, left and top six each. A blank or the minus sign comes
    // first, blanks fill the rest, and a number that is too long is cut: " 12345678" keeps "
    // 12345".
    EXPECT_EQ(Trailer(75, -150, 12345678, false), "075-150   12345");
}

TEST(HalfStep, WhenAtOnce) {
    const QString a = HomeText8;
    QString b = HomeText8;
    // Index 6 is the first digit of the first dancer's y, so b moves a dancer without changing its
    // code.
    b[6] = u'9';
    EXPECT_TRUE(DrawAtOnce(a, a, 100));     // equal
    EXPECT_TRUE(DrawAtOnce(b, a, 49));      // fast frames
    EXPECT_FALSE(DrawAtOnce(b, a, 50));
    EXPECT_TRUE(DrawAtOnce("2100", "1100", 100));   // a new first dancer
    EXPECT_TRUE(DrawAtOnce(a, "", 100));             // nothing drawn yet
}

TEST(HalfStep, OffsetsTakeEachDancerHalfway) {
    auto rec = [](int facing, int x, int y) {
        return QStringLiteral("11") + QString::number(facing).rightJustified(2, u'0') +
               QString::number(x).rightJustified(2, u'0') + QString::number(y).rightJustified(2, u'0');
    };
    // Facings run from 0 to 31. Small changes are halved directly, 4 to 12 shows 8, but larger
    // ones go round through 0: 31 to 1 shows 0, and 2 to 14 shows 24 rather than 8.
    const struct { int of, nf; double shown; } facings[] = {
        {31, 1, 0}, {4, 12, 8}, {2, 14, 24}, {12, 4, 8}, {1, 31, 0}, {14, 2, 24}, {5, 5, 5},
    };
    for (const auto& f : facings) {
        // ViewerFacing may return 32, which is the same direction as 0; the remainder folds the
        // two together.
        auto shown = [](double v) { return std::fmod(ViewerFacing(v), 32.0); };
        QString oldText = rec(f.of, 30, 40), newText = rec(f.nf, 34, 37);
        for (int i = 1; i < 8; ++i) oldText += rec(0, 20, 20), newText += rec(0, 20, 20);
        const auto o = HalfStepOffsets(newText, oldText, 0);
        ASSERT_EQ(o.size(), 8u);
        EXPECT_EQ(shown(f.nf - o[0].facing), f.shown) << f.of << " -> " << f.nf;
        // An offset is half the change and is taken off the new value: x has (34 - 30) / 2 = 2 and
        // shows 32, y has (37 - 40) / 2 = -1.5 and shows 38.5.
        EXPECT_EQ(34 - o[0].x, 32);
        EXPECT_EQ(37 - o[0].y, 38.5);
        EXPECT_EQ(o[1].x, 0);
    }
    EXPECT_EQ(HalfStepOffsets(HomeText12, HomeText12, 32).size(), 12u);
    // A shorter last text reads its missing characters as 0.
    EXPECT_EQ(HalfStepOffsets(HomeText8, "", 0)[0].x, (27 - 0) / 2.0);
}

TEST(Figures, EveryFigureEndsWhereItBegan) {
    for (const auto* steps : {&BoySteps(), &GirlSteps()}) {
        double d = 0, p = 0, z = 0;
        // The steps are relative moves, so a changed step must be balanced by another one for the
        // sums to come back to 0.
        for (const FigureStep& s : *steps) d += s.d, p += s.p, z += s.z;
        EXPECT_NEAR(d, 0, 1e-12);
        EXPECT_NEAR(p, 0, 1e-12);
        EXPECT_NEAR(z, 0, 1e-12);
        EXPECT_EQ(steps->size(), 20u);
        EXPECT_EQ(steps->back().part, Part::End);
        EXPECT_EQ((*steps)[0].part, Part::Shoe);
        EXPECT_EQ((*steps)[0].z, -3);   // the shoes stand on the floor
    }
    // The marked parts: the shoes and the shoulders.
    int boyMarked = 0;
    for (const FigureStep& s : BoySteps()) boyMarked += s.markable;
    EXPECT_EQ(boyMarked, 3);
}

TEST(Figures, Placement) {
    const double pi = 3.14159265358979323846;
    // Six position units make one scene unit, counted from a centre that depends on the floor: 22
    // for the square, 32 for the rectangle, 12 for the demonstration. Y is turned over: y 10 on
    // the square gives (22 - 10) / 6 = 2. With 32 facings to a full turn, 8 is a quarter turn and
    // points along (0, 1).
    const struct { double x, y, facing; Floor floor; double X, Y, dx, dy; } cases[] = {
        {22, 22, 0, Floor::Square, 0, 0, 1, 0},
        {28, 10, 8, Floor::Square, 1, 2, 0, 1},
        {32, 32, 16, Floor::Rectangle, 0, 0, -1, 0},
        {39, 32, 0, Floor::Rectangle, 5.0 / 6, 0, 1, 0},
        {12, 12, 0, Floor::Demonstration, 0, 0, 1, 0},
        {89, 89, 0, Floor::Square, 67.0 / 6, -67.0 / 6, 1, 0},   // hidden in 2-couple mode
    };
    for (const auto& c : cases) {
        const Placement p = PlaceFigure(c.x, c.y, c.facing, c.floor, pi);
        EXPECT_NEAR(p.X, c.X, 1e-9);
        EXPECT_NEAR(p.Y, c.Y, 1e-9);
        EXPECT_NEAR(p.dx, c.dx, 1e-9);
        EXPECT_NEAR(p.dy, c.dy, 1e-9);
        // (px, py) is the facing direction turned a quarter to the left.
        EXPECT_NEAR(p.px, -p.dy, 1e-9);
        EXPECT_NEAR(p.py, p.dx, 1e-9);
    }
    EXPECT_EQ(ViewerFacing(32), 32);
    EXPECT_EQ(ViewerFacing(-2), 30);
    EXPECT_EQ(ViewerFacing(33), 1);
}

TEST(Colours, PaletteAndSchemes) {
    EXPECT_EQ(PaletteColour(-1), (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(PaletteColour(2), (std::array<float, 3>{0, .48f, .76f}));
    EXPECT_EQ(PaletteColour(33), PaletteColour(5));
    EXPECT_EQ(PaletteColour(34), PaletteColour(6));
    EXPECT_EQ(PaletteColour(32), (std::array<float, 3>{.38f, .25f, .25f}));
    // Numbers without a colour give an empty result, so a caller has to test it; -1 does have a
    // colour, white.
    for (int n : {-2, 10, 20, 35, 100}) EXPECT_FALSE(PaletteColour(n)) << n;

    // After the leading letter each dancer has two digits, boy before girl, couple by couple. The
    // code's first digit tells boy or girl and its second the couple, so 26, the sixth girl, takes
    // the last number, 32.
    const QString scheme = "N212223242526272829303132";   // boy 1 21, girl 1 22, boy 2 23 ...
    const struct { int colour, code; QString scheme; int want; } cases[] = {
        {1, 11, scheme, 21}, {1, 21, scheme, 22}, {2, 12, scheme, 23}, {3, 26, scheme, 32},
        {7, 11, scheme, 7},            // fixed parts keep their colour
        {2, 31, scheme, 2},            // not a dancer code
        {1, 11, "", 1},                // no scheme
        {6, 16, "N2122", 6},           // too short: range checked
        {1, 21, "N21x2", 1},           // not a number there
    };
    for (const auto& c : cases) EXPECT_EQ(SchemeColour(c.colour, c.code, c.scheme), c.want) << c.code;
    // Position 9 is the start of the second record. The kind comes from the first digit of the
    // dancer code unless the scheme starts with B or G, which makes the dancer kind 1 or 2.
    EXPECT_EQ(FigureKind(HomeText8, 9, ""), 2);
    EXPECT_EQ(FigureKind(HomeText8, 9, "B2122"), 1);
    EXPECT_EQ(FigureKind(HomeText8, 1, "G"), 2);
    EXPECT_EQ(FigureKind("3100", 1, ""), 3);
}

TEST(Cameras, StepsStopAtTheLimits) {
    Camera c;
    // CameraStep returns false once the limit is reached, which is what ends these loops. The
    // counts fix the step at 9 degrees: 90 degrees take 10 steps, and 3 lead from the start tilt
    // of -63 to -90.
    int steps = 0;
    while (CameraStep(c, 1)) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(c.tilt, -90);
    steps = 0;
    while (CameraStep(c, 2)) ++steps;
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(c.tilt, 0);
    c = {};
    steps = 0;
    while (CameraStep(c, 3)) ++steps;
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(c.turn, -180);
    EXPECT_FALSE(CameraStep(c, 5));
    EXPECT_NEAR(FloorTranslation(Camera{}, false).y, 63.0 / 60 - 63.0 / 180, 1e-12);
    EXPECT_EQ(FloorTranslation(Camera{}, true).z, 0);
    const Vec3 v = ViewerTranslation(Camera{}, 32);
    // The rectangle's centre is 32 and the square's 22, so the shift is 10 / 6 of a scene unit.
    EXPECT_NEAR(v.x, -10.0 / 6, 1e-12);   // the rectangle's centre in the middle
    EXPECT_NEAR(v.z, -5, 1e-12);
    const Vec3 eight = ViewerTranslation(Camera{}, 0);
    EXPECT_NEAR(eight.x, 0, 1e-12);
    EXPECT_NEAR(eight.y, 63.0 / 60 - 63.0 / 90, 1e-12);
    EXPECT_NEAR(eight.z, 0, 1e-12);
}

// The viewer's picture at its start size (342 x 354 pixels): the ROTATE LEFT and ROTATE RIGHT
// buttons take 13 pixels at the left edge and 13 pixels 8 in from the right edge. Every dancer of
// the home squares, a skirt's width (.5625) around it from the floor to its head, stays between
// them, from the start camera, the side view and turned.
TEST(Cameras, ViewerDancersStayBetweenTheSideButtons) {
    const int w = 342, h = 354;
    for (const QString& text : {HomeText8, HomeText12}) {
        const int count = text.size() / 8, rect = count == 12 ? 32 : 0;
        for (const Camera camera : {Camera{}, Camera{-90, 0}, Camera{-36, 0}, Camera{0, 0}, Camera{-63, 45}}) {
            // Both start at the opposite edge, so the first projected corner replaces them.
            double left = w, right = 0;
            for (int r = 0; r < count; ++r) {
                // Positions in the record text are 10 higher than PlaceFigure expects. Twelve
                // dancers are placed on the square floor as well, since ViewerTranslation makes up
                // for the other centre.
                const Placement at = PlaceFigure(TwoDigits(text, 8 * r + 5) - 10, TwoDigits(text, 8 * r + 7) - 10, 0,
                                                 Floor::Square, 3.1416);
                for (double dx : {-.5625, .5625})
                    for (double dy : {-.5625, .5625})
                        for (double z : {-3.0, .25}) {
                            const auto px = Project({at.X + dx, at.Y + dy, z}, camera, ViewerTranslation(camera, rect), w, h);
                            // Project can return nothing, so this has to hold before px is read.
                            ASSERT_TRUE(px);
                            left = std::min(left, px->x);
                            right = std::max(right, px->x);
                        }
            }
            EXPECT_GT(left, 13) << count << " dancers, tilt " << camera.tilt << " turn " << camera.turn;
            EXPECT_LT(right, w - 8 - 13) << count << " dancers, tilt " << camera.tilt << " turn " << camera.turn;
        }
    }
}

TEST(Cameras, MouseZones) {
    // y grows downwards: 1 is the bottom, 2 the top, 3 the left, 4 the right, -1 the middle, and 0
    // the corners between them.
    const struct { double x, y; int zone; } floorCases[] = {
        {160, 160, -1}, {90, 90, 0}, {160, 300, 1}, {160, 20, 2}, {20, 160, 3}, {300, 160, 4}, {20, 20, 0},
    };
    for (const auto& c : floorCases) EXPECT_EQ(FloorZone(c.x, c.y, 1), c.zone) << c.x << "," << c.y;
    // The scale is divided out first: 240 / 1.5 = 160, the middle.
    EXPECT_EQ(FloorZone(240, 240, 1.5), -1);
    const struct { double x, y; int zone; } viewerCases[] = {
        {200, 200, -1}, {120, 120, 0}, {200, 50, 2}, {200, 350, 1}, {50, 200, 3}, {350, 200, 4},
    };
    for (const auto& c : viewerCases) EXPECT_EQ(ViewerZone(c.x, c.y, 400, 400), c.zone) << c.x << "," << c.y;
}

TEST(Cameras, ProjectionOfTheFloorCentre) {
    // From straight above, the floor centre is at the middle of the picture.
    const auto p = Project({0, 0, -3}, Camera{0, 0}, {0, 0, 0}, 300, 300);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 150, 1e-9);
    EXPECT_NEAR(p->y, 150, 1e-9);
    // A point to the right lands right of it.
    EXPECT_GT(Project({1, 0, -3}, Camera{0, 0}, {0, 0, 0}, 300, 300)->x, 150);
    EXPECT_FALSE(Project({0, 0, 20}, Camera{0, 0}, {0, 0, 0}, 300, 300));
}

TEST(Demonstration, AllFramesReadAcrossTheLineBreaks) {
    const QString& seq = DemoSequence();
    // The size fits whole frames only: 18918 less 19 breaks of two characters is 18880, which is
    // 295 frames of 64.
    EXPECT_EQ(seq.size(), 18918);
    EXPECT_EQ(seq.count(QStringLiteral("\r\n")), 19);
    // A step moves on by 64 characters, so starting at -63 makes the first frame begin at position
    // 1.
    int pos = -63, frames = 0;
    while (const auto step = NextDemoFrame(seq, pos)) {
        ASSERT_EQ(step->frame.size(), 64);
        for (QChar c : step->frame) ASSERT_TRUE(c.isDigit()) << frames;
        for (int k = 1; k <= 57; k += 8) {
            EXPECT_LE(TwoDigits(step->frame, k + 2), 31);
            EXPECT_LE(TwoDigits(step->frame, k + 4), 44);
            EXPECT_LE(TwoDigits(step->frame, k + 6), 44);
        }
        // Each frame starts with dancer 11; a line break counted wrongly would shift the digits
        // and show up here.
        EXPECT_EQ(step->frame.left(2), "11");
        pos = step->seqPos;
        // Stops the test if the position ever fails to move on.
        ASSERT_LT(++frames, 400);
    }
    EXPECT_EQ(frames, 295);
    // A position past the end stays at the end.
    EXPECT_FALSE(NextDemoFrame(seq, 100000));
}
