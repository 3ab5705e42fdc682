#pragma once
// The x87 80-bit extended format in software: a sign, a 15-bit exponent
// biased by 16383 and a 64-bit significand whose top bit is the explicit
// integer bit. Every operation gives the bits that the x87 gives under
// control word 0x037F (64-bit precision, round to nearest with ties to even,
// every exception masked):
//   - finite results are rounded once, subnormal ones included (gradual
//     underflow), and a result beyond the largest finite value is infinity;
//   - an invalid operation (0/0, ∞ − ∞, 0·∞, the square root of a negative
//     value) gives the default NaN, negative with significand
//     0xC000000000000000;
//   - a NaN operand is returned quiet (bit 62 set); of two NaNs the quiet one
//     wins over a signalling one, else the one with the larger significand,
//     else the positive one;
//   - an encoding that the x87 does not support (an exponent other than 0
//     without the integer bit) is an invalid operand.
// No flag is kept: faults are found from operands and results by the checked
// layer (text/checked_float.h), the same for both back ends.

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "text/bit_cast.h"
#include "text/extended/uint128.h"

namespace korvane {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  // Widening is exact; a signalling NaN comes out quiet, as the x87 loads it.
  constexpr SoftExtended(double v);  // NOLINT(runtime/explicit)
  constexpr SoftExtended(float v);   // NOLINT(runtime/explicit)
  template <std::integral T>
  constexpr SoftExtended(T v);  // NOLINT(runtime/explicit)

