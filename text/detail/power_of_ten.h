#pragma once
// Internals of parsing and rendering, not for other callers: the
// power-of-ten tables and the scaling that both do inline. Each entry is the exact power
// rounded to extended (g++ rounds decimal long double literals correctly);
// 10^0 to 10^27 are exact, the others are not.

#include <cstdint>
#include <limits>

namespace korvane::number_text_detail {

// 10^i, i = 0..31.
inline constexpr long double kTenPow1[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};

// 10^(32*j), j = 1..15; index 0 is never applied.
inline constexpr long double kTenPow32[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};

// 10^(512*k), k = 1..9; index 0 is never applied.
inline constexpr long double kTenPow512[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// |n| from which the tables no longer reach: 10 * 512.
inline constexpr std::uint64_t kScaleLimit = 5120;

// x * 10^n: the entries for |n| mod 32, (|n| div 32) mod 16 and |n| div 512
// applied in that order, multiplying for n > 0 and dividing for n < 0, each
// result rounded to extended. |n| >= 5120 gives +infinity or 0.
inline long double ScaleInline(long double x, std::int64_t n) {
  if (n == 0) return x;
  const bool up = n > 0;
  const std::uint64_t m =
      up ? static_cast<std::uint64_t>(n) : 0 - static_cast<std::uint64_t>(n);
  if (m >= kScaleLimit) return up ? std::numeric_limits<long double>::infinity() : 0.0L;
  const std::uint64_t low = m % 32, mid = (m / 32) % 16, high = m / 512;
  // Applying 10^0 would be exact, so it is skipped.
  if (low != 0) x = up ? x * kTenPow1[low] : x / kTenPow1[low];
  if (mid != 0) x = up ? x * kTenPow32[mid] : x / kTenPow32[mid];
  if (high != 0) x = up ? x * kTenPow512[high] : x / kTenPow512[high];
  return x;
}

// ScaleInline out of line, for the tests of the tables:
// ScaleByPowerOfTen(1.0L, 3) == 1000.0L; ScaleByPowerOfTen(1.0L, -5120) == 0.
long double ScaleByPowerOfTen(long double x, std::int64_t n);

}  // namespace korvane::number_text_detail
