// The number text rules on their tables: rendering, parsing, the "," separator,
// the power tables, the decimal digits and the locale's separator.

#include "text/number_text.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/text/exact_decimal.h"
#include "tests/text/native_extended.h"
#include "text/detail/power_of_ten.h"
#include "text/errors.h"
#include "text/report_text.h"

namespace korvane {
namespace {

using testing_support::FromNative;
using testing_support::ToNative;

// ScaleByPowerOfTen on long double values.
long double ScaleByPowerOfTen(long double x, std::int64_t n) {
  // Carries x into Extended bit for bit, scales it and carries the result back, so these checks
  // run unchanged on either back end.
  return ToNative(number_text_detail::ScaleByPowerOfTen(FromNative(x), n));
}

// %La prints every bit of the long double, so a failure shows which bit differs.
std::string Hex(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

// Shows the raw 32-bit pattern beside the value, so -0 and 0, or two neighbouring floats, can be
// told apart.
std::string Bits(float f) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "0x%08x (%a)", std::bit_cast<std::uint32_t>(f),
                static_cast<double>(f));
  return buf;
}

constexpr NumberSettings kPoint{'.'};
constexpr NumberSettings kComma{','};

class NumberText : public ::testing::Test {};

// value is a long double, so a float-suffixed literal widens to it exactly and FromNative receives
// precisely the float.
struct RenderCase {
  long double value;
  const char* format;
  const char* text;
};

// Values written as the exact decimal the 32-bit float holds (nearest decimal
// in the comment), so each literal converts without rounding.
const RenderCase kRenderCases[] = {
    {29800.0f, "%0.4e", "2.980E+004"},
    {0.0012300000526010990142822265625f, "%0.4e", "1.230E-003"},  // 0.00123
    {10000000000.0f, "%0.4e", "1.000E+010"},
    {0.0f, "%0.4e", "0.000E+000"},
    {-0.0f, "%0.4e", "0.000E+000"},
    {-2.5f, "%0.4e", "-2.500E+000"},
    {9.9995098114013671875f, "%0.4e", "1.000E+001"},  // 9.99951
    {340282346638528859811704183484516925440.0f, "%0.4e", "3.403E+038"},
    {std::bit_cast<float>(0x000116c2u), "%0.4e", "1.000E-040"},  // nearest 1e-40
    {2.5f, "%0.0f", "3"},
    {1.5f, "%0.0f", "2"},
    {0.5f, "%0.0f", "1"},
    {-0.5f, "%0.0f", "-1"},
    {-0.4000000059604644775390625f, "%0.0f", "0"},  // -0.4
    {199.5f, "%0.0f", "200"},
    {191.600006103515625f, "%0.0f", "192"},           // 191.6
    {0.999499976634979248046875f, "%0.3f", "0.999"},  // 0.9995
    {0.887499988079071044921875f, "%0.3f", "0.887"},  // 0.8875
    {0.0625f, "%0.3f", "0.063"},
    {0.0625f, "%0.1f", "0.1"},
    {0.89999997615814208984375f, "%0.3f", "0.900"},  // 0.9
    {29800.0f, "%0.3f", "29800.000"},
    {-0.00039999998989515006542205810546875f, "%0.3f", "0.000"},  // -0.0004
    {-0.039999999105930328369140625f, "%0.1f", "0.0"},            // -0.04
    {-0.0599999986588954925537109375f, "%0.1f", "-0.1"},          // -0.06
    {12.25f, "%0.1f", "12.3"},
    {12.44999980926513671875f, "%0.1f", "12.4"},                     // 12.45
    {24.25, "%0.1f", "24.3"},                                        // the 64-bit ratio
    {999999984306749440.0f, "%0.0f", "999999984306749440"},          // 1e18
    {100000002004087734272.0f, "%0.0f", "1.00000002004087734E20"},   // 1e20
    {100000002004087734272.0f, "%0.3f", "1.00000002004087734E020"},  // 1e20
    {-1000000015047466219876688855040.0f, "%0.1f", "-1.00000001504746622E30"},
    {340282346638528859811704183484516925440.0f, "%0.0f", "3.4028234663852886E38"},
};

// Each value goes through FromNative first, so the formatter receives the same bits the literal
// holds.
TEST_F(NumberText, RendersTheReportTable) {
  for (const RenderCase& c : kRenderCases) {
    EXPECT_EQ(FormatReportText(kPoint, c.format, {FromNative(c.value)}), c.text)
        << c.format << " of " << Hex(c.value);
  }
}

TEST_F(NumberText, RendersWithACommaSeparator) {
  const RenderCase cases[] = {
      {0.85000002384185791015625f, "%0.3f", "0,850"},  // 0.85
      {29800.0f, "%0.4e", "2,980E+004"},
      {100000002004087734272.0f, "%0.0f", "1,00000002004087734E20"},
  };
  for (const RenderCase& c : cases) {
    EXPECT_EQ(FormatReportText(kComma, c.format, {FromNative(c.value)}), c.text)
        << c.format << " of " << Hex(c.value);
  }
}

// Infinity and NaN print as words under every numeric specifier; only infinity carries a minus
// sign.
TEST_F(NumberText, RendersInfinityAndNaNUnderEveryNumericSpecifier) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  for (const char* specifier : {"%0.0f", "%0.1f", "%0.3f", "%0.4e"}) {
    EXPECT_EQ(FormatReportText(kPoint, specifier, {FromNative(inf)}), "INF") << specifier;
    EXPECT_EQ(FormatReportText(kPoint, specifier, {FromNative(-inf)}), "-INF")
        << specifier;
    EXPECT_EQ(FormatReportText(kPoint, specifier, {FromNative(nan)}), "NAN") << specifier;
  }
}

