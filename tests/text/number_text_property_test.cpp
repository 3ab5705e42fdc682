// The number text rules against exact arithmetic over a large fixed sample of
// 32-bit floats: every rendering under the four numeric specifiers, and the
// parsing of each float's 9-digit text back to the same bits.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/text/exact_decimal.h"
#include "text/number_text.h"
#include "text/report_text.h"

namespace korvane {
namespace {

using exact::ExactDecimal;

constexpr std::uint64_t kTenPow17 = 100000000000000000ULL;
constexpr std::uint64_t kTenPow18 = 1000000000000000000ULL;

// A value 0.S * 10^point with S an integer of exactly 18 digits.
struct Eighteen {
  std::uint64_t s = 0;
  int point = 0;
};

// The exact expansion rounded to nearest at 18 significant digits, ties to
// even; `beyond` receives the dropped digits as a fraction of one unit in the
// 18th place, `rounded_up` whether S was rounded up.
Eighteen RoundToEighteen(const ExactDecimal& x, double* beyond, bool* rounded_up) {
  std::string head = x.digits.substr(0, 18);
  head.resize(18, '0');
  const std::string rest = x.digits.size() > 18 ? x.digits.substr(18) : "";
  *beyond = rest.empty() ? 0.0 : std::stod("0." + rest.substr(0, 17));
  Eighteen r{std::stoull(head), x.point};
  // `rest` has no trailing zeros, so "5" alone is an exact tie.
  const bool up =
      !rest.empty() &&
      (rest[0] > '5' || (rest[0] == '5' && (rest.size() > 1 || r.s % 2 == 1)));
  *rounded_up = up;
  if (up && ++r.s == kTenPow18) {
    r.s = kTenPow17;
    ++r.point;
  }
  return r;
}

// The 18-digit neighbour on the other side of the exact value.
Eighteen OtherNeighbour(Eighteen e, bool rounded_up) {
  if (!rounded_up) {
    if (++e.s == kTenPow18) {
      e.s = kTenPow17;
      ++e.point;
    }
  } else if (--e.s < kTenPow17) {
    e.s = kTenPow18 - 1;
    --e.point;
  }
  return e;
}

struct Form {
  std::string digits;
  int point = 0;
};

// The cut of the 18-digit string at min(point + decimals, precision) digits,
// half away from zero.
Form Cut(const Eighteen& e, int precision, int decimals) {
  const std::string s = std::to_string(e.s);
  int c = e.point + decimals;
  if (c < 0) return {};
  c = std::min(c, precision);
  Form f{s.substr(0, static_cast<std::size_t>(c)), e.point};
  if (c < 18 && s[static_cast<std::size_t>(c)] >= '5') {
    int i = c - 1;
    for (; i >= 0 && f.digits[static_cast<std::size_t>(i)] == '9'; --i) {
    }
    if (i < 0) {
      f.digits = "1";
      ++f.point;
    } else {
      f.digits.resize(static_cast<std::size_t>(i) + 1);
      ++f.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!f.digits.empty() && f.digits.back() == '0') f.digits.pop_back();
  return f;
}

char DigitAt(const Form& f, int i) {
  return i >= 0 && i < static_cast<int>(f.digits.size())
             ? f.digits[static_cast<std::size_t>(i)]
             : '0';
}

std::string Padded(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(s.size() < static_cast<std::size_t>(width)
                         ? static_cast<std::size_t>(width) - s.size()
                         : 0,
                     '0') +
         s;
}

// The text the rules give for a cut form; decimals < 0 means "%0.4e".
std::string Text(const Form& f, bool negative, int decimals) {
  std::string t = negative && !f.digits.empty() ? "-" : "";
  if (decimals < 0) {
    t += DigitAt(f, 0);
    t += '.';
    for (int i = 1; i < 4; ++i) t += DigitAt(f, i);
    const int exponent = f.digits.empty() ? 0 : f.point - 1;
    return t + "E" + (exponent < 0 ? "-" : "+") + Padded(std::abs(exponent), 3);
  }
  if (f.point > 18) {
    t += f.digits.substr(0, 1);
    if (f.digits.size() > 1) t += "." + f.digits.substr(1);
    return t + "E" + Padded(f.point - 1, std::max(decimals, 1));
  }
  if (f.point <= 0) t += '0';
  for (int i = 0; i < f.point; ++i) t += DigitAt(f, i);
  if (decimals > 0) t += '.';
  for (int i = 0; i < decimals; ++i) t += DigitAt(f, f.point + i);
  return t;
}

// The decimal exponent the rules estimate from the binary exponent.
int EstimatedExponent(float f) {
  const int e2 = std::ilogb(f);
  return ((e2 * 19728) >> 16) + 1;
}

std::vector<float> SampleFloats() {
  std::vector<float> sample;
  std::mt19937_64 random(0x4b6f7276616e65ULL);
  for (int i = 0; i < 200000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    if ((bits & 0x7F800000u) != 0x7F800000u) sample.push_back(std::bit_cast<float>(bits));
  }
  for (int i = 0; i < 10000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random()) & 0x807FFFFFu;
    sample.push_back(std::bit_cast<float>(bits));
  }
  for (std::uint32_t bits :
       {0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu, 0x3F800000u, 0x80000000u,
        0x00000000u, 0x5D5E0B6Bu, 0x5D5E0B6Au}) {
    sample.push_back(std::bit_cast<float>(bits));
    sample.push_back(-std::bit_cast<float>(bits));
  }
  return sample;
}

std::string Describe(float f) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "0x%08x (%.9g)", std::bit_cast<std::uint32_t>(f),
                static_cast<double>(f));
  return buf;
}

