// Drawing in 3D at the in-window view's default size (4995 twips, 333 x 333 pixels): a frame while
// dancing (the figures of a new position text built, then painted with the camera) and a repaint
// (the same figures from another camera), for the square (8 dancers) and the rectangle (12).
// Needs OpenGL: run it under an X server (xvfb-run -a build-rel/bench/bench_draw_3d).
#include "viewer3d/scene/Figures.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <benchmark/benchmark.h>

namespace {

enum class Work { Frame, Repaint };

void Draw(benchmark::State& state, bool rectangle, Work work) {
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL");
        return;
    }
    {
        QOpenGLFramebufferObject fbo(333, 333, QOpenGLFramebufferObject::Depth);
        fbo.bind();
        scene3d::SetUpLighting();
        scene3d::SetPerspective(333, 333, 1.0);
        scene3d::FigureRequest request;
        request.text = rectangle ? scene3d::HomeText12 : scene3d::HomeText8;
        request.count = rectangle ? 12 : 8;
        request.floor = rectangle ? scene3d::Floor::Rectangle : scene3d::Floor::Square;
        request.scheme = QStringLiteral("N212223242526272829303132");
        scene3d::Camera camera;
        scene3d::BuildFigures(request);
        scene3d::PaintLists(camera, scene3d::FloorTranslation(camera, rectangle), request.count);   // buffers made
        int step = 0;
        for (auto _ : state) {
            if (work == Work::Frame) {
                // Each frame of a call is a new text: dancer 1 steps along x.
                request.text.replace(4, 2, QString::number(20 + step % 10));
                scene3d::BuildFigures(request);
            } else {
                camera.turn = (step % 40 - 20) * 9;
            }
            ++step;
            scene3d::PaintLists(camera, scene3d::FloorTranslation(camera, rectangle), request.count);
        }
        int triangles = 0;
        for (int n = 1; n <= request.count; ++n)
            if (const scene3d::FigureList* f = scene3d::CurrentLists().find(n))
                triangles += int((f->kind == 2 ? scene3d::GirlMesh() : scene3d::BoyMesh()).indices.size() / 3);
        state.counters["triangles"] = triangles;
        fbo.release();
    }
    context.doneCurrent();
}

void BM_Draw3D_Square8(benchmark::State& state) { Draw(state, false, Work::Frame); }
void BM_Draw3D_Rectangle12(benchmark::State& state) { Draw(state, true, Work::Frame); }
void BM_Draw3D_Repaint_Square8(benchmark::State& state) { Draw(state, false, Work::Repaint); }
void BM_Draw3D_Repaint_Rectangle12(benchmark::State& state) { Draw(state, true, Work::Repaint); }
BENCHMARK(BM_Draw3D_Square8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Draw3D_Rectangle12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Draw3D_Repaint_Square8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Draw3D_Repaint_Rectangle12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
