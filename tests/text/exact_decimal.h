/*
 * BigNat holds a non-negative integer as little-endian 32-bit limbs with no zero limb on top, so
 * zero is the empty vector, and each mutator ends with Trim to keep that. PowerOf builds a power
 * by repeated MulSmall; PowerOfTenRoundedToExtended reads the top bits of 10^n through BitLength
 * and Bit and rounds them itself. ExactDecimalOf reads a long double's bits, scales its integer
 * significand by a power of 2 or 5 and prints it with ToDecimal.
 */
#pragma once
// Exact arithmetic for the number text tests: a small unsigned big integer,
// the exact decimal expansion of a binary floating-point value, and the
// correctly rounded extended value of a power of ten. Slow and simple on
// purpose; it shares no code with the rules it checks.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvane::exact {

class BigNat {
 public:
  explicit BigNat(std::uint64_t v = 0) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  bool IsZero() const { return limbs_.empty(); }

  void MulSmall(std::uint32_t f) {
    std::uint64_t carry = 0;
    for (std::uint32_t& l : limbs_) {
      // A limb times f plus the carry is at most (2^32-1)^2 + 2^32-1, below 2^64, so p cannot
      // overflow. f = 0 leaves zero limbs that Trim removes.
      const std::uint64_t p = static_cast<std::uint64_t>(l) * f + carry;
      l = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const auto words = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    // The extra limb takes the bits pushed out of the top limb; when rest is 0 it stays zero and
    // Trim drops it.
    std::vector<std::uint32_t> r(limbs_.size() + words + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t v = static_cast<std::uint64_t>(limbs_[i]) << rest;
      r[i + words] |= static_cast<std::uint32_t>(v);
      r[i + words + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    limbs_ = std::move(r);
    Trim();
  }

  // Divides in place; returns the remainder.
  std::uint32_t DivSmall(std::uint32_t d) {
    std::uint64_t rem = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      // rem is below d, so cur / d fits in 32 bits.
      const std::uint64_t cur = (rem << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(cur / d);
      rem = cur % d;
    }
    Trim();
    return static_cast<std::uint32_t>(rem);
  }

  // 1 gives 32 - 31 = 1; 2^32, in two limbs, gives 32 + 1 = 33.
  int BitLength() const {
    if (IsZero()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + 32 -
           std::countl_zero(limbs_.back());
  }
  bool Bit(int i) const {
    const std::size_t w = static_cast<std::size_t>(i / 32);
    return w < limbs_.size() && ((limbs_[w] >> (i % 32)) & 1) != 0;
  }
  bool AnyBitBelow(int i) const {
    for (int b = 0; b < i; ++b)
      if (Bit(b)) return true;
    return false;
  }

  std::string ToDecimal() const {
    if (IsZero()) return "0";
    BigNat n = *this;
    std::string reversed;
    while (!n.IsZero()) {
      // Each chunk is written as exactly 9 digits, low first, so zeros inside the number survive;
      // only the zeros past the top digit are stripped afterwards, keeping at least one. 10^9
      // gives chunks 0 and 1, whose reversed text ends in 8 zeros that are stripped, leaving
      // "1000000000".
      std::uint32_t chunk = n.DivSmall(1000000000u);
      for (int i = 0; i < 9; ++i) {
        reversed.push_back(static_cast<char>('0' + chunk % 10));
        chunk /= 10;
      }
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    return std::string(reversed.rbegin(), reversed.rend());
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

inline BigNat PowerOf(std::uint32_t base, int n) {
  BigNat r(1);
  for (int i = 0; i < n; ++i) r.MulSmall(base);
  return r;
}

// The exact power 10^n (n >= 0) rounded to extended, ties to even.
inline long double PowerOfTenRoundedToExtended(int n) {
  const BigNat p = PowerOf(10, n);
  const int len = p.BitLength();
  if (len <= 64) return static_cast<long double>(std::stoull(p.ToDecimal()));
  // top holds the highest 64 bits, half the next one and sticky any bit below it. Rounding goes up
  // past a half, or on an exact half when top is odd. 10^20 has 67 bits and 20 trailing zero bits,
  // so half and sticky are false and it comes out exact.
  const int low = len - 64;
  std::uint64_t top = 0;
  for (int b = len - 1; b >= low; --b) top = (top << 1) | (p.Bit(b) ? 1 : 0);
  const bool half = p.Bit(low - 1), sticky = p.AnyBitBelow(low - 1);
  int exponent = low;
  if (half && (sticky || (top & 1) != 0)) {
    // An all-ones top wraps to 0, which stands for 2^64, kept as 2^63 with the exponent one
    // higher.
    if (++top == 0) {
      top = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return std::ldexp(static_cast<long double>(top), exponent);
}

// A finite non-zero value as 0.Digits * 10^Point, exactly: Digits has no
// leading and no trailing zeros.
struct ExactDecimal {
  std::string digits;
  int point = 0;
};

inline ExactDecimal ExactDecimalOf(long double v) {
  struct Bits {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };
  Bits bits;
  // The x87 80-bit layout is assumed: a 64-bit significand with an explicit integer bit, then the
  // sign and a 15-bit exponent. The sign is never read, so the result is for the magnitude.
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = bits.sign_exponent & 0x7FFF;
  std::uint64_t m = bits.significand;
  // The value is m * 2^e with m read as an integer, and a zero biased exponent (subnormal) uses
  // the smallest exponent -16382. m must be non-zero, as ExactDecimal requires. Shifting out m's
  // trailing zero bits keeps the power of 2 or 5 small.
  int e = (biased == 0 ? -16382 : biased - 16383) - 63;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  ExactDecimal r;
  if (e >= 0) {
    BigNat n(m);
    n.ShiftLeft(e);
    r.digits = n.ToDecimal();
    r.point = static_cast<int>(r.digits.size());
  } else {
    // m * 2^e = m * 5^-e / 10^-e.
    BigNat n(m);
    // 0.5L reaches here as m = 1, e = -1: 1 * 5 gives "5" and point 1 - 1 = 0, so 0.5 = 0.5 *
    // 10^0. Chunks of 5^13 keep each multiplier within 32 bits, and the remaining rest is at most
    // 5^12.
    int k = -e;
    for (; k >= 13; k -= 13) n.MulSmall(1220703125u);  // 5^13
    std::uint32_t rest = 1;
    for (; k > 0; --k) rest *= 5;
    n.MulSmall(rest);
    r.digits = n.ToDecimal();
    r.point = static_cast<int>(r.digits.size()) + e;
  }
  while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

}  // namespace korvane::exact
