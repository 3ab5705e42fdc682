#pragma once
// A member with end moments about x or y, checked by GB 50017-2017
// Chapter 8: the moments and their factors (8.2.1, 8.2.4), the plates'
// classes (Table 3.5.1), the coefficients γ (Table 8.1.1), η, φbx
// (Appendix C) and the Euler forces, then the checks of 8.1.1, 8.2.1,
// 8.2.4, 8.2.5, 7.4.6 and 8.4.1.

#include <limits>
#include <vector>

#include "engine/check.h"
#include "engine/check_names.h"
#include "engine/gb2017/checks.h"
#include "engine/gb2017/kind_rules.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/phi.h"
#include "engine/gb2017/section.h"

namespace korvane::gb2017 {

// True when any of Mx1, Mx2, My1, My2 is not 0: the member is a
// beam-column. Otherwise it is checked as an axial member and every typed
// factor is ignored.
bool HasMoments(const Loads& loads);

// InvalidMember naming the first input at fault, in the order P is followed
// by: each moment finite ("Mx1 必须是有限的数值") and within ±1e20 kN·m
// ("Mx1 超出可计算的范围 [-1e20, 1e20]"); each typed factor finite and above 0,
// within 1e-20 … 1e20 ("bmx 必须大于 0"). Judges nothing of a member without
// moments.
void AcceptMoments(const Loads& loads);

// The value of a stability check whose 1 − 0.8N/N'E is 0 or less on an axis
// that carries a moment: the largest finite double, above every limit, which
// the JSON and the tables write as a number.
inline constexpr double kNoStability = std::numeric_limits<double>::max();

// The end moments about one axis, N·mm, and what 8.2.1 takes from them.
struct AxisMoments {
  double end1 = 0, end2 = 0;  // as typed (Mx1, Mx2)
  double M = 0;               // max(|end1|, |end2|)
  double M1 = 0, M2 = 0;      // the end of larger magnitude (end1 on a tie), the other
  bool bent = false;          // M > 0
  double ratio = 0;           // M2/M1, signs kept; 0 where not bent
};

// An equivalent-moment factor: computed, or typed in its place.
struct Factor {
  double value = 1;
  bool typed = false;
};

// One stability check's terms: the axial one, the moment about x, about y;
// `amplifier` is 1 − 0.8N/N'E of the axis whose moment it amplifies, and
// `stable` false where that is 0 or less on a bent axis.
struct StabilityTerms {
  double axial = 0, x = 0, y = 0;
  double amplifier = 1;
  bool stable = true;
  double Sum() const { return axial + x + y; }
};

// N/An + |Mx,end|/(γx·Wnx) + |My,end|/(γy·Wny) at one end (the tube:
// N/An + sqrt(Mx,end² + My,end²)/(γm·Wn), its moment term in `x`).
struct StrengthTerms {
  double axial = 0, x = 0, y = 0;
  double Sum() const { return axial + x + y; }
};

struct BeamColumn {
  bool tube = false;
  Loading loading = Loading::BentAboutX;  // BentAboutY where My ≠ 0
  AxisMoments x, y;
  double An = 0;                      // as·A, mm²
  double Wx = 0, Wy = 0;              // gross, mm³ (the tube: W both)
  double Wnx = 0, Wny = 0;            // as·W
  double h0 = 0;                      // the web depth α0 is taken over (not the tube)
  double σmax = 0, σmin = 0, α0 = 0;  // MPa; α0 0 where Mx = 0
  BeamPlates plates;
  int section_class = 1;  // the worst of the plates
  double γx = 1, γy = 1;  // the tube: γm both
  double η = 1, φbx = 1, φby = 1;
  double NEx = 0, NEy = 0;  // N'Ex, N'Ey = π²EA/(1.1λ²), N
  Factor βmx, βtx, βmy, βty;
  // The tube (8.2.4): λ = max(λx, λy), NE = π²EA/λ², N'E = NE/1.1, N;
  // M the larger of sqrt(Mx1² + My1²) and sqrt(Mx2² + My2²), N·mm;
  // βx, βy (typed: bmx, bmy) and β = βx·βy.
  double λ = 0, NE = 0, NE_amplified = 0, M = 0;
  Factor βx, βy;
  double β = 1;

  StrengthTerms end1, end2;  // 8.1.1 at each end
  StabilityTerms stability_x, stability_y, stability_tube;
};

// Everything above for an accepted member with moments (HasMoments), its
// section and φ. Throws InvalidMember where a plate needs the effective
// section of 8.4.2 (the kind's beam_plates).
BeamColumn CalcBeamColumn(const Member& m, const Section& s, const Coefficients& c);

// The checks of a beam-column in report order: "combined-strength", then
// "stability-x" and "stability-y" (the tube: "stability-tube"),
// "slenderness" (`slenderness`, as for the axial member), then "flange" and
// "web" (the tube: "tube-wall") against their S4 limits.
std::vector<Check> BeamColumnChecks(const Member& m, const BeamColumn& b,
                                    Check slenderness);

}  // namespace korvane::gb2017