  static constexpr SoftExtended FromBits(std::uint16_t sign_exponent,
                                         std::uint64_t significand) {
    SoftExtended x;
    x.se_ = sign_exponent;
    x.m_ = significand;
    return x;
  }
  constexpr std::uint16_t SignExponent() const { return se_; }
  constexpr std::uint64_t Significand() const { return m_; }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Add(a, b, false);
  }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return Add(a, b, true);
  }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return Multiply(a, b);
  }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return Divide(a, b);
  }
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(static_cast<std::uint16_t>(a.se_ ^ kSignBit), a.m_);
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    return Compare(a, b) == Order::kEqual;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    return Compare(a, b) == Order::kLess;
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) {
    return Compare(a, b) == Order::kGreater;
  }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const Order o = Compare(a, b);
    return o == Order::kLess || o == Order::kEqual;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const Order o = Compare(a, b);
    return o == Order::kGreater || o == Order::kEqual;
  }

  // An unsupported encoding is unordered against itself, as a NaN is: the
  // x87 classifies it so.
  constexpr bool IsNan() const {
    const Kind k = KindOf();
    return k == Kind::kNan || k == Kind::kUnsupported;
  }
  constexpr bool IsInf() const { return KindOf() == Kind::kInfinity; }
  constexpr bool IsFinite() const {
    const Kind k = KindOf();
    return k == Kind::kZero || k == Kind::kFinite;
  }
  constexpr bool SignBit() const { return (se_ & kSignBit) != 0; }
  constexpr SoftExtended Abs() const {
    return FromBits(static_cast<std::uint16_t>(se_ & ~kSignBit), m_);
  }

  // The correctly rounded square root; sqrt(−0) is −0.
  SoftExtended Sqrt() const;
  // Rounded to an integer, ties to even, as FRNDINT does; −0.3 -> −0.
  constexpr SoftExtended Rint() const;
  // The narrowing stores: rounded once to nearest, ties to even, subnormals
  // included; beyond the largest finite value infinity; a NaN keeps its sign
  // and its leading payload bits and comes out quiet.
  constexpr float ToFloat() const {
    return BitCast<float>(static_cast<std::uint32_t>(ToBinary<23, 127>()));
  }
  constexpr double ToDouble() const { return BitCast<double>(ToBinary<52, 1023>()); }
  // Rounded toward zero, as a C++ conversion does; the integer indefinite
  // INT64_MIN for NaN, infinity and magnitudes from 2^63 on.
  constexpr std::int64_t TruncToInt64() const;
  // e with 2^e <= |x| < 2^(e+1), for a finite non-zero x.
  constexpr int BinaryExponent() const {
    if (Exponent() != 0) return Exponent() - kBias;
    return 1 - kBias - std::countl_zero(m_);
  }

  static constexpr SoftExtended Infinity(bool negative = false) {
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kMaxExponent),
                    kIntegerBit);
  }

 private:
  using UInt128 = soft_detail::UInt128;
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  enum class Kind { kZero, kFinite, kInfinity, kNan, kUnsupported };
  enum class Order { kLess, kEqual, kGreater, kUnordered };

  constexpr int Exponent() const { return se_ & kMaxExponent; }
  constexpr Kind KindOf() const {
    const int e = Exponent();
    if (e == kMaxExponent) {
      if ((m_ & kIntegerBit) == 0) return Kind::kUnsupported;
      return m_ == kIntegerBit ? Kind::kInfinity : Kind::kNan;
    }
    if (e == 0) return m_ == 0 ? Kind::kZero : Kind::kFinite;
    return (m_ & kIntegerBit) != 0 ? Kind::kFinite : Kind::kUnsupported;
  }
  // The exponent that scales the significand: a subnormal (field 0) has that
  // of the smallest normal, 1. |x| = m · 2^(ScaleExponent() − 16383 − 63).
  constexpr int ScaleExponent() const { return Exponent() == 0 ? 1 : Exponent(); }

  static constexpr SoftExtended Zero(bool negative) {
    return FromBits(negative ? kSignBit : 0, 0);
  }
  static constexpr SoftExtended DefaultNan() {
    return FromBits(kSignBit | kMaxExponent, kIntegerBit | kQuietBit);
  }
  constexpr SoftExtended Quiet() const { return FromBits(se_, m_ | kQuietBit); }
  // A subnormal encoding with the integer bit set (a pseudo-denormal, which
  // no operation makes) has the value of exponent 1, as which the x87
  // returns it.
  constexpr SoftExtended Canonical() const {
    if (Exponent() == 0 && (m_ & kIntegerBit) != 0) return FromBits(se_ | 1, m_);
    return *this;
  }

  // m / 2^shift (shift >= 1) rounded to nearest, ties to even. From a shift
  // of 65 on the quotient is below 1/2: 0.
  static constexpr std::uint64_t ShiftRightRounded(std::uint64_t m, std::int64_t shift) {
    if (shift >= 64) return shift == 64 && m > kIntegerBit ? 1 : 0;
    const std::uint64_t n = m >> shift;
    const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return rest > half || (rest == half && (n & 1) != 0) ? n + 1 : n;
  }

  // The NaN that an operation with a NaN or unsupported operand returns.
  static constexpr SoftExtended PropagateNan(SoftExtended a, SoftExtended b) {
    const Kind ka = a.KindOf(), kb = b.KindOf();
    if (ka == Kind::kUnsupported || kb == Kind::kUnsupported) return DefaultNan();
    if (ka != Kind::kNan) return b.Quiet();
    if (kb != Kind::kNan) return a.Quiet();
    const bool qa = (a.m_ & kQuietBit) != 0, qb = (b.m_ & kQuietBit) != 0;
    if (qa != qb) return qa ? a : b;
    if (a.m_ != b.m_) return (a.m_ > b.m_ ? a : b).Quiet();
    return (a.SignBit() ? b : a).Quiet();
  }

  // sign · sig · 2^exp2, sig non-zero, rounded to the format. The lowest bit
  // of sig may be a sticky bit: it only needs to lie below the rounding point.
  static constexpr SoftExtended Round(bool negative, std::int64_t exp2, UInt128 sig) {
    const int lz = soft_detail::CountLeadingZeros(sig);
    sig = soft_detail::ShiftLeft(sig, lz);
    // |x| = sig · 2^(biased − 16383 − 127) with the top bit of sig set.
    std::int64_t biased = exp2 - lz + 127 + kBias;
    if (biased >= kMaxExponent) return Infinity(negative);
    if (biased <= 0) {
      // Below the normal range: the significand of the subnormal, whose scale
      // is that of exponent 1.
      const std::int64_t shift = 1 - biased;
      sig =
          soft_detail::ShiftRightSticky(sig, shift > 128 ? 128 : static_cast<int>(shift));
      biased = 0;
    }
    std::uint64_t m = sig.hi;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (sig.lo > kHalf || (sig.lo == kHalf && (m & 1) != 0)) {
      ++m;
      if (m == 0) {
        m = kIntegerBit;
        ++biased;
      }
    }
    // A subnormal that rounded up into the integer bit is the smallest normal.
    if (biased == 0 && (m & kIntegerBit) != 0) biased = 1;
    if (biased >= kMaxExponent) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) |
                                               static_cast<unsigned>(biased)),
                    m);
  }

  static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    const Kind ka = a.KindOf(), kb = b.KindOf();
    if (ka >= Kind::kNan || kb >= Kind::kNan) return PropagateNan(a, b);
    if (subtract) b = -b;
    if (ka == Kind::kInfinity) {
      if (kb == Kind::kInfinity && a.SignBit() != b.SignBit()) return DefaultNan();
      return a;
    }
    if (kb == Kind::kInfinity) return b;
    if (ka == Kind::kZero) {
      if (kb == Kind::kZero) return Zero(a.SignBit() && b.SignBit());
      return b.Canonical();
    }
    if (kb == Kind::kZero) return a.Canonical();
    // |a| >= |b| from here on.
    if (a.ScaleExponent() < b.ScaleExponent() ||
        (a.ScaleExponent() == b.ScaleExponent() && a.m_ < b.m_)) {
      const SoftExtended t = a;
      a = b;
      b = t;
    }
    const int d = a.ScaleExponent() - b.ScaleExponent();
    // Two bits of headroom above each significand take the carry; 62 bits
    // below b's take what alignment shifts out before any of it is lost.
    const UInt128 wa = soft_detail::ShiftLeft(UInt128{0, a.m_}, 62);
    const UInt128 wb = soft_detail::ShiftRightSticky(
        soft_detail::ShiftLeft(UInt128{0, b.m_}, 62), d > 128 ? 128 : d);
    const bool same_sign = a.SignBit() == b.SignBit();
    const UInt128 sum = same_sign ? wa + wb : wa - wb;
    if (sum.IsZero()) return Zero(false);  // x + (−x) is +0 when rounding to nearest
    return Round(a.SignBit(), std::int64_t{a.ScaleExponent()} - kBias - 63 - 62, sum);
  }

  static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
    const Kind ka = a.KindOf(), kb = b.KindOf();
    if (ka >= Kind::kNan || kb >= Kind::kNan) return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (ka == Kind::kInfinity || kb == Kind::kInfinity) {
      if (ka == Kind::kZero || kb == Kind::kZero) return DefaultNan();
      return Infinity(negative);
    }
    if (ka == Kind::kZero || kb == Kind::kZero) return Zero(negative);
    const std::int64_t exp2 = std::int64_t{a.ScaleExponent()} - kBias - 63 +
                              std::int64_t{b.ScaleExponent()} - kBias - 63;
    return Round(negative, exp2, soft_detail::Multiply(a.m_, b.m_));
  }

  // The significand with its top bit set and the exponent of its lowest bit.
  struct Normalised {
    std::uint64_t m;
    std::int64_t exp2;
  };
  constexpr Normalised Normalise() const {
    const int lz = std::countl_zero(m_);
    return {m_ << lz, std::int64_t{ScaleExponent()} - kBias - 63 - lz};
  }

  static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
    const Kind ka = a.KindOf(), kb = b.KindOf();
    if (ka >= Kind::kNan || kb >= Kind::kNan) return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (ka == Kind::kInfinity) {
      if (kb == Kind::kInfinity) return DefaultNan();
      return Infinity(negative);
    }
    if (kb == Kind::kInfinity) return Zero(negative);
    if (kb == Kind::kZero) return ka == Kind::kZero ? DefaultNan() : Infinity(negative);
    if (ka == Kind::kZero) return Zero(negative);
    const Normalised x = a.Normalise(), y = b.Normalise();
    // The numerator shifted so that the quotient has exactly 64 bits.
    const int shift = x.m >= y.m ? 63 : 64;
    const UInt128 n = soft_detail::ShiftLeft(UInt128{0, x.m}, shift);
    std::uint64_t r = 0;
    const std::uint64_t q = soft_detail::Divide(n, y.m, &r);
    // The remainder as round and sticky bits: below, at or above one half.
    std::uint64_t low = 0;
    if (r != 0) {
      const std::uint64_t rest = y.m - r;
      low = r > rest    ? (std::uint64_t{1} << 63) + 1
            : r == rest ? std::uint64_t{1} << 63
                        : 1;
    }
    return Round(negative, x.exp2 - y.exp2 - shift - 64, UInt128{q, low});
  }

  static constexpr Order Compare(SoftExtended a, SoftExtended b) {
    const Kind ka = a.KindOf(), kb = b.KindOf();
    if (ka >= Kind::kNan || kb >= Kind::kNan) return Order::kUnordered;
    if (ka == Kind::kZero && kb == Kind::kZero) return Order::kEqual;
    if (a.SignBit() != b.SignBit()) return a.SignBit() ? Order::kLess : Order::kGreater;
    const UInt128 ma{
        static_cast<std::uint64_t>(ka == Kind::kZero ? 0 : a.ScaleExponent()), a.m_};
    const UInt128 mb{
        static_cast<std::uint64_t>(kb == Kind::kZero ? 0 : b.ScaleExponent()), b.m_};
    if (ma == mb) return Order::kEqual;
    return (ma < mb) != a.SignBit() ? Order::kLess : Order::kGreater;
  }

  template <std::integral T>
  static constexpr SoftExtended FromInteger(T v) {
    if (v == 0) return Zero(false);
    const bool negative = v < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(v);
    if (negative) magnitude = 0 - magnitude;
    const int lz = std::countl_zero(magnitude);
    return FromBits(
        static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - lz)),
        magnitude << lz);
  }

  // An IEEE binary value of `fraction_bits` and `bias`, widened exactly.
  template <int fraction_bits, int bias, typename Bits>
  static constexpr SoftExtended FromBinary(Bits bits) {
    constexpr int kTotal = static_cast<int>(sizeof(Bits) * 8);
    constexpr Bits kFractionMask = (Bits{1} << fraction_bits) - 1;
    constexpr int kMaxBiased = (1 << (kTotal - 1 - fraction_bits)) - 1;
    const bool negative = (bits >> (kTotal - 1)) != 0;
    const int biased =
        static_cast<int>((bits >> fraction_bits) & static_cast<Bits>(kMaxBiased));
    const std::uint64_t fraction = bits & kFractionMask;
    const std::uint16_t sign = negative ? kSignBit : 0;
    constexpr int kToTop = 63 - fraction_bits;
    if (biased == kMaxBiased) {
      if (fraction == 0) return Infinity(negative);
      return FromBits(sign | kMaxExponent,
                      kIntegerBit | kQuietBit | (fraction << kToTop));
    }
    if (biased == 0) {
      if (fraction == 0) return Zero(negative);
      // fraction · 2^(1 − bias − fraction_bits), normalised.
      const int lz = std::countl_zero(fraction);
      return FromBits(
          static_cast<std::uint16_t>(sign | (kBias + 63 - lz + 1 - bias - fraction_bits)),
          fraction << lz);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (biased - bias + kBias)),
                    kIntegerBit | (fraction << kToTop));
  }

  // The bits of the IEEE binary value of `fraction_bits` and `bias` nearest
  // to this one.
  template <int fraction_bits, int bias>
  constexpr std::uint64_t ToBinary() const {
    constexpr int kTotal = fraction_bits + (bias == 127 ? 9 : 12);
    constexpr std::uint64_t kMaxBiased =
        (std::uint64_t{1} << (kTotal - 1 - fraction_bits)) - 1;
    constexpr std::uint64_t kHidden = std::uint64_t{1} << fraction_bits;
    const std::uint64_t sign = SignBit() ? std::uint64_t{1} << (kTotal - 1) : 0;
    switch (KindOf()) {
      case Kind::kZero:
        return sign;
      case Kind::kInfinity:
        return sign | kMaxBiased << fraction_bits;
      case Kind::kNan:
        return sign | kMaxBiased << fraction_bits | kHidden >> 1 |
               ((m_ << 1) >> (64 - fraction_bits));
      case Kind::kUnsupported:
        return DefaultNan().ToBinary<fraction_bits, bias>();
      case Kind::kFinite:
        break;
    }
    const Normalised x = Normalise();
    // |x| = m · 2^exp2; its top bit is at 2^(exp2 + 63). The target's ulp:
    // fraction_bits below the top bit, but never below that of its subnormals.
    const std::int64_t top = x.exp2 + 63;
    constexpr std::int64_t kLowestUlp = 1 - bias - fraction_bits;
    std::int64_t ulp = top - fraction_bits;
    if (ulp < kLowestUlp) ulp = kLowestUlp;
    const std::int64_t shift = ulp - x.exp2;  // >= 63 − fraction_bits > 0
    std::uint64_t n = ShiftRightRounded(x.m, shift);
    if (n == kHidden << 1) {
      n >>= 1;
      ++ulp;
    }
    if (n == 0) return sign;
    if (n < kHidden) return sign | n;  // subnormal
    const std::int64_t biased = ulp + fraction_bits + bias;
    if (biased >= static_cast<std::int64_t>(kMaxBiased))
      return sign | kMaxBiased << fraction_bits;
    return sign | static_cast<std::uint64_t>(biased) << fraction_bits |
           (n & (kHidden - 1));
  }

  std::uint64_t m_ = 0;
  std::uint16_t se_ = 0;
};