TEST_F(NumberText, FormatCopiesTextAndReadsEachSpecifierOnce) {
  struct Case {
    const char* format;
    std::vector<ReportArg> args;
    const char* text;
  };
  // The cases show that text given through %s is copied as it stands, even when it contains
  // "%0.0f", and that upper-case specifiers are read as well.
  const Case cases[] = {
      {"f_stress=%0.0f MPa, f_bulkling=%0.0f MPa",
       {199.5f, 12.25f},
       "f_stress=200 MPa, f_bulkling=12 MPa"},
      {"截面面积 A = %0.4e mm²", {25000.0f}, "截面面积 A = 2.500E+004 mm²"},
      {"构件 %s：%0.1f", {"柱-1 %0.0f ", 0.0625f}, "构件 柱-1 %0.0f ：0.1"},
      {"[%s]", {""}, "[]"},
      {"%0.3F|%0.4E|%0.0S", {0.0625f, 29800.0f, "x"}, "0.063|2.980E+004|x"},
      {"no specifiers, 100%% sure", {}, "no specifiers, 100% sure"},
      {"", {}, ""},
      // Widths pad on the left and never cut.
      {"%6.1f|%2.3f|%3s", {12.25f, 29800.0f, "a"}, "  12.3|29800.000|  a"},
  };
  for (const Case& c : cases) {
    std::string text;
    // The argument list is written in braces, so its length is fixed where it is written; the
    // switch spells out one call for each count a case uses.
    switch (c.args.size()) {
      case 0:
        text = FormatReportText(kPoint, c.format, {});
        break;
      case 1:
        text = FormatReportText(kPoint, c.format, {c.args[0]});
        break;
      case 2:
        text = FormatReportText(kPoint, c.format, {c.args[0], c.args[1]});
        break;
      default:
        text = FormatReportText(kPoint, c.format, {c.args[0], c.args[1], c.args[2]});
    }
    EXPECT_EQ(text, c.text) << c.format;
  }
}

