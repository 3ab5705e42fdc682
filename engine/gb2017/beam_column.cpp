/*
 * Computes the Chapter 8 quantities of a member with end moments and turns them into its checks.
 * CalcBeamColumn converts each axis's end moments to N·mm with Axis. SectionAndClasses then fills
 * the moduli, the net values, the web stress gradient α0 and the plate classes that settle γx and
 * γy. Tube or PlateKind then adds the factors, the strength terms at each end and the stability
 * terms, all in one BeamColumn. BeamColumnChecks reads that struct in report order, and Stability
 * turns a term set without stability into a failing check valued kNoStability.
 */
#include "engine/gb2017/beam_column.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::gb2017 {
namespace {

using kind_parts::Checked;
using kind_parts::Refuse;

constexpr double kE = 206000;            // MPa
constexpr double kNmmPerkNm = 1e6;       // kN·m -> N·mm
// Bound in kN·m, so a moment that passes stays at most 1e26 N·mm after Axis scales it.
constexpr double kLargestMoment = 1e20;  // kN·m
constexpr double kπ2 = std::numbers::pi * std::numbers::pi;

constexpr std::string_view kNotFinite = " 必须是有限的数值";
constexpr std::string_view kMomentOutOfRange = " 超出可计算的范围 [-1e20, 1e20]";

// Refuse throws, so the range test only sees finite values; zero and negative moments pass because
// the sign gives the moment's direction.
void RequireMoment(std::string_view name, double v) {
  if (!std::isfinite(v)) Refuse(name, std::string(name) + std::string(kNotFinite));
  if (std::fabs(v) > kLargestMoment)
    Refuse(name, std::string(name) + std::string(kMomentOutOfRange));
}

// An empty optional means the factor is computed, so only a typed factor is judged, by the same
// finite, positive, 1e-20 … 1e20 rules as the other inputs.
void RequireFactor(std::string_view name, const std::optional<double>& v) {
  if (v) kind_parts::RequireUsable(name, *v);
}

// Example: Mx1 100, Mx2 −50 kN·m gives end1 1e8 and end2 −5e7 N·mm, M 1e8, M1 1e8, M2 −5e7 and
// ratio −0.5; 80 and −80 is a tie, which keeps end1 as M1, so the ratio is −1.
AxisMoments Axis(double end1_kNm, double end2_kNm) {
  AxisMoments a;
  a.end1 = end1_kNm * kNmmPerkNm;
  a.end2 = end2_kNm * kNmmPerkNm;
  a.M = std::max(std::fabs(a.end1), std::fabs(a.end2));
  const bool first = std::fabs(a.end1) >= std::fabs(a.end2);
  a.M1 = first ? a.end1 : a.end2;
  a.M2 = first ? a.end2 : a.end1;
  a.bent = a.M > 0;
  // With both ends 0, M1 is 0, and the guard avoids 0/0.
  a.ratio = a.bent ? a.M2 / a.M1 : 0;
  return a;
}

// The typed factor where the axis carries a moment, else `computed`; an
// axis without moments takes 1.0.
Factor FactorOf(const AxisMoments& a, const std::optional<double>& typed,
                double computed) {
  // An unbent axis gets the default {1, untyped} even when a factor was typed for it.
  if (!a.bent) return {};
  if (typed) return {*typed, true};
  return {computed, false};
}

// 1 − 0.8N/N'E, and the moment term over it; a bent axis whose amplifier
// is 0 or less has no stability (the term is left 0).
double AmplifiedTerm(double numerator, double denominator, const AxisMoments& a, double N,
                     double NE_amplified, StabilityTerms& t) {
  // The amplifier is stored before the bent test. Example: N = 0.5·N'E gives 1 − 0.4 = 0.6.
  t.amplifier = 1 - 0.8 * N / NE_amplified;
  if (!a.bent) return 0;
  // The negated comparison also treats a NaN amplifier as no stability.
  if (!(t.amplifier > 0)) {
    t.stable = false;
    return 0;
  }
  return numerator / (denominator * t.amplifier);
}

// The order matters: An, Wnx and Wny scale the moduli set first, α0 must exist before beam_plates
// classes the web, and section_class must be final before γ is chosen.
void SectionAndClasses(const Member& m, const Section& s, const KindRules& kind,
                       BeamColumn& b) {
  kind.moduli(m, s, b.Wx, b.Wy);
  b.An = m.in.as * s.A;
  b.Wnx = m.in.as * b.Wx;
  b.Wny = m.in.as * b.Wy;
  // A kind without web_depth (the tube) leaves h0, σmax, σmin and α0 at 0, so beam_plates receives
  // α0 0.
  if (kind.web_depth != nullptr) {
    // Table 3.5.1 on the gross section: σ = N/A ± Mx·(h0/2)/Ix.
    b.h0 = kind.web_depth(m.in);
    const double axial = m.N / s.A, bending = b.x.M * (b.h0 / 2) / s.Ix;
    b.σmax = axial + bending;
    b.σmin = axial - bending;
    // Example: N/A 100 and bending 50 MPa give σmax 150, σmin 50 and α0 100/150 ≈ 0.667; with Mx 0
    // the bending is 0 and α0 is 0.
    b.α0 = (b.σmax - b.σmin) / b.σmax;
  }
  b.plates = kind.beam_plates(m, b.α0);
  // section_class starts at 1 and takes the worst class among the plates present.
  for (const std::optional<ClassedPlate>* p :
       {&b.plates.flange, &b.plates.web, &b.plates.wall})
    if (*p) b.section_class = std::max(b.section_class, (*p)->plate_class);
  // Table 8.1.1: S4 and S5 sections develop no plasticity.
  const bool plastic = b.section_class <= 3;
  // Example: a class-4 flange sets γx and γy to 1, whatever the kind's values.
  b.γx = plastic ? kind.γx : 1;
  b.γy = plastic ? kind.γy : 1;
}

void PlateKind(const Member& m, const Section& s, const Coefficients& c,
               const KindRules& kind, BeamColumn& b) {
  const double N = m.N, A = s.A, f = m.strength.f;
  const Loads& l = m.in.loads;
  b.η = kind.η;
  b.φbx = kind.φbx != nullptr ? kind.φbx(m, s, b.Wx) : 1;
  b.NEx = kπ2 * kE * A / (1.1 * s.λx * s.λx);
  b.NEy = kπ2 * kE * A / (1.1 * s.λy * s.λy);
  // Example: ratio −0.5 gives βmx 0.6 − 0.2 = 0.4 and βtx 0.65 − 0.175 = 0.475.
  b.βmx = FactorOf(b.x, l.bmx, 0.6 + 0.4 * b.x.ratio);
  b.βtx = FactorOf(b.x, l.btx, 0.65 + 0.35 * b.x.ratio);
  b.βmy = FactorOf(b.y, l.bmy, 0.6 + 0.4 * b.y.ratio);
  b.βty = FactorOf(b.y, l.bty, 0.65 + 0.35 * b.y.ratio);

  // Each end uses its own moments, by magnitude; BeamColumnChecks keeps the larger of the two
  // sums.
  for (StrengthTerms* e : {&b.end1, &b.end2}) {
    const bool first = e == &b.end1;
    e->axial = N / b.An;
    e->x = std::fabs(first ? b.x.end1 : b.x.end2) / (b.γx * b.Wnx);
    e->y = std::fabs(first ? b.y.end1 : b.y.end2) / (b.γy * b.Wny);
  }

  StabilityTerms& sx = b.stability_x;  // 8.2.1-1, 8.2.5-1
  sx.axial = N / (c.φx * A * f);
  // Only the in-plane x term is amplified, and this call sets sx.amplifier and sx.stable.
  sx.x = AmplifiedTerm(b.βmx.value * b.x.M, b.γx * b.Wx * f, b.x, N, b.NEx, sx);
  sx.y = b.η * b.βty.value * b.y.M / (b.φby * b.Wy * f);

  StabilityTerms& sy = b.stability_y;  // 8.2.1-3, 8.2.5-2
  sy.axial = N / (c.φy * A * f);
  // The out-of-plane x term is divided by φbx and takes no amplifier.
  sy.x = b.η * b.βtx.value * b.x.M / (b.φbx * b.Wx * f);
  sy.y = AmplifiedTerm(b.βmy.value * b.y.M, b.γy * b.Wy * f, b.y, N, b.NEy, sy);
}

// sqrt(a² + b²): the moment of both axes at one end.
double Resultant(double a, double b) { return std::sqrt(a * a + b * b); }

// The tube uses the larger slenderness for both axes and one resultant moment. NE, without the
// 1.1, enters the root of β, and NE_amplified enters the amplifier.
void Tube(const Member& m, const Section& s, const Coefficients& c, BeamColumn& b) {
  const double N = m.N, A = s.A, f = m.strength.f;
  const Loads& l = m.in.loads;
  b.λ = std::max(s.λx, s.λy);
  b.NE = kπ2 * kE * A / (b.λ * b.λ);
  b.NE_amplified = kπ2 * kE * A / (1.1 * b.λ * b.λ);
  // Example: Mx 3e8 and My 4e8 N·mm at one end give 5e8.
  b.M = std::max(Resultant(b.x.end1, b.y.end1), Resultant(b.x.end2, b.y.end2));
  // 8.2.4: βx = 1 − 0.35·sqrt(N/NE) + 0.35·sqrt(N/NE)·M2x/M1x.
  const double root = std::sqrt(N / b.NE);
  // Example: N/NE 0.25 gives a root of 0.5, so ratio 0 gives βx 0.825 and ratio 1 gives 1.
  b.βx = FactorOf(b.x, l.bmx, 1 - 0.35 * root + 0.35 * root * b.x.ratio);
  b.βy = FactorOf(b.y, l.bmy, 1 - 0.35 * root + 0.35 * root * b.y.ratio);
  b.β = b.βx.value * b.βy.value;

  for (StrengthTerms* e : {&b.end1, &b.end2}) {
    const bool first = e == &b.end1;
    // An comes from SectionAndClasses; the y term stays 0 because the resultant sits in x.
    e->axial = N / b.An;
    e->x = (first ? Resultant(b.x.end1, b.y.end1) : Resultant(b.x.end2, b.y.end2)) /
           (b.γx * b.Wnx);
  }

  StabilityTerms& t = b.stability_tube;
  AxisMoments bent;
  // Marked bent so that AmplifiedTerm evaluates the resultant's term whichever axis carries the
  // moment.
  bent.bent = true;
  t.axial = N / (c.φ * A * f);
  t.x = AmplifiedTerm(b.β * b.M, b.γx * b.Wx * f, bent, N, b.NE_amplified, t);
}

// A set without stability is reported at the largest double against limit 1 and marked
// unsatisfied.
Check Stability(const CheckDefinition& d, Loading loading, const StabilityTerms& t) {
  if (!t.stable) {
    Check c = Checked(d, loading, kNoStability, 1.0);
    c.satisfied = false;
    return c;
  }
  return Checked(d, loading, t.Sum(), 1.0);
}

}  // namespace

