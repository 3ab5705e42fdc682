#include "engine/gb2017/checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace korvane::gb2017 {
namespace {

// 7.4.6: the slenderness limit, and the looser one of a member whose axial
// force is at most half its stability capacity.
constexpr double kSlendernessLimit = 150;
constexpr double kLightlyLoadedLimit = 200;

// Strength (gross, net), stability, slenderness, two plates and the two
// checks of the effective section.
constexpr std::size_t kMostChecks = 8;

// 7.3.1: λ enters the I-section limits bounded to this range.
constexpr double kLowestλ = 30;
constexpr double kHighestλ = 100;

// Views, so that the strings are made from lengths known when compiled.
Check Checked(std::string_view id, std::string_view clause, double value, double limit) {
  return Check{std::string(id), std::string(clause), value, limit, value <= limit, true};
}

// The plate checks of 7.3.1, and the areas 7.3.3 works on: the plates it
// may reduce and the rest of the section, which stays whole.
struct Plates {
  Check flange, web;
  double whole_area = 0;                 // never reduced
  double flange_area = 0, web_area = 0;  // reduced when over the limit
  bool flange_carried = false;           // the box's flanges only
};

// 7.3.1 with 7.3.2's α on the I-section and the box.
Plates CheckPlates(const MemberInputs& in, double εk, double λbar, double α) {
  const double h0 = in.H - 2 * in.tf;
  if (in.kind == SectionKind::WeldedI) {
    return {Checked("flange", "7.3.1", (in.B - in.tw) / 2 / in.tf,
                    (10 + 0.1 * λbar) * εk * α),
            Checked("web", "7.3.1", h0 / in.tw, (25 + 0.5 * λbar) * εk * α),
            2 * in.B * in.tf,
            0,
            h0 * in.tw,
            false};
  }
  const double b0 = in.B - 2 * in.tw;
  Plates p{Checked("flange", "7.3.1", b0 / in.tf, 40 * εk * α),
           Checked("web", "7.3.1", h0 / in.tw, 40 * εk * α),
           4 * in.tw * in.tf,
           2 * b0 * in.tf,
           2 * h0 * in.tw,
           false};
  p.flange_carried = !p.flange.satisfied;
  return p;
}

EffectivePlate Reduced(double ratio, double εk, double λmax) {
  return {ratio, ratio / (56.2 * εk), EffectiveWidthFactor(ratio, εk, λmax)};
}

// 7.3.3: the plates over their limits reduced by ρ. Ae is summed from what
// stays effective, the same quantity as A − Σ(1 − ρ)·area without the
// difference, so that it stays positive for the thinnest walls.
EffectiveSection Effective(const Member& m, const Plates& p, double λmax) {
  EffectiveSection e;
  if (!p.web.satisfied) e.web = Reduced(p.web.value, m.εk, λmax);
  if (p.flange_carried) e.flange = Reduced(p.flange.value, m.εk, λmax);
  e.Ae = p.whole_area + (e.web ? e.web->ρ : 1) * p.web_area +
         (e.flange ? e.flange->ρ : 1) * p.flange_area;
  e.Ane = m.in.as * e.Ae;
  return e;
}

}  // namespace

double EffectiveWidthFactor(double b_over_t, double εk, double λ) {
  if (b_over_t <= 42 * εk) return 1;
  const double λn_p = b_over_t / (56.2 * εk);
  double ρ = (1 / λn_p) * (1 - 0.19 / λn_p);
  if (λ > 52 * εk) ρ = std::max(ρ, (29 * εk + 0.25 * λ) / b_over_t);
  return std::min(ρ, 1.0);
}

CheckResults RunChecks(const Member& m, const Section& s, const Coefficients& c) {
  const MemberInputs& in = m.in;
  const double f = m.strength.f;
  CheckResults r;
  r.An = in.as * s.A;
  r.φAf = c.φ * s.A * f;
  r.λmax = std::max(s.λx, s.λy);
  r.λbar = std::clamp(r.λmax, kLowestλ, kHighestλ);
  r.α = m.N < r.φAf ? std::sqrt(r.φAf / m.N) : 1;

  std::vector<Check>& checks = r.checks;
  checks.reserve(kMostChecks);
  checks.push_back(Checked("strength-gross", "7.1.1-1", m.N / s.A, f));
  if (in.as < 1)
    checks.push_back(Checked("strength-net", "7.1.1-2", m.N / r.An, 0.7 * m.strength.fu));
  checks.push_back(Checked("stability", "7.2.1", m.N / r.φAf, 1.0));
  checks.push_back(Checked("slenderness", "7.4.6", r.λmax,
                           m.N <= 0.5 * r.φAf ? kLightlyLoadedLimit : kSlendernessLimit));

  if (in.kind == SectionKind::WeldedTube) {
    checks.push_back(Checked("tube-wall", "7.3.1", in.H / in.tf, 100 * m.εk * m.εk));
    return r;
  }
  Plates p = CheckPlates(in, m.εk, r.λbar, r.α);
  if (p.web.satisfied && !p.flange_carried) {
    checks.push_back(std::move(p.flange));
    checks.push_back(std::move(p.web));
    return r;
  }
  r.effective = Effective(m, p, r.λmax);
  p.web.decides = p.web.satisfied;
  p.flange.decides = !p.flange_carried;
  checks.push_back(std::move(p.flange));
  checks.push_back(std::move(p.web));
  checks.push_back(Checked("effective-strength", "7.3.3-1", m.N / r.effective->Ane, f));
  checks.push_back(
      Checked("effective-stability", "7.3.3-2", m.N / (c.φ * r.effective->Ae * f), 1.0));
  return r;
}

}  // namespace korvane::gb2017
