#pragma once
// The member checked as GB 50017-2017 says, in plain double precision.

#include <string_view>
#include <vector>

#include "engine/check.h"
#include "engine/gb2017/member.h"
#include "engine/report_sink.h"
#include "engine/run.h"

namespace korvane::gb2017 {

struct Outcome {
  std::vector<Check> checks;
  std::vector<NamedValue> values;
  std::string section;  // the designation of a section named from a catalogue
};

// Checks the member of `in` (fy and fa are not read; every text read and
// number written with `numbers`) in steel `grade`
// ("Q235", "q345", "Q355B", ...; see ReadSteelGrade): reads the inputs
// (ReadMemberInputs), refuses a member the code cannot check (AcceptMember),
// computes the section, classes, φ and checks, and only then clears and
// writes the report (WriteReport) and sets the status (WriteStatus).
// Throws, before anything is written: EConvertError or EOverflow for a text
// that the number rules reject, InvalidMember for a refused member,
// std::out_of_range for a list index outside its list.
// Returns the checks in report order (see RunChecks) and the named values
// (CalculationValues).
Outcome RunCalculation(const RunInputs& in, std::string_view grade,
                       NumberSettings numbers, ReportSink& report, StatusSink& status);

// The checks alone of a member already read, and its gross area: for a
// search over many sections, with no text read or written. Throws
// InvalidMember as AcceptMember does.
struct Assessment {
  std::vector<Check> checks;
  double A = 0;
};
Assessment Assess(const MemberInputs& in);

}  // namespace korvane::gb2017
