#include "text/number_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>

#include "text/checked_float.h"
#include "text/detail/power_of_ten.h"
#include "text/errors.h"

namespace korvane {
namespace {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the text says: sign, the accumulated digits and the power of ten that
// scales them.
struct NumberParts {
  bool negative = false;
  Extended digits = Extended(0);  // A
  std::int64_t power = 0;         // X - F
};

// A = A * 10, then A = A + d, each rounded to extended. Past the extended
// range A becomes infinity and stays so.
inline Extended AddDigit(Extended a, char digit) {
  a = a * Extended(10);
  return a + Extended(digit - '0');
}

// Reads the text by the rules; false when it is rejected.
bool ReadNumberParts(std::string_view text, char separator, NumberParts* parts) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '+' || *p == '-')) parts->negative = *p++ == '-';

  const char* const mantissa_start = p;
  Extended a = Extended(0);
  for (; p != end && IsDigit(*p); ++p) a = AddDigit(a, *p);
  std::int64_t fraction_digits = 0;
  if (p != end && *p == separator) {
    ++p;
    for (; p != end && IsDigit(*p); ++p, ++fraction_digits) a = AddDigit(a, *p);
  }
  if (p == mantissa_start) return false;

  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponent_negative = false;
    if (p != end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    // Reading stops at the digit that brings the exponent to 500 or more.
    while (p != end && IsDigit(*p) && exponent < 500)
      exponent = exponent * 10 + (*p++ - '0');
    if (exponent_negative) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return false;
  parts->digits = a;
  parts->power = exponent - fraction_digits;
  return true;
}

}  // namespace

char ReadLocaleDecimalSeparator() {
  // "" takes the names from LC_ALL, LC_NUMERIC and LANG, in that order.
  const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return '.';
  char separator = '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') separator = radix[0];
  freelocale(locale);
  return separator;
}

NumberSettings LocaleNumberSettings() { return {ReadLocaleDecimalSeparator()}; }

float ParseNumberText(std::string_view text, NumberSettings numbers) {
  NumberParts parts;
  if (!ReadNumberParts(text, numbers.decimal_separator, &parts))
    throw EConvertError(text);
  Extended value = number_text_detail::ScaleInline(parts.digits, parts.power);
  // An accumulator beyond the extended range stays infinite through every
  // later step except a scale by 10^-5120 or less, which gives 0; it is
  // rejected all the same.
  if (extended::IsInf(parts.digits) || extended::IsInf(value)) throw EConvertError(text);
  if (parts.negative) value = -value;
  return Single(Ext(value)).value();
}

Extended number_text_detail::ScaleByPowerOfTen(Extended x, std::int64_t n) {
  return ScaleInline(x, n);
}

}  // namespace korvane
