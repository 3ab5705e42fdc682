#include "text/number_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>

#include "text/errors.h"
#include "text/power_of_ten.h"

namespace korvane {
namespace {

char& SeparatorState() {
  static char separator = ReadLocaleDecimalSeparator();
  return separator;
}

// Parsing leaves no x87 exception flags behind (inexact, underflow, overflow
// from the accumulation or the scaling); the control word is never touched.
// `result` is taken as an operand so that the store that produced it cannot
// be moved past the clearing.
inline void ClearFloatingPointFlags(float result) {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("fnclex" : : "x"(result));
#else
  (void)result;
#endif
}
inline void ClearFloatingPointFlags() {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("fnclex");
#endif
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit accumulator A: A = A * 10, then A = A + d, each rounded to
// extended. While A * 10 + d stays below 2^64 both steps are exact, so the
// value is kept as an integer until then.
class DigitAccumulator {
 public:
  void Add(unsigned digit) {
    if (!wide_) {
      if (integer_ <= kLastExactStep) {
        integer_ = integer_ * 10 + digit;
        return;
      }
      wide_ = true;
      value_ = static_cast<long double>(integer_);
    }
    value_ = value_ * 10.0L;
    value_ = value_ + static_cast<long double>(digit);
  }
  long double Value() const {
    return wide_ ? value_ : static_cast<long double>(integer_);
  }

 private:
  // The largest A for which A * 10 + 9 < 2^64.
  static constexpr std::uint64_t kLastExactStep = (UINT64_MAX - 9) / 10;
  std::uint64_t integer_ = 0;
  long double value_ = 0.0L;
  bool wide_ = false;
};

// Reads the number; throws EConvertError for a rejected text or one beyond
// the extended range, EOverflow for one beyond the 32-bit range.
float ParseUnchecked(std::string_view text, char separator) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  const char* const mantissa_start = p;
  DigitAccumulator a;
  for (; p != end && IsDigit(*p); ++p) a.Add(static_cast<unsigned>(*p - '0'));
  std::int64_t fraction_digits = 0;
  if (p != end && *p == separator) {
    ++p;
    for (; p != end && IsDigit(*p); ++p, ++fraction_digits)
      a.Add(static_cast<unsigned>(*p - '0'));
  }
  if (p == mantissa_start) throw EConvertError(text);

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
  if (p != end) throw EConvertError(text);

  const long double accumulated = a.Value();
  long double value =
      number_text_detail::ScaleInline(accumulated, exponent - fraction_digits);
  // An accumulator beyond the extended range stays infinite through every
  // later step except a scale by 10^-5120 or less, which gives 0; it is
  // rejected all the same.
  if (std::isinf(accumulated) || std::isinf(value)) throw EConvertError(text);
  if (negative) value = -value;
  return Single(Ext(value)).value();
}

}  // namespace

char DecimalSeparator() { return SeparatorState(); }

void SetDecimalSeparator(char separator) { SeparatorState() = separator; }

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

float ParseNumberText(std::string_view text) {
  float result;
  try {
    result = ParseUnchecked(text, DecimalSeparator());
  } catch (...) {
    ClearFloatingPointFlags();
    throw;
  }
  ClearFloatingPointFlags(result);
  return result;
}

long double ScaleByPowerOfTen(long double x, std::int64_t n) {
  return number_text_detail::ScaleInline(x, n);
}

}  // namespace korvane
