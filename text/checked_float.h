#pragma once
// Checked extended arithmetic.
//
// Every intermediate of parsing, rendering and the calculation is an x87
// 80-bit extended value (64-bit significand, round to nearest, ties to even).
// `Ext` carries one such value; its division, square root and the narrowing
// stores into `Single` (32-bit) and `Double` (64-bit) raise the system's
// arithmetic error kinds at the step that causes the fault:
//   non-zero / 0                     -> EZeroDivide
//   0 / 0, sqrt(negative)            -> EInvalidOp
//   a result beyond its destination  -> EOverflow
// Underflow, denormal operands and inexact results never raise.
//
// Stored quantities are `Single`s. A `Single` has no arithmetic of its own:
// it widens to `Ext` without change, so two 32-bit values can never meet in a
// single-precision operation by accident.

#include <cfloat>
#include <cmath>
#include <limits>

#include "text/errors.h"

namespace korvane {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::radix == 2,
              "long double must be the x87 80-bit extended format");

// Loads the x87 control word 0x037F: 64-bit precision, round to nearest,
// every exception masked (faults are detected by the checks below, not by
// traps). Called once at start-up, before any window exists.
inline void LoadFloatingPointMode() {
#if defined(__x86_64__) || defined(__i386__)
  const unsigned short control_word = 0x037F;
  __asm__ volatile("fclex\n\tfldcw %0" : : "m"(control_word));
#endif
}

namespace checked_detail {
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();

// A finite result from finite operands passes; infinity from finite operands
// is an overflow; NaN from non-NaN operands an invalid operation.
inline long double CheckResult(long double r) {
  if (!std::isfinite(r)) [[unlikely]] {
    if (std::isnan(r)) RaiseInvalidOp();
    RaiseOverflow();
  }
  return r;
}
}  // namespace checked_detail

class Ext {
 public:
  constexpr Ext() = default;
  // Widening from any narrower value is exact.
  constexpr Ext(long double v) : v_(v) {}  // NOLINT(runtime/explicit)
  constexpr Ext(double v) : v_(v) {}       // NOLINT(runtime/explicit)
  constexpr Ext(float v) : v_(v) {}        // NOLINT(runtime/explicit)
  constexpr Ext(int v) : v_(v) {}          // NOLINT(runtime/explicit)

  constexpr long double value() const { return v_; }

 private:
  long double v_ = 0.0L;
};

inline Ext operator+(Ext a, Ext b) {
  return checked_detail::CheckResult(a.value() + b.value());
}
inline Ext operator-(Ext a, Ext b) {
  return checked_detail::CheckResult(a.value() - b.value());
}
inline Ext operator-(Ext a) { return -a.value(); }
inline Ext operator*(Ext a, Ext b) {
  return checked_detail::CheckResult(a.value() * b.value());
}
inline Ext operator/(Ext a, Ext b) {
  if (b.value() == 0.0L) [[unlikely]] {
    if (a.value() == 0.0L || std::isnan(a.value())) checked_detail::RaiseInvalidOp();
    checked_detail::RaiseZeroDivide();
  }
  return checked_detail::CheckResult(a.value() / b.value());
}

inline bool operator<(Ext a, Ext b) { return a.value() < b.value(); }
inline bool operator>(Ext a, Ext b) { return a.value() > b.value(); }
inline bool operator<=(Ext a, Ext b) { return a.value() <= b.value(); }
inline bool operator>=(Ext a, Ext b) { return a.value() >= b.value(); }
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }
inline bool operator!=(Ext a, Ext b) { return a.value() != b.value(); }

// Correctly rounded square root; sqrt(-0) is -0 and raises nothing.
inline Ext Sqrt(Ext x) {
  if (x.value() < 0.0L || std::isnan(x.value())) [[unlikely]]
    checked_detail::RaiseInvalidOp();
  return sqrtl(x.value());
}

// The larger of two values; the first when they are equal.
inline Ext Max(Ext a, Ext b) { return b > a ? b : a; }
// The smaller of two values; the first when they are equal.
inline Ext Min(Ext a, Ext b) { return b < a ? b : a; }

// A value stored in a binary floating-point field of width `T`: rounded once
// from extended, to nearest, ties to even, subnormals included.
template <typename T>
class Stored {
 public:
  constexpr Stored() = default;
  // The checked store: a magnitude that would round to 2^(max exponent),
  // for a 32-bit float |x| >= 2^128 - 2^103, raises EOverflow.
  Stored(Ext x) : v_(Narrow(x.value())) {}  // NOLINT(runtime/explicit)

  // A value that is already of width T, such as a parsed input.
  static constexpr Stored Exact(T v) {
    Stored s;
    s.v_ = v;
    return s;
  }

  operator Ext() const { return Ext(v_); }  // NOLINT(runtime/explicit)
  constexpr T value() const { return v_; }

 private:
  static constexpr long double Pow2(int n) {
    long double r = 1.0L;
    for (; n > 0; --n) r *= 2.0L;
    return r;
  }
  // Half an ulp above the largest finite value of T: 2^128 - 2^103 for a
  // 32-bit float, the smallest magnitude that rounds to 2^128.
  static constexpr long double kOverflowThreshold =
      Pow2(std::numeric_limits<T>::max_exponent) -
      Pow2(std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1);

  static T Narrow(long double x) {
    if (std::isnan(x)) [[unlikely]]
      checked_detail::RaiseInvalidOp();
    if (std::fabs(x) >= kOverflowThreshold) [[unlikely]]
      checked_detail::RaiseOverflow();
    return static_cast<T>(x);
  }

  T v_ = 0;
};

using Single = Stored<float>;
using Double = Stored<double>;

}  // namespace korvane
