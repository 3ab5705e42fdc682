// The double reading of the number texts: the grammar, separator and faults
// of ParseNumberText, the value correctly rounded to double.

#include "text/number_text_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

constexpr NumberSettings kPoint{'.'};
constexpr NumberSettings kComma{','};

class NumberTextDouble : public ::testing::Test {};

std::string Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

struct ReadCase {
  const char* text;
  double value;
};

TEST_F(NumberTextDouble, ReadsEveryFormOfTheGrammarToTheNearestDouble) {
  const ReadCase cases[] = {
      {"235", 235.0},
      {" 12.5 ", 12.5},
      {"0.1", 0.1},  // the double, not 0.1f widened
      {"0.9", 0.9},
      {"+7", 7.0},
      {"5.", 5.0},
      {".5", 0.5},
      {".", 0.0},
      {"1e", 1.0},
      {"1E+3", 1000.0},
      {"2.5e-3", 0.0025},
      {"1e-45", 1e-45},    // below the 32-bit subnormals, still a double
      {"1e-400", 0.0},     // below every double
      {"3.4e38", 3.4e38},  // the top of the 32-bit range
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"1e0000000000000000000000002", 100.0},
      {"0.000000000000000000000000000000000000000000000000000001e54", 1.0},
  };
  for (const ReadCase& c : cases) {
    const double got = ParseNumberTextDouble(c.text, kPoint);
    EXPECT_EQ(Hex(got), Hex(c.value)) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::signbit(ParseNumberTextDouble("-0", kPoint)));
  EXPECT_EQ(ParseNumberTextDouble("-2.5", kPoint), -2.5);
}

// Texts as dimensions are typed, up to 16 digits around one separator, with
// signs and blanks, against strtod of the same digits.
TEST_F(NumberTextDouble, ReadsTypedDecimalsAsStrtodDoes) {
  std::mt19937_64 random(0x74797065ULL);
  for (const char separator : {'.', ','}) {
    for (int i = 0; i < 20000; ++i) {
      const int count = 1 + static_cast<int>(random() % 16);
      std::string digits;
      for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + random() % 10);
      const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
      const std::string sign = random() % 3 == 0 ? "-" : (random() % 4 == 0 ? "+" : "");
      const std::string blanks(random() % 2, ' ');
      const std::string c_text =
          sign + digits.substr(0, point) + "." + digits.substr(point);
      std::string text = blanks + c_text + blanks;
      text[blanks.size() + sign.size() + point] = separator;
      const double got = ParseNumberTextDouble(text, {separator});
      EXPECT_EQ(Hex(got), Hex(std::strtod(c_text.c_str(), nullptr)))
          << '"' << text << '"';
    }
  }
}

TEST_F(NumberTextDouble, UsesTheDecimalSeparator) {
  EXPECT_EQ(ParseNumberTextDouble("0,9", kComma), 0.9);
  EXPECT_EQ(ParseNumberTextDouble(" 1,5E2 ", kComma), 150.0);
  try {
    ParseNumberTextDouble("0.9", kComma);
    FAIL() << "0.9 read with ','";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'0.9' is not a valid floating point value");
  }
}

// Every text that ParseNumberText refuses is refused with the same kind and
// message.
TEST_F(NumberTextDouble, FaultsAsTheClassicReadingDoes) {
  const char* const convert_errors[] = {
      "",       "1,000",   "12 34", "e5", "nan", "inf",  "0x10",  "\t1",
      "1e4999", "1e50000", "+",     " ",  "- 1", "1..5", "1.5 .", " -. -"};
  for (const char* text : convert_errors) {
    try {
      ParseNumberTextDouble(text, kPoint);
      ADD_FAILURE() << '"' << text << "\" was read";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(),
                "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  for (const char* text : {"1e39", "-3.5e38"}) {
    EXPECT_THROW(ParseNumberText(text, kPoint), EOverflow) << text;
    EXPECT_THROW(ParseNumberTextDouble(text, kPoint), EOverflow) << text;
  }
}

}  // namespace
}  // namespace korvane
