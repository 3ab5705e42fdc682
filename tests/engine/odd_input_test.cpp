// Odd texts in every box: a run either completes or raises one of the
// system's error kinds with its exact message, never anything else, and a
// rejected text leaves the previous report and status on screen.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/run.h"
#include "tests/engine/engine_test_support.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::kNumericBoxes;

// The fragments are joined at random. They include empty text, signs, both decimal separators,
// exponent letters, exponents beyond float and double range, a lone invalid byte, a truncated
// UTF-8 sequence and a format specifier, so together they make malformed, overflowing and
// borderline numbers such as "1e" + "400".
const char* const kFragments[] = {
    "",   " ",  "0",    "1",     "7",      "25",   ".",   ",",    "e",        "E",
    "+",  "-",  "\t",   "x",     "λ",      "\xff", "%s",  "1e38", "3e38",     "1e-45",
    "-0", "1e", "1e-4", "1e400", "1e4999", "0.9",  "540", "20",   "\xe2\x80", "∞"};

// Joins zero to four fragments chosen with repeats. The result can be empty either because the
// count is zero or because only "" was picked.
std::string RandomText(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(0, 4);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kFragments) - 1);
  std::string text;
  for (int n = count(rng); n > 0; --n) text += kFragments[pick(rng)];
  return text;
}

TEST(RunCalculationOddInput, EveryFailureIsOneOfTheErrorKinds) {
  // The fixed seed makes all 4000 runs, and so the outcome counts at the end, the same on every
  // run.
  std::mt19937 rng(20140328);
  std::uniform_int_distribution<int> kind(0, 2), edge(0, 1), coin(0, 3);
  const std::set<std::string> arithmetic = {"Floating point division by zero",
                                            "Invalid floating point operation",
                                            "Floating point overflow"};

  MemberData m;
  ReportLines report;
  StatusLine status;
  int completed = 0, rejected = 0, faulted = 0;
  for (int run = 0; run < 4000; ++run) {
    // One run in four uses a comma as the decimal separator.
    const NumberSettings numbers{coin(rng) == 0 ? ',' : '.'};
    RunInputs in = DefaultRunInputs();
    test_support::SetKind(in, kind(rng));
    test_support::SetEdge(in, edge(rng));
    in.member_id = RandomText(rng);
    // Mostly good values, so that runs reach every stage.
    for (const auto& box : kNumericBoxes)
      if (coin(rng) == 0) box.Text(in) = RandomText(rng);

    // The report and status are copied before the run so a rejected run can be compared against
    // them afterwards.
    const std::vector<std::string> previous_report = report.lines;
    const std::string previous_status = status.text;
    try {
      RunCalculation(m, in, numbers, report, status);
      ++completed;
      EXPECT_EQ(report.lines.at(0), "构件编号: " + in.member_id);
      for (const std::string& line : report.lines) {
        EXPECT_EQ(line.find("INF"), std::string::npos) << line;
        EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
      }
      EXPECT_EQ(status.text.rfind("f_stress=", 0), 0u) << status.text;
    } catch (const EConvertError& e) {
      ++rejected;
      bool from_a_box = false;
      for (const auto& box : kNumericBoxes)
        from_a_box |=
            e.Message() == "'" + box.Text(in) + "' is not a valid floating point value";
      EXPECT_TRUE(from_a_box) << e.Message();
      EXPECT_EQ(report.lines, previous_report);
      EXPECT_EQ(status.text, previous_status);
    } catch (const EMathError& e) {
      ++faulted;
      EXPECT_TRUE(arithmetic.count(e.Message())) << e.Message();
      // After an arithmetic fault only the status is held to its previous text; the report is not
      // compared.
      EXPECT_EQ(status.text, previous_status);
    }
  }
  // The sample reaches all three outcomes.
  EXPECT_GT(completed, 100);
  // These lower bounds guard against a sample that never reaches one of the three outcomes.
  EXPECT_GT(rejected, 100);
  EXPECT_GT(faulted, 20);
}

}  // namespace
}  // namespace korvane
