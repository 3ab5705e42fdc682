#pragma once
// The general path of the report's numbers: the 18 significant digits of an
// extended value, cut with rounding half away from zero, and the layouts of
// "%0.Nf" and "%0.Pe" written from them.
// A part of text/report_text.cpp, the one translation unit that includes it:
// its functions are inline there, so that the renderer's flattened entry
// points take them in whole.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "text/checked_float.h"
#include "text/detail/power_of_ten.h"
#include "text/report_text.h"

namespace korvane::report_text_detail {
// Internal to the one renderer that includes it, as its own functions are:
// the compiler inlines what is called once there.
namespace {

inline constexpr int kMaxDigits = 18;

// DecimalForm without the heap: the same fields, the digits in place.
struct Decimal {
  int point = 0;
  bool negative = false;
  int count = 0;
  char digits[kMaxDigits];

  char DigitAt(int i) const { return i < count ? digits[i] : '0'; }
};

// 10^17 and 10^18, exact in double and so in extended.
inline constexpr Extended kTenPow17 = Extended(1e17);
inline constexpr Extended kTenPow18 = Extended(1e18);

// The value to render is passed by reference throughout: passed by value, an
// extended value is stored and loaded again (10 bytes) at every call.

// The decimal exponent estimate from e2, where 2^e2 <= |v| < 2^(e2+1):
// 19728 / 65536 ~ log10(2), the shift flooring toward minus infinity.
inline int EstimateDecimalExponent(int e2) { return ((e2 * 19728) >> 16) + 1; }

// The 18 significant digits of a finite non-zero |v| as an integer in
// [10^17, 10^18), and the decimal exponent E with |v| ~ 0.S * 10^E.
// Rint rounds to an integer to nearest, ties to even.
std::uint64_t EighteenDigits(const Extended& v, int* exponent) {
  using number_text_detail::ScaleInline;
  const Extended magnitude = extended::Abs(v);
  int e = EstimateDecimalExponent(extended::BinaryExponent(v));
  Extended x = extended::Rint(ScaleInline(magnitude, 18 - e));
  if (x < kTenPow17) {
    // Far below the 32-bit range the estimate can be one too high, which
    // would leave a leading zero; one more scale with E - 1 repairs it.
    --e;
    x = extended::Rint(ScaleInline(magnitude, 18 - e));
  }
  if (x >= kTenPow18) {
    x = extended::Rint(x / Extended(10));
    ++e;
  }
  // Only an extended value within a few units of 10^19 at the 19th digit
  // rounds up to 10^18 after x / 10: it is 10^E then.
  if (x >= kTenPow18) {
    x = kTenPow17;
    ++e;
  }
  *exponent = e;
  // x is already an integer below 10^18, so the conversion is exact.
  return static_cast<std::uint64_t>(extended::TruncToInt64(x));
}

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes n < 10^9 as exactly 9 digits.
inline void WriteNineDigits(std::uint32_t n, char* out) {
  out[0] = static_cast<char>('0' + n / 100000000);
  n %= 100000000;
  for (int i = 7; i >= 1; i -= 2) {
    const std::uint32_t pair = n % 100;
    n /= 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
}

// Writes s < 10^18 as exactly 18 digits, leading zeros included.
void WriteEighteenDigits(std::uint64_t s, char* out) {
  WriteNineDigits(static_cast<std::uint32_t>(s / 1000000000), out);
  WriteNineDigits(static_cast<std::uint32_t>(s % 1000000000), out + 9);
}

int WithoutTrailingZeros(const char* digits, int count) {
  while (count > 0 && digits[count - 1] == '0') --count;
  return count;
}

// ToDecimalForm into a Decimal.
void ToDecimal(const Extended& v, int precision, int decimals, Decimal* d) {
  d->point = 0;
  d->negative = false;
  d->count = 0;
  if (v == Extended(0) || !extended::IsFinite(v)) return;
  int e;
  char s[kMaxDigits];
  WriteEighteenDigits(EighteenDigits(v, &e), s);
  // Computed wide, so that any `decimals` is safe; a precision below 0 cuts
  // like 0.
  const long long wide_cut = static_cast<long long>(e) + decimals;
  if (wide_cut < 0) return;
  if (precision < 0) precision = 0;
  const int cut = wide_cut > precision ? precision : static_cast<int>(wide_cut);
  if (cut >= kMaxDigits) {
    std::memcpy(d->digits, s, kMaxDigits);
    d->count = WithoutTrailingZeros(s, kMaxDigits);
  } else if (s[cut] >= '5') {
    // Half away from zero: add one at the cut; each digit that becomes ten
    // is dropped with everything after it.
    int i = cut - 1;
    while (i >= 0 && s[i] == '9') --i;
    if (i < 0) {
      d->digits[0] = '1';
      d->count = 1;
      ++e;
    } else {
      std::memcpy(d->digits, s, static_cast<std::size_t>(i));
      d->digits[i] = static_cast<char>(s[i] + 1);
      d->count = i + 1;
    }
  } else {
    std::memcpy(d->digits, s, static_cast<std::size_t>(cut));
    d->count = WithoutTrailingZeros(s, cut);
  }
  d->point = e;
  d->negative = d->count > 0 && v < Extended(0);
}

// Writes 0 <= n < 100000 in decimal with at least `min_digits` (at most 18)
// digits, zeros filled in on the left; returns the end.
char* WriteExponent(char* out, int n, int min_digits) {
  const int digits = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5;
  const int width = digits > min_digits ? digits : min_digits;
  char* end = out + width;
  char* p = end;
  while (n >= 10) {
    const int pair = n % 100;
    n /= 100;
    p -= 2;
    p[0] = kDigitPairs[2 * pair];
    p[1] = kDigitPairs[2 * pair + 1];
  }
  if (p > out + width - digits) *--p = static_cast<char>('0' + n);
  while (p > out) *--p = '0';
  return end;
}

// The layouts write into a buffer of kFieldSize characters: at most a sign,
// 18 integer digits, the separator, 18 decimals or 17 digits and an exponent.
inline constexpr int kMaxPrecision = 18;
inline constexpr auto kFieldSize = static_cast<std::size_t>(kNumberFieldSize);

// "%0.Nf" above 10^18 after rounding: d.ddd...E<exponent>, at least N
// exponent digits, no "+".
char* WriteFixedFallback(char* out, const Decimal& d, int decimals, char separator) {
  if (d.negative) *out++ = '-';
  *out++ = d.digits[0];
  if (d.count > 1) {
    *out++ = separator;
    std::memcpy(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
    out += d.count - 1;
  }
  *out++ = 'E';
  return WriteExponent(out, d.point - 1, decimals > 0 ? decimals : 1);
}

char* WriteFixed(char* out, const Extended& v, int decimals, char separator) {
  Decimal d;
  ToDecimal(v, kMaxDigits, decimals, &d);
  if (d.point > kMaxDigits) return WriteFixedFallback(out, d, decimals, separator);
  if (d.negative) *out++ = '-';
  int next = 0;
  if (d.point <= 0) {
    *out++ = '0';
  } else {
    for (; next < d.point; ++next) *out++ = d.DigitAt(next);
  }
  if (decimals > 0) {
    *out++ = separator;
    int written = 0;
    if (d.point < 0) {
      const int zeros = -d.point < decimals ? -d.point : decimals;
      for (; written < zeros; ++written) *out++ = '0';
    }
    for (; written < decimals; ++written) *out++ = d.DigitAt(next++);
  }
  return out;
}

// "%0.Pe": d.ddd (P significant digits), "E", a sign, at least 3 digits.
char* WriteExponential(char* out, const Extended& v, int precision, char separator) {
  Decimal d;
  ToDecimal(v, precision, 9999, &d);
  if (d.negative) *out++ = '-';
  *out++ = d.DigitAt(0);
  if (precision > 1) {
    *out++ = separator;
    for (int i = 1; i < precision; ++i) *out++ = d.DigitAt(i);
  }
  *out++ = 'E';
  const int exponent = d.count == 0 ? 0 : d.point - 1;
  *out++ = exponent < 0 ? '-' : '+';
  return WriteExponent(out, exponent < 0 ? -exponent : exponent, 3);
}

char* WriteNonFinite(char* out, const Extended& v) {
  const char* text = extended::IsNan(v) ? "NAN" : (extended::SignBit(v) ? "-INF" : "INF");
  const std::size_t len = std::strlen(text);
  std::memcpy(out, text, len);
  return out + len;
}

}  // namespace
}  // namespace korvane::report_text_detail
