#include "engine/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/engine_test_support.h"
#include "tests/engine/expected_reports.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::WithOverrides;

class RunCalculationTest : public ::testing::Test {};

void ExpectReport(const expected::Report& want, const ReportLines& report,
                  const StatusLine& status) {
  SCOPED_TRACE(want.name);
  EXPECT_EQ(report.lines.size(), want.lines.size());
  const std::size_t n = std::min(report.lines.size(), want.lines.size());
  for (std::size_t i = 0; i < n; ++i)
    EXPECT_EQ(report.lines[i], want.lines[i]) << "line " << i + 1;
  EXPECT_EQ(status.text, want.status);
}

void RunCase(MemberData& m, const expected::Report& want, ReportLines& report,
             StatusLine& status) {
  RunCalculation(m, WithOverrides(want.overrides), {want.separator}, report, status);
}

// The expected reports were worked out from the formulas with exact rational
// arithmetic by expected_reports.py, not by running this code.
TEST_F(RunCalculationTest, WholeReportsMatchTheOnesWorkedOutByHand) {
  for (const expected::Report& want : expected::kWholeReports) {
    MemberData m;
    ReportLines report;
    StatusLine status;
    RunCase(m, want, report, status);
    ExpectReport(want, report, status);
  }
}

// Runs on two threads at once, each with its own separator, give each its
// own report: the settings travel with the run, nothing is shared.
TEST_F(RunCalculationTest, SideBySideRunsKeepTheirOwnSeparators) {
  const auto run_all = [](bool reversed) {
    std::vector<const expected::Report*> order;
    for (const expected::Report& want : expected::kWholeReports) order.push_back(&want);
    if (reversed) std::reverse(order.begin(), order.end());
    for (int round = 0; round < 20; ++round)
      for (const expected::Report* want : order) {
        MemberData m;
        ReportLines report;
        StatusLine status;
        RunCase(m, *want, report, status);
        ExpectReport(*want, report, status);
      }
  };
  std::thread other(run_all, true);
  run_all(false);
  other.join();
}

// Every verdict line of a report is one returned check, and a line with stars
// is one that is not satisfied.
TEST_F(RunCalculationTest, ChecksAreTheVerdictsOfTheReport) {
  const auto count = [](const std::vector<std::string_view>& lines,
                        std::string_view mark) {
    return std::count_if(lines.begin(), lines.end(), [mark](std::string_view line) {
      return line.find(mark) != std::string_view::npos;
    });
  };
  for (const expected::Report& want : expected::kWholeReports) {
    SCOPED_TRACE(want.name);
    MemberData m;
    ReportLines report;
    StatusLine status;
    const std::vector<Check> checks = RunCalculation(m, WithOverrides(want.overrides),
                                                     {want.separator}, report, status);
    const auto failing = std::count_if(checks.begin(), checks.end(),
                                       [](const Check& c) { return !c.satisfied; });
    EXPECT_EQ(static_cast<long>(checks.size()), count(want.lines, "满足"));
    EXPECT_EQ(failing, count(want.lines, "★"));
    EXPECT_EQ(AllSatisfied(checks), failing == 0);
  }
}

TEST_F(RunCalculationTest, DefaultsGiveTheStatusOfTheTwoGoverningStresses) {
  MemberData m;
  ReportLines report;
  StatusLine status;
  const std::vector<Check> checks =
      RunCalculation(m, DefaultRunInputs(), {}, report, status);
  EXPECT_EQ(status.text, "f_stress=200 MPa, f_bulkling=192 MPa");
  ASSERT_EQ(checks.size(), 4u);
  EXPECT_EQ(checks[0].id, "strength");
  EXPECT_EQ(checks[0].value, 200.0);
  EXPECT_EQ(checks[0].limit, 205.0);
  EXPECT_EQ(checks[3].id, "web");
  EXPECT_FALSE(checks[3].satisfied);
  EXPECT_EQ(GoverningCheck(checks), &checks[3]);  // 50.0 against 39.5
  EXPECT_EQ(m.f_stress.value(), 200.0f);
  EXPECT_EQ(m.An.value(), 22500.0f);
  EXPECT_EQ(m.member_id, "L1");
}

// One record lives across runs: nothing of an earlier run, complete or
// failed, may show in a later run that completes.
TEST_F(RunCalculationTest, EarlierRunsOnTheSameRecordLeaveNoTrace) {
  MemberData m;
  ReportLines report;
  StatusLine status;
  std::vector<const expected::Report*> order;
  for (const expected::Report& want : expected::kWholeReports) order.push_back(&want);
  std::reverse(order.begin(), order.end());
  for (const expected::Report* want : order) {
    RunInputs failing = WithOverrides(want->overrides);
    failing.tf = "0";  // fails in the section stage, after the echo
    EXPECT_THROW(RunCalculation(m, failing, {want->separator}, report, status),
                 EZeroDivide);
    RunCase(m, *want, report, status);
    ExpectReport(*want, report, status);
  }
}

TEST_F(RunCalculationTest, IdentifierIsEchoedExactlyAsTyped) {
  MemberData m;
  ReportLines report;
  StatusLine status;
  RunInputs in = DefaultRunInputs();
  in.member_id = "  柱 C-3 100% %s ";
  RunCalculation(m, in, {}, report, status);
  EXPECT_EQ(report.lines.at(0), "构件编号:   柱 C-3 100% %s ");
  EXPECT_EQ(m.member_id, in.member_id);
}

}  // namespace
}  // namespace korvane