// Disagreements the 18-digit rule explains: the system rounds the scaled
// value x = |v| * 10^(18-E) in extended before rounding it to an integer,
// and when E was estimated one too low it rounds x to 19 digits first and
// then, after x / 10, to 18 (the second rounding ties to even). Either way
// its S is the other 18-digit neighbour of an exact value lying within 1/8
// of a unit of the midpoint between the two.
struct Disagreements {
  int nineteen_digit_double_rounding = 0;
  int scaled_value_rounding = 0;
  std::vector<std::string> examples;
};

TEST(NumberTextProperty, RendersEveryFloatAsTheExactEighteenDigitRuleGives) {
  const char* const specifiers[] = {"%0.0f", "%0.1f", "%0.3f", "%0.4e"};
  const int decimals_of[] = {0, 1, 3, -1};
  Disagreements found[4];
  int failures = 0;
  for (const float f : SampleFloats()) {
    Eighteen e;
    double beyond = 0;
    bool rounded_up = false;
    if (f != 0.0f)
      e = RoundToEighteen(exact::ExactDecimalOf(std::fabs(f)), &beyond, &rounded_up);
    for (int k = 0; k < 4; ++k) {
      const int decimals = decimals_of[k];
      const int precision = decimals < 0 ? 4 : 18;
      const int cut_decimals = decimals < 0 ? 9999 : decimals;
      const std::string got = FormatReportText({}, specifiers[k], {f});
      const std::string expected =
          f == 0.0f ? Text({}, false, decimals)
                    : Text(Cut(e, precision, cut_decimals), std::signbit(f), decimals);
      if (got == expected) continue;
      const std::string other =
          Text(Cut(OtherNeighbour(e, rounded_up), precision, cut_decimals),
               std::signbit(f), decimals);
      const std::string line = std::string(specifiers[k]) + " of " + Describe(f) +
                               ": got " + got + ", exact " + expected;
      if (got == other && std::fabs(beyond - 0.5) <= 0.125) {
        Disagreements& d = found[k];
        (EstimatedExponent(f) < e.point ? d.nineteen_digit_double_rounding
                                        : d.scaled_value_rounding)++;
        if (d.examples.size() < 3) d.examples.push_back(line);
      } else if (++failures <= 20) {
        ADD_FAILURE() << line << " (other neighbour " << other << ")";
      }
    }
  }
  EXPECT_EQ(failures, 0);
  // The fixed layouts share the 18 digits, so they disagree on the same
  // floats; "%0.4e" cuts at 4 digits, far from either rounding.
  const Disagreements expected[4] = {
      {347, 691, {}}, {347, 691, {}}, {347, 691, {}}, {0, 0, {}}};
  for (int k = 0; k < 4; ++k) {
    std::printf("%s: %d by rounding 19 digits then 18, %d by rounding the scaled value\n",
                specifiers[k], found[k].nineteen_digit_double_rounding,
                found[k].scaled_value_rounding);
    for (const std::string& example : found[k].examples)
      std::printf("  %s\n", example.c_str());
    EXPECT_EQ(found[k].nineteen_digit_double_rounding,
              expected[k].nineteen_digit_double_rounding)
        << specifiers[k];
    EXPECT_EQ(found[k].scaled_value_rounding, expected[k].scaled_value_rounding)
        << specifiers[k];
  }
}

