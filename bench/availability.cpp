// One availability pass after a call (the pass by formation and the pass by active dancers) on a
// database of 600 calls and 20 000 moves: it runs on the user-interface thread before the next
// call can be chosen and must stay far below one animation frame.
#include "console/Availability.h"
#include "console/CallCatalog.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"
#include "shell/database/BaseBuilder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Calls = 600;
constexpr int Formations = 50;
constexpr int MovesPerFormation = 400;   // 20 000 moves

// A move code of three blocks (heads, sides, all dancers) with four parts each.
QString MoveCode(int form, int call) {
    const QString part = "Y1111008L0100+1.57080008Z";
    QString code = QString::number(form).rightJustified(3, u'0');
    const char* heads[] = {"2100", "2200", call % 3 == 0 ? "1300" : "1000"};
    for (const char* h : heads) code += "X" + QString(h) + "00710" + part.repeated(4);
    return code;
}

struct BenchBase {
    QTemporaryDir dir;
    QString path;
    BenchBase() {
        // Levels 1..4 (labels), 7 "EXTRA" and 8 "CUST"; every tenth call a family head with the
        // next two calls as its variants.
        QString calls = "CallID\tCGroup\tIndex\tName\tShort\tKey\tGen\tVar\tHex\tSpk\n";
        const int groups[] = {1, 1, 1, 2, 3, 4, 7, 8};
        for (int c = 1; c <= Calls; ++c) {
            const int group = groups[c % 8];
            int var = 0;
            if (c % 10 == 1) var = -1;
            else if (c % 10 == 2 || c % 10 == 3) var = c - (c % 10) + 1;
            calls += QStringLiteral("%1\t%2\t%3\tCall Number %1\tC%1\tk%1\t%4\t%5\t0\tcall %1\n")
                         .arg(c).arg(group).arg(c).arg(c % 17 == 0 ? 1 : 0).arg(var);
        }
        QString moves = "MvID\tCallID\tFormID\tMove\tRoll\tCustomized\n";
        for (int form = 1; form <= Formations; ++form)
            for (int i = 0; i < MovesPerFormation; ++i) {
                const int call = (i + form * 7) % Calls + 1;
                moves += QStringLiteral("%1\t%2\t%3\t%4\t\t0\n").arg(call * 1000 + form).arg(call).arg(form).arg(MoveCode(form, call));
            }
        path = dir.filePath("Callbase.dat");
        QString error;
        if (!shell::buildDatabaseWithRows(QStringLiteral(VQ_SOURCE_DATA_DIR), {{"Calls", calls}, {"Moves", moves}},
                                          path, &error))
            qFatal("%s", qPrintable(error));
    }
};

BenchBase& base() {
    static BenchBase b;
    return b;
}

struct Floor {
    platform::ConnectionPtr conn;
    platform::TableCursor clData{"Calls"}, mvData{"Moves"};
    console::CallCatalog catalog{clData, mvData};
    console::Availability av;
    console::FloorSelection sel;
    Floor() {
        QString error;
        conn = platform::Connection::open(base().path, platform::databaseConnectString(), &error);
        clData.setConnection(conn);
        mvData.setConnection(conn);
        av.CallLabs(catalog, false);
        sel.activeCode = 2300;
    }
};

// The pass after a call whose end formation has been visited before (the usual case).
void BM_AvailabilityPassAfterACall(benchmark::State& state) {
    Floor f;
    for (int form = 1; form <= Formations; ++form) f.catalog.Moves(form);
    int n = 0;
    for (auto _ : state) {
        const int16_t form = static_cast<int16_t>(n++ % Formations + 1);
        f.av.MarkCalls(f.catalog, form, f.sel);
        benchmark::DoNotOptimize(f.av.CheckActs(f.catalog, form, f.sel));
    }
}
BENCHMARK(BM_AvailabilityPassAfterACall)->Unit(benchmark::kMicrosecond);

// The pass by active dancers alone (actives, ARKY or levels changed).
void BM_CheckActsAlone(benchmark::State& state) {
    Floor f;
    f.av.MarkCalls(f.catalog, 7, f.sel);
    const int16_t codes[] = {2300, 2100, 1000, 2211};
    int n = 0;
    for (auto _ : state) {
        f.sel.activeCode = codes[n++ % 4];
        benchmark::DoNotOptimize(f.av.CheckActs(f.catalog, 7, f.sel));
    }
}
BENCHMARK(BM_CheckActsAlone)->Unit(benchmark::kMicrosecond);

// The LIST MODE list after a call.
void BM_ListActs(benchmark::State& state) {
    Floor f;
    console::ListOptions opt;
    opt.smartCalls = true;
    for (int form = 1; form <= Formations; ++form) f.catalog.Moves(form);
    int n = 0;
    for (auto _ : state) {
        const int16_t form = static_cast<int16_t>(n++ % Formations + 1);
        benchmark::DoNotOptimize(f.av.ListActs(f.catalog, form, f.sel, opt));
    }
}
BENCHMARK(BM_ListActs)->Unit(benchmark::kMicrosecond);

// The first pass from a formation not read before: one query for its 400 moves.
void BM_PassFromANewFormation(benchmark::State& state) {
    Floor f;
    f.catalog.Calls();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.catalog.Invalidate();
        f.catalog.Calls();
        state.ResumeTiming();
        const int16_t form = static_cast<int16_t>(n++ % Formations + 1);
        f.av.MarkCalls(f.catalog, form, f.sel);
        benchmark::DoNotOptimize(f.av.CheckActs(f.catalog, form, f.sel));
    }
}
BENCHMARK(BM_PassFromANewFormation)->Unit(benchmark::kMillisecond);

// Reading table Calls into the catalog (once at start and after calls were changed).
void BM_LoadCalls(benchmark::State& state) {
    Floor f;
    for (auto _ : state) {
        f.catalog.Invalidate();
        benchmark::DoNotOptimize(f.catalog.Calls().size());
    }
}
BENCHMARK(BM_LoadCalls)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
