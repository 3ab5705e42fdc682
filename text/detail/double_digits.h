#pragma once
// The double path of the report's numbers: "%0.Nf" (N <= 4) and "%0.Pe"
// (P <= 4) of a double in integer arithmetic, the same text as the general
// path (text/detail/extended_digits.h) wherever it writes one.
// A part of text/report_text.cpp, the one translation unit that includes it:
// its functions are inline there, so that the renderer's flattened entry
// points take them in whole.

#include <array>
#include <cmath>
#include <cstdint>

#include "text/bit_cast.h"
#include "text/detail/extended_digits.h"

namespace korvane::report_text_detail {
// Internal to the one renderer that includes it, as its own functions are:
// the compiler inlines what is called once there.
namespace {

// The double path: "%0.Nf" (N <= 4) and "%0.Pe" (P <= 4) of a double in
// integer arithmetic. Both come down to X = |v| * 10^n rounded half away from
// zero to the integer K whose digits are written, for n from -14 to 4 and
// X < 10^15. The general path reaches the same K: its 18 digits S lie within
// 10^-17 of |v| relative (one rounding of the scaled value to 64 bits, at
// most three with the wide tables, then half a unit of S >= 10^17), and the
// cut is above the 18th digit in this range. So the two can differ only when
// X lies within 10^-17 relative of a tie j + 1/2 without being one; an exact
// tie is seen exactly by both, S then being the exact integer |v| * 10^(18-E).
// Within 2^-50 relative of a tie (a factor 100 to spare) the double path
// writes nothing and the general path renders the value.
inline constexpr int kMaxFastDigits = 4;
inline constexpr int kMaxScaleDown = 14;
inline constexpr double kFastLimit = 1e15;
inline constexpr double kFastFixedLimit[kMaxFastDigits + 1] = {1e15, 1e14, 1e13, 1e12,
                                                               1e11};
inline constexpr std::uint64_t kPowTen[kMaxFastDigits + 1] = {1, 10, 100, 1000, 10000};
// 5^0 .. 5^14; 5^14 * 2^s stays below 2^64 wherever it is used.
inline constexpr std::uint64_t kPowFive[kMaxScaleDown + 1] = {
    1,      5,       25,      125,      625,       3125,       15625,     78125,
    390625, 1953125, 9765625, 48828125, 244140625, 1220703125, 6103515625};
// 10^0 .. 10^15.
inline constexpr auto kExactPowTenInteger = [] {
  std::array<std::uint64_t, 16> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = 10 * powers[i - 1];
  return powers;
}();
// 10^0 .. 10^15, exact as doubles.
inline constexpr double kExactPowTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |v| = m * 2^-q exactly, for a finite |v| below 2^52 (q >= 1).
struct Binary {
  std::uint64_t m = 0;
  int q = 0;
};

Binary Decompose(double v) {
  const auto bits = BitCast<std::uint64_t>(v);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // Subnormals have no hidden bit and the exponent of the smallest normal.
  if (biased == 0) return {fraction, 1074};
  return {fraction | std::uint64_t{1} << 52, 1075 - biased};
}

// The rounding of X = whole + rest / unit (rest < unit, unit even): whole or
// whole + 1, or false when rest / unit lies within 2^-50 of X (`scale`, with
// X = scale / unit) of 1/2 without being 1/2.
bool RoundHalfAway(std::uint64_t whole, std::uint64_t rest, std::uint64_t unit,
                   std::uint64_t scale, std::uint64_t* rounded) {
  const std::uint64_t half = unit / 2;
  const std::uint64_t distance = rest > half ? rest - half : half - rest;
  if (distance != 0 && distance <= scale >> 50) return false;
  *rounded = whole + (rest >= half ? 1 : 0);
  return true;
}

// |v| * 10^n for 0 <= n <= 4 and |v| * 10^n < 10^15: p = m * 5^n < 2^63 and
// X = p * 2^(n-q).
bool ScaledUpRounded(double v, int n, std::uint64_t* rounded) {
  const Binary b = Decompose(v);
  const std::uint64_t p = b.m * kPowFive[n];
  const int q = b.q - n;
  if (q <= 0) {
    *rounded = p << -q;  // an integer below 10^15: no rounding
    return true;
  }
  // From 2^-64 down, X < 0.31: it rounds to 0, far from the tie.
  if (q >= 64) {
    *rounded = 0;
    return true;
  }
  const std::uint64_t unit = std::uint64_t{1} << q;
  return RoundHalfAway(p >> q, p & (unit - 1), unit, p, rounded);
}

// |v| * 10^-d for 1 <= d <= 14 and 1 <= X, |v| < 10^15: X = m / (5^d * 2^s)
// with s = q + d, and 5^d * 2^s <= m < 2^53. With m = Q * 5^d + R, the
// whole part is Q >> s and the rest (Q mod 2^s) * 5^d + R of 5^d * 2^s.
bool ScaledDownRounded(double v, int d, std::uint64_t* rounded) {
  const Binary b = Decompose(v);
  const int s = b.q + d;
  const std::uint64_t five = kPowFive[d];
  const std::uint64_t quotient = b.m / five;
  const std::uint64_t low = quotient & ((std::uint64_t{1} << s) - 1);
  return RoundHalfAway(quotient >> s, low * five + b.m % five, five << s, b.m, rounded);
}

// Writes 0 <= k < 10^18 in decimal, at least one digit, backwards from `end`;
// returns where the digits start.
char* WriteDigitsBack(std::uint64_t k, char* end) {
  char* p = end;
  for (; k >= 10; k /= 100) {
    const std::uint64_t pair = k % 100;
    p -= 2;
    p[0] = kDigitPairs[2 * pair];
    p[1] = kDigitPairs[2 * pair + 1];
  }
  if (k != 0 || p == end) *--p = static_cast<char>('0' + k);
  return p;
}

// The number of decimal digits of 0 < k < 10^15: the bit length times
// log10(2) (1233 / 4096) is that or one less.
int DigitCount(std::uint64_t k) {
  const int bits = 64 - std::countl_zero(k);
  const int estimate = (bits * 1233) >> 12;
  return estimate +
         (k >= kExactPowTenInteger[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// K / 10^decimals, and K's last `decimals` digits in *low; constant
// divisors, so that no division is left.
std::uint64_t SplitDecimals(std::uint64_t k, int decimals, std::uint32_t* low) {
  std::uint64_t whole = k;
  switch (decimals) {
    case 1:
      whole = k / 10;
      break;
    case 2:
      whole = k / 100;
      break;
    case 3:
      whole = k / 1000;
      break;
    case 4:
      whole = k / 10000;
      break;
    default:
      break;
  }
  *low = static_cast<std::uint32_t>(k - whole * kPowTen[decimals]);
  return whole;
}

void WritePair(std::uint32_t pair, char* out) {
  out[0] = kDigitPairs[2 * pair];
  out[1] = kDigitPairs[2 * pair + 1];
}

// Writes low < 10^decimals as exactly `decimals` (1 to 4) digits.
void WriteDecimals(std::uint32_t low, int decimals, char* out) {
  switch (decimals) {
    case 1:
      out[0] = static_cast<char>('0' + low);
      break;
    case 2:
      WritePair(low, out);
      break;
    case 3:
      out[0] = static_cast<char>('0' + low / 100);
      WritePair(low % 100, out + 1);
      break;
    default:
      WritePair(low / 100, out);
      WritePair(low % 100, out + 2);
      break;
  }
}

// Written in place, the whole part's length known from its digits, so that
// nothing is copied.
char* WriteFixedDouble(char* out, double v, int decimals, char separator) {
  std::uint64_t k;
  if (!(std::fabs(v) < kFastFixedLimit[decimals]) || !ScaledUpRounded(v, decimals, &k))
    return nullptr;
  if (k != 0 && std::signbit(v)) *out++ = '-';
  std::uint32_t low = 0;
  const std::uint64_t whole = SplitDecimals(k, decimals, &low);
  char* const point = out + (whole == 0 ? 1 : DigitCount(whole));
  WriteDigitsBack(whole, point);
  if (decimals == 0) return point;
  *point = separator;
  WriteDecimals(low, decimals, point + 1);
  return point + 1 + decimals;
}

// For 0.1 <= |v| < 10^15: E with 10^(E-1) <= |v| < 10^E, then K = |v| *
// 10^(P-E) rounded, 10^(P-1) <= K <= 10^P; K = 10^P is 10^(P-1) at E + 1.
char* WriteExponentialDouble(char* out, double v, int precision, char separator) {
  const double magnitude = std::fabs(v);
  if (!(magnitude >= 0.1 && magnitude < kFastLimit)) return nullptr;
  int e = 0;
  while (magnitude >= kExactPowTen[e]) ++e;
  std::uint64_t k;
  const bool rounded = e <= precision ? ScaledUpRounded(v, precision - e, &k)
                                      : ScaledDownRounded(v, e - precision, &k);
  if (!rounded) return nullptr;
  if (k == kPowTen[precision]) {
    k = kPowTen[precision - 1];
    ++e;
  }
  char digits[kMaxFastDigits];
  WriteDigitsBack(k, digits + precision);
  if (std::signbit(v)) *out++ = '-';
  *out++ = digits[0];
  if (precision > 1) {
    *out++ = separator;
    for (int i = 1; i < precision; ++i) *out++ = digits[i];
  }
  *out++ = 'E';
  const int exponent = e - 1;
  *out++ = exponent < 0 ? '-' : '+';
  return WriteExponent(out, exponent < 0 ? -exponent : exponent, 3);
}

}  // namespace
}  // namespace korvane::report_text_detail
