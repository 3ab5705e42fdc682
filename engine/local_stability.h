#pragma once
// The fifth and last stage of a run: the width-to-thickness checks of the
// plates, block (4) of the report.

#include <vector>

#include "engine/check.h"
#include "engine/member_data.h"
#include "engine/report_writer.h"

namespace korvane {

// With k = sqrt(235/fy) and every ratio and limit stored as a 32-bit float:
//   I-section: λ = max(λx, λy) (unbounded), printed; flange (B-tw)/2/tf
//     against k·(0.1λ+10), web (H-2tf)/tw against k·(0.5λ+25);
//   box: web (H-2tf)/tw and flange (B-2tw)/tf against k·40, failing plates
//     first, then passing ones, web before flange in each group;
//   tube: H/tf against k·100.
// A ratio at most its limit satisfies the check ("<", or "≤" when equal);
// above it the verdict carries stars. The block has no closing separator.
// Default I-section -> "b1/tf=12.3<(10+0.1λ)*(235/fy)^0.5=12.9", then the
// failing web "h1/tw=50.0>(25+0.5λ)*(235/fy)^0.5=39.5".
// Throws EZeroDivide for fy 0, after the header (for the I-section after the
// λ line); EOverflow for a ratio or limit beyond the 32-bit range.
// Adds one check per plate to `checks`: "flange" and "web" (the box's web
// first), or "tube-wall", each after its verdict is written.
void CalcLocalStability(const MemberData& m, ReportWriter& report,
                        std::vector<Check>& checks);

}  // namespace korvane
