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

#include <limits>
#include <type_traits>

#include "text/errors.h"
#include "text/extended.h"

namespace korvane {

namespace checked_detail {

// The faults, decided once for any back end E of the extended format (the
// tests run the deciding functions on both and compare what they decide).
enum class Fault { kNone, kOverflow, kInvalidOp, kZeroDivide };

[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void Raise(Fault fault);

// A finite result from finite operands passes; infinity from finite operands
// is an overflow; NaN from non-NaN operands an invalid operation.
template <typename E>
inline Fault ResultFault(E r) {
  if (!extended::IsFinite(r)) [[unlikely]]
    return extended::IsNan(r) ? Fault::kInvalidOp : Fault::kOverflow;
  return Fault::kNone;
}
// Division by zero: 0/0 (or NaN/0) is an invalid operation, any other
// value over zero a division by zero; else as the result decides.
template <typename E>
inline Fault DivideFault(E a, E b, E quotient) {
  if (b == E(0)) [[unlikely]] {
    if (a == E(0) || extended::IsNan(a)) return Fault::kInvalidOp;
    return Fault::kZeroDivide;
  }
  return ResultFault(quotient);
}
// The square root of a negative value or of NaN; sqrt(-0) is -0 and passes.
template <typename E>
inline Fault SqrtFault(E x) {
  if (x < E(0) || extended::IsNan(x)) [[unlikely]]
    return Fault::kInvalidOp;
  return Fault::kNone;
}

// Half an ulp above the largest finite value of T, 2^emax − 2^(emax−p−1)
// (for a 32-bit float 2^128 − 2^103): the smallest magnitude that rounds to
// 2^emax. The sum of T's largest value and that half ulp, exact in extended.
template <typename T, typename E>
constexpr E OverflowThreshold() {
  double half_ulp = 1;
  for (int i = 0;
       i < std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1; ++i)
    half_ulp *= 2;
  return E(std::numeric_limits<T>::max()) + E(half_ulp);
}
template <typename T, typename E>
inline constexpr E kOverflowThreshold = OverflowThreshold<T, E>();

// The store into a field of width T: NaN is an invalid operation, a
// magnitude that rounds beyond T's range an overflow.
template <typename T, typename E>
inline Fault NarrowFault(E x) {
  if (extended::IsNan(x)) [[unlikely]]
    return Fault::kInvalidOp;
  if (extended::Abs(x) >= kOverflowThreshold<T, E>) [[unlikely]]
    return Fault::kOverflow;
  return Fault::kNone;
}

template <typename E>
inline E Add(E a, E b) {
  const E r = a + b;
  if (const Fault f = ResultFault(r); f != Fault::kNone) [[unlikely]]
    Raise(f);
  return r;
}
template <typename E>
inline E Subtract(E a, E b) {
  const E r = a - b;
  if (const Fault f = ResultFault(r); f != Fault::kNone) [[unlikely]]
    Raise(f);
  return r;
}
template <typename E>
inline E Multiply(E a, E b) {
  const E r = a * b;
  if (const Fault f = ResultFault(r); f != Fault::kNone) [[unlikely]]
    Raise(f);
  return r;
}
template <typename E>
inline E Divide(E a, E b) {
  if (b == E(0)) [[unlikely]]
    Raise(DivideFault(a, b, E(0)));
  const E r = a / b;
  if (const Fault f = ResultFault(r); f != Fault::kNone) [[unlikely]]
    Raise(f);
  return r;
}
// Correctly rounded; sqrt(-0) is -0 and raises nothing.
template <typename E>
inline E SquareRoot(E x) {
  if (const Fault f = SqrtFault(x); f != Fault::kNone) [[unlikely]]
    Raise(f);
  return extended::Sqrt(x);
}
// The checked store into a field of width T: rounded once, to nearest, ties
// to even, subnormals included.
template <typename T, typename E>
inline T Narrow(E x) {
  if (const Fault f = NarrowFault<T>(x); f != Fault::kNone) [[unlikely]]
    Raise(f);
  if constexpr (std::is_same_v<T, float>)
    return extended::ToFloat(x);
  else
    return extended::ToDouble(x);
}
}  // namespace checked_detail

class Ext {
 public:
  constexpr Ext() = default;
  // Widening from any narrower value is exact.
  constexpr Ext(Extended v) : v_(v) {}  // NOLINT(runtime/explicit)
  constexpr Ext(double v) : v_(v) {}    // NOLINT(runtime/explicit)
  constexpr Ext(float v) : v_(v) {}     // NOLINT(runtime/explicit)
  constexpr Ext(int v) : v_(v) {}       // NOLINT(runtime/explicit)

  constexpr Extended value() const { return v_; }

 private:
  Extended v_ = Extended(0);
};

inline Ext operator+(Ext a, Ext b) { return checked_detail::Add(a.value(), b.value()); }
inline Ext operator-(Ext a, Ext b) {
  return checked_detail::Subtract(a.value(), b.value());
}
inline Ext operator-(Ext a) { return -a.value(); }
inline Ext operator*(Ext a, Ext b) {
  return checked_detail::Multiply(a.value(), b.value());
}
inline Ext operator/(Ext a, Ext b) {
  return checked_detail::Divide(a.value(), b.value());
}

inline bool operator<(Ext a, Ext b) { return a.value() < b.value(); }
inline bool operator>(Ext a, Ext b) { return a.value() > b.value(); }
inline bool operator<=(Ext a, Ext b) { return a.value() <= b.value(); }
inline bool operator>=(Ext a, Ext b) { return a.value() >= b.value(); }
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }
inline bool operator!=(Ext a, Ext b) { return !(a.value() == b.value()); }

// Correctly rounded square root; sqrt(-0) is -0 and raises nothing.
inline Ext Sqrt(Ext x) { return checked_detail::SquareRoot(x.value()); }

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
  Stored(Ext x) : v_(checked_detail::Narrow<T>(x.value())) {}  // NOLINT(runtime/explicit)

  // A value that is already of width T, such as a parsed input.
  static constexpr Stored Exact(T v) {
    Stored s;
    s.v_ = v;
    return s;
  }

  operator Ext() const { return Ext(v_); }  // NOLINT(runtime/explicit)
  constexpr T value() const { return v_; }

 private:
  T v_ = 0;
};

using Single = Stored<float>;
using Double = Stored<double>;

}  // namespace korvane
