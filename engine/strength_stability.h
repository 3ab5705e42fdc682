#pragma once
// The fourth stage of a run: the net-section strength check and the overall
// stability check, blocks (2) and (3) of the report.

#include <vector>

#include "engine/check.h"
#include "engine/member_data.h"
#include "engine/report_writer.h"

namespace korvane {

// An = as·A; f_stress = P·1000/An; appends block (2) with its verdict;
// φmin = the smaller of φx and φy; f_bulkling = P·1000/A/φmin; appends
// block (3) with its verdict. A stress at most fa satisfies the check ("<",
// or "≤" when equal); above fa the line carries stars.
// Defaults -> An 22500, f_stress 200, φmin 0.939, f_bulkling 191.6.
// A zero as (so a zero An) or a zero φmin is no member: the division faults,
// EZeroDivide, or EInvalidOp when P is 0 too; EOverflow for a stress beyond
// the 32-bit range. The run ends at the faulting division.
// Adds to `checks`, as each verdict is written, "strength" (f_stress against
// fa) and "stability" (f_bulkling against fa).
void CalcStrengthAndStability(MemberData& m, ReportWriter& report,
                              std::vector<Check>& checks);

}  // namespace korvane
