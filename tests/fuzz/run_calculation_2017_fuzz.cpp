// The GB 50017-2017 run on arbitrary texts in the eight boxes it reads, any
// grade text (one of the names in any form, with a quality letter, or
// arbitrary bytes), any
// identifier and list indices within range. A run either completes, with
// every check's value and limit finite, the named values finite, the status
// set and every report line valid UTF-8 without INF or NAN; or it refuses the
// member (InvalidMember naming an input) or rejects a text (EConvertError,
// EOverflow), and then the report and status are as they were.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "engine/gb2017/run_2017.h"
#include "engine/list_items.h"
#include "tests/fuzz/fuzz_check.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace {

using korvane::fuzz::Require;

constexpr const char* kGrades[] = {"Q235", "Q345", "Q355", "Q390", "Q420", "Q460"};

std::string Grade(FuzzedDataProvider& in) {
  const std::string name =
      kGrades[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kGrades) - 1)];
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
      return name;
    case 1:
      return "q" + name.substr(1);
    case 2:
      return name.substr(1);
    case 3:
      return name + "B";  // a quality letter, which every grade is made in
    default:
      return {};  // arbitrary text, read below
  }
}

void CheckOutcome(const korvane::gb2017::Outcome& out) {
  Require(!out.checks.empty(), "a complete run has no checks");
  for (const korvane::Check& c : out.checks) {
    Require(std::isfinite(c.value), "a check's value is not finite", c.id);
    Require(std::isfinite(c.limit) && c.limit > 0, "a check's limit is not positive",
            c.id);
    Require(c.satisfied == (c.value <= c.limit), "a verdict disagrees with its value",
            c.id);
  }
  for (const korvane::NamedValue& v : out.values)
    if (const double* d = std::get_if<double>(&v.value))
      Require(std::isfinite(*d), "a named value is not finite", v.name);
}

void CheckLines(const std::vector<std::string>& lines, const std::string& member_id) {
  Require(!lines.empty() && lines[0] == "构件编号: " + member_id,
          "the identifier is not echoed as typed");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    Require(korvane::fuzz::IsValidUtf8(lines[i]), "report line is not UTF-8", lines[i]);
    Require(!korvane::fuzz::HoldsInfOrNan(lines[i]), "report line shows INF or NAN",
            lines[i]);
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
  std::string grade = Grade(in);
  for (std::string* box : {&inputs.H, &inputs.B, &inputs.tw, &inputs.tf, &inputs.loads.P,
                           &inputs.Lox, &inputs.Loy, &inputs.as})
    *box = in.ConsumeRandomLengthString(24);
  if (grade.empty()) grade = in.ConsumeRandomLengthString(12);
  inputs.member_id = in.ConsumeRemainingBytesAsString();

  korvane::ReportLines report;
  report.lines = {"previous run"};
  korvane::StatusLine status;
  status.text = "previous status";
  const auto untouched = [&report, &status] {
    Require(report.lines == std::vector<std::string>{"previous run"},
            "a refused member touched the report");
    Require(status.text == "previous status", "a refused member set the status");
  };
  korvane::gb2017::Outcome out;
  try {
    out = korvane::gb2017::RunCalculation(inputs, grade, numbers, report, status);
  } catch (const korvane::InvalidMember& e) {
    Require(!e.Field().empty() && !e.Message().empty(), "a refusal names no input");
    untouched();
    return 0;
  } catch (const korvane::EConvertError&) {
    untouched();
    return 0;
  } catch (const korvane::EOverflow&) {
    untouched();
    return 0;
  }
  CheckOutcome(out);
  Require(!status.text.empty() && !korvane::fuzz::HoldsInfOrNan(status.text),
          "the status of a complete run", status.text);
  CheckLines(report.lines, inputs.member_id);
  return 0;
}