// Out of the class, so that the helpers they call are defined when a
// constant expression evaluates them.
constexpr SoftExtended::SoftExtended(double v)
    : SoftExtended(FromBinary<52, 1023>(BitCast<std::uint64_t>(v))) {}
constexpr SoftExtended::SoftExtended(float v)
    : SoftExtended(FromBinary<23, 127>(BitCast<std::uint32_t>(v))) {}
template <std::integral T>
constexpr SoftExtended::SoftExtended(T v) : SoftExtended(FromInteger(v)) {}

inline SoftExtended SoftExtended::Sqrt() const {
  switch (KindOf()) {
    case Kind::kNan:
    case Kind::kUnsupported:
      return PropagateNan(*this, *this);
    case Kind::kZero:
      return *this;
    case Kind::kInfinity:
      return SignBit() ? DefaultNan() : *this;
    case Kind::kFinite:
      break;
  }
  if (SignBit()) return DefaultNan();
  const Normalised x = Normalise();
  // |x| = M · 2^e with e even, M in [2^126, 2^128).
  const bool odd = (x.exp2 & 1) != 0;
  const UInt128 big = soft_detail::ShiftLeft(UInt128{0, x.m}, odd ? 63 : 64);
  const std::int64_t e = x.exp2 - (odd ? 63 : 64);
  // floor(sqrt(M)): a double estimate (a correctly rounded square root on
  // every machine) within 2^12 of it, started 2^14 above and taken down by one
  // Newton step to floor or floor + 1, then corrected.
  const double estimate = std::sqrt(static_cast<double>(big.hi) * 0x1p64);
  constexpr std::uint64_t kMargin = std::uint64_t{1} << 14;
  std::uint64_t r = estimate >= 0x1p64 - 2 * kMargin
                        ? ~std::uint64_t{0}
                        : static_cast<std::uint64_t>(estimate) + kMargin;
  // Only r below sqrt(M) gives a quotient of 65 bits, and then r, the largest
  // 64-bit value, is already the floor.
  if (big.hi < r) {
    std::uint64_t unused = 0;
    const UInt128 sum = UInt128{0, r} + UInt128{0, soft_detail::Divide(big, r, &unused)};
    r = (sum.hi << 63) | (sum.lo >> 1);
  }
  while (soft_detail::Multiply(r, r) > big) --r;
  const UInt128 rest = big - soft_detail::Multiply(r, r);
  // sqrt(M) − r exceeds 1/2 exactly when rest > r (no square root of an
  // integer lies half-way between two integers).
  std::uint64_t low = 0;
  if (!rest.IsZero()) low = rest > UInt128{0, r} ? (std::uint64_t{1} << 63) + 1 : 1;
  return Round(false, e / 2 - 64, UInt128{r, low});
}

