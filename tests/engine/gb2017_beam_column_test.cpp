// Beam-columns under gb50017-2017 (Chapter 8): the class boundaries of
// Table 3.5.1, α0 at its ends, φbx on each side of 120εk, the factors from
// signed end moments, every refusal, the report's lines and the named values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/gb2017/beam_column.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/run_2017.h"
#include "engine/member_check.h"
#include "tests/engine/gb2017_test_support.h"
#include "text/errors.h"

namespace korvane {
namespace {

using test_support::FindCheck;
using test_support::HasValue;
using test_support::Request2017;
using test_support::Text;
using test_support::Value;

// A request on the window's defaults (the rolled H-section
// H400×400×13×21), the moments and factors among the overrides.
MemberRequest Request(const std::vector<expected::Override>& overrides,
                      std::string grade = "Q235") {
  // Overrides naming one of the eight moment or factor fields are written into a fresh LoadInputs.
  // Every other override, P included, is passed on to Request2017.
  std::vector<expected::Override> rest;
  LoadInputs loads;
  // Each entry pairs an override name with a pointer to the string member it fills, so one loop
  // serves all eight load fields.
  const std::pair<const char*, std::string LoadInputs::*> kLoads[] = {
      {"Mx1", &LoadInputs::Mx1}, {"Mx2", &LoadInputs::Mx2}, {"My1", &LoadInputs::My1},
      {"My2", &LoadInputs::My2}, {"bmx", &LoadInputs::bmx}, {"btx", &LoadInputs::btx},
      {"bmy", &LoadInputs::bmy}, {"bty", &LoadInputs::bty}};
  for (const expected::Override& o : overrides) {
    bool load = false;
    for (const auto& [name, text] : kLoads)
      if (o.field == name) loads.*text = std::string(o.text), load = true;
    if (!load) rest.push_back(o);
  }
  MemberRequest r = Request2017(rest, std::move(grade));
  // P is taken from the request Request2017 built, so a P override or the default survives. This
  // must happen before the whole loads block is replaced; any load not overridden keeps
  // LoadInputs' own initial value.
  loads.P = r.inputs.loads.P;
  r.inputs.loads = loads;
  r.inputs.section = "H400×400×13×21";  // read by the rolled H-section only
  return r;
}

MemberOutcome Checked(const std::vector<expected::Override>& overrides,
                      std::string grade = "Q235") {
  // A run that does not complete fails the current test and prints the error message, if any. The
  // outcome is still returned so later expectations run.
  MemberOutcome out = CheckMember(Request(overrides, std::move(grade)));
  EXPECT_TRUE(out.completed) << (out.error ? out.error->message : "");
  return out;
}

// Only an exact whole-line match counts. A prefix or substring of a report line does not.
bool HasLine(const MemberOutcome& out, std::string_view line) {
  for (const std::string& l : out.report)
    if (l == line) return true;
  return false;
}

// A welded I with a stocky web (h0/tw = 500/16 = 31.25, S1 at α0 = 0) whose
// flange outstand (B − 16)/2/10 is set by B; Q235, εk = 1.
std::vector<expected::Override> IFlange(const char* B, const char* Mx1 = "100") {
  // H 520 with tf 10 leaves h0 = 500, so the web is 500/16. Only B and Mx1 vary; for example B =
  // 316 gives (316 − 16)/2/10 = 15.
  return {{"B", B},     {"tw", "16"},  {"tf", "10"},
          {"H", "520"}, {"P", "1000"}, {"Mx1", Mx1}};
}

TEST(Gb2017BeamColumn, FlangeClassesAtTheirLimits) {
  struct Case {
    const char* B;
    const char* flange_class;
    bool satisfied;
    double γx;
  };
  // The cases sit on and just past the outstand limits of 13εk and 15εk. With Q235, εk = 1, so a
  // 0.2 mm wider B moves the ratio by 0.01.
  const Case cases[] = {
      {"276", "S3", true, 1.05},    // (276 − 16)/20 = 13 exactly: S3
      {"276.2", "S4", true, 1.0},   // just above 13εk
      {"316", "S4", true, 1.0},     // 15 exactly: S4, within the check
      {"316.2", "S5", false, 1.0},  // beyond S4: the outstand fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.B);
    const MemberOutcome out = Checked(IFlange(c.B));
    EXPECT_EQ(Text(out, "flange_class"), c.flange_class);
    EXPECT_EQ(Text(out, "section_class"), c.flange_class);
    const Check& flange = *FindCheck(out, "flange");
    EXPECT_EQ(flange.clause, "8.4.1");
    // The check's limit stays at the S4 value 15 in every case, whatever class the flange falls
    // in.
    EXPECT_EQ(flange.limit, 15);
    EXPECT_EQ(flange.satisfied, c.satisfied);
    EXPECT_TRUE(flange.decides);
    // γx is 1.05 only while the flange is S3, and γy goes with it as 1.20; at S4 and S5 both are
    // 1.0.
    EXPECT_EQ(Value(out, "γx"), c.γx);
    EXPECT_EQ(Value(out, "γy"), c.γx == 1.05 ? 1.20 : 1.0);
  }
}

TEST(Gb2017BeamColumn, α0AtZeroOneAndTwo) {
  // Only a moment about y: α0 = 0, the web's S4 limit 45εk.
  const MemberOutcome y_only = Checked({{"My1", "50"}, {"tw", "12"}});
  // With no x moment the web stress is uniform, so α0 = 0 and (45 + 25·α0^1.66)εk reduces to 45.
  EXPECT_EQ(Value(y_only, "α0"), 0);
  EXPECT_EQ(FindCheck(y_only, "web")->limit, 45);

  // σmin = 0: N/A = Mx·h0/(2·Ix) for the default I (A 25000, h0 500).
  const MemberOutcome axial = Checked({});
  const double A = Value(axial, "A"), Ix = Value(axial, "Ix"), N = 4500e3;
  // Setting Mx·h0/(2·Ix) equal to N/A gives Mx in N·mm, and dividing by 1e6 turns it into kN·m.
  // Then σmin = 0 and α0 = (σmax − σmin)/σmax = 1.
  const double Mx = N / A * 2 * Ix / 500 / 1e6;  // kN·m
  const MemberOutcome one = Checked({{"Mx1", test_support::Shortest(Mx)}});
  EXPECT_NEAR(Value(one, "α0"), 1, 1e-12);
  // At α0 = 1 the limit (45 + 25·α0^1.66)εk is 70.
  EXPECT_NEAR(FindCheck(one, "web")->limit, 45 + 25, 1e-9);

  // A vanishing axial force: the web is in pure bending.
  const MemberOutcome two = Checked({{"P", "1e-9"}, {"Mx1", "1000"}});
  // With N near zero, σmax ≈ −σmin, so α0 = (σmax − σmin)/σmax approaches 2.
  EXPECT_NEAR(Value(two, "α0"), 2, 1e-12);
  EXPECT_NEAR(FindCheck(two, "web")->limit, 45 + 25 * std::pow(2.0, 1.66), 1e-6);
  EXPECT_EQ(Text(two, "web_class"), "S1");  // 50 ≤ 33 + 13·2^1.3
}

TEST(Gb2017BeamColumn, φbxOnEachSideOf120εk) {
  // iy is read from a plain run with the same tw, so Loy = λy·iy below lands on the chosen
  // slenderness.
  const double iy = Value(Checked({{"tw", "12"}}), "iy");
  for (const double λy : {119.9, 120.1}) {
    SCOPED_TRACE(λy);
    const MemberOutcome out = Checked({{"Loy", test_support::Shortest(λy * iy)},
                                       {"P", "500"},
                                       {"tw", "12"},
                                       {"Mx1", "200"}});
    const double got = Value(out, "φbx"), λ = Value(out, "λy");
    ASSERT_NEAR(λ, λy, 1e-9);
    double want = 1.07 - λ * λ / 44000;
    if (λ > 120) {
      // The test rebuilds φb from the general formula with the default I's total depth 540, flange
      // thickness 20 and Wx = Ix/(540/2). Above 0.6 φb is replaced by 1.07 − 0.282/φb.
      const double A = Value(out, "A"), h = 540, t1 = 20, Wx = Value(out, "Ix") / 270;
      const double φb =
          4320 / (λ * λ) * (A * h / Wx) * std::sqrt(1 + std::pow(λ * t1 / (4.4 * h), 2));
      want = φb > 0.6 ? 1.07 - 0.282 / φb : φb;
    }
    // Both branches are capped at 1.0 before comparing.
    EXPECT_NEAR(got, std::min(want, 1.0), 1e-12);
  }
  // A box (kind 1) gets φbx = 1 without any slenderness formula.
  EXPECT_EQ(Value(Checked({{"kind", "1"}, {"tw", "16"}, {"Mx1", "100"}}), "φbx"),
            1);  // the box
}

TEST(Gb2017BeamColumn, FactorsFromSignedEndMoments) {
  // The larger end is M1 whichever end it is; on a tie Mx1.
  const MemberOutcome reverse = Checked({{"tw", "12"}, {"Mx1", "-100"}, {"Mx2", "300"}});
  EXPECT_NEAR(Value(reverse, "βmx"), 0.6 + 0.4 * (-100.0 / 300), 1e-15);
  EXPECT_NEAR(Value(reverse, "βtx"), 0.65 + 0.35 * (-100.0 / 300), 1e-15);
  EXPECT_EQ(Value(reverse, "Mx"), 300);
  // On the tie Mx1 is M1, so M2/M1 = −1 and βmx = 0.6 − 0.4 = 0.2.
  const MemberOutcome tie = Checked({{"tw", "12"}, {"Mx1", "100"}, {"Mx2", "-100"}});
  EXPECT_DOUBLE_EQ(Value(tie, "βmx"), 0.2);
  // An axis without moments takes 1.0, whatever is typed for it.
  const MemberOutcome typed =
      Checked({{"tw", "12"}, {"Mx1", "100"}, {"btx", "1.2"}, {"bmy", "0.5"}});
  // A typed factor on an axis with a moment is kept even above 1.0, and the report marks it as
  // input.
  EXPECT_EQ(Value(typed, "βtx"), 1.2);
  EXPECT_EQ(Value(typed, "βmy"), 1);
  EXPECT_TRUE(
      HasLine(typed,
              "x 轴: Mx = max(|Mx1|, |Mx2|) = 100.00 kN·m, M2/M1 = 0.000, βmx = 0.600, "
              "βtx = 1.200 (输入, 大于 1.0)"));
  // A factor typed for a member without moments is ignored.
  const MemberOutcome axial = Checked({}),
                      ignored = Checked({{"bmx", "-1"}, {"bty", "0"}});
  // A member with no moments at all produces the same report as the untouched one. The negative
  // and zero factors are neither refused nor printed.
  EXPECT_EQ(ignored.report, axial.report);
}

TEST(Gb2017BeamColumn, AnAmplifierAtOrBelowZeroFailsTheCheck) {
  // λx ≈ 116: 0.8N exceeds N'Ex.
  const MemberOutcome out = Checked({{"Lox", "28000"}, {"tw", "12"}, {"Mx1", "10"}});
  const Check& x = *FindCheck(out, "stability-x");
  // The x check reports the kNoStability value rather than a ratio, and it still decides and fails
  // the member.
  EXPECT_EQ(x.value, gb2017::kNoStability);
  EXPECT_FALSE(x.satisfied);
  EXPECT_TRUE(x.decides);
  EXPECT_FALSE(out.satisfied);
  EXPECT_LT(1 - 0.8 * 4500 / Value(out, "N'Ex"), 0);
  bool line = false;
  for (const std::string& l : out.report)
    line |= l.starts_with("[8.2.1-1] x 轴压弯稳定: 1 - 0.8N/N'Ex = -");
  EXPECT_TRUE(line);
  // The status names the failing clause and the amplifier condition instead of a ratio.
  EXPECT_EQ(out.status, "控制验算: x 轴压弯稳定 (8.2.1-1) 1 - 0.8N/N'E ≤ 0, 不满足要求");
  // The y check, whose axis carries no moment, is a number.
  EXPECT_TRUE(std::isfinite(FindCheck(out, "stability-y")->value));
  EXPECT_LT(FindCheck(out, "stability-y")->value, 1e3);
}

// Each case holds the overrides to apply and the field and message the refusal must carry.
struct Refusal {
  std::vector<expected::Override> overrides;
  std::string field, message;
};

TEST(Gb2017BeamColumn, RefusalsNameTheInput) {
  const std::string beyond_s4 =
      "超过 S4 级限值 (表 3.5.1), 须按 8.4.2 计算有效截面, 不在本程序的验算范围内";
  // Magnitudes beyond 1e20 and factors at or below zero are refused. Once any moment is present,
  // btx is range-checked even though only My1 is set.
  const Refusal cases[] = {
      {{{"Mx1", "1e21"}}, "Mx1", "Mx1 超出可计算的范围 [-1e20, 1e20]"},
      {{{"Mx1", "10"}, {"My2", "-2e20"}}, "My2", "My2 超出可计算的范围 [-1e20, 1e20]"},
      {{{"Mx1", "10"}, {"bmx", "0"}}, "bmx", "bmx 必须大于 0"},
      {{{"Mx1", "10"}, {"bty", "-0.5"}}, "bty", "bty 必须大于 0"},
      {{{"My1", "10"}, {"btx", "1e-30"}}, "btx", "btx 超出可计算的范围 [1e-20, 1e20]"},
      // h0/tw = 50 beyond 45εk at α0 = 0.
      {{{"My1", "10"}}, "tw", "腹板高厚比" + beyond_s4},
      {{{"kind", "1"}, {"My1", "10"}, {"B", "500"}, {"tw", "10"}, {"tf", "10"}},
       "tw",
       "腹板高厚比" + beyond_s4},
      // Box: h0/tw 26 (S1), b0/tf (500 − 40)/10 = 46 beyond 45εk.
      {{{"kind", "1"},
        {"Mx1", "10"},
        {"B", "500"},
        {"tw", "20"},
        {"tf", "10"},
        {"H", "540"}},
       "tf",
       "翼缘宽厚比" + beyond_s4},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.message);
    const MemberOutcome out = CheckMember(Request(c.overrides));
    // ASSERT ends the whole test at the first case with no error, since the lines below
    // dereference it.
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->kind, "InvalidMember");
    EXPECT_EQ(out.error->field, c.field);
    EXPECT_EQ(out.error->message, c.message);
    // A refused member yields no report lines at all.
    EXPECT_TRUE(out.report.empty());
  }
  // Values no text gives still reach AcceptMember from other callers.
  gb2017::MemberInputs in;
  // Inputs are built directly as numbers, bypassing text parsing, so NaN and infinity can be
  // supplied.
  in.H = 540, in.B = 500, in.tw = 10, in.tf = 20, in.loads.P = 4500, in.Lox = 7000,
  in.Loy = 3500, in.as = 0.9, in.grade = "Q235";
  in.loads.My1 = std::numeric_limits<double>::quiet_NaN();
  // try/catch is used instead of EXPECT_THROW so the field and message of the exception can be
  // checked.
  try {
    gb2017::AcceptMember(in);
    ADD_FAILURE() << "NaN accepted";
  } catch (const InvalidMember& e) {
    EXPECT_EQ(e.Field(), "My1");
    EXPECT_EQ(e.Message(), "My1 必须是有限的数值");
  }
  in.loads.My1 = 0;
  // An infinite bmy is refused even with Mx2 as the only nonzero moment.
  in.loads.bmy = std::numeric_limits<double>::infinity();
  in.loads.Mx2 = 5;
  EXPECT_THROW(gb2017::AcceptMember(in), InvalidMember);
  // The sizing path refuses as the run does.
  in.loads.bmy.reset();
  in.loads.Mx2 = 0;
  // H 540 with tf 20 and tw 10 gives h0/tw = 50. With only My1 set α0 = 0, so the web exceeds 45εk
  // and Assess must refuse.
  in.loads.My1 = 10;
  EXPECT_THROW(gb2017::Assess(in), InvalidMember);
}

