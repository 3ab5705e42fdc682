#include "text/checked_float.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvane {
namespace {

std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

template <typename Kind, typename F>
void ExpectFault(F&& f, const char* message) {
  try {
    f();
    ADD_FAILURE() << "no fault, expected: " << message;
  } catch (const Kind& e) {
    EXPECT_STREQ(e.what(), message);
  }
}

TEST(CheckedFloat, DivisionFaultsByDividend) {
  ExpectFault<EZeroDivide>([] { Ext(5) / Ext(0); }, "Floating point division by zero");
  ExpectFault<EZeroDivide>([] { Ext(-5) / Ext(-0.0L); },
                           "Floating point division by zero");
  ExpectFault<EInvalidOp>([] { Ext(0) / Ext(0); }, "Invalid floating point operation");
  ExpectFault<EInvalidOp>([] { Ext(-0.0L) / Ext(0); },
                          "Invalid floating point operation");
  // A denormal divisor is no zero.
  EXPECT_GT((Ext(1e-40f) / Ext(1e-45f)).value(), 0.0L);
}

TEST(CheckedFloat, SquareRootOfNegativeIsInvalid) {
  ExpectFault<EInvalidOp>([] { Sqrt(Ext(-1e-4000L)); },
                          "Invalid floating point operation");
  EXPECT_TRUE(std::signbit(Sqrt(Ext(-0.0L)).value()));
  EXPECT_EQ(Sqrt(Ext(2)).value(), sqrtl(2.0L));
}

TEST(CheckedFloat, ExtendedOverflowRaises) {
  ExpectFault<EOverflow>([] { Ext(1e4000L) * Ext(1e4000L); }, "Floating point overflow");
  ExpectFault<EOverflow>([] { Ext(1e4000L) / Ext(1e-4000L); }, "Floating point overflow");
  ExpectFault<EOverflow>([] { Ext(LDBL_MAX) + Ext(LDBL_MAX); },
                         "Floating point overflow");
  // Underflow passes silently.
  EXPECT_EQ((Ext(1e-4000L) * Ext(1e-4000L)).value(), 0.0L);
}

// 2^128 - 2^103 is where a 32-bit store starts rounding to 2^128.
TEST(CheckedFloat, SingleStoreOverflowThreshold) {
  const long double threshold = 340282356779733661637539395458142568448.0L;
  const long double below = nextafterl(threshold, 0.0L);
  EXPECT_EQ(Bits(Single(Ext(below)).value()), 0x7f7fffffu);
  EXPECT_EQ(Bits(Single(Ext(-below)).value()), 0xff7fffffu);
  ExpectFault<EOverflow>(
      [&] {
        Single s = Ext(threshold);
        (void)s;
      },
      "Floating point overflow");
  ExpectFault<EOverflow>(
      [&] {
        Single s = Ext(-threshold);
        (void)s;
      },
      "Floating point overflow");
}

TEST(CheckedFloat, SingleStoreRoundsOnceToNearestEven) {
  struct Case {
    long double x;
    std::uint32_t bits;
  } cases[] = {
      {1.0L + 0x1p-24L, 0x3f800000u},             // tie, to even (down)
      {1.0L + 3 * 0x1p-24L, 0x3f800002u},         // tie, to even (up)
      {1.0L + 0x1p-24L + 0x1p-60L, 0x3f800001u},  // just above the tie
      {0x1p-150L, 0x00000000u},                   // half the smallest subnormal
      {0x1p-150L + 0x1p-200L, 0x00000001u},
      {-0x1p-150L, 0x80000000u},  // keeps the sign
      {0.9L, 0x3f666666u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(Single(Ext(c.x)).value()), c.bits) << std::hex << c.bits;
  }
  // Stores raise no floating-point flags that could leak into later steps.
  std::feclearexcept(FE_ALL_EXCEPT);
  Single s = Ext(0x1p-160L);
  EXPECT_EQ(s.value(), 0.0f);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID));
}

TEST(CheckedFloat, DoubleStoreKeepsItsOwnRange) {
  Double d = Ext(1e300L);
  EXPECT_EQ(d.value(), 1e300);
  ExpectFault<EOverflow>(
      [] {
        Double x = Ext(1e309L);
        (void)x;
      },
      "Floating point overflow");
}

TEST(CheckedFloat, SingleWidensExactly) {
  const Single s = Single::Exact(FromBits(0x00000001u));
  EXPECT_EQ(Ext(s).value(), 0x1p-149L);
  // Stored values meet in extended: 16777216 + 1 is exact there, not in float.
  const Single big = Single::Exact(16777216.0f);
  const Single one = Single::Exact(1.0f);
  EXPECT_EQ((big + one).value(), 16777217.0L);
}

TEST(CheckedFloat, MaxAndMinKeepTheFirstOnTies) {
  EXPECT_EQ(Max(Ext(2), Ext(3)).value(), 3.0L);
  EXPECT_EQ(Min(Ext(2), Ext(3)).value(), 2.0L);
  EXPECT_FALSE(std::signbit(Max(Ext(0.0L), Ext(-0.0L)).value()));
  EXPECT_TRUE(std::signbit(Min(Ext(-0.0L), Ext(0.0L)).value()));
}

TEST(CheckedFloat, ControlWordIsExtendedRoundToNearest) {
  LoadFloatingPointMode();
  unsigned short cw = 0;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  EXPECT_EQ(cw, 0x037F);
}

}  // namespace
}  // namespace korvane
