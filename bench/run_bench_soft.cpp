// BM_RunCalculation on the software extended back end: this file is compiled
// with the classic rules' namespace renamed (korvane_soft, see
// text/CMakeLists.txt), so that the benchmark program runs both back ends
// and their figures are taken side by side.
//   korvane_bench --benchmark_filter='BM_RunCalculation(Soft)?$'
//     --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
// Goal: at most 2.5 times BM_RunCalculation.

#include <benchmark/benchmark.h>

#include "bench/classic_run_loop.h"

namespace {

void BM_RunCalculationSoft(benchmark::State& state) {
  korvane::bench_detail::RunCalculationLoop(state);
}
BENCHMARK(BM_RunCalculationSoft);

}  // namespace
