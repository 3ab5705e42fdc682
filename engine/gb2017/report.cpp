#include "engine/gb2017/report.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "text/number_text.h"

namespace korvane::gb2017 {
namespace {

constexpr std::string_view kMemberIdLine = "构件编号: %s";
constexpr std::string_view kSectionKindLine = "截面类型: %s";
constexpr std::string_view kFlangeEdgeLine = "翼缘腹板连接: %s(适用焊接工字钢)";
constexpr std::string_view kRectangularSizeLine = "截面尺寸: %sx%sx%sx%s";
constexpr std::string_view kTubeSizeLine = "截面尺寸: %sx%s";
constexpr std::string_view kRulesLine = "验算规范: GB 50017-2017";
constexpr std::string_view kThicknessLine = "较厚板厚: t = max(tf, tw) = %s mm";
constexpr std::string_view kTubeThicknessLine = "较厚板厚: t = tf = %s mm";
constexpr std::string_view kGradeLine = "钢材牌号: %s, εk = sqrt(235/%0.0f) = %0.3f";
constexpr std::string_view kStrengthLine =
    "强度设计值: f = %0.0f MPa, fy = %0.0f MPa, fu = %0.0f MPa (表 4.4.1: %s, t = %s mm)";
constexpr std::string_view kLengthLine = "计算长度: Lox = %s mm, Loy = %s mm";
constexpr std::string_view kForceLine = "构件内力: N = %s kN";
constexpr std::string_view kRatioLine = "毛截面率: as = %0.3f";

constexpr std::string_view kSectionHeader = "(1). 截面参数计算：";
constexpr std::string_view kAreaLine = "截面面积: A = %0.4e mm2";
constexpr std::string_view kMomentLine = "惯性矩值: Ix = %0.4e mm4, Iy = %0.4e mm4";
constexpr std::string_view kRadiusLine = "回转半径: ix = %0.4e mm, iy = %0.4e mm";
constexpr std::string_view kSlendernessLine = "长细比值: λx = %0.1f, λy = %0.1f";
constexpr std::string_view kClassLine = "截面分类: x 轴 %s 类, y 轴 %s 类 (%s)";
constexpr std::string_view kThinTable = "表 7.2.1-1, t < 40 mm";
constexpr std::string_view kThickTable = "表 7.2.1-2, t ≥ 40 mm";
constexpr std::string_view kCoefficientLine =
    "稳定系数: φx = %0.3f (λx/εk = %0.1f), φy = %0.3f (λy/εk = %0.1f), 附录 D";

constexpr std::string_view kStrengthHeader = "(2). 强度验算：";
constexpr std::string_view kNetAreaLine = "净截面面积: An = as·A = %0.4e mm2";
constexpr std::string_view kStabilityHeader = "(3). 整体稳定验算：";
constexpr std::string_view kMinCoefficientLine = "稳定系数: φ = min(φx, φy) = %0.3f";
constexpr std::string_view kSlendernessHeader = "(4). 长细比验算：";
constexpr std::string_view kLocalHeader = "(5). 局部稳定验算：";
constexpr std::string_view kBoundedλLine =
    "长细比: λ̄ = max(λx, λy), 取 30 至 100 之间 = %0.1f";
constexpr std::string_view kFactorLine = "放大系数: α = sqrt(φAf/N) = %0.3f (7.3.2)";
constexpr std::string_view kUnitFactorLine = "放大系数: α = 1 (N ≥ φAf, 7.3.2)";
constexpr std::string_view kEffectiveHeader = "(6). 有效截面验算：";
constexpr std::string_view kWebFactorLine =
    "腹板有效截面系数: h0/tw = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";
constexpr std::string_view kFlangeFactorLine =
    "翼缘有效截面系数: b0/tf = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";
constexpr std::string_view kEffectiveAreaLine =
    "有效截面面积: Ae = %0.4e mm2, Ane = as·Ae = %0.4e mm2";
constexpr std::string_view kSeparator = "===============================================";

constexpr std::string_view kMemberSatisfied = "验算结论: 构件满足要求";
constexpr std::string_view kMemberNotSatisfied = "验算结论: 构件不满足要求★★★★★";
constexpr std::string_view kStatusLine = "控制验算: %s (%s) %0.3f, %s";
constexpr std::string_view kSatisfied = "满足要求";
constexpr std::string_view kNotSatisfied = "不满足要求";
constexpr std::string_view kStars = "★★★★★";
constexpr std::string_view kCarried = "超过限值, 由有效截面验算 (7.3.3)";

// One check's name and its line: clause, value, "≤" or ">", limit, ratio.
struct CheckTexts {
  std::string_view id, name, line;
};

constexpr std::array<CheckTexts, 9> kCheckTexts = {{
    {"strength-gross", "毛截面强度",
     "[%s] 毛截面强度: N/A = %0.1f MPa %s f = %0.1f MPa, 比值 %0.3f"},
    {"strength-net", "净截面强度",
     "[%s] 净截面强度: N/An = %0.1f MPa %s 0.7fu = %0.1f MPa, 比值 %0.3f"},
    {"stability", "整体稳定", "[%s] 整体稳定: N/(φAf) = %0.3f %s %0.1f, 比值 %0.3f"},
    {"slenderness", "长细比",
     "[%s] 长细比: max(λx, λy) = %0.1f %s [λ] = %0.0f, 比值 %0.3f"},
    {"flange", "翼缘宽厚比",
     "[%s] 翼缘宽厚比: b/tf = %0.2f %s (10+0.1λ̄)εkα = %0.2f, 比值 %0.3f"},
    {"web", "腹板高厚比",
     "[%s] 腹板高厚比: h0/tw = %0.2f %s (25+0.5λ̄)εkα = %0.2f, 比值 %0.3f"},
    {"tube-wall", "径厚比", "[%s] 径厚比: D/t = %0.2f %s 100εk² = %0.2f, 比值 %0.3f"},
    {"effective-strength", "有效截面强度",
     "[%s] 有效截面强度: N/Ane = %0.1f MPa %s f = %0.1f MPa, 比值 %0.3f"},
    {"effective-stability", "有效截面稳定",
     "[%s] 有效截面稳定: N/(φAef) = %0.3f %s %0.1f, 比值 %0.3f"},
}};

// The box's plates take one limit, 40·εk·α.
constexpr CheckTexts kBoxFlange = {
    "flange", "翼缘宽厚比",
    "[%s] 翼缘宽厚比: b0/tf = %0.2f %s 40εkα = %0.2f, 比值 %0.3f"};
constexpr CheckTexts kBoxWeb = {
    "web", "腹板高厚比", "[%s] 腹板高厚比: h0/tw = %0.2f %s 40εkα = %0.2f, 比值 %0.3f"};

const CheckTexts& TextsOf(const Check& c, SectionKind kind) {
  if (kind == SectionKind::WeldedBox && c.id == kBoxFlange.id) return kBoxFlange;
  if (kind == SectionKind::WeldedBox && c.id == kBoxWeb.id) return kBoxWeb;
  for (const CheckTexts& t : kCheckTexts)
    if (t.id == c.id) return t;
  throw std::invalid_argument("no texts for check " + c.id);
}

// A dimension or force as typed, in the report's separator: up to three
// decimals, without trailing zeros. 20 -> "20", 16.5 -> "16.5".
std::string Compact(double v) {
  std::string text = FormatReportText("%0.3f", {v});
  const std::size_t point = text.find(DecimalSeparator());
  if (point == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.size() == point + 1) text.pop_back();
  return text;
}

void WriteInputs(const RunInputs& in, const Member& m, ReportSink& report) {
  const MemberInputs& v = m.in;
  report.Append(FormatReportText(kMemberIdLine, {in.member_id}));
  report.Append(FormatReportText(kSectionKindLine, {in.kind_text}));
  const bool tube = v.kind == SectionKind::WeldedTube;
  if (v.kind == SectionKind::WeldedI)
    report.Append(FormatReportText(kFlangeEdgeLine, {in.edge_text}));
  if (tube)
    report.Append(FormatReportText(kTubeSizeLine, {Compact(v.H), Compact(v.tf)}));
  else
    report.Append(FormatReportText(kRectangularSizeLine, {Compact(v.B), Compact(v.H),
                                                          Compact(v.tf), Compact(v.tw)}));
  report.Append(kRulesLine);
  report.Append(
      FormatReportText(tube ? kTubeThicknessLine : kThicknessLine, {Compact(m.t)}));
  const std::string_view grade = GradeName(m.grade);
  report.Append(FormatReportText(kGradeLine, {grade, NominalYield(m.grade), m.εk}));
  report.Append(FormatReportText(
      kStrengthLine, {m.strength.f, m.strength.fy, m.strength.fu, grade, Compact(m.t)}));
  report.Append(FormatReportText(kLengthLine, {Compact(v.Lox), Compact(v.Loy)}));
  report.Append(FormatReportText(kForceLine, {Compact(v.P)}));
  report.Append(FormatReportText(kRatioLine, {v.as}));
  report.Append("");
}

void CloseBlock(ReportSink& report) {
  report.Append(kSeparator);
  report.Append("");
}

void WriteSection(const Calculation& c, ReportSink& report) {
  const Section& s = c.section;
  report.Append(kSectionHeader);
  report.Append(FormatReportText(kAreaLine, {s.A}));
  report.Append(FormatReportText(kMomentLine, {s.Ix, s.Iy}));
  report.Append(FormatReportText(kRadiusLine, {s.ix, s.iy}));
  report.Append(FormatReportText(kSlendernessLine, {s.λx, s.λy}));
  report.Append(
      FormatReportText(kClassLine, {ClassLetter(c.classes.x), ClassLetter(c.classes.y),
                                    c.classes.thick_table ? kThickTable : kThinTable}));
  report.Append(
      FormatReportText(kCoefficientLine, {c.φ.φx, c.φ.x_over_εk, c.φ.φy, c.φ.y_over_εk}));
  CloseBlock(report);
}

// The check's line and its verdict line.
void WriteCheck(const Check& check, SectionKind kind, ReportSink& report) {
  const CheckTexts& t = TextsOf(check, kind);
  report.Append(
      FormatReportText(t.line, {check.clause, check.value, check.satisfied ? "≤" : ">",
                                check.limit, check.Ratio()}));
  std::string verdict(t.name);
  if (check.satisfied)
    verdict += kSatisfied;
  else if (!check.decides)
    verdict += kCarried;
  else
    verdict += std::string(kNotSatisfied) + std::string(kStars);
  report.Append(verdict);
}

// The checks with these ids, in their order.
void WriteChecks(const Calculation& c, std::initializer_list<std::string_view> ids,
                 ReportSink& report) {
  for (const Check& check : c.results.checks)
    for (std::string_view id : ids)
      if (check.id == id) WriteCheck(check, c.member.in.kind, report);
}

void WriteLocal(const Calculation& c, ReportSink& report) {
  const CheckResults& r = c.results;
  report.Append(kLocalHeader);
  const SectionKind kind = c.member.in.kind;
  if (kind == SectionKind::WeldedI)
    report.Append(FormatReportText(kBoundedλLine, {r.λbar}));
  if (kind != SectionKind::WeldedTube)
    report.Append(r.α > 1 ? FormatReportText(kFactorLine, {r.α})
                          : std::string(kUnitFactorLine));
  WriteChecks(c, {"flange", "web", "tube-wall"}, report);
  CloseBlock(report);
}

void WriteEffective(const Calculation& c, ReportSink& report) {
  const EffectiveSection& e = *c.results.effective;
  report.Append(kEffectiveHeader);
  if (e.flange)
    report.Append(FormatReportText(kFlangeFactorLine,
                                   {e.flange->ratio, e.flange->λn_p, e.flange->ρ}));
  if (e.web)
    report.Append(
        FormatReportText(kWebFactorLine, {e.web->ratio, e.web->λn_p, e.web->ρ}));
  report.Append(FormatReportText(kEffectiveAreaLine, {e.Ae, e.Ane}));
  WriteChecks(c, {"effective-strength", "effective-stability"}, report);
  CloseBlock(report);
}

const CheckTexts& NameOf(const Check& c) { return TextsOf(c, SectionKind::WeldedI); }

}  // namespace

void WriteReport(const RunInputs& in, const Calculation& c, ReportSink& report) {
  report.Clear();
  WriteInputs(in, c.member, report);
  WriteSection(c, report);

  report.Append(kStrengthHeader);
  if (c.member.in.as < 1) report.Append(FormatReportText(kNetAreaLine, {c.results.An}));
  WriteChecks(c, {"strength-gross", "strength-net"}, report);
  CloseBlock(report);

  report.Append(kStabilityHeader);
  report.Append(FormatReportText(kMinCoefficientLine, {c.φ.φ}));
  WriteChecks(c, {"stability"}, report);
  CloseBlock(report);

  report.Append(kSlendernessHeader);
  WriteChecks(c, {"slenderness"}, report);
  CloseBlock(report);

  WriteLocal(c, report);
  if (c.results.effective) WriteEffective(c, report);
  report.Append(AllSatisfied(c.results.checks) ? kMemberSatisfied : kMemberNotSatisfied);
}

std::string StatusText(const std::vector<Check>& checks) {
  const Check* governing = GoverningCheck(checks);
  if (governing == nullptr) return {};
  return FormatReportText(kStatusLine,
                          {NameOf(*governing).name, governing->clause, governing->Ratio(),
                           AllSatisfied(checks) ? kSatisfied : kNotSatisfied});
}

std::vector<NamedValue> CalculationValues(const Calculation& c) {
  const Member& m = c.member;
  const Section& s = c.section;
  const CheckResults& r = c.results;
  std::vector<NamedValue> v = {
      {"A", s.A},
      {"An", r.An},
      {"Ix", s.Ix},
      {"Iy", s.Iy},
      {"ix", s.ix},
      {"iy", s.iy},
      {"λx", s.λx},
      {"λy", s.λy},
      {"t", m.t},
      {"εk", m.εk},
      {"f", m.strength.f},
      {"fy", m.strength.fy},
      {"fu", m.strength.fu},
      {"x_class", std::string(ClassLetter(c.classes.x))},
      {"y_class", std::string(ClassLetter(c.classes.y))},
      {"φx", c.φ.φx},
      {"φy", c.φ.φy},
      {"φmin", c.φ.φ},
      {"α", r.α},
  };
  if (r.effective) {
    v.push_back({"Ae", r.effective->Ae});
    if (r.effective->web) v.push_back({"ρ_web", r.effective->web->ρ});
    if (r.effective->flange) v.push_back({"ρ_flange", r.effective->flange->ρ});
  }
  return v;
}

}  // namespace korvane::gb2017
