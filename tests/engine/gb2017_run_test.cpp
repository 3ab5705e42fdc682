// The GB 50017-2017 rule set run whole: the worked member, members on each
// boundary of a clause, and every refusal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/check_names.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/run_2017.h"
#include "engine/member_check.h"
#include "tests/engine/gb2017_test_support.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::FindCheck;
using test_support::HasValue;
using test_support::Request2017;
using test_support::Text;
using test_support::Value;

// An empty fixture: each test builds its own request through Request2017.
class Gb2017Run : public ::testing::Test {
 protected:
};

// Check ids in the order the outcome lists them.
std::vector<std::string> Ids(const MemberOutcome& out) {
  std::vector<std::string> ids;
  for (const Check& c : out.checks) ids.emplace_back(c.id);
  return ids;
}

// Welded I 2×500×20 + 500×10, N 4500 kN, l0x 7 m, l0y 3.5 m, Q235, flame-cut,
// as 0.9: the window's defaults.
TEST_F(Gb2017Run, WorkedMemberIsSatisfiedWithItsWebCarriedByTheEffectiveSection) {
  // With no overrides, Request2017 gives the worked member, 540×500×10×20 in Q235 with P 4500.
  const MemberOutcome out = CheckMember(Request2017({}));
  ASSERT_TRUE(out.completed) << out.error->message;
  // The thickness t = 20 falls in Q235's row above 16 mm, so f = 205 and fy = 225.
  EXPECT_EQ(Value(out, "f"), 205);
  EXPECT_EQ(Value(out, "fy"), 225);
  EXPECT_EQ(Value(out, "fu"), 370);
  EXPECT_EQ(Value(out, "t"), 20);
  EXPECT_EQ(Value(out, "A"), 25000);
  // An = as·A = 0.9·25000.
  EXPECT_EQ(Value(out, "An"), 22500);
  EXPECT_EQ(Text(out, "x_class"), "b");
  EXPECT_EQ(Text(out, "y_class"), "b");
  // λx ≈ 29.0 exceeds λy ≈ 27.1, so the x axis gives the smaller φ.
  EXPECT_NEAR(Value(out, "φx"), 0.939, 0.0005);
  EXPECT_EQ(Value(out, "φmin"), Value(out, "φx"));

  // Eight checks. The net check appears because as < 1, and the two effective checks because the
  // web is carried.
  EXPECT_EQ(Ids(out), (std::vector<std::string>{
                          "strength-gross", "strength-net", "stability", "slenderness",
                          "flange", "web", "effective-strength", "effective-stability"}));
  const Check& stability = *FindCheck(out, "stability");
  EXPECT_EQ(stability.clause, "7.2.1");
  EXPECT_NEAR(stability.value, 0.935, 0.0005);
  const Check& flange = *FindCheck(out, "flange");
  // (500 − 10)/2/20, exact in binary, hence EXPECT_EQ.
  EXPECT_EQ(flange.value, 12.25);
  // λ ≈ 29 is clamped to 30, so the limit is 13·εk·α = 13·1.034.
  EXPECT_NEAR(flange.limit, 13.44, 0.005);
  EXPECT_TRUE(flange.satisfied);
  const Check& web = *FindCheck(out, "web");
  // 500/10 = 50 against (25 + 15)·1.034 ≈ 41.37, so the web is over and carried, with decides
  // false.
  EXPECT_EQ(web.value, 50.0);
  EXPECT_NEAR(web.limit, 41.37, 0.005);
  EXPECT_FALSE(web.satisfied);
  EXPECT_FALSE(web.decides);
  EXPECT_NEAR(Value(out, "ρ_web"), 0.884, 0.0005);
  // 25000 − (1 − 0.884)·5000 ≈ 24420.
  EXPECT_NEAR(Value(out, "Ae"), 24420, 1);
  EXPECT_FALSE(HasValue(out, "ρ_flange"));
  // 0.935·25000/24420 ≈ 0.957.
  EXPECT_NEAR(FindCheck(out, "effective-stability")->value, 0.957, 0.0005);
  const Check& strength = *FindCheck(out, "effective-strength");
  EXPECT_EQ(strength.clause, "7.3.3-1");
  EXPECT_TRUE(strength.satisfied);
  EXPECT_TRUE(out.satisfied);
  // The status names the check with the highest ratio, here effective strength at 0.999.
  EXPECT_EQ(out.status, "控制验算: 有效截面强度 (7.3.3-1) 0.999, 满足要求");
}