constexpr SoftExtended SoftExtended::Rint() const {
  switch (KindOf()) {
    case Kind::kNan:
    case Kind::kUnsupported:
      return PropagateNan(*this, *this);
    case Kind::kZero:
    case Kind::kInfinity:
      return *this;
    case Kind::kFinite:
      break;
  }
  const int fraction = kBias + 63 - ScaleExponent();
  if (fraction <= 0) return *this;
  const std::uint64_t n = ShiftRightRounded(m_, fraction);
  if (n == 0) return Zero(SignBit());
  const SoftExtended magnitude = FromInteger(n);
  return SignBit() ? -magnitude : magnitude;
}

constexpr std::int64_t SoftExtended::TruncToInt64() const {
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  switch (KindOf()) {
    case Kind::kZero:
      return 0;
    case Kind::kFinite:
      break;
    default:
      return kIndefinite;
  }
  const int fraction = kBias + 63 - ScaleExponent();
  if (fraction >= 64) return 0;
  if (fraction <= 0) return kIndefinite;  // |x| >= 2^63
  // fraction >= 1: n < 2^63.
  const std::uint64_t n = m_ >> fraction;
  const auto v = static_cast<std::int64_t>(n);
  return SignBit() ? -v : v;
}

}  // namespace korvane

namespace korvane::extended {

// The operations of text/extended/x87_extended.h, for the software back end.
inline SoftExtended Sqrt(SoftExtended x) { return x.Sqrt(); }
constexpr SoftExtended Rint(SoftExtended x) { return x.Rint(); }
constexpr SoftExtended Abs(SoftExtended x) { return x.Abs(); }
constexpr bool IsNan(SoftExtended x) { return x.IsNan(); }
constexpr bool IsInf(SoftExtended x) { return x.IsInf(); }
constexpr bool IsFinite(SoftExtended x) { return x.IsFinite(); }
constexpr bool SignBit(SoftExtended x) { return x.SignBit(); }
constexpr float ToFloat(SoftExtended x) { return x.ToFloat(); }
constexpr double ToDouble(SoftExtended x) { return x.ToDouble(); }
constexpr std::int64_t TruncToInt64(SoftExtended x) { return x.TruncToInt64(); }
constexpr int BinaryExponent(const SoftExtended& x) { return x.BinaryExponent(); }
constexpr std::uint16_t SignExponentOf(const SoftExtended& x) { return x.SignExponent(); }
constexpr std::uint64_t SignificandOf(const SoftExtended& x) { return x.Significand(); }

}  // namespace korvane::extended
