/*
 * Computes the axial-compression stability coefficient φ per buckling class. Up to the class's
 * last tabulated λ/εk, it interpolates linearly in a table of thousandths; beyond that, it uses
 * the closed D.0.5 formula at the normalised slenderness. CalcCoefficients applies this to both
 * axes and keeps the smaller value.
 */
#include "engine/gb2017/phi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <stdexcept>

#include "engine/gb2017/phi_table.h"

namespace korvane::gb2017 {
namespace {

constexpr double kModulusOfElasticity = 206000;  // MPa
// The stocky (parabolic) branch ends at this λn.
constexpr double kStockyLimit = 0.215;
// Classes c and d change their α2, α3 above this λn.
constexpr double kClassSplit = 1.05;

struct CurveCoefficients {
  double α1, α2, α3;
};

// Table D.0.5.
constexpr CurveCoefficients kClassA = {0.41, 0.986, 0.152};
constexpr CurveCoefficients kClassB = {0.65, 0.965, 0.300};
constexpr CurveCoefficients kClassCUpTo105 = {0.73, 0.906, 0.595};
constexpr CurveCoefficients kClassCAbove105 = {0.73, 1.216, 0.302};
constexpr CurveCoefficients kClassDUpTo105 = {1.35, 0.868, 0.915};
constexpr CurveCoefficients kClassDAbove105 = {1.35, 1.375, 0.432};

// λn exactly 1.05 still takes the first coefficient pair of classes c and d. The throw is reached
// only by a value outside the four enumerators.
const CurveCoefficients& CoefficientsFor(BucklingClass c, double λn) {
  const bool up_to_split = λn <= kClassSplit;
  switch (c) {
    case BucklingClass::A:
      return kClassA;
    case BucklingClass::B:
      return kClassB;
    case BucklingClass::C:
      return up_to_split ? kClassCUpTo105 : kClassCAbove105;
    case BucklingClass::D:
      return up_to_split ? kClassDUpTo105 : kClassDAbove105;
  }
  throw std::out_of_range("buckling class");
}

std::span<const short> TableOf(BucklingClass c) {
  switch (c) {
    case BucklingClass::A:
      return phi_table::kClassA;
    case BucklingClass::B:
      return phi_table::kClassB;
    case BucklingClass::C:
      return phi_table::kClassC;
    case BucklingClass::D:
      return phi_table::kClassD;
  }
  throw std::out_of_range("buckling class");
}

// Entries are φ·1000 as integers: 939 reads as 0.939.
double Tabulated(std::span<const short> table, std::size_t i) {
  return table[i] / 1000.0;
}

}  // namespace

double NormalisedSlenderness(double λ, double fy) {
  return λ / std::numbers::pi * std::sqrt(fy / kModulusOfElasticity);
}

double FormulaCoefficient(BucklingClass c, double λn) {
  const CurveCoefficients& k = CoefficientsFor(c, λn);
  const double λn2 = λn * λn;
  // Up to λn 0.215 only α1 is used; α2 and α3 apply above it.
  if (λn <= kStockyLimit) return 1 - k.α1 * λn2;
  const double s = k.α2 + k.α3 * λn + λn2;
  return 2 / (s + std::sqrt(s * s - 4 * λn2));
}

int LastTabulated(BucklingClass c) { return static_cast<int>(TableOf(c).size()) - 1; }

double StabilityCoefficient(BucklingClass c, double x, double εk, double fy) {
  const std::span<const short> table = TableOf(c);
  const double last = static_cast<double>(table.size() - 1);
  // Beyond the table, x·εk restores the true λ, so λn uses the grade's own fy.
  if (x > last) return FormulaCoefficient(c, NormalisedSlenderness(x * εk, fy));
  const double whole = std::floor(x);
  const std::size_t i = static_cast<std::size_t>(whole);
  // At exactly the last whole number, the entry is returned directly, since reading i + 1 would
  // run past the table.
  if (whole == last) return Tabulated(table, i);
  const double low = Tabulated(table, i), high = Tabulated(table, i + 1);
  // For example, x = 29.5 with entries 0.939 and 0.936 gives 0.939 − 0.003·0.5 = 0.9375.
  return low + (high - low) * (x - whole);
}

Coefficients CalcCoefficients(const Member& m, double λx, double λy,
                              const SectionClasses& classes) {
  const double fy = NominalYield(m.grade);
  Coefficients c;
  // Dividing by εk lets the same tables serve every grade.
  c.x_over_εk = λx / m.εk;
  c.y_over_εk = λy / m.εk;
  c.φx = StabilityCoefficient(classes.x, c.x_over_εk, m.εk, fy);
  c.φy = StabilityCoefficient(classes.y, c.y_over_εk, m.εk, fy);
  c.φ = std::min(c.φx, c.φy);
  return c;
}

}  // namespace korvane::gb2017