// Too few arguments, a float under %s and text under %0.3f each throw std::invalid_argument.
TEST_F(NumberText, FormatRejectsAMissingOrMismatchedArgument) {
  EXPECT_THROW(FormatReportText(kPoint, "%0.1f %0.1f", {1.0f}), std::invalid_argument);
  EXPECT_THROW(FormatReportText(kPoint, "%s", {1.0f}), std::invalid_argument);
  EXPECT_THROW(FormatReportText(kPoint, "%0.3f", {"1.0"}), std::invalid_argument);
}

enum class Outcome { kValue, kConvertError, kOverflow };

struct ParseCase {
  std::string text;
  Outcome outcome;
  float value = 0.0f;
};

// Values are compared as bit patterns, so an expected -0 does not pass when 0 is returned.
void ExpectParse(const ParseCase& c, NumberSettings numbers = kPoint) {
  SCOPED_TRACE("text \"" + c.text + "\"");
  switch (c.outcome) {
    case Outcome::kValue: {
      float got = 0.0f;
      EXPECT_NO_THROW(got = ParseNumberText(c.text, numbers));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(c.value))
          << "got " << Bits(got) << ", expected " << Bits(c.value);
      break;
    }
    case Outcome::kConvertError:
      try {
        const float got = ParseNumberText(c.text, numbers);
        ADD_FAILURE() << "no error, got " << Bits(got);
      } catch (const EConvertError& e) {
        // The message quotes the whole text exactly as it was given, blanks included.
        EXPECT_EQ(std::string(e.what()),
                  "'" + c.text + "' is not a valid floating point value");
      }
      break;
    case Outcome::kOverflow:
      try {
        const float got = ParseNumberText(c.text, numbers);
        ADD_FAILURE() << "no error, got " << Bits(got);
      } catch (const EOverflow& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
      }
      break;
  }
}

TEST_F(NumberText, ParsesTheInputTable) {
  using enum Outcome;
  // The table includes forms the grammar accepts, such as ".", "1e" and "1e-", and forms it
  // rejects, such as "e5", "1e5.5" and a tab before the digits; values past the float range
  // overflow, while exponents past the extended range are conversion errors.
  const ParseCase cases[] = {
      {" 12.5 ", kValue, 12.5f},
      {"\t12.5", kConvertError},
      {"", kConvertError},
      {"1,000", kConvertError},
      {"12 34", kConvertError},
      {"1.2.3", kConvertError},
      {"0x10", kConvertError},
      {"+", kConvertError},
      {".", kValue, 0.0f},
      {".5", kValue, 0.5f},
      {"5.", kValue, 5.0f},
      {"-0", kValue, -0.0f},
      {"1e", kValue, 1.0f},
      {"1e-", kValue, 1.0f},
      {"1E+3", kValue, 1000.0f},
      {"e5", kConvertError},
      {"1e5.5", kConvertError},
      {"1 e5", kConvertError},
      {"0.9", kValue, 0.89999997615814208984375f},
      {"3.4028235e38", kValue, FLT_MAX},
      {"3.40282357e38", kOverflow},
      {"1e400", kOverflow},
      {"1e0500", kOverflow},
      {"1e4999", kConvertError},
      {"1e5000", kConvertError},
      {"8e-46", kValue, std::bit_cast<float>(0x00000001u)},
      {"7e-46", kValue, 0.0f},
      {"1e-50", kValue, 0.0f},
      // Around the table: signs, blanks, the exponent limit and the store.
      {"-7e-46", kValue, -0.0f},
      {"  +235  ", kValue, 235.0f},
      {"- 1", kConvertError},
      {"1e+-3", kConvertError},
      {"-.", kValue, -0.0f},
      {"1e-0500", kValue, 0.0f},
      {"0.0001e4936", kOverflow},   // 10^4932 fits the extended range
      {"1.2e4932", kConvertError},  // 1.2 * 10^4932 does not
      {"3.40282356e38", kValue, FLT_MAX},
      {"-3.40282357e38", kOverflow},
      {"１２", kConvertError},  // full-width digits are no digits
  };
  for (const ParseCase& c : cases) ExpectParse(c);
  // A parsed -0 keeps its sign bit, yet renders as "0" with no minus.
  EXPECT_EQ(FormatReportText(kPoint, "%0.0f", {ParseNumberText("-0", kPoint)}), "0");
}

