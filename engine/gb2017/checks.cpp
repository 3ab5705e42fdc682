#include "engine/gb2017/checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/gb2017/beam_column.h"
#include "engine/gb2017/kind_rules.h"

namespace korvane::gb2017 {
namespace {

using kind_parts::Checked;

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

CheckResults RunChecks(const Member& m, const Section& s, const Coefficients& c,
                       const BeamColumn* beam) {
  const MemberInputs& in = m.in;
  const double f = m.strength.f;
  CheckResults r;
  r.An = in.as * s.A;
  r.φAf = c.φ * s.A * f;
  r.λmax = std::max(s.λx, s.λy);
  r.λbar = std::clamp(r.λmax, kLowestλ, kHighestλ);
  r.α = m.N < r.φAf ? std::sqrt(r.φAf / m.N) : 1;
  Check slenderness =
      Checked(DefinitionOf("slenderness"), r.λmax,
              m.N <= 0.5 * r.φAf ? kLightlyLoadedLimit : kSlendernessLimit);
  if (beam != nullptr) {
    r.checks = BeamColumnChecks(m, *beam, std::move(slenderness));
    return r;
  }

  std::vector<Check>& checks = r.checks;
  checks.reserve(kMostChecks);
  checks.push_back(Checked(DefinitionOf("strength-gross"), m.N / s.A, f));
  if (in.as < 1)
    checks.push_back(
        Checked(DefinitionOf("strength-net"), m.N / r.An, 0.7 * m.strength.fu));
  checks.push_back(Checked(DefinitionOf("stability"), m.N / r.φAf, 1.0));
  checks.push_back(std::move(slenderness));

  const KindRules& kind = RulesOf(in.kind);
  if (kind.wall != nullptr) {
    checks.push_back(kind.wall(m));
    return r;
  }
  Plates p = kind.plates(m, r.λbar, r.α);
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
  checks.push_back(
      Checked(DefinitionOf("effective-strength"), m.N / r.effective->Ane, f));
  checks.push_back(Checked(DefinitionOf("effective-stability"),
                           m.N / (c.φ * r.effective->Ae * f), 1.0));
  return r;
}

}  // namespace korvane::gb2017
