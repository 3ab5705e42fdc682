#pragma once
// An unsigned 128-bit integer for the software extended format: two 64-bit
// halves, with the two operations that need more than 64-bit arithmetic
// (the full product of two 64-bit values, and a 128-by-64-bit division) done
// by the compiler's `unsigned __int128` where it has one and by 32-bit digits
// elsewhere. The 32-bit versions are always compiled, so that the tests
// compare them with the compiler's on every machine that has both.

#include <bit>
#include <cstdint>

namespace korvane::soft_detail {

struct UInt128 {
  std::uint64_t hi = 0, lo = 0;

  constexpr bool IsZero() const { return (hi | lo) == 0; }
  friend constexpr bool operator==(UInt128 a, UInt128 b) = default;
  friend constexpr bool operator<(UInt128 a, UInt128 b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
  }
  friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
  friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
    const std::uint64_t low = a.lo + b.lo;
    return {a.hi + b.hi + (low < a.lo ? 1 : 0), low};
  }
  friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
  }
};

// Leading zero bits of a non-zero value.
constexpr int CountLeadingZeros(UInt128 x) {
  return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

// x << s for 0 <= s < 128.
constexpr UInt128 ShiftLeft(UInt128 x, int s) {
  if (s == 0) return x;
  if (s >= 64) return {x.lo << (s - 64), 0};
  return {(x.hi << s) | (x.lo >> (64 - s)), x.lo << s};
}

// x >> s for s >= 0, the bits shifted out kept as a 1 in the lowest bit when
// any of them is set ("sticky"), so that a later rounding still sees that the
// value lay above the truncated one.
constexpr UInt128 ShiftRightSticky(UInt128 x, int s) {
  if (s == 0) return x;
  if (s >= 128) return {0, x.IsZero() ? 0u : 1u};
  UInt128 r;
  std::uint64_t lost;
  if (s >= 64) {
    r = {0, s == 64 ? x.hi : x.hi >> (s - 64)};
    lost = x.lo | (s == 64 ? 0 : x.hi << (128 - s));
  } else {
    r = {x.hi >> s, (x.lo >> s) | (x.hi << (64 - s))};
    lost = x.lo << (64 - s);
  }
  if (lost != 0) r.lo |= 1;
  return r;
}

// a * b by 32-bit digits, exact.
constexpr UInt128 MultiplyByDigits(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: each term below 2^64 - 2^33 + 1, their sum below 2^65.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
          (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// n / d and n % d for n.hi < d (so that the quotient fits 64 bits), by
// schoolbook division in base 2^32: d is normalised to its top bit, and each
// of the two quotient digits is estimated from the leading digits and
// corrected at most twice.
constexpr std::uint64_t DivideByDigits(UInt128 n, std::uint64_t d, std::uint64_t* rem) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const UInt128 shifted = ShiftLeft(n, s);
  const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
  const std::uint64_t n1 = shifted.lo >> 32, n0 = shifted.lo & 0xFFFFFFFFu;
  std::uint64_t top = shifted.hi;  // < d
  std::uint64_t digits[2] = {};
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t next = i == 0 ? n1 : n0;
    std::uint64_t q = top / d1;
    std::uint64_t r = top % d1;
    while (q >= kBase || q * d0 > ((r << 32) | next)) {
      --q;
      r += d1;
      if (r >= kBase) break;
    }
    // (top·2^32 + next) − q·d, which is below d and so fits 64 bits.
    top = ((top << 32) | next) - q * d;
    digits[i] = q;
  }
  *rem = top >> s;
  return (digits[0] << 32) | digits[1];
}

#if defined(__SIZEOF_INT128__)
// The compiler's 128-bit type; __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 NativeUInt128;
#endif

constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const NativeUInt128 p = static_cast<NativeUInt128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  return MultiplyByDigits(a, b);
#endif
}

constexpr std::uint64_t Divide(UInt128 n, std::uint64_t d, std::uint64_t* rem) {
#if defined(__SIZEOF_INT128__)
  const NativeUInt128 wide = (static_cast<NativeUInt128>(n.hi) << 64) | n.lo;
  *rem = static_cast<std::uint64_t>(wide % d);
  return static_cast<std::uint64_t>(wide / d);
#else
  return DivideByDigits(n, d, rem);
#endif
}

}  // namespace korvane::soft_detail