// Cases of the property above where the rules' 18 digits differ from the
// exact expansion rounded to 18 digits, and ties at the cut, which the rules
// break away from zero where ties-to-even would keep the even digit; the
// rules' digits are kept.
TEST(NumberTextProperty, KeepsTheEighteenDigitRuleWhereItDiffersFromTheExactExpansion) {
  struct Case {
    const char* specifier;
    std::uint32_t bits;
    const char* text;
  };
  const Case cases[] = {
      // -1416900418977633665024: x = |v| / 10^4 = ...366.5024 rounds to
      // extended (ulp 2^-7) as ...366.5, and the integer rounding ties to
      // even; exact rounding gives ...367.
      {"%0.0f", 0xe2999ee3u, "-1.41690041897763366E21"},
      // 150121291148931075474980864: E is estimated one low, x = |v| / 10^8 =
      // ...0754.7498 rounds to ...0755 at 19 digits, x / 10 = ...075.5 ties
      // to even; exact rounding gives ...075.
      {"%0.0f", 0x6af85ad7u, "1.50121291148931076E26"},
      // 161287658312285807465349957812224: the same at 10^14, ...8074.65 ->
      // ...8075 -> ...807.5 -> ...808; exact rounding gives ...807.
      {"%0.0f", 0x74fe7791u, "1.61287658312285808E32"},
      // Exact ties at the cut: ties-to-even would give 2, -2, 0.2, 1.062 and
      // 1.062E+000.
      {"%0.0f", 0x40200000u, "3"},           // 2.5
      {"%0.0f", 0xc0200000u, "-3"},          // -2.5
      {"%0.1f", 0x3e800000u, "0.3"},         // 0.25
      {"%0.3f", 0x3f880000u, "1.063"},       // 1.0625
      {"%0.4e", 0x3f880000u, "1.063E+000"},  // 1.0625
  };
  for (const Case& c : cases) {
    const float f = std::bit_cast<float>(c.bits);
    EXPECT_EQ(FormatReportText({}, c.specifier, {f}), c.text)
        << c.specifier << " of " << Describe(f);
  }
}

// The exact expansion of |f| rounded to nearest at 9 significant digits:
// "d.dddddddde<exponent>", enough for every float to come back.
std::string NineDigitText(float f) {
  if (f == 0.0f) return std::signbit(f) ? "-0" : "0";
  const ExactDecimal x = exact::ExactDecimalOf(std::fabs(f));
  std::string head = x.digits.substr(0, 9);
  head.resize(9, '0');
  std::uint64_t n = std::stoull(head);
  int point = x.point;
  const std::string rest = x.digits.size() > 9 ? x.digits.substr(9) : "";
  if (!rest.empty() &&
      (rest[0] > '5' || (rest[0] == '5' && (rest.size() > 1 || n % 2 == 1))) &&
      ++n == 1000000000ULL) {
    n = 100000000ULL;
    ++point;
  }
  const std::string digits = std::to_string(n);
  return std::string(std::signbit(f) ? "-" : "") + digits[0] + "." + digits.substr(1) +
         "e" + std::to_string(point - 1);
}

TEST(NumberTextProperty, ParsesEveryFloatsNineDigitTextBackToItsBits) {
  int failures = 0;
  for (const float f : SampleFloats()) {
    const std::string text = NineDigitText(f);
    const float back = ParseNumberText(text, {});
    if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(f) &&
        ++failures <= 20)
      ADD_FAILURE() << text << " -> " << Describe(back) << ", expected " << Describe(f);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace korvane
