#pragma once
// The third stage of a run: section properties, slenderness and buckling
// classes, then the stability coefficients, then block (1) of the report.

#include "engine/member_data.h"
#include "engine/report_writer.h"

namespace korvane {

// Zeroes A, Ix, Iy, ix, iy, λx, λy; computes by kind t, the width-to-thickness
// ratio r (64-bit, printed only), A, Ix, Iy; then ix = sqrt(Ix/A),
// iy = sqrt(Iy/A), λx = Lox/ix, λy = Loy/iy; assigns x_Type and y_Type; calls
// CalcStabilityCoefficients; appends block (1).
// Default I-section 500x540x20x10 -> A 25000, Ix 1.4568e9, Iy 4.1671e8,
// λx 29.0, λy 27.1, t 20, r 54.0, classes "B"/"B".
// Faults, in the order they can arise: r (B/tf, then H/tw; for the tube H/tf),
// the stores of A, Ix, Iy, Ix/A and its root, Iy/A and its root, Lox/ix,
// Loy/iy, the coefficients. EZeroDivide for a zero divisor, EInvalidOp for
// 0/0 or the root of a negative value, EOverflow for a store beyond the
// 32-bit range; block (1) is then not appended.
void CalcSection(MemberData& m, ReportWriter& report);

}  // namespace korvane
