#pragma once
// The checks of a GB 50017-2017 run: strength (7.1.1), overall stability
// (7.2.1), slenderness (7.4.6), the plates (7.3.1, 7.3.2) and the effective
// section (7.3.3, 7.3.4), each with its clause, value and limit; or a
// beam-column's (Chapter 8).

#include <optional>
#include <vector>

#include "engine/check.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/phi.h"
#include "engine/gb2017/section.h"

namespace korvane::gb2017 {

// ρ of one plate by 7.3.4: 1 up to b/t = 42·εk; above it
// (1/λn,p)·(1 − 0.19/λn,p), λn,p = (b/t)/(56.2·εk), at least
// (29·εk + 0.25·λ)/(b/t) when λ > 52·εk; never above 1.
// (50, εk 1, λ 29.0) -> 0.8839...
double EffectiveWidthFactor(double b_over_t, double εk, double λ);

// One plate that exceeds its 7.3.1 limit and is carried by the effective
// section.
struct EffectivePlate {
  double ratio = 0;  // b/t
  double λn_p = 0;   // (b/t)/(56.2·εk)
  double ρ = 1;
};

struct EffectiveSection {
  std::optional<EffectivePlate> web, flange;  // flange: the box's only
  double Ae = 0;   // A − Σ(1 − ρ)·(area of the exceeding plates)
  double Ane = 0;  // as·Ae
};

struct CheckResults {
  double An = 0;    // as·A
  double φAf = 0;   // N of the stability limit, N
  double λmax = 0;  // max(λx, λy)
  double λbar = 0;  // λmax bounded to 30 … 100 (7.3.1)
  double α = 1;     // 7.3.2: sqrt(φAf/N) when N < φAf, else 1
  std::optional<EffectiveSection> effective;
  // In report order: "strength-gross", "strength-net" (as < 1 only),
  // "stability", "slenderness", then "flange" and "web" (I and box) or
  // "tube-wall", then "effective-strength" and "effective-stability" when a
  // web or box wall exceeds its limit; that plate's check does not decide.
  std::vector<Check> checks;
};

struct BeamColumn;

// Worked member (welded I 2×500×20 + 500×10, N 4500 kN, Q235, flame-cut,
// as 0.9, l0x 7 m, l0y 3.5 m) -> N/(φAf) 0.935, flange 12.25 ≤ 13.44, web
// 50.0 > 41.37 carried with ρ 0.884, Ae 24420, N/(φAef) 0.957.
// A beam-column (`beam`, see engine/gb2017/beam_column.h) takes the checks
// of Chapter 8 in place of all but the slenderness; the rest of the results
// are computed as for the axial member, without the effective section.
CheckResults RunChecks(const Member& m, const Section& s, const Coefficients& c,
                       const BeamColumn* beam = nullptr);

}  // namespace korvane::gb2017
