// The figures drawn from their buffers look as the boy's and girl's tables draw them part by part
// with 16 x 16 quadrics: at the view's default size the two pictures differ only along a few
// outlines (real OpenGL, Mesa under Xvfb).
#include "viewer3d/scene/Figures.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

using namespace scene3d;

namespace {

// The tables drawn as they read, each part a GLU quadric of 16 slices and 16 stacks.
void drawByTheTable(const FigureRequest& r, const Camera& camera, const Vec3& t) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    // OpenGL applies these calls to a point in reverse: the turn about z comes first, then the
    // tilt about x, then the floor's shift, and last the eye 12 units back. The push before and
    // the pop at the end leave the matrix as it was for the drawing that follows.
    gluLookAt(0, 0, 12, 0, 0, 0, 0, 1, 0);
    glTranslated(t.x, t.y, t.z);
    glRotated(camera.tilt, 1, 0, 0);
    glRotated(camera.turn, 0, 0, 1);
    GLUquadric* q = gluNewQuadric();
    for (int rec = 1; rec <= r.count; ++rec) {
        // A record is 8 characters and positions count from 1, so record 2 starts at k = 9. Its
        // digit pairs are code, facing, x and y; both coordinates are stored 10 too high, so "27"
        // means 17.
        const int k = 8 * (rec - 1) + 1, code = TwoDigits(r.text, k), kind = FigureKind(r.text, k, r.scheme);
        if (kind != 1 && kind != 2) continue;
        const Placement at = PlaceFigure(TwoDigits(r.text, k + 4) - 10, TwoDigits(r.text, k + 6) - 10,
                                         ViewerFacing(TwoDigits(r.text, k + 2)), r.floor, r.pi);
        const bool marked = r.marks[size_t(rec)];
        glPushMatrix();
        glTranslated(at.X, at.Y, 0);
        for (const FigureStep& s : kind == 1 ? BoySteps() : GirlSteps()) {
            // The moves add up, since nothing is popped between steps: each part starts where the
            // one before it left off. s.d goes along the (dx, dy) direction, s.p along (px, py).
            glTranslated(s.d * at.dx + s.p * at.px, s.d * at.dy + s.p * at.py, s.z);
            // A step without a colour keeps the last one set. A mark wins over the step's own
            // colour, and Couple takes the code's last digit, so code 21 gives 1.
            if (s.colour != None)
                SetColour(SchemeColour(marked && s.markable ? -1 : s.colour == Couple ? code % 10 : s.colour, code,
                                       r.scheme));
            switch (s.part) {
            case Part::Shoe:
                // Two equal cylinders .125 apart along (px, py); the move back afterwards keeps
                // the running position right for the next step.
                gluCylinder(q, .175, .125, .125, 16, 16);
                glTranslated(.125 * at.px, .125 * at.py, 0);
                gluCylinder(q, .175, .125, .125, 16, 16);
                glTranslated(-.125 * at.px, -.125 * at.py, 0);
                break;
            case Part::Cylinder: gluCylinder(q, s.r1, s.r2, s.height, 16, 16); break;
            case Part::Sphere: gluSphere(q, s.r1, 16, 16); break;
            case Part::End: break;
            }
        }
        glPopMatrix();
    }
    gluDeleteQuadric(q);
    glPopMatrix();
    glFinish();
}

bool background(QRgb c) { return std::abs(qRed(c) - 51) <= 2 && std::abs(qGreen(c) - 51) <= 2 && std::abs(qBlue(c) - 51) <= 2; }

}  // namespace

TEST(FiguresPicture, BuffersDrawWhatTheTablesDraw) {
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    ASSERT_TRUE(context.create() && context.makeCurrent(&surface)) << "no OpenGL under this X server";
    const int size = 333;   // the in-window view at 100 %
    // It needs the current context, and its depth buffer lets nearer parts hide farther ones in
    // both pictures.
    QOpenGLFramebufferObject fbo(size, size, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(fbo.bind());
    SetUpLighting();
    SetPerspective(size, size, 1.0);

    FigureRequest square;
    square.text = HomeText8;
    // Marks are indexed by record number from 1, so this marks the third dancer and brings the
    // marked colours into the comparison.
    square.marks[3] = true;
    FigureRequest rectangle;
    rectangle.text = HomeText12;
    rectangle.count = 12;
    rectangle.floor = Floor::Rectangle;
    rectangle.scheme = QStringLiteral("N212223242526272829303132");
    const struct {
        const char* what;
        const FigureRequest& request;
        Camera camera;
    } cases[] = {{"square", square, {}}, {"square from the side, turned", square, {-90, 45}},
                 {"rectangle in a scheme", rectangle, {-36, -90}}};
    for (const auto& c : cases) {
        // Both drawings get this same translation, so a difference can't come from the camera.
        const Vec3 t = FloorTranslation(c.camera, c.request.count == 12);
        drawByTheTable(c.request, c.camera, t);
        const QImage want = fbo.toImage();
        // Skipped records would give fewer lists than records, and painting up to count could then
        // show a list left from an earlier case.
        ASSERT_EQ(BuildFigures(c.request), c.request.count) << c.what;
        PaintLists(c.camera, t, c.request.count);
        const QImage got = fbo.toImage();
        ASSERT_EQ(got.size(), want.size());
        int figureWant = 0, figureGot = 0, differ = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = want.pixel(x, y), b = got.pixel(x, y);
                figureWant += !background(a);
                figureGot += !background(b);
                // The largest difference of the three channels decides: 51 against 63 still passes
                // as equal, 51 against 64 counts.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differ += d > 12;
            }
        // For 333 x 333 pixels this asks for more than 2217, so two empty pictures can't pass as
        // equal.
        EXPECT_GT(figureWant, size * size / 50) << c.what;   // the figures are there
        EXPECT_NEAR(figureGot, figureWant, figureWant / 50) << c.what;
        // Only outlines differ: a few per cent of the picture.
        EXPECT_LT(differ, size * size / 40) << c.what << ": " << differ << " pixels differ";
    }
    fbo.release();
    context.doneCurrent();
}
