#pragma once
// Section properties of a GB 50017-2017 run, in double precision.

#include "engine/gb2017/member.h"

namespace korvane::gb2017 {

struct Section {
  double A = 0;           // gross area, mm²
  double Ix = 0, Iy = 0;  // second moments of area, mm⁴
  double ix = 0, iy = 0;  // radii of gyration, mm
  double λx = 0, λy = 0;  // Lox/ix, Loy/iy
};

// The properties by the formulas of the classic run for the I-section and the
// box, the tube with the true π (A = π/4·(D² − d²), I = π/64·(D⁴ − d⁴),
// d = D − 2t). Each is summed from the plates' own positive parts, which are
// the same quantities as the classic differences (B·H³ − (B − tw)·h0³)/12 but
// never cancel to 0 for plates thin beside their width.
// Default I-section 500x540x20x10 -> A 25000, Ix 1.456833e9, Iy 4.167083e8,
// λx 28.998, λy 27.110.
Section CalcSection(const Member& m);

}  // namespace korvane::gb2017
