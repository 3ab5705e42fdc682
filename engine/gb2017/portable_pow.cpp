#include "engine/gb2017/portable_pow.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

// x^y = e^(y·ln x), both halves carried in double-double (a value hi + lo with
// |lo| ≤ ulp(hi)/2), so that only the last step rounds to one double. Every step
// is +, −, ×, ÷ in a fixed order, or exact (frexp, ldexp, floor); the build
// forbids fused multiply-add, which would change the bits of the splits below.

namespace korvane::gb2017 {

namespace {

struct DoubleDouble {
  double hi;
  double lo;
};

// a + b exactly, as the rounded sum and its error (Knuth).
DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double err = (a - (s - bb)) + (b - bb);
  return {s, err};
}

// a + b exactly where |a| ≥ |b| or a is 0 (Dekker).
DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// 2^27 + 1: splits a double into two halves of 26 significant bits, whose
// products are exact (Veltkamp).
constexpr double kSplitter = 134217729.0;

DoubleDouble Split(double a) {
  const double t = kSplitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// a × b exactly, as the rounded product and its error (Dekker).
DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble as = Split(a);
  const DoubleDouble bs = Split(b);
  const double err =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// ln 2 as hi + lo: hi its first 53 bits, lo the next 53.
constexpr DoubleDouble kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
// 1/ln 2, rounded: only to pick the power of two, never in the value.
constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
// √2/2: the mantissa is brought into [√2/2, √2), where |s| ≤ 3 − 2√2 below.
constexpr double kHalfSqrt2 = 0x1.6a09e667f3bcdp-1;

// 1/(2k + 1) for k = 0…12: the atanh series' coefficients.
constexpr std::array<double, 13> kOddReciprocals = [] {
  std::array<double, 13> c{};
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = 1.0 / static_cast<double>(2 * k + 1);
  return c;
}();

// 1/n! for n = 0…15: the exponential's coefficients.
constexpr std::array<double, 16> kFactorialReciprocals = [] {
  std::array<double, 16> c{};
  double factorial = 1.0;  // exact: 15! < 2^53
  for (std::size_t n = 0; n < c.size(); ++n) {
    if (n > 0) factorial = factorial * static_cast<double>(n);
    c[n] = 1.0 / factorial;
  }
  return c;
}();

// ln m for m in [√2/2, √2): 2·atanh(s) with s = (m − 1)/(m + 1), |s| ≤ 0.1716,
// so s² ≤ 0.0295 and the series' last term, s²⁵/25, is below 2^-60 of the first.
DoubleDouble LogMantissa(double m) {
  const double num = m - 1.0;  // exact: m lies within a factor 2 of 1
  const DoubleDouble den = TwoSum(m, 1.0);
  const double s = num / den.hi;
  // s's low part from the quotient's remainder, num − s·(den.hi + den.lo).
  const DoubleDouble sd = TwoProduct(s, den.hi);
  const double s_lo = (((num - sd.hi) - sd.lo) - s * den.lo) / den.hi;
  const double s2 = s * s;
  // 1/3 + s²/5 + … + s²²/25, by Horner.
  double series = kOddReciprocals[12];
  for (std::size_t k = 11; k >= 1; --k) series = series * s2 + kOddReciprocals[k];
  const double tail = 2.0 * s_lo + (2.0 * s) * s2 * series;
  return FastTwoSum(2.0 * s, tail);
}

// ln x for finite x > 0.
DoubleDouble Log(double x) {
  int e = 0;
  double m = std::frexp(x, &e);  // x = m·2^e, m in [1/2, 1)
  if (m < kHalfSqrt2) {
    m = 2.0 * m;
    e = e - 1;
  }
  const DoubleDouble e_ln2 = Multiply({static_cast<double>(e), 0.0}, kLn2);
  return Add(e_ln2, LogMantissa(m));
}

// e^z for |z.hi| below the range cut in PortablePow: z = k·ln 2 + r with
// |r| ≤ ln 2 / 2 + a little, e^r by its Taylor series to r^15/15! (below 2^-64
// of the sum), then scaled by 2^k.
double Exp(DoubleDouble z) {
  const double k = std::floor(z.hi * kInverseLn2 + 0.5);
  const DoubleDouble r = Add(z, Multiply({-k, 0.0}, kLn2));
  // e^r = 1 + r + r²/2 + r³·q with q = 1/3! + r/4! + … + r^12/15!; the first
  // three terms in double-double, so that only the small rest rounds before the
  // sum does.
  double q = kFactorialReciprocals[15];
  for (std::size_t n = 14; n >= 3; --n) q = q * r.hi + kFactorialReciprocals[n];
  const DoubleDouble square = TwoProduct(r.hi, r.hi);
  const DoubleDouble head =
      Add(FastTwoSum(1.0, r.hi), {0.5 * square.hi, 0.5 * square.lo});
  const double rest = r.lo + (square.hi * r.hi) * q;
  return std::ldexp(head.hi + (head.lo + rest), static_cast<int>(k));
}

}  // namespace

double PortablePow(double x, double y) {
  if (std::isnan(x) || std::isnan(y) || x < 0.0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (x == 0.0) return 0.0;
  if (x == 1.0) return 1.0;
  if (std::isinf(x)) return x;
  const DoubleDouble z = Multiply({y, 0.0}, Log(x));
  // Beyond ±1100 the result is 0 or ∞ for any double (2^±1100), and k keeps
  // within an int.
  if (z.hi > 1100.0) return std::numeric_limits<double>::infinity();
  if (z.hi < -1100.0) return 0.0;
  return Exp(z);
}

}  // namespace korvane::gb2017
