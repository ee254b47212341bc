// The program's start, on the shipped database, in the stages the user waits for: the splash
// window's load (the splash shows at its beginning; then the database is found, checked and
// bound), and from the end of the splash wait to the main window on screen (Logo::MainShow and the
// paint of the windows it shows; the windows it shows are built during the wait); then the
// finishing step one second later (Logo::onDTimerTimer: the floor's first formation, the help
// list). Wall time, on the offscreen platform unless another is
// chosen (QT_QPA_PLATFORM=xcb under xvfb-run shows the windows on an X server).
//
// The same start at scale, on the availability benchmarks' database (600 calls; argument 1:
// 20 000 moves, 10: 200 000 moves), end to end: BM_StartToFirstPass times the whole start but
// the splash's wait (the load, the work done while the splash waits, the main window, the first
// formation with the floor's first availability pass); BM_SplashEndToFirstPass times what the
// user waits for after the splash: the main window and the first pass (the finishing step's
// own one-second timer not counted).
#include "bench/AvailabilityBase.h"
#include "engine/Display.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/database/BaseBuilder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/WindowBenchMain.h"

namespace {

// A program folder holding the shipped database, made once.
const QString& ProgramFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        QString error;
        if (!shell::buildDatabaseWithRows(QStringLiteral(VQ_SOURCE_DATA_DIR), {}, dir.filePath("Callbase.dat"), &error))
            qFatal("%s", qPrintable(error));
        return dir.path();
    }();
    return folder;
}

const QString* Folder = nullptr;   // the program folder of the start measured

void Fresh() {
    forms().reset();
    Started = 0;
    DatabaseFailed = 0;
    StartMode = 0;
    SuppressEvents = 0;
    CurrentFloor = 1;
    ViewMode = 1;
    ScaleFactor = 1;
    SpeechOn = 0;
    FormsLoaded.fill('0');
    LogModule::setProgramFolder(Folder ? *Folder : ProgramFolder());
}

// Until the events the step left (paints, layouts) are handled.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

enum class Stage { Splash, MainWindow, Finishing };

void Start(benchmark::State& state, Stage stage) {
    ProgramFolder();
    auto timed = [&](Stage p, auto&& step) {
        if (p == stage) state.ResumeTiming();
        step();
        Settle();
        if (p == stage) state.PauseTiming();
    };
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        Logo& logo = forms().logo();
        if (stage == Stage::Splash) state.ResumeTiming();
        logo.onFormLoad();   // the splash shows within the load, before the database work
        if (stage == Stage::Splash) state.PauseTiming();
        Settle();            // the splash wait: the main windows are built meanwhile
        if (!logo.isVisible() || DatabaseFailed == -1) {
            state.ResumeTiming();
            state.SkipWithError("the start-up did not find its database");
            break;
        }
        timed(Stage::MainWindow, [&] { logo.onFormClick(); });   // the end of the splash wait, at once
        timed(Stage::Finishing, [&] { logo.onDTimerTimer(); });
        logo.LTimer.setEnabled(false);
        logo.DTimer.setEnabled(false);
        forms().reset();
        state.ResumeTiming();
    }
}

void BM_StartToSplash(benchmark::State& state) { Start(state, Stage::Splash); }
void BM_SplashEndToMainWindow(benchmark::State& state) { Start(state, Stage::MainWindow); }
void BM_FinishingStep(benchmark::State& state) { Start(state, Stage::Finishing); }
BENCHMARK(BM_StartToSplash)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplashEndToMainWindow)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinishingStep)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the launch to the first pass at scale; Stage::MainWindow times only the steps after
// the splash's wait, Stage::Splash every step but the wait itself.
void StartAtScale(benchmark::State& state, Stage from) {
    const QString folder = benchbase::base(int(state.range(0))).dir.path();   // built before the clock runs
    Folder = &folder;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        Logo& logo = forms().logo();
        if (from == Stage::Splash) state.ResumeTiming();
        logo.onFormLoad();
        Settle();   // the splash wait: the main windows are built and the moves read meanwhile
        if (!logo.isVisible() || DatabaseFailed == -1) {
            if (from != Stage::Splash) state.ResumeTiming();
            state.SkipWithError("the start-up did not find its database");
            break;
        }
        if (from == Stage::MainWindow) state.ResumeTiming();
        logo.onFormClick();
        Settle();
        logo.onDTimerTimer();   // the first formation and the floor's first pass
        Settle();
        state.PauseTiming();
        if (forms().display().FormList.Tag().toInt() <= 0) {
            state.ResumeTiming();
            state.SkipWithError("no formation on the floor");
            break;
        }
        logo.LTimer.setEnabled(false);
        logo.DTimer.setEnabled(false);
        forms().reset();
        state.ResumeTiming();
    }
    Folder = nullptr;
}

void BM_StartToFirstPass(benchmark::State& state) { StartAtScale(state, Stage::Splash); }
void BM_SplashEndToFirstPass(benchmark::State& state) { StartAtScale(state, Stage::MainWindow); }
BENCHMARK(BM_StartToFirstPass)->Arg(1)->Arg(10)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplashEndToFirstPass)->Arg(1)->Arg(10)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