// One member of each kind: its lines with the numbers put into them.
TEST(Gb2017BeamColumn, ReportLinesOfEachKind) {
  const MemberOutcome i = Checked({{"Mx1", "300"}, {"Mx2", "-100"}, {"My1", "50"}});
  for (const char* line : {
           "构件弯矩: Mx1 = 300 kN·m, Mx2 = -100 kN·m, My1 = 50 kN·m, My2 = 0 kN·m",
           "截面模量: Wx = 5.396E+006 mm3, Wy = 1.667E+006 mm3",
           "(2). 压弯构件参数：",
           "x 轴: Mx = max(|Mx1|, |Mx2|) = 300.00 kN·m, M2/M1 = -0.333, βmx = 0.467, βtx "
           "= 0.533",
           "应力梯度: σ = N/A ± Mx·h0/(2Ix) = 231.5, 128.5 MPa (毛截面, h0 = 500 mm), α0 "
           "= (σmax - "
           "σmin)/σmax = 0.445 (表 3.5.1)",
           "宽厚比等级: 翼缘 S3 级, 腹板 S4 级, 截面 S4 级 (表 3.5.1)",
           "截面塑性发展系数: γx = 1.00, γy = 1.00 (表 8.1.1, 截面 S4 级); 截面影响系数: "
           "η = 1.0 "
           "(8.2.1)",
           "受弯整体稳定系数: φbx = 1.07 - λy²/(44000εk²) = 1.000 (附录 C.0.5, λy ≤ "
           "120εk), φby = 1.0",
           "欧拉临界力: N'Ex = π²EA/(1.1λx²) = 54952.6 kN, N'Ey = π²EA/(1.1λy²) = "
           "62873.9 kN",
           "端 1: N/An + |Mx|/(γxWnx) + |My|/(γyWny) = 200.0 + 61.8 + 33.3 = 295.1 MPa",
           "[8.1.1] 压弯强度: 两端较大值 = 295.1 MPa > f = 205.0 MPa, 比值 1.440",
           "压弯强度不满足要求★★★★★",
           "[8.2.5-1] x 轴压弯稳定: N/(φxAf) + βmxMx/(γxWx(1-0.8N/N'Ex)f) + "
           "ηβtyMy/(φbyWyf) "
           "= 0.935 + 0.135 + 0.095 = 1.166 > 1.0",
           "[8.2.5-2] y 轴压弯稳定: N/(φyAf) + ηβtxMx/(φbxWxf) + "
           "βmyMy/(γyWy(1-0.8N/N'Ey)f) "
           "= 0.928 + 0.145 + 0.093 = 1.166 > 1.0",
           "[8.4.1] 腹板高厚比: h0/tw = 50.00 ≤ (45+25α0^1.66)εk = 51.51 (表 3.5.1 S4 "
           "级), "
           "比值 0.971",
       })
    EXPECT_TRUE(HasLine(i, line)) << line;
  // The verdict is always the report's last line.
  EXPECT_EQ(i.report.back(), "验算结论: 构件不满足要求★★★★★");

  // A circular tube (kind 2) with a typed βx of 1.1. The report prints the combined moment √(Mx² +
  // My²) and a single stability check.
  const MemberOutcome tube = Checked({{"kind", "2"},
                                      {"H", "600"},
                                      {"tf", "12"},
                                      {"P", "2000"},
                                      {"Mx1", "300"},
                                      {"My2", "100"},
                                      {"bmx", "1.1"}});
  for (const char* line : {
           "截面模量: W = I/(D/2) = 3.195E+006 mm3",
           "x 轴: M2/M1 = 0.000, βx = 1.100 (输入, 大于 1.0)",
           "端 2: N/An + √(Mx² + My²)/(γmWn) = 100.2 + 30.2 = 130.5 MPa",
           "[8.2.4] 圆管压弯稳定: N/(φAf) + βM/(γmW(1-0.8N/N'E)f) = 0.455 + 0.403 = "
           "0.858 ≤ 1.0",
           "[8.4.1] 径厚比: D/t = 50.00 ≤ 100εk² = 100.00 (表 3.5.1 S4 级), 比值 0.500",
       })
    EXPECT_TRUE(HasLine(tube, line)) << line;
  // The status names strength as the controlling check even though its ratio, 0.888, is within the
  // limit.
  EXPECT_EQ(tube.status, "控制验算: 压弯强度 (8.1.1) 0.888, 满足要求");

  const MemberOutcome box =
      Checked({{"kind", "1"}, {"B", "500"}, {"tw", "16"}, {"Mx1", "500"}});
  EXPECT_TRUE(HasLine(box, "受弯整体稳定系数: φbx = 1.0 (闭口截面), φby = 1.0"));
  EXPECT_EQ(Value(box, "η"), 0.7);
  const MemberOutcome rolled = Checked({{"kind", "3"}, {"Mx1", "200"}, {"My1", "20"}});
  // The rolled section's Wx is read from its table (3330 cm³) rather than computed from the
  // plates.
  EXPECT_EQ(Value(rolled, "Wx"), 3330e3);  // H400×400×13×21 as printed, cm³
  for (const MemberOutcome* out : {&i, &tube, &box, &rolled}) {
    // Each check's line cites its clause, and one verdict line follows it.
    for (const Check& c : out->checks) {
      bool cited = false;
      for (const std::string& l : out->report)
        cited |= l.starts_with("[" + std::string(c.clause) + "] " +
                               std::string(CheckName(c.id)));
      EXPECT_TRUE(cited) << c.id;
    }
  }
}