TEST_F(NumberText, ParsesWithACommaSeparator) {
  using enum Outcome;
  for (const ParseCase& c : {ParseCase{"0.85", kConvertError},
                             ParseCase{"0,85", kValue, 0.85000002384185791015625f},
                             ParseCase{" -1,5e1 ", kValue, -15.0f}})
    ExpectParse(c, kComma);
}

TEST_F(NumberText, RejectsAnAccumulatorBeyondTheExtendedRangeEvenWhenScaledToZero) {
  // 5000 nines overflow the accumulator; 200 fraction digits and e-4999 then
  // ask for 10^-5199, which the tables give as 0.
  const std::string text =
      std::string(5000, '9') + "." + std::string(200, '0') + "e-4999";
  ExpectParse({text, Outcome::kConvertError});
  // The same digits after the separator only: 10^-5200 times a finite value.
  ExpectParse({"0." + std::string(4000, '0') + "1e-1199", Outcome::kValue, 0.0f});
}

// A text that parses gives a finite value; any other ends in EConvertError
// with the text in its message, or EOverflow. Nothing else comes out.
void ExpectValueOrTheTwoErrors(const std::string& text) {
  // EConvertError must quote the text; EOverflow carries no text; any other exception fails the
  // test.
  try {
    const float value = ParseNumberText(text, kPoint);
    EXPECT_TRUE(std::isfinite(value)) << Bits(value);
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
  } catch (const EOverflow&) {
  } catch (...) {
    ADD_FAILURE() << "another error";
  }
}

TEST_F(NumberText, ReadsHugeAndMalformedTextsSafely) {
  using enum Outcome;
  const std::string million_zeros(1000000, '0');
  // A million leading zeros still give 1.5, yet a million 9s, a million 3s after the point, or
  // "1." followed by a million zeros are all conversion errors.
  const ParseCase cases[] = {
      {std::string(1000000, '9'), kConvertError},
      {"1" + million_zeros, kConvertError},
      {million_zeros + "1.5", kValue, 1.5f},
      {"0." + std::string(1000000, '3'), kConvertError},
      {"0." + million_zeros + "1", kValue, 0.0f},
      // Fraction zeros are accumulated too: 10^1000000 leaves the extended range.
      {"1." + million_zeros, kConvertError},
      {"\xff\xfe"
       "1",
       kConvertError},
      {"1\xc3", kConvertError},
      {"\xc3\xa9", kConvertError},
      {"1\x80", kConvertError},
  };
  for (const ParseCase& c : cases) ExpectParse(c);

  // Deterministic random texts, mostly of the characters the rules look at.
  std::mt19937 random(20240611);
  const std::string alphabet = "0123456789 +-.,eE";
  for (int i = 0; i < 20000; ++i) {
    // Texts of 0 to 23 characters; one character in four is a random byte from 1 to 255, never 0,
    // and the rest come from the alphabet.
    std::string text(random() % 24, ' ');
    for (char& ch : text) {
      ch = random() % 4 == 0 ? static_cast<char>(1 + random() % 255)
                             : alphabet[random() % alphabet.size()];
    }
    SCOPED_TRACE(text);
    ExpectValueOrTheTwoErrors(text);
  }
}

// fnstcw stores the x87 control word, which holds the precision, rounding and exception-mask
// settings; this is x86 inline assembly.
std::uint16_t ControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

// The control word must be the same after every text, including texts that throw and texts whose
// digits take the accumulator past 2^64.
TEST_F(NumberText, ParsingLeavesTheFloatingPointMode) {
  const std::uint16_t before = ControlWord();
  // Short texts, the ends of the extended range, an accumulator past 2^64.
  for (const char* text :
       {"0.9", "1e-50", "3.40282357e38", "x", "1e4999", "1e-4940", "1.2e4932",
        "123456789012345678901.5", "123456789012345678901x"}) {
    try {
      ParseNumberText(text, kPoint);
    } catch (const Exception&) {
    }
    EXPECT_EQ(ControlWord(), before) << text;
  }
}