TEST_F(Gb2017Run, ReportShowsTheSteelAndEachCheckWithItsClause) {
  const MemberOutcome out = CheckMember(Request2017({}));
  // Matches whole report lines only, not substrings.
  const auto has = [&out](std::string_view line) {
    for (const std::string& l : out.report)
      if (l == line) return true;
    return false;
  };
  EXPECT_EQ(out.report.at(0), "构件编号: L1");
  EXPECT_TRUE(has(
      "强度设计值: f = 205 MPa, fy = 225 MPa, fu = 370 MPa (表 4.4.1: Q235, t = 20 mm)"));
  EXPECT_TRUE(has("截面分类: x 轴 b 类, y 轴 b 类 (表 7.2.1-1, t < 40 mm)"));
  EXPECT_TRUE(has("[7.2.1] 整体稳定: N/(φAf) = 0.935 ≤ 1.0, 比值 0.935"));
  EXPECT_TRUE(
      has("[7.3.1] 腹板高厚比: h0/tw = 50.00 > (25+0.5λ̄)εkα = 41.37, 比值 1.209"));
  EXPECT_TRUE(has("腹板高厚比超过限值, 由有效截面验算 (7.3.3)"));
  EXPECT_EQ(out.report.back(), "验算结论: 构件满足要求");
  // One line per check and one verdict line after it; no stars on a carried plate.
  for (const Check& c : out.checks) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i + 1 < out.report.size(); ++i)
      if (out.report[i].starts_with("[" + std::string(c.clause) + "] ")) {
        ++lines;
        EXPECT_EQ(out.report[i + 1].find("★"), std::string::npos) << out.report[i + 1];
      }
    EXPECT_GE(lines, 1u) << c.id;
  }
}

