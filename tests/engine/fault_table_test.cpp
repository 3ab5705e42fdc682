// Every failure of a run: its kind and message, where the report stops, and
// what the record and the status hold afterwards. Each case runs on a record,
// report and status that hold a complete run of the defaults.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/run.h"
#include "tests/engine/engine_test_support.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::kNumericBoxes;
using test_support::SetKind;

// Sentinel for FaultCase::lines: the report must then equal, line for line, the one the default
// run left.
constexpr int kReportUntouched = -1;
// The status that the preceding complete run of the defaults writes; every failing run is expected
// to leave it as it is.
constexpr const char* kDefaultStatus = "f_stress=200 MPa, f_bulkling=192 MPa";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalidOp = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kSeparator = "===============================================";

// One failing run: the change applied to the default inputs, the exception kind and message
// expected, where the report stops, and an optional check of the record given its state after and
// before.
struct FaultCase {
  std::string name;
  std::function<void(RunInputs&)> change;
  std::string kind;
  std::string message;
  int lines;              // the report's length afterwards, or kReportUntouched
  std::string last_line;  // the report's last line, when it was rewritten
  // Left empty where the record is not examined; the test calls it only when set.
  std::function<void(const MemberData& m, const MemberData& before)> record = {};
};

// Bad texts from the number rules, one per box.
const char* const kBadTexts[10] = {"",  "1,000", "12 34", "1.2.3", "0x10",
                                   "+", "e5",    "1e5.5", "1 e5",  "\t12.5"};

// The box at `failing` and every later one hold bad texts; the earlier ones
// hold 7. Only the first bad box may be reported, and only the earlier
// fields may change.
FaultCase BadBox(std::size_t failing) {
  // For failing = 2, H and B get "7", tw gets "12 34" and every later box its own bad text, so the
  // message quotes "12 34" and only H and B may differ from the earlier run.
  FaultCase c;
  c.name = "bad text in box " + std::string(kNumericBoxes[failing].name);
  // failing is captured by value because the lambda outlives this call inside the returned case.
  c.change = [failing](RunInputs& in) {
    for (std::size_t i = 0; i < kNumericBoxes.size(); ++i)
      kNumericBoxes[i].Text(in) = i < failing ? "7" : kBadTexts[i];
  };
  c.kind = "EConvertError";
  c.message =
      "'" + std::string(kBadTexts[failing]) + "' is not a valid floating point value";
  c.lines = kReportUntouched;
  // Boxes before the failing one must hold 7 and the rest their values from the complete run, so
  // the parse stops at the first bad box and stores each box as it goes.
  c.record = [failing](const MemberData& m, const MemberData& before) {
    for (std::size_t i = 0; i < kNumericBoxes.size(); ++i) {
      const Single MemberData::*field = kNumericBoxes[i].field;
      EXPECT_EQ((m.*field).value(), i < failing ? 7.0f : (before.*field).value())
          << kNumericBoxes[i].name;
    }
  };
  return c;
}

// Builds a change that writes one text member through a member pointer; the text is captured by
// value, so the case owns its copy.
std::function<void(RunInputs&)> Set(std::string RunInputs::*box, std::string text) {
  return [box, text](RunInputs& in) { in.*box = text; };
}

