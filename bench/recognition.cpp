// Recognising a formation among a few hundred records: exact hits and a near pass.
#include "engine/FindForm.h"
#include "engine/RecognitionKeys.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A library of 300 distinct formations: two rows facing each other at varied distances and offsets.
std::vector<FormationRecord> MakeLibrary() {
    std::vector<FormationRecord> records;
    int id = 1;
    for (int dy = 0; dy < 15; ++dy) {
        for (int dx = 0; dx < 20; ++dx) {
            FormationRecord r;
            r.FormID = static_cast<int16_t>(id++);
            r.FGroup = 2;
            const int y = 2300 + 100 * dy, x0 = 100 + 50 * dx;
            for (int i = 0; i < 4; ++i) {
                const int x = x0 + 600 * i;
                r.Dancers[i] = FormatDancerField(x, y, (i % 2) * 16);
                r.Dancers[i + 4] = FormatDancerField(4400 - x, 4400 - y, (i % 2) * 16 + 16);
            }
            const FormationKeys k = RecordKeys(QStringList(r.Dancers.begin(), r.Dancers.end()), 4);
            r.Key1 = k.key1;
            r.Key2 = k.key2;
            records.push_back(r);
        }
    }
    return records;
}

void BM_FindFormExact(benchmark::State& state) {
    const auto records = MakeLibrary();
    FindFormInput in;
    in.dancers = PlaceFormation(records[records.size() / 2], 1);
    for (auto _ : state) benchmark::DoNotOptimize(FindForm(records, in));
}
BENCHMARK(BM_FindFormExact);

void BM_FindFormNear(benchmark::State& state) {
    const auto records = MakeLibrary();
    FindFormInput in;
    in.dancers = PlaceFormation(records[records.size() / 2], 0);
    in.dancers[0].facing = 2;
    in.dancers[4].facing = 18;
    for (auto _ : state) benchmark::DoNotOptimize(FindForm(records, in));
}
BENCHMARK(BM_FindFormNear);

}  // namespace

BENCHMARK_MAIN();
