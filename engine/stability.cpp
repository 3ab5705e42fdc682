/*
 * Turns a member's slenderness ratios into column-curve stability coefficients: each axis's λ is
 * normalised by fy and the fixed modulus, its class letter picks a row of curve coefficients, and
 * one of two curve formulas gives φ, which is written back onto the member.
 */
#include "engine/stability.h"

#include <stdexcept>

#include "engine/classic_constants.h"

namespace korvane {
namespace {

constexpr Extended kModulusOfElasticity = Extended(206000);  // MPa
using classic_constants::kClassSplit;
using classic_constants::kPi;
using classic_constants::kStockyLimit;

struct CurveCoefficients {
  float α1, α2, α3;
};

constexpr CurveCoefficients kClassA = {0.41f, 0.986f, 0.152f};
constexpr CurveCoefficients kClassB = {0.65f, 0.965f, 0.3f};
constexpr CurveCoefficients kClassCUpTo105 = {0.73f, 0.906f, 0.595f};
constexpr CurveCoefficients kClassCAbove105 = {0.73f, 1.216f, 0.302f};
constexpr CurveCoefficients kClassDUpTo105 = {1.35f, 0.868f, 0.915f};
constexpr CurveCoefficients kClassDAbove105 = {1.35f, 1.375f, 0.432f};

// Letters must match exactly, so "a" throws; classes A and B ignore λn, while C and D pick their
// row by whether λn passes kClassSplit.
const CurveCoefficients& CoefficientsFor(std::string_view letter, Single λn) {
  if (letter == "A") return kClassA;
  if (letter == "B") return kClassB;
  const bool up_to_split = λn <= kClassSplit;
  if (letter == "C") return up_to_split ? kClassCUpTo105 : kClassCAbove105;
  if (letter == "D") return up_to_split ? kClassDUpTo105 : kClassDAbove105;
  throw std::invalid_argument("buckling class letter");
}

Ext Square(Ext x) { return x * x; }

}  // namespace

Single NormalisedSlenderness(Single λ, Single fy) {
  return Sqrt(fy / kModulusOfElasticity) * (λ / kPi);
}

Single StabilityCoefficient(Single λn, std::string_view letter) {
  const CurveCoefficients& c = CoefficientsFor(letter, λn);
  // A λn of 0 lands here and gives φ 1, so the division by 2λn² below is never reached at zero.
  if (λn <= kStockyLimit) return 1 - c.α1 * Square(λn);
  const Ext s = c.α2 + c.α3 * λn + Square(λn);
  const Ext root = Sqrt(Square(s) - 4 * Square(λn));
  return (s - root) / (2 * Square(λn));
}

void CalcStabilityCoefficients(MemberData& m) {
  m.φx = StabilityCoefficient(NormalisedSlenderness(m.λx, m.fy), m.x_Type);
  m.φy = StabilityCoefficient(NormalisedSlenderness(m.λy, m.fy), m.y_Type);
}

}  // namespace korvane
