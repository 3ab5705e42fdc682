#pragma once
// The member checked as GB 50017-2017 says, in plain double precision.

#include <string_view>
#include <vector>

#include "engine/check.h"
#include "engine/report_sink.h"
#include "engine/run.h"

namespace korvane::gb2017 {

struct Outcome {
  std::vector<Check> checks;
  std::vector<NamedValue> values;
};

// Checks the member of `in` (fy and fa are not read) in steel `grade`.
// Throws InvalidMember, before anything is written, for a member the code
// cannot check.
Outcome RunCalculation(const RunInputs& in, std::string_view grade, ReportSink& report,
                       StatusSink& status);

}  // namespace korvane::gb2017
