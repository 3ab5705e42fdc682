// A template split at compile time renders what FormatReportText renders for
// the same text and arguments, into a fresh string, over a reused one or into
// a caller's characters.

#include "text/report_template.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_text.h"
#include "text/report_text.h"

namespace korvane {
namespace {

class ReportTemplateTest : public ::testing::Test {};

// Each template with the arguments it takes, the texts included.
struct Case {
  ReportTemplate t;
  std::vector<ReportArg> args;
};

// Calls f with the case's arguments as one list.
template <typename F>
auto WithArgs(const Case& c, F f) {
  using Args = std::initializer_list<ReportArg>;
  switch (c.args.size()) {
    case 0:
      return f(Args{});
    case 1:
      return f(Args{c.args[0]});
    case 2:
      return f(Args{c.args[0], c.args[1]});
    default:
      return f(Args{c.args[0], c.args[1], c.args[2]});
  }
}

std::string Reference(const Case& c, NumberSettings numbers) {
  return WithArgs(c,
                  [&](auto args) { return FormatReportText(numbers, c.t.Text(), args); });
}

void Render(const Case& c, std::string& line, NumberSettings numbers) {
  WithArgs(c, [&](auto args) { c.t.FormatInto(numbers, line, args); });
}

// FormatTo into `size` characters.
std::optional<std::string> RenderTo(const Case& c, std::size_t size,
                                    NumberSettings numbers) {
  std::vector<char> out(size);
  const std::optional<std::string_view> line =
      WithArgs(c, [&](auto args) { return c.t.FormatTo(numbers, out, args); });
  if (!line) return std::nullopt;
  return std::string(*line);
}

const std::string kLongText(700, 'x');  // beyond any line buffer on the stack

const Case kCases[] = {
    {"", {}},
    {"no specifiers, 100%% sure", {}},
    {"%%%0.1f%%", {12.25}},
    {"50% of %s, 7%", {"A"}},  // "%" that starts no specifier
    {"%s", {""}},
    {"[%s] 毛截面强度: N/A = %0.1f MPa", {"7.1.1-1", 180.0}},
    {"%6.1f|%2.3f|%3s", {12.25, 29800.0, "a"}},
    {"%0.3F|%0.4E|%0.0S", {0.0625, 29800.0, "x"}},
    {"A = %0.4e mm2, λ = %0.0f", {Extended(25000), 28.997671f}},
    {"%0.18f %0.0f", {0.1, 1e300}},
    {"长 %s 文本", {kLongText}},
    {"%s%s%s", {kLongText, "|", kLongText}},
    {"%0.2f 尾", {-0.0}},
};

TEST_F(ReportTemplateTest, RendersAsFormatReportText) {
  std::string reused;
  for (const char separator : {'.', ','}) {
    const NumberSettings numbers{separator};
    for (const Case& c : kCases) {
      const std::string expected = Reference(c, numbers);
      std::string fresh;
      Render(c, fresh, numbers);
      EXPECT_EQ(fresh, expected) << c.t.Text();
      Render(c, reused, numbers);  // after a longer or a shorter line
      EXPECT_EQ(reused, expected) << c.t.Text();
      // Into characters: just enough of them, and one too few.
      EXPECT_EQ(RenderTo(c, expected.size(), numbers), expected) << c.t.Text();
      if (!expected.empty()) {
        EXPECT_EQ(RenderTo(c, expected.size() - 1, numbers), std::nullopt) << c.t.Text();
      }
      if (c.args.size() == 1) {
        EXPECT_EQ(c.t.Format(numbers, {c.args[0]}), expected);
      }
    }
  }
}

template <typename Render>
std::string Refusal(Render render) {
  try {
    render();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "accepted";
}

TEST_F(ReportTemplateTest, RejectsAMissingOrMismatchedArgumentAsFormatReportText) {
  constexpr ReportTemplate kLine = "a %0.1f b %s";
  const std::string no_text =
      "FormatReportText: argument does not match \"%s\" in \"a %0.1f b %s\"";
  const std::string no_number =
      "FormatReportText: argument does not match \"%0.1f\" in \"a %0.1f b %s\"";
  std::string line;
  EXPECT_EQ(Refusal([&] { kLine.FormatInto({}, line, {1.0}); }), no_text);
  EXPECT_EQ(Refusal([&] { FormatReportText({}, kLine.Text(), {1.0}); }), no_text);
  EXPECT_EQ(Refusal([&] { kLine.FormatInto({}, line, {1.0, 2.0}); }), no_text);
  EXPECT_EQ(Refusal([&] { FormatReportText({}, kLine.Text(), {1.0, 2.0}); }), no_text);
  EXPECT_EQ(Refusal([&] { kLine.Format({}, {"x", "y"}); }), no_number);
  EXPECT_EQ(Refusal([&] { FormatReportText({}, kLine.Text(), {"x", "y"}); }), no_number);
}

}  // namespace
}  // namespace korvane
