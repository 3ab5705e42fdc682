/*
 * Tests the checked floating-point layer: Ext arithmetic that throws on division by zero, invalid
 * operations and overflow, Single and Double stores that round once from extended and throw on
 * overflow, and the x87 control word it loads. Each fault test runs a lambda through ExpectFault,
 * which passes only when the named kind is thrown with that exact message. Results come back as
 * long double through N, or as raw float bits through Bits.
 */
#include "text/checked_float.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/text/native_extended.h"

namespace korvane {
namespace {

// The value of a long double literal, and an extended result as one.
Ext X(long double v) { return Ext(testing_support::FromNative(v)); }
long double N(Ext v) { return testing_support::ToNative(v.value()); }

// Bits and FromBits reinterpret a float through memcpy, so tests compare exact encodings, signed
// zeros and subnormals included.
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

// An exception of any other kind escapes this catch, and gtest then fails the test as an uncaught
// exception.
template <typename Kind, typename F>
void ExpectFault(F&& f, const char* message) {
  try {
    f();
    ADD_FAILURE() << "no fault, expected: " << message;
  } catch (const Kind& e) {
    EXPECT_STREQ(e.what(), message);
  }
}

// The sign of a zero divisor does not change the kind: a non-zero dividend gives a division by
// zero, a zero dividend, -0 included, an invalid operation. 1e-40f / 1e-45f is about 7e4 and
// raises nothing.
TEST(CheckedFloat, DivisionFaultsByDividend) {
  ExpectFault<EZeroDivide>([] { Ext(5) / Ext(0); }, "Floating point division by zero");
  ExpectFault<EZeroDivide>([] { Ext(-5) / X(-0.0L); }, "Floating point division by zero");
  ExpectFault<EInvalidOp>([] { Ext(0) / Ext(0); }, "Invalid floating point operation");
  ExpectFault<EInvalidOp>([] { X(-0.0L) / Ext(0); }, "Invalid floating point operation");
  // A denormal divisor is no zero.
  EXPECT_GT(N(Ext(1e-40f) / Ext(1e-45f)), 0.0L);
}

TEST(CheckedFloat, SquareRootOfNegativeIsInvalid) {
  ExpectFault<EInvalidOp>([] { Sqrt(X(-1e-4000L)); }, "Invalid floating point operation");
  EXPECT_TRUE(std::signbit(N(Sqrt(X(-0.0L)))));
  EXPECT_EQ(N(Sqrt(Ext(2))), sqrtl(2.0L));
}

TEST(CheckedFloat, ExtendedOverflowRaises) {
  ExpectFault<EOverflow>([] { X(1e4000L) * X(1e4000L); }, "Floating point overflow");
  ExpectFault<EOverflow>([] { X(1e4000L) / X(1e-4000L); }, "Floating point overflow");
  ExpectFault<EOverflow>([] { X(LDBL_MAX) + X(LDBL_MAX); }, "Floating point overflow");
  // Underflow passes silently.
  EXPECT_EQ(N(X(1e-4000L) * X(1e-4000L)), 0.0L);
}

// 2^128 - 2^103 is where a 32-bit store starts rounding to 2^128.
TEST(CheckedFloat, SingleStoreOverflowThreshold) {
  const long double threshold = 340282356779733661637539395458142568448.0L;
  const long double below = nextafterl(threshold, 0.0L);
  EXPECT_EQ(Bits(Single(X(below)).value()), 0x7f7fffffu);
  EXPECT_EQ(Bits(Single(X(-below)).value()), 0xff7fffffu);
  ExpectFault<EOverflow>(
      [&] {
        Single s = X(threshold);
        (void)s;
      },
      "Floating point overflow");
  ExpectFault<EOverflow>(
      [&] {
        Single s = X(-threshold);
        (void)s;
      },
      "Floating point overflow");
}

// The third case fails under double rounding: through double the 2^-60 is lost, leaving the exact
// tie 1 + 2^-24, which goes to even, 0x3f800000. A single rounding from extended sees it above the
// tie and gives 0x3f800001.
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
    EXPECT_EQ(Bits(Single(X(c.x)).value()), c.bits) << std::hex << c.bits;
  }
  // Stores raise no floating-point flags that could leak into later steps.
  std::feclearexcept(FE_ALL_EXCEPT);
  // 0x1p-160 rounds to zero. Only the overflow, zero-divide and invalid flags are tested, so
  // underflow and inexact flags from this store go unchecked.
  Single s = X(0x1p-160L);
  EXPECT_EQ(s.value(), 0.0f);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID));
}

TEST(CheckedFloat, DoubleStoreKeepsItsOwnRange) {
  Double d = X(1e300L);
  EXPECT_EQ(d.value(), 1e300);
  ExpectFault<EOverflow>(
      [] {
        Double x = X(1e309L);
        (void)x;
      },
      "Floating point overflow");
}

TEST(CheckedFloat, SingleWidensExactly) {
  // Bits 1 are the smallest float subnormal, 2^-149, which must widen unchanged.
  const Single s = Single::Exact(FromBits(0x00000001u));
  EXPECT_EQ(N(Ext(s)), 0x1p-149L);
  // Stored values meet in extended: 16777216 + 1 is exact there, not in float.
  const Single big = Single::Exact(16777216.0f);
  const Single one = Single::Exact(1.0f);
  // 2^24 + 1 needs 25 significant bits, so the sum is exact only because adding two Singles yields
  // an Ext.
  EXPECT_EQ(N(big + one), 16777217.0L);
}

TEST(CheckedFloat, MaxAndMinKeepTheFirstOnTies) {
  EXPECT_EQ(N(Max(Ext(2), Ext(3))), 3.0L);
  EXPECT_EQ(N(Min(Ext(2), Ext(3))), 2.0L);
  // Equal operands of opposite sign make it visible which one is returned: each call keeps its
  // first.
  EXPECT_FALSE(std::signbit(N(Max(X(0.0L), X(-0.0L)))));
  EXPECT_TRUE(std::signbit(N(Min(X(-0.0L), X(0.0L)))));
}

TEST(CheckedFloat, ControlWordIsExtendedRoundToNearest) {
  LoadFloatingPointMode();
  unsigned short cw = 0;
  // fnstcw stores the current x87 control word; this inline asm ties the test to x86 and a
  // GCC-compatible compiler.
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  EXPECT_EQ(cw, 0x037F);
}

}  // namespace
}  // namespace korvane
