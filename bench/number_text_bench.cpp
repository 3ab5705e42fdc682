// Parsing against strtof and rendering against snprintf on the same inputs.
// Each iteration handles a whole set; items/s counts single texts or values.
//   korvane_bench --benchmark_filter='ParseNumberText|strtof|FormatReportText|snprintf'

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/number_text.h"
#include "text/report_text.h"

namespace {

// 0: the default texts of the input boxes; 1: longer texts with fractions
// and exponents.
const std::vector<std::string>& Texts(int set) {
  // Function-local statics are built on the first call, before the timed loop. They are returned
  // by reference, so no copy is timed.
  static const std::vector<std::string> kDefaults = {
      "235", "205", "500", "540", "20", "10", "4500", "7000", "3500", "0.9"};
  static const std::vector<std::string> kLonger = {
      "12345.678901",    "-0.000123456789e-5", "3.4028234e38",   "6.02214076e23",
      "0.0012300000526", "-98765.4321",        "1.17549435e-38", "299792458.0"};
  // Any set other than 0 gives the longer texts; 1 is the only other argument registered.
  return set == 0 ? kDefaults : kLonger;
}

void BM_ParseNumberText(benchmark::State& state) {
  // The same set backs the strtof floor below, so the two figures compare like with like.
  const auto& texts = Texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(korvane::ParseNumberText(text, {}));
  }
  // Items count single texts: set 0 has ten, so 1000 iterations report 10,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ParseNumberText)->Arg(0)->Arg(1);

// The floor: strtof with no end pointer, so no error or rest of the text is looked at.
void BM_strtof(benchmark::State& state) {
  const auto& texts = Texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(std::strtof(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_strtof)->Arg(0)->Arg(1);

// Values of the kind a report prints: stresses, areas, ratios, coefficients.
const float kValues[] = {235.0f,  205.0f, 29800.0f, 0.9f,     191.6f,    1234567.8f,
                         0.0625f, -0.04f, 12.45f,   0.00123f, 83.33333f, 1.0e10f,
                         -2.5f,   0.0f,   999.95f,  45.678f};

// Maps the benchmark argument to the report's specifier: 0, 1 and 3 give that many decimals in
// fixed notation, and any other value, 4 here, gives %0.4e.
const char* SystemSpecifier(int n) {
  switch (n) {
    case 0:
      return "%0.0f";
    case 1:
      return "%0.1f";
    case 3:
      return "%0.3f";
    default:
      return "%0.4e";
  }
}

// The same precisions in the plain C form, so that snprintf does the same rendering as the report
// specifier.
const char* NearestCFormat(int n) {
  switch (n) {
    case 0:
      return "%.0f";
    case 1:
      return "%.1f";
    case 3:
      return "%.3f";
    default:
      return "%.4e";
  }
}

// Each value is passed as a list of one, giving one call per value.
void BM_FormatReportText(benchmark::State& state) {
  const char* specifier = SystemSpecifier(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const float v : kValues)
      benchmark::DoNotOptimize(korvane::FormatReportText({}, specifier, {v}));
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::size(kValues)));
}
BENCHMARK(BM_FormatReportText)->Arg(0)->Arg(1)->Arg(3)->Arg(4);

void BM_snprintf(benchmark::State& state) {
  const char* format = NearestCFormat(static_cast<int>(state.range(0)));
  // 64 bytes hold the longest text rendered here; for example, %.0f of 1.0e10f is eleven digits.
  char buffer[64];
  for (auto _ : state) {
    for (const float v : kValues) {
      // Variadic arguments promote a float to double, so the cast only makes that promotion
      // visible.
      benchmark::DoNotOptimize(
          std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v)));
      // Makes the buffer's writes count as observed, so the formatting cannot be dropped.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::size(kValues)));
}
BENCHMARK(BM_snprintf)->Arg(0)->Arg(1)->Arg(3)->Arg(4);

}  // namespace
