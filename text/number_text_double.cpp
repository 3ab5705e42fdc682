#include "text/number_text_double.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "text/float_chars.h"
#include "text/number_text.h"

namespace korvane {
namespace {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text of an accepted number rewritten for std::from_chars: no blanks,
// no '+', "." as the separator, the exponent as an integer. The grammar was
// checked already, so every character is where the rules allow it.
std::string NormalisedText(std::string_view text, char separator, bool* negative) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  *negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) *negative = text[i++] == '-';
  std::string out = "0";  // "." and ".5" need a digit before the point
  for (; i < n && IsDigit(text[i]); ++i) out += text[i];
  if (i < n && text[i] == separator) {
    out += '.';
    for (++i; i < n && IsDigit(text[i]); ++i) out += text[i];
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    // Below 5000: the rules stop reading at the digit that reaches 500.
    long exponent = 0;
    for (; i < n && IsDigit(text[i]); ++i) exponent = exponent * 10 + (text[i] - '0');
    out += 'e';
    out += std::to_string(exponent_negative ? -exponent : exponent);
  }
  return out;
}

// 10^0 .. 10^15, exact as doubles.
constexpr double kPowTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMostExactDigits = 15;

// The value of a text of the rules with at most 15 digits and no exponent,
// such as every dimension typed: the integer of its digits and 10^decimals
// are exact doubles, so their quotient is the correctly rounded value, what
// from_chars gives. Such a text lies within the 32-bit range, so the 32-bit
// reading would refuse none of them. False for any other text, which takes
// the general path.
bool ReadShortDecimal(std::string_view text, char separator, double* value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (++count > kMostExactDigits) return false;
      digits = 10 * digits + static_cast<std::uint64_t>(c - '0');
      decimals += point ? 1 : 0;
    } else if (c == separator && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0 && !point) return false;  // no mantissa
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return false;
  const double v = static_cast<double>(digits) / kPowTen[decimals];
  *value = negative ? -v : v;
  return true;
}

}  // namespace

double ParseNumberTextDouble(std::string_view text, NumberSettings numbers) {
  const char separator = numbers.decimal_separator;
  double value = 0;
  if (ReadShortDecimal(text, separator, &value)) return value;
  // The 32-bit reading decides what is a number and which texts fault.
  static_cast<void>(ParseNumberText(text, numbers));
  bool negative = false;
  const std::string normalised = NormalisedText(text, separator, &negative);
  const char* const end = normalised.data() + normalised.size();
  const std::from_chars_result read = DoubleFromChars(normalised.data(), end, value);
  // An accepted text is at most the 32-bit range, so out of range can only
  // be a magnitude below the smallest double: zero.
  if (read.ec == std::errc::result_out_of_range) value = 0;
  return negative ? -value : value;
}

}  // namespace korvane