TEST(Gb2017BeamColumn, NamedValuesOfEachKind) {
  const char* plates[] = {
      "Wx",  "Wy",  "α0",  "flange_class", "web_class", "section_class",
      "γx",  "γy",  "η",   "φbx",          "N'Ex",      "N'Ey",
      "βmx", "βtx", "βmy", "βty",          "Mx",        "My"};
  const char* tubes[] = {"W", "section_class", "γm", "βx", "βy", "β", "NE", "M"};
  // Kinds 0, 1 and 3 share the plate-section values and never expose the tube modulus W or Ae.
  for (const char* kind : {"0", "1", "3"}) {
    const MemberOutcome out =
        Checked({{"kind", kind}, {"B", "500"}, {"tw", "16"}, {"Mx1", "100"}});
    for (const char* name : plates) EXPECT_TRUE(HasValue(out, name)) << kind << name;
    EXPECT_FALSE(HasValue(out, "W"));
    EXPECT_FALSE(HasValue(out, "Ae"));
    EXPECT_EQ(Value(out, "Mx"), 100);
  }
  // Kinds 2 and 4 report the tube values instead, with M the magnitude of the largest moment, so
  // My2 = −40 gives 40.
  for (const char* kind : {"2", "4"}) {
    const MemberOutcome out = Checked({{"kind", kind}, {"My2", "-40"}});
    for (const char* name : tubes) EXPECT_TRUE(HasValue(out, name)) << kind << name;
    EXPECT_FALSE(HasValue(out, "Wx"));
    EXPECT_EQ(Value(out, "M"), 40);
  }
  const MemberOutcome axial = Checked({});
  // A purely axial member exposes none of the beam-column values.
  for (const char* name : plates) EXPECT_FALSE(HasValue(axial, name)) << name;
}

}  // namespace
}  // namespace korvane