// The grade line names the text as typed and the row it was read as; the
// strength line cites the row's own source.
TEST_F(Gb2017Run, ReportNamesTheGradeAsTypedAndTheSourceOfItsRow) {
  // grade is what is typed, typed what the outcome keeps after trimming, and row the table row it
  // is read as.
  struct Case {
    std::string grade, typed, row, grade_line, strength_line;
  };
  // Quality letters and lower case are accepted and shown as typed. The grade line adds "按 … 取值"
  // only when the row differs from the typed text.
  const Case cases[] = {
      {"Q235", "Q235", "Q235", "钢材牌号: Q235, εk = sqrt(235/235) = 1.000",
       "强度设计值: f = 205 MPa, fy = 225 MPa, fu = 370 MPa (表 4.4.1: Q235, t = 20 mm)"},
      {" Q235B ", "Q235B", "Q235",
       "钢材牌号: Q235B, 按 Q235 取值, εk = sqrt(235/235) = 1.000",
       "强度设计值: f = 205 MPa, fy = 225 MPa, fu = 370 MPa (表 4.4.1: Q235, t = 20 mm)"},
      {"q345", "q345", "Q345", "钢材牌号: q345, 按 Q345 取值, εk = sqrt(235/345) = 0.825",
       "强度设计值: f = 295 MPa, fy = 335 MPa, fu = 470 MPa (表 4.4.1: Q345, t = 20 mm)"},
      {"Q355", "Q355", "Q355", "钢材牌号: Q355, εk = sqrt(235/355) = 0.814",
       "强度设计值: f = 295 MPa, fy = 345 MPa, fu = 470 MPa (GB 55006-2021 条文说明: "
       "Q355, t = 20 mm)"},
      {"Q355ND", "Q355ND", "Q355",
       "钢材牌号: Q355ND, 按 Q355 取值, εk = sqrt(235/355) = 0.814",
       "强度设计值: f = 295 MPa, fy = 345 MPa, fu = 470 MPa (GB 55006-2021 条文说明: "
       "Q355, t = 20 mm)"},
      {"Q390C", "Q390C", "Q390",
       "钢材牌号: Q390C, 按 Q390 取值, εk = sqrt(235/390) = 0.776",
       "强度设计值: f = 330 MPa, fy = 370 MPa, fu = 490 MPa (表 4.4.1: Q390, t = 20 mm)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    const MemberOutcome out = CheckMember(Request2017({}, c.grade));
    ASSERT_TRUE(out.completed);
    EXPECT_NE(std::find(out.report.begin(), out.report.end(), c.grade_line),
              out.report.end());
    EXPECT_NE(std::find(out.report.begin(), out.report.end(), c.strength_line),
              out.report.end());
    EXPECT_EQ(Text(out, "grade"), c.typed);
    EXPECT_EQ(Text(out, "grade_row"), c.row);
  }
}

// Q355 is not Q345 under another name: the same f at 20 mm, a lower εk.
TEST_F(Gb2017Run, Q355TakesItsOwnYieldIntoεk) {
  // Q355B is read as the Q355 row: f equals Q345's at 20 mm, but εk = sqrt(235/355) ≈ 0.814 <
  // 0.825, so the flange limit is lower.
  const MemberOutcome q345 = CheckMember(Request2017({}, "Q345"));
  const MemberOutcome q355 = CheckMember(Request2017({}, "Q355B"));
  EXPECT_EQ(Value(q355, "f"), Value(q345, "f"));
  EXPECT_EQ(Value(q355, "fy"), 345);
  EXPECT_EQ(Value(q355, "εk"), std::sqrt(235.0 / 355));
  EXPECT_LT(FindCheck(q355, "flange")->limit, FindCheck(q345, "flange")->limit);
}

TEST_F(Gb2017Run, FailingChecksCarryStarsAndDecideTheStatus) {
  // Doubling P doubles the stability ratio to about 1.87, so N ≥ φAf and α falls to 1.
  const MemberOutcome out = CheckMember(Request2017({{"P", "9000"}}));
  ASSERT_TRUE(out.completed);
  EXPECT_FALSE(out.satisfied);
  EXPECT_FALSE(FindCheck(out, "stability")->satisfied);
  EXPECT_EQ(Value(out, "α"), 1);  // N ≥ φAf
  EXPECT_EQ(out.report.back(), "验算结论: 构件不满足要求★★★★★");
  bool starred = false;
  // A failing check writes its verdict line with five stars.
  for (const std::string& line : out.report) starred |= line == "整体稳定不满足要求★★★★★";
  EXPECT_TRUE(starred);
  EXPECT_TRUE(out.status.starts_with("控制验算: ")) << out.status;
  EXPECT_TRUE(out.status.ends_with(", 不满足要求")) << out.status;
}

// One member on each side of each boundary of a clause. `check` inspects the
// outcome.
struct BoundaryCase {
  std::string name;
  std::vector<expected::Override> overrides;
  std::string grade;
  std::function<void(const MemberOutcome&)> check;
};

void ExpectClasses(const MemberOutcome& out, const char* x, const char* y) {
  EXPECT_EQ(Text(out, "x_class"), x);
  EXPECT_EQ(Text(out, "y_class"), y);
}

// The gross-strength limit is f itself, so it must follow the thickness row too.
void ExpectSteel(const MemberOutcome& out, double f, double fy) {
  EXPECT_EQ(Value(out, "f"), f);
  EXPECT_EQ(Value(out, "fy"), fy);
  EXPECT_EQ(FindCheck(out, "strength-gross")->limit, f);
}

// Each boundary is approached from both sides where the pair sits in the table, for example t 16
// and 17, 63 and 64, or a box wall ratio of 20 and just above.
const BoundaryCase kBoundaryCases[] = {
    {"rolled edges, t 39.9: thin table b/c",
     {{"edge", "1"}, {"tf", "39.9"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectClasses(out, "b", "c"); }},
    {"rolled edges, t 40 belongs to the thick table: c/d",
     {{"edge", "1"}, {"tf", "40"}},
     "Q235",
     [](const MemberOutcome& out) {
       // With edge 1 at t 40, the thick table applies. The steel row at 40 still gives Q235's
       // 205/225.
       ExpectClasses(out, "c", "d");
       ExpectSteel(out, 205, 225);
     }},
    {"flame-cut edges, t 40: b/b",
     {{"tf", "40"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectClasses(out, "b", "b"); }},
    {"thicker web selects the row",
     {{"tw", "41"}, {"B", "600"}},
     "Q235",
     [](const MemberOutcome& out) {
       // tw 41 exceeds tf 20, so the web selects the thickness row.
       EXPECT_EQ(Value(out, "t"), 41);
       ExpectSteel(out, 200, 215);
     }},
    {"Q235 t 16",
     {{"tf", "16"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectSteel(out, 215, 235); }},
    {"Q235 t 17",
     {{"tf", "17"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectSteel(out, 205, 225); }},
    {"Q345 t 63",
     {{"tf", "63"}},
     "q345",
     [](const MemberOutcome& out) { ExpectSteel(out, 290, 325); }},
    {"Q345 t 64",
     {{"tf", "64"}},
     "345",
     [](const MemberOutcome& out) {
       // The grade typed as 345 alone is read as Q345.
       ExpectSteel(out, 280, 315);
       EXPECT_EQ(Value(out, "fu"), 470);
       EXPECT_DOUBLE_EQ(Value(out, "εk"), std::sqrt(235.0 / 345));
     }},
    {"box wall ratio exactly 20: c/c",
     {{"kind", "1"}, {"B", "440"}, {"tw", "20"}, {"tf", "20"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectClasses(out, "c", "c"); }},
    {"box wall ratios above 20: b/b",
     {{"kind", "1"}, {"B", "440.5"}, {"tw", "20"}, {"tf", "20"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectClasses(out, "b", "b"); }},
    {"box web ratio exactly 20: c/c",
     {{"kind", "1"}, {"H", "440"}, {"B", "500"}, {"tw", "20"}, {"tf", "20"}},
     "Q235",
     [](const MemberOutcome& out) { ExpectClasses(out, "c", "c"); }},
    {"λ below 30: the I limits take 30",
     {{"Lox", "1000"}, {"Loy", "1000"}},
     "Q235",
     [](const MemberOutcome& out) {
       // Lox and Loy of 1000 put λ below 30. With εk = 1, the limits become (10 + 3)·α and (25 +
       // 15)·α.
       EXPECT_LT(Value(out, "λx"), 30);
       EXPECT_DOUBLE_EQ(FindCheck(out, "flange")->limit, 13 * Value(out, "α"));
       EXPECT_DOUBLE_EQ(FindCheck(out, "web")->limit, 40 * Value(out, "α"));
     }},
    {"λ above 100: the I limits take 100",
     {{"Lox", "7000"}, {"Loy", "14000"}, {"P", "500"}},
     "Q235",
     [](const MemberOutcome& out) {
       // Loy 14000 lifts λy above 100, giving (10 + 10)·α and (25 + 50)·α. The light load makes α
       // large, so the web passes and no effective checks appear.
       EXPECT_GT(Value(out, "λy"), 100);
       EXPECT_DOUBLE_EQ(FindCheck(out, "flange")->limit, 20 * Value(out, "α"));
       EXPECT_DOUBLE_EQ(FindCheck(out, "web")->limit, 75 * Value(out, "α"));
       EXPECT_TRUE(FindCheck(out, "web")->satisfied);
       EXPECT_EQ(FindCheck(out, "effective-strength"), nullptr);
     }},
    {"λ/εk beyond 250: φ by the formula, slenderness over 200",
     {{"Loy", "35000"}, {"P", "100"}},
     "Q235",
     [](const MemberOutcome& out) {
       // λy above 250 leaves the class b table. φ then follows D.0.5 with α2 0.965 and α3 0.3,
       // with λn = λ/π·sqrt(235/206000).
       const double λ = Value(out, "λy");
       EXPECT_GT(λ, 250);
       const double λn = λ / 3.141592653589793 * std::sqrt(235 / 206000.0);
       const double s = 0.965 + 0.3 * λn + λn * λn;
       EXPECT_NEAR(Value(out, "φy"), (s - std::sqrt(s * s - 4 * λn * λn)) / (2 * λn * λn),
                   1e-12);
       const Check& slenderness = *FindCheck(out, "slenderness");
       // P 100 is below half of φAf, so the limit is 200. λ over 250 still fails it.
       EXPECT_EQ(slenderness.limit, 200);  // lightly loaded
       EXPECT_FALSE(slenderness.satisfied);
     }},
    {"slenderness 160, lightly loaded: limit 200",
     {{"Loy", "20650"}, {"P", "100"}},
     "Q235",
     [](const MemberOutcome& out) {
       // Loy 20650 against iy ≈ 129.1 gives λy ≈ 160.
       EXPECT_NEAR(Value(out, "λy"), 160, 0.5);
       EXPECT_EQ(FindCheck(out, "slenderness")->limit, 200);
       EXPECT_TRUE(FindCheck(out, "slenderness")->satisfied);
     }},
    {"slenderness 160, more than half the capacity: limit 150",
     {{"Loy", "20650"}, {"P", "1200"}},
     "Q235",
     [](const MemberOutcome& out) {
       // P 1200 exceeds half of φAf, so the limit drops to 150 and 160 fails.
       const Check& slenderness = *FindCheck(out, "slenderness");
       EXPECT_EQ(slenderness.limit, 150);
       EXPECT_FALSE(slenderness.satisfied);
       EXPECT_FALSE(out.satisfied);
     }},
    {"as 1: no net-section check",
     {{"as", "1"}},
     "Q235",
     [](const MemberOutcome& out) {
       // With as = 1 the net check is left out, and An equals A.
       EXPECT_EQ(FindCheck(out, "strength-net"), nullptr);
       EXPECT_EQ(Value(out, "An"), Value(out, "A"));
     }},
    {"I flange over its limit is not carried",
     {{"B", "800"}, {"tf", "20"}, {"H", "300"}, {"tw", "12"}},
     "Q235",
     [](const MemberOutcome& out) {
       const Check& flange = *FindCheck(out, "flange");
       EXPECT_FALSE(flange.satisfied);
       EXPECT_TRUE(flange.decides);
       EXPECT_FALSE(out.satisfied);
       EXPECT_EQ(FindCheck(out, "effective-strength"), nullptr);
     }},
    {"box flanges and webs over their limits are both carried",
     {{"kind", "1"},
      {"B", "800"},
      {"H", "800"},
      {"tw", "12"},
      {"tf", "12"},
      {"P", "4000"}},
     "Q345",
     [](const MemberOutcome& out) {
       // Both box wall ratios are (800 − 24)/12 ≈ 64.7, beyond 40·εk·α. Both walls get ρ and are
       // taken out of Ae.
       EXPECT_FALSE(FindCheck(out, "flange")->decides);
       EXPECT_FALSE(FindCheck(out, "web")->decides);
       EXPECT_TRUE(HasValue(out, "ρ_flange"));
       EXPECT_TRUE(HasValue(out, "ρ_web"));
       EXPECT_LT(Value(out, "Ae"), Value(out, "A"));
     }},
    {"tube: D/t against 100·εk², without α",
     {{"kind", "2"}, {"H", "600"}, {"tf", "8"}, {"P", "1000"}, {"B", "x"}, {"tw", ""}},
     "Q345",
     [](const MemberOutcome& out) {
       // D/t = 600/8 = 75 against 100·235/345 ≈ 68.1. α exceeds 1 but is not in the limit. B "x"
       // and tw "" are not read for a tube.
       const Check& wall = *FindCheck(out, "tube-wall");
       EXPECT_EQ(wall.value, 75);
       EXPECT_DOUBLE_EQ(wall.limit, 100 * 235.0 / 345);
       EXPECT_FALSE(wall.satisfied);
       EXPECT_GT(Value(out, "α"), 1);
       // The inner diameter is 600 − 2·8 = 584.
       EXPECT_DOUBLE_EQ(Value(out, "A"),
                        3.141592653589793 / 4 * (600.0 * 600 - 584.0 * 584));
       EXPECT_EQ(FindCheck(out, "effective-strength"), nullptr);
     }},
};

TEST_F(Gb2017Run, MembersOnTheBoundariesOfTheClauses) {
  // Every case must complete. A refusal fails the case with its message.
  for (const BoundaryCase& c : kBoundaryCases) {
    SCOPED_TRACE(c.name);
    const MemberOutcome out = CheckMember(Request2017(c.overrides, c.grade));
    ASSERT_TRUE(out.completed) << out.error->message;
    c.check(out);
  }
}

// Appended to each unknown-grade message, after any note about a grade family such as GJ plates or
// weathering steel.
const std::string kKnownGrades =
    " (可选 Q235、Q345、Q355、Q390、Q420、Q460, 可带质量等级, 如 Q355B)";

// The report looks up each check's texts once: the run that makes the most
// checks (net section, both box walls carried by the effective section)
// completes with a line and a verdict line for every one of them.
TEST_F(Gb2017Run, TheRunWithTheMostChecksReportsEachOfThem) {
  // The default as of 0.9 adds the net check, and both box walls are carried. Together these give
  // the full eight checks.
  const MemberOutcome out = CheckMember(Request2017({{"kind", "1"},
                                                     {"B", "800"},
                                                     {"H", "800"},
                                                     {"tw", "12"},
                                                     {"tf", "12"},
                                                     {"P", "4000"}},
                                                    "Q345"));
  ASSERT_TRUE(out.completed) << out.error->message;
  EXPECT_EQ(Ids(out), (std::vector<std::string>{
                          "strength-gross", "strength-net", "stability", "slenderness",
                          "flange", "web", "effective-strength", "effective-stability"}));
  // Each check's name opens exactly one verdict line, whether it is satisfied, over the limit or
  // failing.
  for (const Check& c : out.checks) {
    const std::string name(CheckName(c.id));
    std::size_t verdicts = 0;
    for (const std::string& line : out.report)
      verdicts += line.starts_with(name + "满足") || line.starts_with(name + "超过") ||
                  line.starts_with(name + "不满足");
    EXPECT_EQ(verdicts, 1u) << c.id;
  }
}

// kind is the error kind expected. field is empty for text that fails to read, where the message
// instead names the input by its caption.
struct RefusalCase {
  std::vector<expected::Override> overrides;
  std::string grade;
  std::string kind, field, message;
};

// The cases cover unknown grades, thickness rows above 100 mm, non-positive and out-of-band
// values, the plate rules, and unreadable or overflowing text. Kind 4 is captioned as a tube. A
// reading failure wins over a bad grade or a zero tf.
const RefusalCase kRefusalCases[] = {
    {{}, "Q999", "InvalidMember", "grade", "未知钢材牌号: Q999" + kKnownGrades},
    {{}, "", "InvalidMember", "grade", "未知钢材牌号: " + kKnownGrades},
    {{}, "Q355X", "InvalidMember", "grade", "未知钢材牌号: Q355X" + kKnownGrades},
    {{}, "Q235E", "InvalidMember", "grade", "未知钢材牌号: Q235E" + kKnownGrades},
    {{},
     "Q345GJ",
     "InvalidMember",
     "grade",
     "未知钢材牌号: Q345GJ, GB/T 19879 建筑结构用钢板另有设计强度" + kKnownGrades},
    {{},
     "Q355NH",
     "InvalidMember",
     "grade",
     "未知钢材牌号: Q355NH, 耐候钢另有设计强度" + kKnownGrades},
    {{{"tf", "101"}, {"H", "600"}},
     "Q355B",
     "InvalidMember",
     "tf",
     "Q355 钢材无厚度大于 100 mm 的设计强度"},
    {{{"tf", "0"}}, "Q235", "InvalidMember", "tf", "tf 必须大于 0"},
    {{{"tf", "-20"}}, "Q235", "InvalidMember", "tf", "tf 必须大于 0"},
    {{{"H", "-0"}}, "Q235", "InvalidMember", "H", "H 必须大于 0"},
    {{{"B", "0"}}, "Q235", "InvalidMember", "B", "B 必须大于 0"},
    {{{"tw", "0"}}, "Q235", "InvalidMember", "tw", "tw 必须大于 0"},
    {{{"Lox", "0"}}, "Q235", "InvalidMember", "Lox", "Lox 必须大于 0"},
    {{{"Loy", "-3500"}}, "Q235", "InvalidMember", "Loy", "Loy 必须大于 0"},
    {{{"P", "0"}}, "Q235", "InvalidMember", "P", "P 必须是大于 0 的轴心压力"},
    {{{"P", "-4500"}}, "Q235", "InvalidMember", "P", "P 必须是大于 0 的轴心压力"},
    {{{"as", "0"}}, "Q235", "InvalidMember", "as", "as 必须在 (0, 1] 之内"},
    {{{"as", "1.01"}}, "Q235", "InvalidMember", "as", "as 必须在 (0, 1] 之内"},
    {{{"as", "1e-21"}}, "Q235", "InvalidMember", "as", "as 超出可计算的范围 [1e-20, 1]"},
    {{{"Lox", "1e21"}},
     "Q235",
     "InvalidMember",
     "Lox",
     "Lox 超出可计算的范围 [1e-20, 1e20]"},
    {{{"tw", "1e-30"}},
     "Q235",
     "InvalidMember",
     "tw",
     "tw 超出可计算的范围 [1e-20, 1e20]"},
    {{{"H", "40"}}, "Q235", "InvalidMember", "H", "H 必须大于 2·tf"},
    {{{"B", "10"}}, "Q235", "InvalidMember", "B", "B 必须大于 tw"},
    {{{"kind", "1"}, {"B", "20"}}, "Q235", "InvalidMember", "B", "B 必须大于 2·tw"},
    {{{"kind", "2"}, {"H", "40"}}, "Q235", "InvalidMember", "H", "H 必须大于 2·tf"},
    {{{"kind", "2"}, {"tf", "0"}, {"B", "0"}},
     "Q235",
     "InvalidMember",
     "tf",
     "tf 必须大于 0"},
    {{{"tf", "101"}, {"H", "600"}},
     "Q235",
     "InvalidMember",
     "tf",
     "Q235 钢材无厚度大于 100 mm 的设计强度"},
    {{{"tw", "100.5"}, {"B", "600"}},
     "Q460",
     "InvalidMember",
     "tw",
     "Q460 钢材无厚度大于 100 mm 的设计强度"},
    // A text that is no number: in Chinese, naming the input as the window
    // captions it.
    {{{"H", "abc"}}, "Q235", "EConvertError", "", "截面高度 H: 'abc' 不是数字"},
    {{{"kind", "2"}, {"H", "1,5"}},
     "Q235",
     "EConvertError",
     "",
     "圆管直径 D: '1,5' 不是数字"},
    {{{"kind", "4"}, {"tf", ""}},
     "Q235",
     "EConvertError",
     "",
     "圆管厚度 tf: '' 不是数字"},
    {{{"Mx1", "12a"}}, "Q235", "EConvertError", "", "弯矩 Mx1: '12a' 不是数字"},
    {{{"bty", "x"}}, "Q235", "EConvertError", "", "等效弯矩系数 βty: 'x' 不是数字"},
    {{{"as", "nan"}}, "Q235", "EConvertError", "", "毛截面率 as: 'nan' 不是数字"},
    {{{"P", "inf"}}, "Q235", "EConvertError", "", "轴力 P: 'inf' 不是数字"},
    {{{"Loy", "1e4999"}},
     "Q235",
     "EConvertError",
     "",
     "次轴计算长度 Loy: '1e4999' 不是数字"},
    {{{"tf", "1e39"}}, "Q235", "EOverflow", "", "翼缘厚度 tf: '1e39' 超出数值范围"},
    {{{"P", "-1e40"}}, "Q235", "EOverflow", "", "轴力 P: '-1e40' 超出数值范围"},
    // A text that fails to read is reported before any refusal.
    {{{"tf", "0"}, {"as", "x"}},
     "Q999",
     "EConvertError",
     "",
     "毛截面率 as: 'x' 不是数字"},
};

// Nothing is half-printed: a refused member leaves the report and status as
// they were.
TEST_F(Gb2017Run, RefusalsNameTheInputAndWriteNothing) {
  // Each refusal must set error, leave completed false, and write no report or status.
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.message);
    const MemberRequest request = Request2017(c.overrides, c.grade);
    const MemberOutcome out = CheckMember(request);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->kind, c.kind);
    EXPECT_EQ(out.error->field, c.field);
    EXPECT_EQ(out.error->message, c.message);
    EXPECT_FALSE(out.completed);
    EXPECT_TRUE(out.report.empty());
    EXPECT_TRUE(out.status.empty());

    // Called directly, RunCalculation throws and leaves the caller's existing report and status
    // lines untouched.
    ReportLines report;
    report.lines = {"previous"};
    StatusLine status;
    status.text = "previous";
    EXPECT_ANY_THROW(gb2017::RunCalculation(request.inputs, c.grade, {}, report, status));
    EXPECT_EQ(report.lines, std::vector<std::string>{"previous"});
    EXPECT_EQ(status.text, "previous");
  }
}

// Values the number rules cannot write still reach AcceptMember from other
// callers.
TEST(AcceptMember, RefusesNonFiniteValues) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  // Only Loy is made non-finite. The other fields hold the worked member's values, so any refusal
  // must name Loy.
  for (double v : values) {
    gb2017::MemberInputs in;
    in.H = 540, in.B = 500, in.tw = 10, in.tf = 20, in.loads.P = 4500, in.Lox = 7000,
    in.Loy = 3500, in.as = 0.9, in.grade = "Q235";
    in.Loy = v;
    // If AcceptMember returns, ADD_FAILURE records the acceptance. An exception of another type
    // escapes and fails the test.
    try {
      gb2017::AcceptMember(in);
      ADD_FAILURE() << v << " accepted";
    } catch (const InvalidMember& e) {
      EXPECT_EQ(e.Field(), "Loy");
      EXPECT_EQ(e.Message(), "Loy 必须是有限的数值");
    }
  }
}

TEST_F(Gb2017Run, TubeAndBoxReadNeitherTheUnusedBoxesNorTheEdge) {
  // For a tube, B, tw and edge are not read, so junk in them still completes. A box ignores edge.
  MemberRequest tube = Request2017({{"kind", "2"}, {"B", "junk"}, {"tw", "-1"}});
  tube.inputs.edge = 7;  // not read for a tube
  EXPECT_TRUE(CheckMember(tube).completed);
  MemberRequest box = Request2017({{"kind", "1"}});
  box.inputs.edge = 7;
  EXPECT_TRUE(CheckMember(box).completed);
  MemberRequest i = Request2017({});
  i.inputs.edge = 7;
  // Only the I-section reads edge. A value of 7 makes CheckMember throw std::out_of_range instead
  // of returning an error.
  EXPECT_THROW(CheckMember(i), std::out_of_range);
}

TEST_F(Gb2017Run, ReadsTheSeparatorOfTheNumberRules) {
  // With ',' as the separator, "0,85" and "20,5" read as decimals. The size line writes tf back
  // with the comma.
  MemberRequest request = Request2017({{"as", "0,85"}, {"tf", "20,5"}});
  request.numbers.decimal_separator = ',';
  const MemberOutcome out = CheckMember(request);
  ASSERT_TRUE(out.completed);
  EXPECT_EQ(Value(out, "An"), 0.85 * Value(out, "A"));
  EXPECT_EQ(out.report.at(3), "截面尺寸: H540×500×10×20,5");
}

// The size line names the section as engineers write it: the welded I-section
// H×B×tw×tf after its mark H (as the catalogue writes a rolled one), the box
// the same after □, the tubes D×t.
TEST_F(Gb2017Run, SizeLineNamesTheSectionAsEngineersWriteIt) {
  // Kind 4 is written D×t like kind 2.
  const struct {
    std::vector<expected::Override> inputs;
    std::string line;
  } cases[] = {
      {{{"B", "300"}, {"H", "600"}, {"tw", "10"}, {"tf", "16"}},
       "截面尺寸: H600×300×10×16"},
      {{{"kind", "1"}, {"B", "400"}, {"H", "500"}, {"tw", "12"}, {"tf", "14"}},
       "截面尺寸: □500×400×12×14"},
      {{{"kind", "2"}, {"H", "325"}, {"tf", "8"}}, "截面尺寸: D325×8"},
      {{{"kind", "4"}, {"H", "325"}, {"tf", "8"}}, "截面尺寸: D325×8"},
  };
  for (const auto& c : cases) {
    const MemberOutcome out = CheckMember(Request2017(c.inputs));
    ASSERT_TRUE(out.completed) << c.line;
    const auto line =
        std::find_if(out.report.begin(), out.report.end(),
                     [](const std::string& l) { return l.starts_with("截面尺寸: "); });
    ASSERT_NE(line, out.report.end()) << c.line;
    EXPECT_EQ(*line, c.line);
  }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// Within the band the inputs may take, the most extreme members still give
// finite figures: no check is decided on an infinity or a NaN.
TEST(Gb2017Band, ExtremeMembersGiveFiniteChecks) {
  // The members sit at the ends of the band [1e-20, 1e20]. The last one has H just above 2·tf.
  const std::vector<std::vector<expected::Override>> members = {
      {{"H", "3e-20"},
       {"B", "3e-20"},
       {"tw", "1e-20"},
       {"tf", "1e-20"},
       {"P", "1e20"},
       {"Lox", "1e20"},
       {"Loy", "1e20"},
       {"as", "1e-20"}},
      {{"H", "1e20"},
       {"B", "1e20"},
       {"tw", "1e-20"},
       {"tf", "1e-20"},
       {"P", "1e20"},
       {"Lox", "1e20"},
       {"Loy", "1e20"},
       {"as", "1e-20"}},
      {{"H", "1e20"},
       {"B", "1e20"},
       {"tw", "1e-20"},
       {"tf", "1e-20"},
       {"P", "1e-20"},
       {"Lox", "1e-20"},
       {"Loy", "1e-20"},
       {"as", "1"}},
      {{"H", "2.0000000000000004e-20"},
       {"B", "1e20"},
       {"tw", "1e20"},
       {"tf", "1e-20"},
       {"P", "1e20"},
       {"Lox", "1e20"},
       {"Loy", "1e20"},
       {"as", "1e-20"}},
  };
  // Each member is run as kind 0, 1 and 2, in Q460.
  for (int kind : {0, 1, 2}) {
    for (const auto& overrides : members) {
      std::vector<expected::Override> o = overrides;
      const std::string k = std::to_string(kind);
      o.push_back({"kind", k});
      const MemberOutcome out = CheckMember(Request2017(o, "Q460"));
      // Only InvalidMember refusals are allowed, never a conversion or overflow error.
      if (!out.completed) {
        // Only the plate rules may refuse these (a box whose tw is 1e20).
        EXPECT_EQ(out.error->kind, "InvalidMember") << out.error->message;
        continue;
      }
      for (const Check& c : out.checks) {
        EXPECT_TRUE(std::isfinite(c.value)) << kind << " " << c.id;
        // Limits must be finite and positive, values only finite.
        EXPECT_TRUE(std::isfinite(c.limit) && c.limit > 0) << kind << " " << c.id;
      }
      for (const NamedValue& v : out.values) {
        // Text values such as the classes are skipped. Only doubles must be finite and positive.
        const double* d = std::get_if<double>(&v.value);
        if (d != nullptr) {
          EXPECT_TRUE(std::isfinite(*d) && *d > 0) << kind << " " << v.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvane
