#pragma once
// The stability coefficient φ of a member in axial compression, GB 50017-2017
// Appendix D, in double precision.
//
// The gb50017-2017 rule set uses +, −, ×, ÷, floor and sqrt of double and no
// other library function: those are correctly rounded on every machine (IEEE
// 754), while pow, exp, log and the like differ in their last bits between C
// libraries and WebAssembly. Keep it so, and its digits are the same
// everywhere without an extended back end.

#include "engine/gb2017/classes.h"

namespace korvane::gb2017 {

// λn = (λ/π)·sqrt(fy/E), E = 206000 MPa, π itself (D.0.5).
double NormalisedSlenderness(double λ, double fy);

// D.0.5: 1 − α1·λn² up to λn 0.215, above it
// (α2 + α3·λn + λn² − sqrt((α2 + α3·λn + λn²)² − 4λn²)) / (2λn²), evaluated
// as 2 / (s + sqrt(s² − 4λn²)), the same quotient without the cancellation of
// s − sqrt(...) for slender members; classes c and d take their second α2,
// α3 above λn 1.05.
// (B, 0.3) -> 0.9440...; (D, 3) -> 0.0951...
double FormulaCoefficient(BucklingClass c, double λn);

// The last λ/εk of the class's table: 250, for class d 200.
int LastTabulated(BucklingClass c);

// φ at λ/εk = `x` ≥ 0: Tables D.0.1 to D.0.4 interpolated linearly between
// whole numbers up to LastTabulated, beyond it FormulaCoefficient at
// λn = (x·εk/π)·sqrt(fy/E), `fy` the grade's nominal yield.
// (B, 29.0, εk 1, fy 235) -> 0.939; (B, 29.5, ...) -> 0.9375.
double StabilityCoefficient(BucklingClass c, double x, double εk, double fy);

// φ of both axes at their λ/εk, and the governing one.
struct Coefficients {
  double x_over_εk = 0, y_over_εk = 0;  // λx/εk, λy/εk
  double φx = 0, φy = 0;
  double φ = 0;  // the smaller
};

Coefficients CalcCoefficients(const Member& m, double λx, double λy,
                              const SectionClasses& classes);

}  // namespace korvane::gb2017
