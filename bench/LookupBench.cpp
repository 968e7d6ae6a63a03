// What one lookup costs against the least it could cost: the window's path (text to value, a fresh
// table, matching, display lines) next to producing the same lines from ready-made text.
#include "decode/DecodeStatus.h"
#include "decode/StrToInt.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

void BM_Lookup(benchmark::State& state, int column, std::string_view text) {
    for (auto _ : state) {
        std::vector<std::string> lines =
            quillmark::decode::DecodeStatus(column, quillmark::decode::StrToInt(text));
        benchmark::DoNotOptimize(lines.data());
        benchmark::ClobberMemory();
    }
}

// The floor: the same output lines copied from prepared text into a fresh list, as a lookup that
// knew its answer in advance would still have to do.
void BM_LinesAlone(benchmark::State& state, int column, std::string_view text) {
    const std::vector<std::string> prepared =
        quillmark::decode::DecodeStatus(column, quillmark::decode::StrToInt(text));
    const std::vector<std::string_view> views(prepared.begin(), prepared.end());
    for (auto _ : state) {
        std::vector<std::string> lines;
        for (std::string_view line : views)
            lines.emplace_back(line);
        benchmark::DoNotOptimize(lines.data());
        benchmark::ClobberMemory();
    }
}

// Worst case: every one of the 23 flags of sysobjects.sysstat2.
BENCHMARK_CAPTURE(BM_Lookup, worst_sysstat2_minus1, 0, "-1");
BENCHMARK_CAPTURE(BM_LinesAlone, worst_sysstat2_minus1, 0, "-1");
// Typical: sysdatabases.status 12, two lines.
BENCHMARK_CAPTURE(BM_Lookup, typical_status_12, 2, "12");
BENCHMARK_CAPTURE(BM_LinesAlone, typical_status_12, 2, "12");

} // namespace

BENCHMARK_MAIN();
