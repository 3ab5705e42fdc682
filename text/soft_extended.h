#pragma once
// Extended arithmetic in integer registers: products and quotients rounded to
// a 64-bit significand, to nearest, ties to even, exactly as the x87 rounds
// them, and the store of such a value into a 32-bit float. Parsing uses it
// so that it raises no x87 exception flags, which would cost far more to
// clear than the arithmetic itself; values near the ends of the extended
// range (denormal results, overflow) are left to the x87.

#include <bit>
#include <cstdint>

#include "text/power_of_ten.h"

namespace korvane::number_text_detail {

// A positive finite extended value sig * 2^(exp - 63), top bit of sig set.
struct SoftExtended {
  std::uint64_t sig = 0;
  std::int32_t exp = 0;
};

// Results are kept only above the lowest binade of normal extended values,
// so that a denormal result, which the x87 rounds to fewer bits, never
// arises; and up to the largest binade.
inline constexpr std::int32_t kSoftMinExponent = -16381;
inline constexpr std::int32_t kSoftMaxExponent = 16383;

constexpr SoftExtended FromInteger(std::uint64_t a) {
  const int zeros = std::countl_zero(a);
  return {a << zeros, 63 - zeros};
}

// The exact decomposition of a positive normal long double (for the tables).
constexpr SoftExtended FromLongDouble(long double v) {
  std::int32_t exp = 63;
  while (v >= 0x1p1024L) v *= 0x1p-1024L, exp += 1024;
  while (v < 0x1p-1024L) v *= 0x1p1024L, exp -= 1024;
  while (v >= 0x1p64L) v *= 0.5L, ++exp;
  while (v < 0x1p63L) v *= 2.0L, --exp;
  return {static_cast<std::uint64_t>(v), exp};
}

// Rounds sig + fraction (the bits below sig as half / sticky) to nearest,
// ties to even; a carry out of the top renormalises.
inline SoftExtended RoundUpIf(SoftExtended r, bool up) {
  if (up && ++r.sig == 0) {
    r.sig = std::uint64_t{1} << 63;
    ++r.exp;
  }
  return r;
}

inline SoftExtended RoundedProduct(SoftExtended a, SoftExtended b) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a.sig) * b.sig;
  const auto high = static_cast<std::uint64_t>(p >> 64);
  const auto low = static_cast<std::uint64_t>(p);
  SoftExtended r;
  std::uint64_t rest;  // the dropped bits, left-aligned
  if ((high >> 63) != 0) {
    r = {high, a.exp + b.exp + 1};
    rest = low;
  } else {
    r = {(high << 1) | (low >> 63), a.exp + b.exp};
    rest = low << 1;
  }
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  return RoundUpIf(r, rest > kHalf || (rest == kHalf && (r.sig & 1) != 0));
}

inline SoftExtended RoundedQuotient(SoftExtended a, SoftExtended b) {
  // (high:low) / b.sig has a 64-bit quotient with its top bit set: a.sig is
  // shifted by 63 when it is at least b.sig, else by 64.
  const bool shift63 = a.sig >= b.sig;
  const std::uint64_t high = shift63 ? a.sig >> 1 : a.sig;
  const std::uint64_t low = shift63 ? a.sig << 63 : 0;
  std::uint64_t q, rem;
  __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(low), "d"(high), "rm"(b.sig) : "cc");
  const SoftExtended r{q, a.exp - b.exp - (shift63 ? 0 : 1)};
  // Compare the remainder with half the divisor without overflowing.
  const std::uint64_t other = b.sig - rem;
  return RoundUpIf(r, rem > other || (rem == other && (q & 1) != 0));
}

template <std::size_t N>
constexpr auto SoftTable(const long double (&table)[N]) {
  struct Table {
    SoftExtended entries[N];
  } t{};
  for (std::size_t i = 0; i < N; ++i) t.entries[i] = FromLongDouble(table[i]);
  return t;
}

inline constexpr auto kSoftTenPow1 = SoftTable(kTenPow1);
inline constexpr auto kSoftTenPow32 = SoftTable(kTenPow32);
inline constexpr auto kSoftTenPow512 = SoftTable(kTenPow512);

inline bool InSoftRange(const SoftExtended& x) {
  return x.exp >= kSoftMinExponent && x.exp <= kSoftMaxExponent;
}

// ScaleInline on a SoftExtended: the same entries in the same order, each
// result rounded the same way. False when a result leaves the soft range or
// |n| >= 5120; *x is then unspecified.
inline bool SoftScale(SoftExtended* x, std::int64_t n) {
  if (n == 0) return true;
  const bool up = n > 0;
  const std::uint64_t m =
      up ? static_cast<std::uint64_t>(n) : 0 - static_cast<std::uint64_t>(n);
  if (m >= kScaleLimit) return false;
  const std::uint64_t low = m % 32, mid = (m / 32) % 16, high = m / 512;
  const auto apply = [&](const SoftExtended& power) {
    *x = up ? RoundedProduct(*x, power) : RoundedQuotient(*x, power);
    return InSoftRange(*x);
  };
  if (low != 0 && !apply(kSoftTenPow1.entries[low])) return false;
  if (mid != 0 && !apply(kSoftTenPow32.entries[mid])) return false;
  if (high != 0 && !apply(kSoftTenPow512.entries[high])) return false;
  return true;
}

// 2^128 - 2^103 as a significand of the binade 2^127: the smallest magnitude
// that rounds to 2^128 in a 32-bit float.
inline constexpr std::uint64_t kFloatOverflowSig = 0xFFFFFF8000000000ULL;

// Whether storing x into a 32-bit float overflows.
inline bool OverflowsFloat(const SoftExtended& x) {
  return x.exp > 127 || (x.exp == 127 && x.sig >= kFloatOverflowSig);
}

// The 32-bit float bits of x (not overflowing) with the sign bit given:
// rounded once, to nearest, ties to even, subnormal results included; a
// magnitude not above 2^-150 gives zero.
inline std::uint32_t SoftToFloatBits(const SoftExtended& x, std::uint32_t sign) {
  // Bits of sig dropped: 40 for a normal float, more below 2^-126.
  const std::int32_t shift = x.exp >= -126 ? 40 : 40 + (-126 - x.exp);
  if (shift > 64) return sign;
  std::uint64_t m, rest, half;
  if (shift == 64) {
    m = 0;
    rest = x.sig;
    half = std::uint64_t{1} << 63;
  } else {
    m = x.sig >> shift;
    rest = x.sig & ((std::uint64_t{1} << shift) - 1);
    half = std::uint64_t{1} << (shift - 1);
  }
  if (rest > half || (rest == half && (m & 1) != 0)) ++m;
  if (x.exp < -126)
    return sign | static_cast<std::uint32_t>(m);  // 2^23 is the smallest normal
  // m is 2^23 .. 2^24; a carry to 2^24 moves to the next binade.
  std::uint32_t biased = static_cast<std::uint32_t>(x.exp + 127);
  if (m == (std::uint64_t{1} << 24)) {
    m >>= 1;
    ++biased;
  }
  return sign | (biased << 23) | (static_cast<std::uint32_t>(m) & 0x7FFFFFu);
}

}  // namespace korvane::number_text_detail
