#pragma once
// Reading the text of an input box as a number, with the decimal separator
// of the caller's NumberSettings, which the report's rendering
// (text/report_text.h) shares. The separator is not used by korvane-report's
// JSON, which writes its numbers with std::to_chars.
//
// The accepted text, where separator is numbers.decimal_separator and blank is the
// space character only (no tab, no thousands separator):
//
//   text     = { blank } , [ sign ] , mantissa , [ exponent ] , { blank } ;
//   sign     = "+" | "-" ;
//   mantissa = digit , { digit } , [ separator , { digit } ]
//            | separator , { digit } ;
//   exponent = ( "E" | "e" ) , [ sign ] , { digit } ;
//   digit    = "0" | "1" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9" ;
//
// An exponent without digits counts as 0 ("1e" is 1); its digits are read
// until its value reaches 500, and a digit after that rejects the text
// ("1e500" is read, "1e5000" is not).

#include <string_view>

#include "text/number_settings.h"

namespace korvane {

// The first character of the decimal point of the user's locale (LC_NUMERIC
// as the environment sets it, LC_ALL > LC_NUMERIC > LANG), or '.' when that
// is empty, longer than one byte or cannot be read. Reads without changing
// the process's own locale.
char ReadLocaleDecimalSeparator();

// Parses the text of one input box into a 32-bit float, exactly as typed.
// " 12.5 " -> 12.5f; "1e" -> 1.0f; "." -> 0.0f; "-0" -> -0.0f.
// The mantissa's digits are accumulated in extended (A = A * 10 + d, each
// step rounded), then scaled by 10^(exponent - digits after the separator)
// as ScaleByPowerOfTen in
// text/detail/power_of_ten.h does, then rounded to 32 bits.
// Throws EConvertError for a rejected text or one beyond the extended range
// ("", "1,000", "e5", "1e4999"), EOverflow for a value beyond the 32-bit
// range ("3.40282357e38", "1e400").
// Computes in extended under the program's masked mode (LoadFloatingPointMode);
// faults are found by checking the values, not by flags or traps. Independent
// of the C library's locale; leaves the x87 control word as it is.
float ParseNumberText(std::string_view text, NumberSettings numbers);

}  // namespace korvane