std::vector<FaultCase> FaultCases() {
  std::vector<FaultCase> cases;
  for (std::size_t i = 0; i < kNumericBoxes.size(); ++i) cases.push_back(BadBox(i));
  // Kind 2 is a tube, yet a bad text in its width box still fails the parse with EConvertError.
  cases.push_back({"tube: text in the hidden width box",
                   [](RunInputs& in) {
                     SetKind(in, 2);
                     in.B = "abc";
                   },
                   "EConvertError", "'abc' is not a valid floating point value",
                   kReportUntouched, ""});
  // 1e39 is beyond the largest 32-bit float, so storing it fails with EOverflow during parsing and
  // H keeps the value of the earlier run.
  cases.push_back({"H beyond the 32-bit range", Set(&RunInputs::H, "1e39"), "EOverflow",
                   kOverflow, kReportUntouched, "",
                   [](const MemberData& m, const MemberData& before) {
                     EXPECT_EQ(m.H.value(), before.H.value());
                   }});

  // The section stage: the echo stays, block (1) is not written.
  cases.push_back({"zero tf", Set(&RunInputs::tf, "0"), "EZeroDivide", kZeroDivide, 9, "",
                   [](const MemberData& m, const MemberData&) {
                     EXPECT_EQ(m.tf.value(), 0.0f);
                     EXPECT_EQ(m.t.value(), 10.0f);  // t comes before the ratio
                     EXPECT_EQ(m.A.value(), 0.0f);   // zeroed at the stage's start
                     // λx too reads zero, reset with the other results at the start of the section
                     // stage.
                     EXPECT_EQ(m.λx.value(), 0.0f);
                   }});
  // Zero web thickness ends the section stage like zero tf, after the nine echo lines.
  cases.push_back(
      {"zero tw", Set(&RunInputs::tw, "0"), "EZeroDivide", kZeroDivide, 9, ""});
  // With B also zero a 0/0 is met, which is an invalid operation rather than a division by zero,
  // so the expected kind changes while the report still stops at nine lines.
  cases.push_back({"zero tf and zero B: 0/0",
                   [](RunInputs& in) {
                     in.tf = "0";
                     in.B = "0";
                   },
                   "EInvalidOp", kInvalidOp, 9, ""});
  // A tube's echo is one line shorter, so its section stage stops at eight lines.
  cases.push_back({"tube with zero wall",
                   [](RunInputs& in) {
                     SetKind(in, 2);
                     in.tf = "0";
                   },
                   "EZeroDivide", kZeroDivide, 8, ""});
  // Zero area and zero moment make their quotient 0/0, hence EInvalidOp rather than a division by
  // zero.
  cases.push_back({"tube with wall equal to diameter: zero area and moment",
                   [](RunInputs& in) {
                     SetKind(in, 2);
                     in.tf = "540";
                   },
                   "EInvalidOp", kInvalidOp, 8, ""});
  // These texts give a moment and an area of opposite signs; the section stage is expected to end
  // with EInvalidOp after the echo.
  cases.push_back({"moment and area of different signs",
                   [](RunInputs& in) {
                     in.H = "39";
                     in.tw = "1000";
                     in.B = "10";
                   },
                   "EInvalidOp", kInvalidOp, 9, ""});
  // 3e38 still parses as a 32-bit value, but the area derived from it does not, so the overflow
  // comes in the section stage, not the parse.
  cases.push_back({"area beyond the 32-bit range", Set(&RunInputs::H, "3e38"),
                   "EOverflow", kOverflow, 9, ""});
  // λx is computed and stored again, equal to the earlier run's, and x_Type is set to "B" before
  // the failing step; φx is never reached, so it keeps its earlier value.
  cases.push_back({"negative fy: root of a negative in the coefficients",
                   Set(&RunInputs::fy, "-235"), "EInvalidOp", kInvalidOp, 9, "",
                   [](const MemberData& m, const MemberData& before) {
                     EXPECT_EQ(m.λx.value(), before.λx.value());  // stored anew
                     EXPECT_EQ(m.x_Type, "B");
                     EXPECT_EQ(m.φx.value(), before.φx.value());  // not reached
                   }});

  // The strength and stability stage.
  cases.push_back({"zero as: no net area", Set(&RunInputs::as, "0"), "EZeroDivide",
                   kZeroDivide, 20, "",
                   [](const MemberData& m, const MemberData& before) {
                     // Net area zero; both strengths read zero while φmin still holds the earlier
                     // run's value, so the failure comes before φmin is stored anew.
                     EXPECT_EQ(m.An.value(), 0.0f);
                     EXPECT_EQ(m.f_stress.value(), 0.0f);
                     EXPECT_EQ(m.f_bulkling.value(), 0.0f);
                     EXPECT_EQ(m.φmin.value(), before.φmin.value());
                   }});
  // Zero load over zero net area is 0/0: the same stage and report length, but EInvalidOp.
  cases.push_back({"zero as and zero P: 0/0",
                   [](RunInputs& in) {
                     in.as = "0";
                     in.loads.P = "0";
                   },
                   "EInvalidOp", kInvalidOp, 20, ""});
  // 3e38 over a net-area factor of 1e-5 exceeds the 32-bit range in the stress.
  cases.push_back({"stress beyond the 32-bit range",
                   [](RunInputs& in) {
                     in.loads.P = "3e38";
                     in.as = "1e-5";
                   },
                   "EOverflow", kOverflow, 20, ""});
  // An enormous length drives φx, and so φmin, to zero; dividing by it fails after 24 lines, the
  // last being the separator.
  cases.push_back({"zero φmin: no stability", Set(&RunInputs::Lox, "3e38"), "EZeroDivide",
                   kZeroDivide, 24, kSeparator,
                   [](const MemberData& m, const MemberData&) {
                     EXPECT_EQ(m.φx.value(), 0.0f);
                     EXPECT_EQ(m.φmin.value(), 0.0f);
                   }});

  // The local stability stage.
  cases.push_back({"zero fy", Set(&RunInputs::fy, "0"), "EZeroDivide", kZeroDivide, 32,
                   "两轴较大长细比值: λ=29"});
  // Kind 1, the box, writes two fewer lines before its local stability stage fails on zero fy.
  cases.push_back({"zero fy, box",
                   [](RunInputs& in) {
                     SetKind(in, 1);
                     in.fy = "0";
                   },
                   "EZeroDivide", kZeroDivide, 30, "(4). 局部稳定验算："});
  return cases;
}

