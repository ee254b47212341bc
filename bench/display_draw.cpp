// Drawing one frame of the square floor: background and 8 dancers at 175 % scale, as pictures
// and as vector figures (the work of one tick of the frame timer).
#include "engine/Display.h"
#include "floor/FloorComposition.h"
#include "floor/FloorParts.h"
#include "shell/Forms.h"

#include "engine/DancerColours.h"
#include "shell/Forms.h"
#include "shell/Globals.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include "bench/WindowBenchMain.h"

namespace {

void Prepare(Display& d) {
    ScaleFactor = 1.75;
    ViewMode = 1;
    CurrentFloor = 1;
    d.SPic.Move(2400 * 1.75, 2700 * 1.75, 4995 * 1.75, 4995 * 1.75);
    const int spots[4][3] = {{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}};
    for (int k = 1; k <= 4; ++k) {
        const int* s = spots[k - 1];
        FrameBuffer.at(1, k) = FrameCell{int16_t(s[0]), int16_t(s[1]), int16_t(s[2])};
        FrameBuffer.at(1, k + 4) = FrameCell{int16_t(4400 - s[0]), int16_t(4400 - s[1]), int16_t((s[2] + 16) % 32)};
    }
    const int ids[9] = {0, 11, 21, 12, 22, 13, 23, 14, 24};
    for (int k = 1; k <= 8; ++k) d.floor.DancerIDs[k] = int16_t(ids[k]);
    d.floor.CallFrames = 200;   // no commit: only the drawing is measured
}

void DrawFrame(benchmark::State& state, int style) {
    Display d;
    const auto parts = floorparts::Compose(d, forms(), forms().floorHost());
    Prepare(d);
    DancerDrawStyle = int16_t(style);
    BaseColour = engine::DefaultColours(1);
    DancerColour = engine::ViewColours(1, BaseColour, 0, DancerColour);
    for (auto _ : state) {
        FrameIndex = 0;
        d.XDraw();
        benchmark::DoNotOptimize(d.SPic.Image().constBits());
    }
}

void BM_DrawFramePictures(benchmark::State& state) { DrawFrame(state, 0); }
void BM_DrawFrameFigures(benchmark::State& state) { DrawFrame(state, 1); }
BENCHMARK(BM_DrawFramePictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrameFigures)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
