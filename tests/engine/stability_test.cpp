#include "engine/stability.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "text/errors.h"
#include "text/number_text.h"
#include "text/report_text.h"

namespace korvane {
namespace {

std::uint32_t Bits(Single v) {
  const float f = v.value();
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

Single FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return Single::Exact(f);
}

// GB 50017-2017 Appendix D, Tables D.0.1 to D.0.4: with fy 235 the table's
// argument λ·sqrt(fy/235) is λ itself.
TEST(CalcStabilityCoefficients, ReproducesEveryTabulatedCoefficient) {
  std::ifstream table(KORVANE_ENGINE_TEST_DATA "/gb50017-2017-appendix-d-phi.csv");
  ASSERT_TRUE(table) << "cannot read the Appendix D table";
  std::string row;
  std::getline(table, row);
  ASSERT_EQ(row, "class,lambda_over_epsk,phi");
  int entries = 0;
  while (std::getline(table, row)) {
    std::istringstream fields(row);
    std::string letter, lambda, phi;
    std::getline(fields, letter, ',');
    std::getline(fields, lambda, ',');
    std::getline(fields, phi);
    MemberData m;
    m.fy = Single::Exact(235.0f);
    m.λx = m.λy = Single::Exact(std::stof(lambda));
    m.x_Type = m.y_Type = std::string(1, static_cast<char>(std::toupper(letter.at(0))));
    CalcStabilityCoefficients(m);
    EXPECT_EQ(FormatReportText({}, "%0.3f", {m.φx}), phi)
        << "class " << letter << ", λ " << lambda;
    EXPECT_EQ(Bits(m.φy), Bits(m.φx));
    ++entries;
  }
  EXPECT_EQ(entries, 954);
}

// λn on either side of the two thresholds, one 32-bit step apart. The
// thresholds are held in extended: the 32-bit value nearest 0.215 lies above
// 0.215, the one nearest 1.05 below 1.05. Expected bits worked out by
// `expected_reports.py phi`.
TEST(StabilityCoefficient, ThresholdsSplitAtTheirExtendedValues) {
  struct Case {
    const char* letter;
    std::uint32_t λn, φ;
    const char* branch;
  };
  const Case cases[] = {
      {"B", 0x3E5C28F5, 0x3F784EE4, "0.2149999887: stocky, 1 - 0.65λn²"},
      {"B", 0x3E5C28F6, 0x3F785492, "0.2150000036: Perry-type"},
      {"B", 0x3E5C28F7, 0x3F785492, "0.2150000185: Perry-type"},
      {"C", 0x3F866665, 0x3EF28A93, "1.0499998331: 0.906, 0.595"},
      {"C", 0x3F866666, 0x3EF28A91, "1.0499999523: 0.906, 0.595"},
      {"C", 0x3F866667, 0x3EF22EE6, "1.0500000715: 1.216, 0.302"},
      {"D", 0x3F866665, 0x3ECDC683, "1.0499998331: 0.868, 0.915"},
      {"D", 0x3F866666, 0x3ECDC682, "1.0499999523: 0.868, 0.915"},
      {"D", 0x3F866667, 0x3ECDCA5D, "1.0500000715: 1.375, 0.432"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(StabilityCoefficient(FromBits(c.λn), c.letter)), c.φ)
        << c.letter << " λn " << c.branch;
  }
}

TEST(NormalisedSlenderness, IsRoundedTo32BitsFromExtended) {
  // λx and λy of the default I-section.
  EXPECT_EQ(Bits(NormalisedSlenderness(FromBits(0x41E7FB3B), Single::Exact(235.0f))),
            0x3E9FB317u);
  EXPECT_EQ(Bits(NormalisedSlenderness(FromBits(0x41D8E051), Single::Exact(235.0f))),
            0x3E954D0Cu);
}

TEST(CalcStabilityCoefficients, FollowsTheClassOfEachAxisAndTheYieldStrength) {
  MemberData m;
  m.λx = FromBits(0x41E7FB3B);
  m.λy = FromBits(0x41D8E051);
  m.fy = Single::Exact(235.0f);
  m.x_Type = "B";
  m.y_Type = "C";
  CalcStabilityCoefficients(m);
  EXPECT_EQ(Bits(m.φx), 0x3F707F05u);  // 0.9394
  EXPECT_EQ(Bits(m.φy), 0x3F6BABFDu);  // 0.9206, rolled or sheared flanges

  m.fy = Single::Exact(0.0f);  // λn 0: the stocky branch, φ 1
  CalcStabilityCoefficients(m);
  EXPECT_EQ(m.φx.value(), 1.0f);
  EXPECT_EQ(m.φy.value(), 1.0f);

  m.fy = Single::Exact(-235.0f);
  m.φx = m.φy = Single();
  EXPECT_THROW(CalcStabilityCoefficients(m), EInvalidOp);
  EXPECT_EQ(m.φx.value(), 0.0f);
}

}  // namespace
}  // namespace korvane
