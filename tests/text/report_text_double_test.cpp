// The renderer's double path for "%0.Nf" and "%0.Pe" against its general
// path: a double argument must give the same text as the same value passed as
// an extended one, which always takes the general path.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/number_text.h"
#include "text/report_template.h"
#include "text/report_text.h"

namespace korvane {
namespace {

class ReportTextDouble : public ::testing::Test {};

std::string Describe(double v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%a (%.25g)", v, v);
  return buf;
}

// The specifiers of both reports, the most digits the double path takes, one
// beyond it, the defaults (two decimals, 15 digits) and widths.
constexpr ReportTemplate kSpecifiers[] = {"%0.0f", "%0.1f", "%0.2f", "%0.3f", "%0.4f",
                                          "%0.5f", "%f",    "%9.2f", "%0.1e", "%0.2e",
                                          "%0.3e", "%0.4e", "%0.5e", "%e",    "%12.4e"};

std::vector<double> WithNeighbours(double v) {
  const double inf = std::numeric_limits<double>::infinity();
  return {v, std::nextafter(v, inf), std::nextafter(v, -inf),
          std::nextafter(std::nextafter(v, inf), inf),
          std::nextafter(std::nextafter(v, -inf), -inf)};
}

// The number typed as "<j>5e<exponent>": a decimal tie, the double nearest to
// it lying on it or just above or below it.
double DecimalTie(std::uint64_t j, int exponent) {
  char text[48];
  std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(j),
                exponent);
  return std::strtod(text, nullptr);
}

std::vector<double> SampleDoubles() {
  std::vector<double> sample;
  std::mt19937_64 random(0x646f75626c65ULL);
  const auto add = [&sample](double v) {
    for (double w : WithNeighbours(v)) {
      sample.push_back(w);
      sample.push_back(-w);
    }
  };
  // Every exponent, non-finite values included.
  for (int i = 0; i < 20000; ++i) sample.push_back(std::bit_cast<double>(random()));
  // Magnitudes from 10^-8 to 10^16 with random mantissas: the double path's
  // range and both sides of its limits.
  std::uniform_real_distribution<double> exponent(-8.0, 16.0);
  for (int i = 0; i < 20000; ++i) add(std::pow(10.0, exponent(random)));
  // Decimal ties and their neighbours, as typed values and results give them.
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 15);
    const auto j = random() % static_cast<std::uint64_t>(std::pow(10.0, digits));
    add(DecimalTie(j, -1 - static_cast<int>(random() % 6)));
  }
  // Ties at the first to fifth significant digit, from 10^-2 to 10^16.
  for (int i = 0; i < 20000; ++i) {
    const int digits = static_cast<int>(random() % 5);
    const auto j = random() % static_cast<std::uint64_t>(std::pow(10.0, digits));
    add(DecimalTie(j, static_cast<int>(random() % 19) - 3 - digits));
  }
  // Ties exact in binary: halves, quarters, eighths, sixteenths.
  for (int i = 0; i < 5000; ++i) add(static_cast<double>(random() % 100000000) / 16.0);
  // Powers of ten, the values rounding up to them, and the range limits.
  for (int e = -10; e <= 17; ++e) {
    add(std::pow(10.0, e));
    for (int n = 0; n <= 4; ++n) {
      add(std::pow(10.0, e) - 0.5 * std::pow(10.0, -n));
      add(std::pow(10.0, e) * (1 - 0.5 * std::pow(10.0, -n)));
    }
  }
  for (double v : {0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.5, 1.5,
                   2.5, 0.05, 0.0005, 0.00005, 0.000049999999999999996})
    add(v);
  sample.push_back(std::numeric_limits<double>::infinity());
  sample.push_back(-std::numeric_limits<double>::infinity());
  sample.push_back(std::numeric_limits<double>::quiet_NaN());
  return sample;
}

TEST_F(ReportTextDouble, GivesTheGeneralPathsTextForEveryDouble) {
  const std::vector<double> sample = SampleDoubles();
  int failures = 0;
  for (const char separator : {'.', ','}) {
    const NumberSettings numbers{separator};
    for (const double v : sample) {
      for (const ReportTemplate& specifier : kSpecifiers) {
        const std::string fast = FormatReportText(numbers, specifier.Text(), {v});
        const std::string general =
            FormatReportText(numbers, specifier.Text(), {Extended(v)});
        // The report's writer renders its lines in place, through its own
        // copy of the layouts.
        char room[kNumberFieldSize];
        const std::string in_place(
            specifier.FormatTo(numbers, room, {v}).value_or("(too long)"));
        if ((fast != general || in_place != general) && ++failures <= 20)
          ADD_FAILURE() << specifier.Text() << " of " << Describe(v) << " with '"
                        << separator << "': double " << fast << ", in place " << in_place
                        << ", general " << general;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Doubles within 10^-17 of a tie, where the general path's 18 digits round
// the other way than the exact value: its text is kept.
TEST_F(ReportTextDouble, KeepsTheEighteenDigitRoundingNextToATie) {
  struct Case {
    const char* specifier;
    double value;
    const char* text;  // the exact value rounds to the neighbour below
  };
  const Case cases[] = {
      {"%0.3f", 0.0195, "0.020"},                      // 0.019499999999999999972...
      {"%0.3f", 0.2185, "0.219"},                      // 0.218499999999999999777...
      {"%0.4f", 3.05145, "3.0515"},                    // 3.051449999999999995736...
      {"%0.3f", 10024530070.5035, "10024530070.504"},  // ...0.503499984741...
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatReportText({}, c.specifier, {c.value}), c.text) << Describe(c.value);
    EXPECT_EQ(FormatReportText({}, c.specifier, {Extended(c.value)}), c.text);
  }
}

TEST_F(ReportTextDouble, WritesSignZeroAndSeparatorAsTheGeneralPath) {
  struct Case {
    const char* specifier;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"%0.3f", -0.0, "0.000"},
      {"%0.0f", -0.4, "0"},
      {"%0.1f", -0.04, "0.0"},
      {"%0.1f", -0.05, "-0.1"},  // 0.05000...0277
      {"%0.0f", 16.5, "17"},
      {"%0.0f", -2.5, "-3"},
      {"%0.2f", 0.125, "0.13"},
      {"%0.3f", 999.9995, "1000.000"},
      {"%0.4f", 5e-324, "0.0000"},
      {"%0.1f", 99999999999999.95, "100000000000000.0"},
      {"%0.0f", 123456789012345.0, "123456789012345"},
      {"%0.4e", 99995.0, "1.000E+005"},
      {"%0.4e", -0.1, "-1.000E-001"},
      {"%0.4e", 241.39, "2.414E+002"},
      {"%0.1e", 0.25, "3E-001"},
      {"%0.4e", -0.0, "0.000E+000"},
      {"%0.4e", 5e-324, "4.941E-324"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatReportText({}, c.specifier, {c.value}), c.text) << Describe(c.value);
  const NumberSettings comma{','};
  EXPECT_EQ(FormatReportText(comma, "%0.3f", {205.0}), "205,000");
  EXPECT_EQ(FormatReportText(comma, "%0.2f|%5.1f", {-12.255, 0.25}), "-12,26|  0,3");
  EXPECT_EQ(FormatReportText(comma, "%0.4e", {1456833280.0}), "1,457E+009");
}

}  // namespace
}  // namespace korvane