// German formatting uses ',' as its decimal separator; the rules follow kPoint and must ignore the
// C library locale, which is set back to "C" before the checks.
TEST_F(NumberText, IgnoresTheCLibraryLocale) {
  if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
  const float parsed = ParseNumberText("0.9", kPoint);
  const std::string text = FormatReportText(kPoint, "%0.3f %0.4e", {0.0625f, 29800.0f});
  setlocale(LC_ALL, "C");
  EXPECT_EQ(parsed, 0.89999997615814208984375f);
  EXPECT_EQ(text, "0.063 2.980E+004");
}

// The powers tested are 0 to 31, the multiples of 32 up to 480, and the multiples of 512 up to
// 4608, each against the exact power rounded to extended.
TEST_F(NumberText, PowerTablesHoldTheExactPowersRoundedToExtended) {
  std::vector<int> powers;
  for (int i = 0; i < 32; ++i) powers.push_back(i);
  for (int j = 1; j < 16; ++j) powers.push_back(32 * j);
  for (int k = 1; k < 10; ++k) powers.push_back(512 * k);
  for (int n : powers) {
    const long double expected = exact::PowerOfTenRoundedToExtended(n);
    const long double got = ScaleByPowerOfTen(1.0L, n);
    EXPECT_EQ(got, expected) << "10^" << n << ": got " << Hex(got) << ", exact "
                             << Hex(expected);
  }
}

// Flags are cleared first, so the check on FE_OVERFLOW and FE_INVALID covers only the four calls
// beyond the tables, zero and infinity among them.
TEST_F(NumberText, ScalesBeyondTheTablesToInfinityOrZeroWithoutFlags) {
  const long double inf = std::numeric_limits<long double>::infinity();
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(ScaleByPowerOfTen(0.0L, 5120), inf);
  EXPECT_EQ(ScaleByPowerOfTen(-3.0L, 9999), inf);
  EXPECT_EQ(ScaleByPowerOfTen(inf, -5120), 0.0L);
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, INT64_MIN), 0.0L);
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID), 0);
  // n = 0 returns x unchanged; 0x1.8p0 is 1.5.
  EXPECT_EQ(ScaleByPowerOfTen(0x1.8p0L, 0), 0x1.8p0L);
  // 10^7 * 10^384 * 10^4608: the last product leaves the extended range.
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, 4999), inf);
  // Only the x87 keeps flags; the software back end has none to set.
  if (!KORVANE_EXTENDED_SOFT) {
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  // 10^-4950 is below the normal range: 10^-22 / 10^-416 ... ends as a denormal.
  const long double tiny = ScaleByPowerOfTen(1.0L, -4950);
  EXPECT_GT(tiny, 0.0L);
  EXPECT_LT(tiny, LDBL_MIN);
}

// precision and decimals are the two arguments to ToDecimalForm; point, negative and digits are
// the expected PointPosition, IsNegative and Digits.
struct DecimalCase {
  long double value;
  int precision;
  int decimals;
  int point;
  bool negative;
  const char* digits;
};

