// The portable x^y of Table 3.5.1's web limits against the C library's pow
// over α0 in [0, 2], its exact cases, and bits pinned for every build.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/gb2017/portable_pow.h"

namespace korvane::gb2017 {
namespace {

// The exponents of the web limits, S1 to S4.
constexpr double kExponents[] = {1.3, 1.39, 1.5, 1.66};

// Distance in units of the last place between two non-negative finite
// doubles: consecutive doubles of one sign have consecutive bit patterns.
std::uint64_t UlpDistance(double a, double b) {
  const auto ia = std::bit_cast<std::uint64_t>(a);
  const auto ib = std::bit_cast<std::uint64_t>(b);
  return ia > ib ? ia - ib : ib - ia;
}

// α0 in [0, 2]: a grid of 2^17 steps of 2^-16, then 200 000 uniform samples
// and 100 000 spread over the binades down to 2^-600 (a moment small beside
// N gives a tiny α0), from a fixed seed. mt19937_64's sequence is fixed by
// the standard; the doubles are made from its raw bits.
std::vector<double> Alpha0Samples() {
  std::vector<double> xs;
  for (int i = 0; i <= (1 << 17); ++i) xs.push_back(std::ldexp(i, -16));
  std::mt19937_64 random(31);
  for (int i = 0; i < 200000; ++i) {
    xs.push_back(std::ldexp(static_cast<double>(random() >> 11), -52));
  }
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t r = random();
    const double mantissa = 1 + std::ldexp(static_cast<double>(r >> 12), -52);
    xs.push_back(std::ldexp(mantissa, -static_cast<int>(r % 600)));
  }
  return xs;
}

// Measured on glibc 2.36 (x86-64): at most 1 ulp from its pow for each
// exponent; about 1 sample in 85 differs at all.
TEST(PortablePow, StaysWithinTwoUlpOfTheLibraryPowOverAlpha0) {
  const std::vector<double> xs = Alpha0Samples();
  for (const double y : kExponents) {
    std::uint64_t worst = 0;
    double worst_x = 0;
    for (const double x : xs) {
      const std::uint64_t d = UlpDistance(PortablePow(x, y), std::pow(x, y));
      if (d > worst) {
        worst = d;
        worst_x = x;
      }
    }
    EXPECT_LE(worst, 2u) << "y = " << y << ", worst at x = " << std::hexfloat << worst_x
                         << ": " << PortablePow(worst_x, y) << " against "
                         << std::pow(worst_x, y);
  }
}

TEST(PortablePow, GivesTheExactPowersExactly) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {0, 1.3, 0},
      {0, 1.66, 0},
      {1, 1.3, 1},
      {1, 1.39, 1},
      {1, 1.5, 1},
      {1, 1.66, 1},
      {0.25, 1.5, 0.125},
      {0.5625, 1.5, 0.421875},
      {1.5625, 1.5, 1.953125},
      {4, 1.5, 8},
      {2, 1.5, 2 * std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortablePow(c.x, c.y), c.expected)
        << std::hexfloat << c.x << " ^ " << std::defaultfloat << c.y;
  }
}

// The bits themselves, so that a build whose arithmetic differs (a fused
// multiply-add, a reordered sum) fails here rather than in a report's digit.
// The last two rows are 1 ulp below glibc's pow.
TEST(PortablePow, GivesTheSameBitsOnEveryBuild) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {0x1.999999999999ap-4, 1.3, 0x1.9a9294b8536eap-5},
      {0x1.5555555555555p-2, 1.39, 0x1.bcc40d06a060dp-3},
      {0x1.6666666666666p-1, 1.5, 0x1.2bdbe460916ep-1},
      {0x1.3c083126e978dp+0, 1.66, 0x1.6b2ca2f661878p+0},
      {0x1.e666666666666p+0, 1.3, 0x1.26d79ac43cd27p+1},
      {0x1.5810624dd2f1bp-6, 1.39, 0x1.310babc2f1d54p-8},  // 0.021
      {0x1.22d0e56041893p-4, 1.66, 0x1.96030dc900c91p-7},  // 0.071
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortablePow(c.x, c.y), c.expected)
        << std::hexfloat << c.x << " ^ " << std::defaultfloat << c.y << " gave "
        << std::hexfloat << PortablePow(c.x, c.y);
  }
}

}  // namespace
}  // namespace korvane::gb2017
