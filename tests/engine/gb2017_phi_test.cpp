// Appendix D: the compiled tables against the transcribed ones, the linear
// reading between whole numbers and the formula beyond the tables.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/gb2017/phi.h"
#include "tests/engine/gb2017_test_support.h"

namespace korvane::gb2017 {
namespace {

BucklingClass ClassOf(char letter) {
  switch (letter) {
    case 'a':
      return BucklingClass::A;
    case 'b':
      return BucklingClass::B;
    case 'c':
      return BucklingClass::C;
    default:
      return BucklingClass::D;
  }
}

// The formula as D.0.5 writes it, with π itself.
double TextbookFormula(double α1, double α2, double α3, double λn) {
  if (λn <= 0.215) return 1 - α1 * λn * λn;
  const double s = α2 + α3 * λn + λn * λn;
  return (s - std::sqrt(s * s - 4 * λn * λn)) / (2 * λn * λn);
}

TEST(StabilityCoefficient, HoldsEveryTabulatedEntryAtWholeNumbers) {
  const auto tables = test_support::ReadPhiTables();
  ASSERT_EQ(tables.size(), 4u);
  int entries = 0;
  for (const auto& [letter, phis] : tables) {
    const BucklingClass c = ClassOf(letter);
    EXPECT_EQ(LastTabulated(c) + 1, static_cast<int>(phis.size())) << letter;
    for (std::size_t i = 0; i < phis.size(); ++i, ++entries)
      EXPECT_EQ(StabilityCoefficient(c, static_cast<double>(i), 1, 235), phis[i])
          << "class " << letter << ", λ/εk " << i;
  }
  EXPECT_EQ(entries, 954);
}

TEST(StabilityCoefficient, IsLinearBetweenWholeNumbers) {
  const auto tables = test_support::ReadPhiTables();
  for (const auto& [letter, phis] : tables) {
    const BucklingClass c = ClassOf(letter);
    for (std::size_t i = 0; i + 1 < phis.size(); i += 7) {
      for (double frac : {0.25, 0.5, 0.9}) {
        const double want = phis[i] + (phis[i + 1] - phis[i]) * frac;
        EXPECT_NEAR(StabilityCoefficient(c, static_cast<double>(i) + frac, 1, 235), want,
                    1e-15)
            << "class " << letter << ", λ/εk " << i << " + " << frac;
      }
    }
  }
  // εk and fy do not enter the table's argument, which is λ/εk already.
  EXPECT_EQ(StabilityCoefficient(BucklingClass::B, 29.5, 0.7, 460),
            StabilityCoefficient(BucklingClass::B, 29.5, 1, 235));
}

// Beyond 250 (class d: 200) the formula of D.0.5 with λn from λ = x·εk and
// the nominal fy; close to the table's last entry where they meet.
TEST(StabilityCoefficient, BeyondTheTablesFollowsTheFormula) {
  struct Case {
    BucklingClass c;
    double x;
    double α1, α2, α3;
  };
  const Case cases[] = {
      {BucklingClass::A, 250.5, 0.41, 0.986, 0.152},
      {BucklingClass::B, 251, 0.65, 0.965, 0.300},
      {BucklingClass::C, 300, 0.73, 1.216, 0.302},
      {BucklingClass::D, 200.25, 1.35, 1.375, 0.432},
      {BucklingClass::D, 1000, 1.35, 1.375, 0.432},
  };
  const double εk = std::sqrt(235.0 / 345);
  for (const Case& k : cases) {
    const double λn = k.x * εk / std::numbers::pi * std::sqrt(345.0 / 206000);
    EXPECT_NEAR(StabilityCoefficient(k.c, k.x, εk, 345),
                TextbookFormula(k.α1, k.α2, k.α3, λn), 1e-14)
        << ClassLetter(k.c) << " " << k.x;
  }
  EXPECT_NEAR(StabilityCoefficient(BucklingClass::B, 250.001, 1, 235),
              StabilityCoefficient(BucklingClass::B, 250, 1, 235), 0.001);
  EXPECT_NEAR(StabilityCoefficient(BucklingClass::D, 200.001, 1, 235),
              StabilityCoefficient(BucklingClass::D, 200, 1, 235), 0.001);
}

TEST(FormulaCoefficient, TakesEachBranchOfEachClass) {
  struct Case {
    BucklingClass c;
    double λn, α1, α2, α3;
  };
  const Case cases[] = {
      {BucklingClass::B, 0.2, 0.65, 0.965, 0.300},  // stocky
      {BucklingClass::B, 0.3, 0.65, 0.965, 0.300},
      {BucklingClass::C, 1.05, 0.73, 0.906, 0.595},  // up to the split
      {BucklingClass::C, 1.06, 0.73, 1.216, 0.302},
      {BucklingClass::D, 1.0, 1.35, 0.868, 0.915},
      {BucklingClass::D, 3.0, 1.35, 1.375, 0.432},
      {BucklingClass::A, 2.0, 0.41, 0.986, 0.152},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(FormulaCoefficient(k.c, k.λn), TextbookFormula(k.α1, k.α2, k.α3, k.λn),
                1e-15)
        << ClassLetter(k.c) << " λn " << k.λn;
  // Far beyond any member the quotient stays positive: 1/λn² in the limit.
  EXPECT_NEAR(FormulaCoefficient(BucklingClass::B, 1e6) * 1e12, 1.0, 1e-5);
}

}  // namespace
}  // namespace korvane::gb2017
