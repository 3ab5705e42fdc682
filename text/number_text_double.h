#pragma once
// The text of an input box read into a double, for the rule sets that compute
// in double precision. Same grammar, separator and faults as ParseNumberText.

#include <string_view>

#include "text/number_settings.h"

namespace korvane {

// Parses `text` by the number rules of ParseNumberText and returns the double
// nearest to the decimal value it writes (correctly rounded, not through the
// 32-bit float). " 12.5 " -> 12.5; "0.1" -> 0.1 (the double, not 0.1f);
// "1e" -> 1.0; "." -> 0.0; "-0" -> -0.0.
// Throws what ParseNumberText throws for the same text, with the same
// message: EConvertError for a rejected text ("", "1,000", "nan", "1e4999"),
// EOverflow beyond the 32-bit range ("1e39"), so that a text faults alike
// under every rule set.
double ParseNumberTextDouble(std::string_view text, NumberSettings numbers);

}  // namespace korvane