// The exact test counts −0.0 as no moment; a NaN compares unequal and counts as a moment, which
// AcceptMoments then refuses.
bool HasMoments(const Loads& l) {
  return l.Mx1 != 0 || l.Mx2 != 0 || l.My1 != 0 || l.My2 != 0;
}

// Refuse throws, so this order decides which input is named first.
void AcceptMoments(const Loads& l) {
  if (!HasMoments(l)) return;
  RequireMoment("Mx1", l.Mx1);
  RequireMoment("Mx2", l.Mx2);
  RequireMoment("My1", l.My1);
  RequireMoment("My2", l.My2);
  RequireFactor("bmx", l.bmx);
  RequireFactor("btx", l.btx);
  RequireFactor("bmy", l.bmy);
  RequireFactor("bty", l.bty);
}

BeamColumn CalcBeamColumn(const Member& m, const Section& s, const Coefficients& c) {
  const KindRules& kind = RulesOf(m.in.kind);
  const Loads& l = m.in.loads;
  BeamColumn b;
  b.tube = kind.wall != nullptr;
  b.x = Axis(l.Mx1, l.Mx2);
  b.y = Axis(l.My1, l.My2);
  // Any y moment selects BentAboutY, even with x moments present; Checked picks each clause by
  // this value.
  b.loading = b.y.bent ? Loading::BentAboutY : Loading::BentAboutX;
  // Must run before Tube and PlateKind, which read An, Wnx, Wny and γ.
  SectionAndClasses(m, s, kind, b);
  if (b.tube)
    Tube(m, s, c, b);
  else
    PlateKind(m, s, c, kind, b);
  return b;
}

std::vector<Check> BeamColumnChecks(const Member& m, const BeamColumn& b,
                                    Check slenderness) {
  std::vector<Check> checks;
  checks.reserve(6);
  // The strength check takes the worse end against f.
  const double strength = std::max(b.end1.Sum(), b.end2.Sum());
  checks.push_back(
      Checked(DefinitionOf("combined-strength"), b.loading, strength, m.strength.f));
  if (b.tube) {
    checks.push_back(
        Stability(DefinitionOf("stability-tube"), b.loading, b.stability_tube));
  } else {
    checks.push_back(Stability(DefinitionOf("stability-x"), b.loading, b.stability_x));
    checks.push_back(Stability(DefinitionOf("stability-y"), b.loading, b.stability_y));
  }
  checks.push_back(std::move(slenderness));
  // Only the plates that beam_plates filled are appended, which keeps the count within the six
  // reserved.
  for (const std::optional<ClassedPlate>* p :
       {&b.plates.flange, &b.plates.web, &b.plates.wall})
    if (*p) checks.push_back((*p)->check);
  return checks;
}

}  // namespace korvane::gb2017
