#include "text/number_text_double.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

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

}  // namespace

double ParseNumberTextDouble(std::string_view text) {
  // The 32-bit reading decides what is a number and which texts fault.
  static_cast<void>(ParseNumberText(text));
  bool negative = false;
  const std::string normalised = NormalisedText(text, DecimalSeparator(), &negative);
  double value = 0;
  const char* const end = normalised.data() + normalised.size();
  const std::from_chars_result read = std::from_chars(normalised.data(), end, value);
  // An accepted text is at most the 32-bit range, so out of range can only
  // be a magnitude below the smallest double: zero.
  if (read.ec == std::errc::result_out_of_range) value = 0;
  return negative ? -value : value;
}

}  // namespace korvane
