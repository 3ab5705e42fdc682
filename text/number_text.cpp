#include "text/number_text.h"

#include <langinfo.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "text/errors.h"
#include "text/power_of_ten.h"
#include "text/soft_extended.h"

namespace korvane {
namespace {

char& SeparatorState() {
  static char separator = ReadLocaleDecimalSeparator();
  return separator;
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
  bool IsInteger() const { return !wide_; }
  std::uint64_t Integer() const { return integer_; }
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

// What the text says: sign, digits and the power of ten that scales them.
struct NumberParts {
  bool negative = false;
  DigitAccumulator digits;
  std::int64_t power = 0;  // X - F
};

// Reads the text by the rules; false when it is rejected.
bool ReadNumberParts(std::string_view text, char separator, NumberParts* parts) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '+' || *p == '-')) parts->negative = *p++ == '-';

  const char* const mantissa_start = p;
  for (; p != end && IsDigit(*p); ++p) parts->digits.Add(static_cast<unsigned>(*p - '0'));
  std::int64_t fraction_digits = 0;
  if (p != end && *p == separator) {
    ++p;
    for (; p != end && IsDigit(*p); ++p, ++fraction_digits)
      parts->digits.Add(static_cast<unsigned>(*p - '0'));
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
  parts->power = exponent - fraction_digits;
  return true;
}

// The value in integer arithmetic, which raises no x87 flag: false when a
// result would leave the range where it rounds as the x87 does.
bool SoftValue(const NumberParts& parts, float* result) {
  using number_text_detail::FromInteger;
  using number_text_detail::kScaleLimit;
  using number_text_detail::SoftExtended;
  const std::uint32_t sign = parts.negative ? 0x80000000u : 0u;
  const std::uint64_t a = parts.digits.Integer();
  if (a == 0 || parts.power <= -static_cast<std::int64_t>(kScaleLimit)) {
    *result = std::bit_cast<float>(sign);
    return true;
  }
  SoftExtended x = FromInteger(a);
  if (!number_text_detail::SoftScale(&x, parts.power)) return false;
  if (number_text_detail::OverflowsFloat(x)) checked_detail::RaiseOverflow();
  *result = std::bit_cast<float>(number_text_detail::SoftToFloatBits(x, sign));
  return true;
}

// Parsing leaves no x87 exception flags behind (inexact, underflow, overflow
// from the accumulation or the scaling); the control word is never touched.
// Clearing waits for the FPU, so it is done only when a flag is set.
inline void ClearFloatingPointFlags() {
#if defined(__x86_64__) || defined(__i386__)
  std::uint16_t status;
  __asm__ volatile("fnstsw %0" : "=a"(status));
  if ((status & 0x3F) != 0) __asm__ volatile("fnclex");
#endif
}

// The value on the x87, for an accumulator past 2^64 and for scales that
// reach the ends of the extended range.
float X87Value(const NumberParts& parts, std::string_view text) {
  const long double accumulated = parts.digits.Value();
  long double value = number_text_detail::ScaleInline(accumulated, parts.power);
  // An accumulator beyond the extended range stays infinite through every
  // later step except a scale by 10^-5120 or less, which gives 0; it is
  // rejected all the same.
  if (std::isinf(accumulated) || std::isinf(value)) throw EConvertError(text);
  if (parts.negative) value = -value;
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
  NumberParts parts;
  if (!ReadNumberParts(text, DecimalSeparator(), &parts)) {
    if (!parts.digits.IsInteger()) ClearFloatingPointFlags();
    throw EConvertError(text);
  }
  float result;
  if (parts.digits.IsInteger() && SoftValue(parts, &result)) return result;
  try {
    result = X87Value(parts, text);
  } catch (...) {
    ClearFloatingPointFlags();
    throw;
  }
  // `result` passes through memory on its way out, after the x87 store.
  __asm__ volatile("" : : "m"(result) : "memory");
  ClearFloatingPointFlags();
  return result;
}

long double ScaleByPowerOfTen(long double x, std::int64_t n) {
  return number_text_detail::ScaleInline(x, n);
}

}  // namespace korvane