// Each case first runs the defaults to fill record, report and status, so that what the failing
// run changes can be told apart; before and previous_report copy that state.
TEST(RunCalculationFaults, StopAtTheirStepWithTheirKindAndMessage) {
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    MemberData m;
    ReportLines report;
    StatusLine status;
    RunCalculation(m, DefaultRunInputs(), {}, report, status);
    const MemberData before = m;
    const std::vector<std::string> previous_report = report.lines;

    RunInputs in = DefaultRunInputs();
    c.change(in);
    // Only Exception is caught; any other thrown type escapes the loop and fails the whole test.
    try {
      RunCalculation(m, in, {}, report, status);
      ADD_FAILURE() << "the run completed";
    } catch (const Exception& e) {
      EXPECT_EQ(e.KindName(), c.kind);
      EXPECT_EQ(e.Message(), c.message);
    }
    // Either the report must be exactly as the earlier run left it, or it must have the expected
    // length and, when not empty, the expected last line.
    if (c.lines == kReportUntouched) {
      EXPECT_EQ(report.lines, previous_report);
    } else {
      EXPECT_EQ(report.lines.size(), static_cast<std::size_t>(c.lines));
      if (!report.lines.empty()) {
        EXPECT_EQ(report.lines.back(), c.last_line);
      }
    }
    // Whatever stage fails, the status line is never rewritten.
    EXPECT_EQ(status.text, kDefaultStatus);
    if (c.record) c.record(m, before);
  }
}

// On a fresh record a failure leaves the report and the status empty; fy, parsed before fa, is
// already stored as 235.
TEST(RunCalculationFaults, FirstFailureLeavesTheStatusEmpty) {
  MemberData m;
  ReportLines report;
  StatusLine status;
  RunInputs in = DefaultRunInputs();
  in.fa = "";
  EXPECT_THROW(RunCalculation(m, in, {}, report, status), EConvertError);
  EXPECT_TRUE(report.lines.empty());
  EXPECT_EQ(status.text, "");
  EXPECT_EQ(m.fy.value(), 235.0f);  // parsed before fa
  EXPECT_EQ(m.fa.value(), 0.0f);
}

// Both indices are outside their lists and raise std::out_of_range, and member_id stays empty
// though "changed" was typed, so the indices are checked before anything is stored.
TEST(RunCalculationFaults, ListIndexOutsideItsListIsRefusedBeforeAnythingIsStored) {
  MemberData m;
  ReportLines report;
  StatusLine status;
  RunInputs in = DefaultRunInputs();
  in.member_id = "changed";
  in.kind = 3;
  EXPECT_THROW(RunCalculation(m, in, {}, report, status), std::out_of_range);
  in.kind = 0;
  in.edge = -1;
  EXPECT_THROW(RunCalculation(m, in, {}, report, status), std::out_of_range);
  EXPECT_EQ(m.member_id, "");
}

}  // namespace
}  // namespace korvane
