// The member list against its floor: BM_Batch reads 10 000 members from an
// in-memory CSV text, checks them on 1 or 2 threads and writes the CSV
// table to a stream that drops it; BM_RunCalculationList runs the bare
// RunCalculation over the same 10 000 inputs, as BM_RunCalculation does
// for one.
//   korvane_bench --benchmark_filter='BM_Batch|BM_RunCalculation'
// Goals: BM_Batch/1 within 1.3 times BM_RunCalculationList (or 10 000 times
// BM_RunCalculation); BM_Batch/2 at least 1.7 times as fast as BM_Batch/1 on
// two free cores.

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/csv_table.h"
#include "batch/member_list.h"
#include "batch/row_request.h"
#include "engine/member_data.h"
#include "engine/run.h"
#include "text/number_text.h"

namespace {

constexpr int kMembers = 10000;

// The defaults, varied: every kind, heights, forces and lengths that move.
std::string MemberListText() {
  std::string text = "id,kind,H,B,tw,tf,P,Lox,Loy,as,edge\n";
  for (int i = 0; i < kMembers; ++i) {
    text += "C" + std::to_string(i) + "," + std::to_string(i % 3) + "," +
            std::to_string(500 + i % 80) + ",500,10," + std::to_string(16 + i % 9) + "," +
            std::to_string(3000 + i % 2000) + "," + std::to_string(6000 + i % 3000) +
            ",3500,0.9," + std::to_string(i % 2) + "\n";
  }
  return text;
}

class DropBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_Batch(benchmark::State& state) {
  const std::string text = MemberListText();
  const korvane::MemberRequest defaults;
  DropBuffer drop;
  std::ostream out(&drop);
  korvane::BatchSettings settings;
  settings.jobs = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    korvane::StringSource source(text);
    korvane::MemberListReader list(source, {});
    const korvane::ColumnMap columns(list.Header(), defaults.rules);
    korvane::CsvTable table(out, defaults.rules, ',', '.');
    const korvane::BatchCounts counts =
        korvane::RunBatch(list, columns, defaults, table, settings);
    benchmark::DoNotOptimize(counts.counts.data());
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_Batch)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunCalculationList(benchmark::State& state) {
  korvane::StringSource source(MemberListText());
  korvane::MemberListReader list(source, {});
  const korvane::ColumnMap columns(list.Header(), korvane::RuleSet::Classic);
  std::vector<korvane::RunInputs> inputs;
  korvane::ListRow row;
  while (list.Next(row))
    inputs.push_back(
        std::get<korvane::MemberRequest>(korvane::ReadRowRequest(columns, row, {}))
            .inputs);
  korvane::MemberData m;
  korvane::ReportLines report;
  korvane::StatusLine status;
  for (auto _ : state) {
    for (const korvane::RunInputs& in : inputs) {
      korvane::RunCalculation(m, in, {}, report, status);
      benchmark::DoNotOptimize(report.lines.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_RunCalculationList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
