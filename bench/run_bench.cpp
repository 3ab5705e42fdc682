// The whole calculation run against a floor made of the C library's number
// conversions: parsing the ten texts with strtof and rendering the same 32
// numbers into the same 36 report lines and status text with snprintf.
//   korvane_bench --benchmark_filter='BM_Run'
// Goal: BM_RunCalculation within 1.5 times BM_RunBaseline;
// BM_RunCalculation2017, the same member under gb50017-2017 (a longer
// report, in double precision), no slower than BM_RunCalculation; and a
// catalogue section, no slower than the welded one; a beam-column
// (BM_RunCalculation2017BeamColumn) within 1.5 times BM_RunCalculation2017.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/classic_run_loop.h"
#include "engine/gb2017/run_2017.h"
#include "engine/member_data.h"
#include "engine/report_sink.h"
#include "engine/run.h"
#include "text/number_text.h"

namespace {

void BM_RunCalculation(benchmark::State& state) {
  korvane::bench_detail::RunCalculationLoop(state);
}
BENCHMARK(BM_RunCalculation);

// The 2017 run of `inputs` in Q235, report and status included, as often as
// the benchmark asks.
void Run2017(benchmark::State& state, const korvane::RunInputs& inputs) {
  korvane::ReportLines report;
  korvane::StatusLine status;
  for (auto _ : state) {
    korvane::gb2017::Outcome out =
        korvane::gb2017::RunCalculation(inputs, "Q235", {}, report, status);
    benchmark::DoNotOptimize(out.checks.data());
    benchmark::DoNotOptimize(report.lines.data());
    benchmark::DoNotOptimize(status.text.data());
  }
}

// The default welded I-section (arg 0), or the catalogue's H400×400×13×21
// under the same load (arg 1): a section named from the catalogue is found
// by its name and no slower to check.
void BM_RunCalculation2017(benchmark::State& state) {
  korvane::RunInputs inputs = korvane::DefaultRunInputs();
  if (state.range(0) == 1) {
    inputs.kind = static_cast<int>(korvane::SectionKind::RolledH);
    inputs.kind_text = "热轧H型钢";
    inputs.section = "H400×400×13×21";
  }
  Run2017(state, inputs);
}
BENCHMARK(BM_RunCalculation2017)->ArgName("rolled")->Arg(0)->Arg(1);

// The same member as a beam-column bent about both axes (Mx1 300, Mx2 −100,
// My1 50 kN·m; tw 12 keeps the web within S4): the Chapter 8 stage, its
// report blocks and values. Goal: within 1.5 times BM_RunCalculation2017.
void BM_RunCalculation2017BeamColumn(benchmark::State& state) {
  korvane::RunInputs inputs = korvane::DefaultRunInputs();
  inputs.tw = "12";
  inputs.loads.Mx1 = "300";
  inputs.loads.Mx2 = "-100";
  inputs.loads.My1 = "50";
  Run2017(state, inputs);
}
BENCHMARK(BM_RunCalculation2017BeamColumn);

// One line of the default report: its template with the numbers' positions in
// the value table; lines with a text argument hold the text already.
struct BaselineLine {
  const char* format;
  int count;
  std::array<int, 4> args;
};

// Values 0-9 are the parsed inputs H, B, tw, tf, fy, fa, P, Lox, Loy, as;
// 10-31 stand for the results.
constexpr BaselineLine kBaselineLines[] = {
    {"构件编号: L1", 0, {}},
    {"截面类型: 焊接工字钢", 0, {}},
    {"翼缘腹板连接: 焰切边(适用焊接工字钢)", 0, {}},
    {"截面尺寸: %0.0fx%0.0fx%0.0fx%0.0f", 4, {1, 0, 3, 2}},
    {"构件强度: fy = %0.0f MPa, fa = %0.0f MPa", 2, {4, 5}},
    {"计算长度: Lox = %0.0f mm, Loy = %0.0f mm", 2, {7, 8}},
    {"构件内力: Pmax = %0.0f kN", 1, {6}},
    {"毛截面率: as = %0.3f", 1, {9}},
    {"", 0, {}},
    {"(1). 截面参数计算：", 0, {}},
    {"截面面积: A = %0.4e mm2", 1, {10}},
    {"惯性矩值: Ix = %0.4e mm4, Iy = %0.4e mm4", 2, {11, 12}},
    {"回转半径: ix = %0.4e mm , iy = %0.4e mm ", 2, {13, 14}},
    {"长细比值: λx = %0.0f, λy = %0.0f", 2, {15, 16}},
    {"较厚板厚: t = %0.0fmm", 1, {17}},
    {"宽厚比值: %0.1f", 1, {18}},
    {"截面类形：x_Type = B, y_Type = B", 0, {}},
    {"稳定系数：φx = %0.3f, φy = %0.3f", 2, {19, 20}},
    {"===============================================", 0, {}},
    {"", 0, {}},
    {"(2). 强度验算：", 0, {}},
    {"有效面积: An =as*A = %0.4e mm2", 1, {21}},
    {"应力验算: σ= N/An = %0.0f MPa < fa, 满足要求", 1, {22}},
    {"===============================================", 0, {}},
    {"", 0, {}},
    {"(3). 整体稳定验算：", 0, {}},
    {"稳定系数: φmin = %0.3f", 1, {23}},
    {"应力验算: σ= N/(φA) = %0.0f MPa < fa, 满足要求", 1, {24}},
    {"===============================================", 0, {}},
    {"", 0, {}},
    {"(4). 局部稳定验算：", 0, {}},
    {"两轴较大长细比值: λ=%0.0f", 1, {25}},
    {"b1/tf=%0.1f<(10+0.1λ)*(235/fy)^0.5=%0.1f", 2, {26, 27}},
    {"翼缘板满足局部稳定", 0, {}},
    {"h1/tw=%0.1f>(25+0.5λ)*(235/fy)^0.5=%0.1f", 2, {28, 29}},
    {"腹板不满足局部稳定★★★", 0, {}},
};

// The results of the default run, to give snprintf numbers of the same size.
constexpr double kDefaultResults[22] = {
    25000.0,  1456833280.0, 416708320.0, 241.3987,  129.1059, 28.997671,
    27.10953, 20.0,         54.0,        0.939438,  0.946009, 22500.0,
    200.0,    0.939438,     191.60388,   28.997671, 12.25,    12.899767,
    50.0,     39.49884,     200.0,       191.60388};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void AppendBaselineLine(const BaselineLine& line, const double* v, char* buffer,
                        std::size_t size, korvane::ReportLines& report) {
  const auto& a = line.args;
  switch (line.count) {
    case 0:
      report.Append(line.format);
      return;
    case 1:
      std::snprintf(buffer, size, line.format, v[a[0]]);
      break;
    case 2:
      std::snprintf(buffer, size, line.format, v[a[0]], v[a[1]]);
      break;
    default:
      std::snprintf(buffer, size, line.format, v[a[0]], v[a[1]], v[a[2]], v[a[3]]);
      break;
  }
  report.Append(buffer);
}
#pragma GCC diagnostic pop

void BM_RunBaseline(benchmark::State& state) {
  const korvane::RunInputs in = korvane::DefaultRunInputs();
  const std::array<const std::string*, 10> texts = {&in.H,   &in.B,  &in.tw,      &in.tf,
                                                    &in.fy,  &in.fa, &in.loads.P, &in.Lox,
                                                    &in.Loy, &in.as};
  korvane::ReportLines report;
  korvane::StatusLine status;
  char buffer[256];
  double values[32];
  for (int i = 0; i < 22; ++i) values[10 + i] = kDefaultResults[i];
  for (auto _ : state) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      values[i] = std::strtof(texts[i]->c_str(), nullptr);
    report.Clear();
    for (const BaselineLine& line : kBaselineLines)
      AppendBaselineLine(line, values, buffer, sizeof buffer, report);
    std::snprintf(buffer, sizeof buffer, "f_stress=%0.0f MPa, f_bulkling=%0.0f MPa",
                  values[30], values[31]);
    status.SetStatus(buffer);
    benchmark::DoNotOptimize(report.lines.data());
    benchmark::DoNotOptimize(status.text.data());
  }
}
BENCHMARK(BM_RunBaseline);

}  // namespace
