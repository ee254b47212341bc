// The availability pass as the square floor window runs it after a call (Display::MarkCalls and
// Display::CheckActs: the passes, then 337 call labels, the side lists and KList updated), on
// the database of 600 calls and 20 000 moves; bench/availability measures the passes alone.
// The window is the real one, on the offscreen platform.
#include "bench/AvailabilityBase.h"
#include "bench/OpenProgram.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/db/Connection.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "tests/common/FloorSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <vector>
#include "bench/WindowBenchMain.h"

namespace {

using benchbase::Formations;

// The program opened on the database as the start-up leaves it (the start-up check has read
// every page once), with the square floor set up in LABEL MODE at 100 % and all levels ticked.
Display& OpenFloor(int scale, bool startupCheck) {
    Logo& logo = OpenTheProgram(benchbase::base(scale).path);
    if (startupCheck && !logo.connection()->quickCheck().isEmpty()) qFatal("the bench database is damaged");
    if (!startupCheck) logo.connection()->execScript("PRAGMA cache_size = -2000;");   // SQLite's default
    Display& d = SetUpSquareFloor();
    d.floor.ActiveCode = 2300;
    return d;
}

void Pass(Display& d, int16_t form) {
    d.FormList.setTag(QString::number(form));
    d.parts->calls.MarkCalls(form);
    d.parts->calls.CheckActs();
}

// The pass after a call whose end formation has been visited before (the usual case).
void BM_WindowPassAfterACall(benchmark::State& state) {
    Display& d = OpenFloor(1, true);
    for (int form = 1; form <= Formations; ++form) Pass(d, static_cast<int16_t>(form));
    int n = 0;
    for (auto _ : state) Pass(d, static_cast<int16_t>(n++ % Formations + 1));
    QCoreApplication::processEvents();
    forms().reset();
}
BENCHMARK(BM_WindowPassAfterACall)->Unit(benchmark::kMicrosecond);

// The pass by active dancers alone (actives, ARKY or levels changed) on the window.
void BM_WindowCheckActsAlone(benchmark::State& state) {
    Display& d = OpenFloor(1, true);
    Pass(d, 7);
    const int16_t codes[] = {2300, 2100, 1000, 2211};
    int n = 0;
    for (auto _ : state) {
        d.floor.ActiveCode = codes[n++ % 4];
        d.parts->calls.CheckActs();
    }
    forms().reset();
}
BENCHMARK(BM_WindowCheckActsAlone)->Unit(benchmark::kMicrosecond);

// The first pass from a formation the window has not visited before: the window read the moves
// of every formation at set-up (Display::CallLabs), and each pass here is on a formation that no
// pass has touched since, after the passes on other formations. Argument 0: the moves table as
// built (20 000 moves, 50 formations); 10: ten times as many moves (200 000 moves, 500
// formations, a file of about 100 MB). The iterations are the formations, each once. The second
// argument 1 opens as the program starts (page cache sized for the file, every page read once by
// the start-up check); 0 keeps SQLite's default page cache and no check, to compare. The third
// argument 1 evicts the processor's caches before each pass (64 MiB written, untimed), as after
// another program ran: the worst case.
void EvictProcessorCaches() {
    static std::vector<char> junk(64 << 20);
    for (size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
    benchmark::ClobberMemory();
}

void BM_WindowPassFromANewFormation(benchmark::State& state) {
    const int scale = state.range(0) == 0 ? 1 : int(state.range(0));
    Display& d = OpenFloor(scale, state.range(1) == 1);
    const bool cold = state.range(2) == 1;
    std::vector<int16_t> formations;
    for (int copy = 0; copy < scale; ++copy)
        for (int form = 1; form <= Formations; ++form) formations.push_back(static_cast<int16_t>(form + copy * 100));
    const int reads = d.parts->calls.catalog().moveReads();
    size_t n = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictProcessorCaches();
            state.ResumeTiming();
        }
        Pass(d, formations[n++ % formations.size()]);
    }
    if (d.parts->calls.catalog().moveReads() != reads) state.SkipWithError("a pass read the moves");
    forms().reset();
}
BENCHMARK(BM_WindowPassFromANewFormation)
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({0, 1, 1})
    ->Iterations(Formations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPassFromANewFormation)
    ->Args({10, 1, 0})
    ->Args({10, 0, 0})
    ->Args({10, 1, 1})
    ->Iterations(10 * Formations)
    ->Unit(benchmark::kMicrosecond);

// Start-up to the first pass, as the program does it before the floor answers its first call:
// open the database (key derivation), the start-up check of every page, the square floor's set-up
// (its labels, and the moves of every formation read into the call catalog) and the first pass
// on a formation. Argument 1: 20 000 moves; 10: 200 000 moves (the "ten times" data). Wall time:
// what the user waits.
void BM_StartupToFirstWindowPass(benchmark::State& state) {
    const int scale = int(state.range(0));
    benchbase::base(scale);   // built before the clock runs
    for (auto _ : state) {
        Display& d = OpenFloor(scale, true);
        Pass(d, 1);
        state.PauseTiming();
        forms().reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstWindowPass)->Arg(1)->Arg(10)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
