#pragma once
// The loop of BM_RunCalculation: the default member run again and again into
// one record, as the window keeps it. run_bench.cpp includes it on the x87
// back end, run_bench_soft.cpp with the namespace renamed on the software one.

#include <benchmark/benchmark.h>

#include "engine/member_data.h"
#include "engine/report_sink.h"
#include "engine/run.h"
#include "text/number_text.h"

namespace korvane::bench_detail {

inline void RunCalculationLoop(benchmark::State& state) {
  const RunInputs inputs = DefaultRunInputs();
  MemberData m;
  ReportLines report;
  StatusLine status;
  for (auto _ : state) {
    RunCalculation(m, inputs, {}, report, status);
    benchmark::DoNotOptimize(report.lines.data());
    benchmark::DoNotOptimize(status.text.data());
  }
}

}  // namespace korvane::bench_detail