TEST_F(NumberText, ToDecimalFormCutsHalfAwayFromZeroOnEighteenDigits) {
  // Read the form as 0.digits times 10^point: 29800 at precision 4 gives "298" with point 5, and
  // 9.9995 at precision 4 carries to "1" with point 2, that is 10.
  const DecimalCase cases[] = {
      {0.0L, 18, 9999, 0, false, ""},
      {-0.0L, 4, 9999, 0, false, ""},
      {29800.0f, 4, 9999, 5, false, "298"},
      {0.5f, 18, 0, 1, false, "1"},  // the carry passes the first digit at c = 0
      {-0.4000000059604644775390625f, 18, 0, 0, false, ""},  // zero keeps no sign
      {-0.00039999998989515006542205810546875f, 18, 3, -3, false, ""},
      {-0.0012f, 18, 1, 0, false, ""},  // c < 0
      {0.75f, 0, 9999, 1, false, "1"},  // P = 0 cuts before the first digit
      {0.75f, 18, 2147483647, 0, false, "75"},
      {9.9995098114013671875f, 4, 9999, 2, false, "1"},  // 9.999|5 -> 10.00
      {0.89999997615814208984375f, 18, 9999, 0, false, "89999997615814209"},
      {0.89999997615814208984375f, 18, 3, 0, false, "9"},
      {-1000000015047466219876688855040.0f, 18, 1, 31, true, "100000001504746622"},
      {1e-4940L, 4, 9999, -4939, false, "1"},  // an extended denormal
      {0x1p-16445L, 18, 9999, -4950, false, "36451995318824746"},
      // Doubles far below the 32-bit range whose exponent estimate is one too
      // high: the digits still start with a non-zero digit.
      {0x1p-681, 18, 9999, -205, false, "996719495109756754"},
      // (exactly ...609567.47: the four roundings of x * 10^26 * 10^256 give ...568)
      {0x1p-877, 18, 9999, -264, false, "992416103329609568"},
  };
  for (const DecimalCase& c : cases) {
    // The value goes through FromNative so that double and long double literals, denormals among
    // them, reach ToDecimalForm bit for bit.
    const DecimalForm d = ToDecimalForm(FromNative(c.value), c.precision, c.decimals);
    EXPECT_EQ(d.Digits, c.digits) << Hex(c.value) << " P=" << c.precision;
    EXPECT_EQ(d.PointPosition, c.point) << Hex(c.value) << " P=" << c.precision;
    EXPECT_EQ(d.IsNegative, c.negative) << Hex(c.value) << " P=" << c.precision;
  }
}

// Restores one environment variable when the test ends.
class EnvironmentVariable {
 public:
  // Saves the current value, or notes that the variable is unset, so the destructor can restore
  // exactly that state.
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvironmentVariable() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A null value unsets the variable, so a case can test what happens when it is absent.
  void Set(const char* value) {
    if (value)
      setenv(name_, value, 1);
    else
      unsetenv(name_);
  }

 private:
  // name_ is not owned: it points at the string the caller passed in.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST_F(NumberText, ReadsTheSeparatorOfTheUserLocaleWithoutSwitchingTheProcessLocale) {
  // The German locale is only checked for here and freed at once; the test is skipped on systems
  // that lack it.
  const locale_t german =
      newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (german == static_cast<locale_t>(0)) GTEST_SKIP() << "de_DE.UTF-8 missing";
  freelocale(german);
  EnvironmentVariable lc_all("LC_ALL"), lc_numeric("LC_NUMERIC"), lang("LANG");
  struct Case {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    char separator;
  };
  // LC_ALL overrides LC_NUMERIC, which overrides LANG; a locale that does not exist, or no setting
  // at all, gives '.'.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", ','},
      {nullptr, "de_DE.UTF-8", "C", ','},
      {"C", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
      {"de_DE.UTF-8", "C", "C", ','},
      {nullptr, nullptr, nullptr, '.'},
      {"xx_NOWHERE.UTF-8", nullptr, nullptr, '.'},
  };
  // setlocale's result is copied, because a later setlocale call may overwrite the buffer it
  // points to.
  const std::string process_locale = setlocale(LC_NUMERIC, nullptr);
  for (const Case& c : cases) {
    lc_all.Set(c.lc_all);
    lc_numeric.Set(c.lc_numeric);
    lang.Set(c.lang);
    EXPECT_EQ(ReadLocaleDecimalSeparator(), c.separator)
        << "LC_ALL=" << (c.lc_all ? c.lc_all : "")
        << " LC_NUMERIC=" << (c.lc_numeric ? c.lc_numeric : "")
        << " LANG=" << (c.lang ? c.lang : "");
  }
  // Reading the separator must leave the process's own numeric locale as it was.
  EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), process_locale);
}

}  // namespace
}  // namespace korvane
