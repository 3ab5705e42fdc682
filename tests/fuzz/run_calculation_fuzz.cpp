// The whole run on arbitrary texts in the ten boxes, any identifier and list
// indices within range. A run either completes, with the status text set and
// every report line valid UTF-8 without INF or NAN, or raises one of the
// system's error kinds, leaving the status untouched; a rejected input leaves
// the previous report as well.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/list_items.h"
#include "engine/run.h"
#include "tests/fuzz/fuzz_check.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace {

using korvane::fuzz::Require;

// The identifier is echoed as typed, whatever bytes it holds; every other
// line is the program's own text and numbers.
void CheckLines(const std::vector<std::string>& lines, const std::string& member_id) {
  if (lines.empty()) return;
  Require(lines[0] == "构件编号: " + member_id, "the identifier is not echoed as typed",
          lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    Require(korvane::fuzz::IsValidUtf8(line), "report line is not UTF-8", line);
    Require(!korvane::fuzz::HoldsInfOrNan(line), "report line shows INF or NAN", line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const korvane::NumberSettings numbers{in.ConsumeBool() ? ',' : '.'};
  korvane::RunInputs inputs;
  inputs.kind = in.ConsumeIntegralInRange(0, 2);
  inputs.kind_text = korvane::kSectionKindItems[static_cast<std::size_t>(inputs.kind)];
  inputs.edge = in.ConsumeIntegralInRange(0, 1);
  inputs.edge_text = korvane::kFlangeEdgeItems[static_cast<std::size_t>(inputs.edge)];
  for (std::string* box :
       {&inputs.H, &inputs.B, &inputs.tw, &inputs.tf, &inputs.fy, &inputs.fa,
        &inputs.loads.P, &inputs.Lox, &inputs.Loy, &inputs.as})
    *box = in.ConsumeRandomLengthString(24);
  inputs.member_id = in.ConsumeRemainingBytesAsString();

  korvane::MemberData record;
  korvane::ReportLines report;
  report.lines = {"previous run"};
  korvane::StatusLine status;
  status.text = "previous status";
  try {
    korvane::RunCalculation(record, inputs, numbers, report, status);
  } catch (const korvane::EConvertError&) {
    Require(report.lines == std::vector<std::string>{"previous run"},
            "a rejected input touched the report");
    Require(status.text == "previous status", "a failed run set the status");
    return 0;
  } catch (const korvane::EMathError&) {
    Require(status.text == "previous status", "a failed run set the status");
    // An overflow while reading leaves the previous report; a later fault
    // leaves the lines appended before it.
    if (report.lines != std::vector<std::string>{"previous run"})
      CheckLines(report.lines, inputs.member_id);
    return 0;
  }
  Require(status.text != "previous status" && !status.text.empty(),
          "a complete run left the status");
  Require(!korvane::fuzz::HoldsInfOrNan(status.text), "status shows INF or NAN",
          status.text);
  CheckLines(report.lines, inputs.member_id);
  return 0;
}
