// Building all frames of a long call (four parts, 256 frames, every macro kind) on the square and
// the rectangle floor: the work done between choosing a call and showing its first frame.
#include "engine/FloorEngine.h"
#include "engine/MoveCheck.h"
#include "shell/Globals.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

QString Field(int x, int y, int f) {
    return QString::number(x).rightJustified(4, u'0') + QString::number(y).rightJustified(4, u'0') +
           QString::number(f).rightJustified(2, u'0');
}

FloorRecord Formation(bool rect) {
    FloorRecord r;
    r.FormID = 1;
    const int size = rect ? 6400 : 4400;
    const int half = rect ? 6 : 4;
    const int sq[4][3] = {{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}};
    const int hx[6][3] = {{2600, 5000, 0}, {3200, 5000, 0}, {5000, 3800, 8}, {5000, 3200, 8}, {4400, 5000, 0}, {5000, 5000, 0}};
    for (int k = 1; k <= half; ++k) {
        const int* p = rect ? hx[k - 1] : sq[k - 1];
        r.Dancer[k] = Field(p[0], p[1], p[2]);
        r.Dancer[k + half] = Field(size - p[0], size - p[1], (p[2] + 16) % 32);
    }
    return r;
}

// 256 frames in every part.
const char* LongMacros[4] = {
    ("L12000     012C-8025H103000     008R0+0802000300000T+8008P004C+8*06000     016I04000     08004"
     "C16100L06003.1416006"),
    "P020C-8025C+8025H206003.1416016R2+0800000300000L03000     003T+8008C-8120P008T+2002P012I04000     00004",
    "T+4004L02830     004C+8016R4+0800000500000P100",
    "L06000     006T+8008H103000     008S+001S-001R0+0800000600000C-8025P100S+001",
};

QString LongCall(bool rect) {
    QString code = "001X10000020";
    if (!rect) code += u'0';
    const char* masks[2][4] = {{"1000", "0100", "0010", "5544"}, {"100000", "010000", "001000", "554444"}};
    for (int p = 0; p < 4; ++p) {
        QString macros = QString::fromLatin1(LongMacros[p]);
        const int pad = 256 - MacroTextFrames(macros);   // every part fills the player exactly
        if (pad > 0) macros += u'P' + QString::number(pad).rightJustified(3, u'0');
        code += u'Y' + QString::fromLatin1(masks[rect][p]) + QString::number(MacroTextFrames(macros)).rightJustified(3, u'0') +
                macros + u'Z';
    }
    return code;
}

void BuildFrames(benchmark::State& state, bool rect) {
    FloorEngine floor(rect ? RectangleFloor : SquareFloor);
    const FloorRecord rec = Formation(rect);
    const QString code = LongCall(rect);
    floor.LayFormation(rec, 0, CheckDancerIDs(floor.geo));
    int frames = 0;
    for (auto _ : state) {
        floor.FloorState = 0;
        floor.ActiveCode = 1000;
        CancelFlag = 0;
        MessageResult = 1;
        floor.GetCall(code, 1001, 1);
        frames = floor.CallFrames;
        benchmark::DoNotOptimize(FrameBuffer.at(frames, 1));
    }
    if (CancelFlag != 0) state.SkipWithError("the long call was refused");
    state.counters["frames"] = frames;
}

}  // namespace

static void BM_SquareLongCall(benchmark::State& state) { BuildFrames(state, false); }
static void BM_RectangleLongCall(benchmark::State& state) { BuildFrames(state, true); }
BENCHMARK(BM_SquareLongCall);
BENCHMARK(BM_RectangleLongCall);

BENCHMARK_MAIN();
