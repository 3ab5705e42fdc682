// Sizing, one member on one thread: BM_SizeRolledH against the whole
// catalogue (goal: at most 1 ms), BM_SizeRolledHBeamColumn the same with end
// moments about both axes (goal: at most 1 ms), BM_SizeWeldedI over the
// default welded-i grid of about 42,000 candidates (goal: at most 20 ms).

#include <benchmark/benchmark.h>

#include "engine/member_check.h"
#include "sizing/sizing.h"

namespace {

korvane::MemberRequest Member(const char* P) {
  korvane::MemberRequest r;
  r.rules = korvane::RuleSet::Gb50017_2017;
  r.inputs.loads.P = P;
  return r;
}

void Size(benchmark::State& state, korvane::sizing::Family family,
          const korvane::MemberRequest& member) {
  const korvane::sizing::Grid grid = korvane::sizing::DefaultGrid(family);
  for (auto _ : state) {
    korvane::sizing::Result r = korvane::sizing::Size(member, family, grid);
    benchmark::DoNotOptimize(r.chosen);
  }
}

void BM_SizeRolledH(benchmark::State& state) {
  Size(state, korvane::sizing::Family::RolledH, Member("4500"));
}
BENCHMARK(BM_SizeRolledH)->Unit(benchmark::kMicrosecond);

// A frame column: reverse curvature about x, a moment about y at one end.
void BM_SizeRolledHBeamColumn(benchmark::State& state) {
  korvane::MemberRequest member = Member("4500");
  member.inputs.loads.Mx1 = "300";
  member.inputs.loads.Mx2 = "-100";
  member.inputs.loads.My1 = "40";
  Size(state, korvane::sizing::Family::RolledH, member);
}
BENCHMARK(BM_SizeRolledHBeamColumn)->Unit(benchmark::kMicrosecond);

void BM_SizeWeldedI(benchmark::State& state) {
  Size(state, korvane::sizing::Family::WeldedI, Member("4500"));
}
BENCHMARK(BM_SizeWeldedI)->Unit(benchmark::kMillisecond);

}  // namespace
