#pragma once
// Rendering the numbers and texts of a report line, with the decimal
// separator of the caller's NumberSettings.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "text/checked_float.h"
#include "text/number_settings.h"

namespace korvane {

// The decimal digits of one value: 0.d1d2d3... * 10^PointPosition.
struct DecimalForm {
  std::int16_t PointPosition = 0;
  bool IsNegative = false;
  // 0 to 18 digits '0'..'9', most significant first, never ending in '0';
  // empty means zero.
  std::string Digits;
};

// The digits of v cut to `precision` significant digits (2..18) and to
// `decimals` digits after the point (9999 where only precision limits),
// rounding half away from zero on the 18-digit string. The "%0.Nf" and
// "%0.Pe" layouts of FormatReportText are written from these digits.
// ToDecimalForm(9.99951f, 4, 9999) == {2, false, "1"}; zero, infinity and
// NaN give {0, false, ""}.
DecimalForm ToDecimalForm(Extended v, int precision, int decimals);

// One argument of a report line: an extended value for "%0.Nf" / "%0.4e",
// a text for "%s".
class ReportArg {
 public:
  ReportArg(Extended v) : number_(v) {}                  // NOLINT(runtime/explicit)
  ReportArg(double v) : number_(v), is_double_(true) {}  // NOLINT(runtime/explicit)
  ReportArg(float v) : number_(v) {}                     // NOLINT(runtime/explicit)
  ReportArg(Ext v) : number_(v.value()) {}               // NOLINT(runtime/explicit)
  template <typename T>
  ReportArg(Stored<T> v) : number_(v.value()) {}  // NOLINT(runtime/explicit)
  ReportArg(std::string_view text)                // NOLINT(runtime/explicit)
      : text_(text), is_text_(true) {}
  ReportArg(const std::string& text)  // NOLINT(runtime/explicit)
      : text_(text), is_text_(true) {}
  ReportArg(const char* text)  // NOLINT(runtime/explicit)
      : text_(text), is_text_(true) {}

  bool IsText() const { return is_text_; }
  // Made from a double: Number() holds it exactly, and "%0.Nf" may take the
  // renderer's double path.
  bool IsDouble() const { return is_double_; }
  const Extended& Number() const { return number_; }
  // The double it was made from, for IsDouble() arguments.
  double DoubleNumber() const { return extended::ToDouble(number_); }
  std::string_view Text() const { return text_; }

 private:
  Extended number_ = Extended(0);
  std::string_view text_;
  bool is_text_ = false;
  bool is_double_ = false;
};

// Builds one report line (or the status text) from a template and its
// arguments, consumed in order, one per specifier. Specifiers: "%0.0f",
// "%0.1f", "%0.3f", "%0.4e", "%s"; every other character, multi-byte UTF-8
// included, is copied unchanged. Numbers use numbers.decimal_separator.
// FormatReportText({'.'}, "f_stress=%0.0f MPa", {200.0f}) == "f_stress=200 MPa"
// FormatReportText({','}, "A = %0.4e mm2", {25000.0f}) == "A = 2,500E+004 mm2"
// Beyond those: "%%" writes "%"; a width pads on the left and never cuts;
// "%0.Nf" takes N up to 18 (2 when none is written), "%0.Pe" P from 1 to 18
// (15 when none is written); a "%" that starts no
// specifier is copied. Throws std::invalid_argument when an argument is
// missing or of the wrong kind (a programming error).
// A double under "%0.Nf" (N <= 4, |v| < 10^(15-N)) or "%0.Pe" (P <= 4,
// 0.1 <= |v| < 10^15) is written by integer arithmetic when it lies clear of
// a rounding tie: the same text as the general path gives for the same value
// (report_text.cpp says why).
std::string FormatReportText(NumberSettings numbers, std::string_view format,
                             std::initializer_list<ReportArg> args);

// The room a number's text takes at most: a sign, 18 digits, the separator and
// 18 decimals, or the E form of a value beyond 10^18.
inline constexpr int kNumberFieldSize = 64;

// The text FormatReportText gives for "%0.<decimals>f" (0 to 18) and v,
// written at `out`, which has room for kNumberFieldSize characters; returns
// its end. (16.5, 3) writes "16.500".
char* WriteFixedNumber(char* out, double v, int decimals, NumberSettings numbers);

}  // namespace korvane
