#include "engine/gb2017/report.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "text/number_text.h"
#include "text/report_template.h"
#include "text/report_text.h"

namespace korvane::gb2017 {
namespace {

constexpr ReportTemplate kMemberIdLine = "构件编号: %s";
constexpr ReportTemplate kSectionKindLine = "截面类型: %s";
constexpr ReportTemplate kFlangeEdgeLine = "翼缘腹板连接: %s(适用焊接工字钢)";
constexpr ReportTemplate kRectangularSizeLine = "截面尺寸: %sx%sx%sx%s";
constexpr ReportTemplate kTubeSizeLine = "截面尺寸: %sx%s";
constexpr std::string_view kRulesLine = "验算规范: GB 50017-2017";
constexpr ReportTemplate kThicknessLine = "较厚板厚: t = max(tf, tw) = %s mm";
constexpr ReportTemplate kTubeThicknessLine = "较厚板厚: t = tf = %s mm";
constexpr ReportTemplate kGradeLine = "钢材牌号: %s, εk = sqrt(235/%0.0f) = %0.3f";
constexpr ReportTemplate kStrengthLine =
    "强度设计值: f = %0.0f MPa, fy = %0.0f MPa, fu = %0.0f MPa (表 4.4.1: %s, t = %s mm)";
constexpr ReportTemplate kLengthLine = "计算长度: Lox = %s mm, Loy = %s mm";
constexpr ReportTemplate kForceLine = "构件内力: N = %s kN";
constexpr ReportTemplate kRatioLine = "毛截面率: as = %0.3f";

constexpr std::string_view kSectionHeader = "(1). 截面参数计算：";
constexpr ReportTemplate kAreaLine = "截面面积: A = %0.4e mm2";
constexpr ReportTemplate kMomentLine = "惯性矩值: Ix = %0.4e mm4, Iy = %0.4e mm4";
constexpr ReportTemplate kRadiusLine = "回转半径: ix = %0.4e mm, iy = %0.4e mm";
constexpr ReportTemplate kSlendernessLine = "长细比值: λx = %0.1f, λy = %0.1f";
constexpr ReportTemplate kClassLine = "截面分类: x 轴 %s 类, y 轴 %s 类 (%s)";
constexpr std::string_view kThinTable = "表 7.2.1-1, t < 40 mm";
constexpr std::string_view kThickTable = "表 7.2.1-2, t ≥ 40 mm";
constexpr ReportTemplate kCoefficientLine =
    "稳定系数: φx = %0.3f (λx/εk = %0.1f), φy = %0.3f (λy/εk = %0.1f), 附录 D";

constexpr std::string_view kStrengthHeader = "(2). 强度验算：";
constexpr ReportTemplate kNetAreaLine = "净截面面积: An = as·A = %0.4e mm2";
constexpr std::string_view kStabilityHeader = "(3). 整体稳定验算：";
constexpr ReportTemplate kMinCoefficientLine = "稳定系数: φ = min(φx, φy) = %0.3f";
constexpr std::string_view kSlendernessHeader = "(4). 长细比验算：";
constexpr std::string_view kLocalHeader = "(5). 局部稳定验算：";
constexpr ReportTemplate kBoundedλLine =
    "长细比: λ̄ = max(λx, λy), 取 30 至 100 之间 = %0.1f";
constexpr ReportTemplate kFactorLine = "放大系数: α = sqrt(φAf/N) = %0.3f (7.3.2)";
constexpr std::string_view kUnitFactorLine = "放大系数: α = 1 (N ≥ φAf, 7.3.2)";
constexpr std::string_view kEffectiveHeader = "(6). 有效截面验算：";
constexpr ReportTemplate kWebFactorLine =
    "腹板有效截面系数: h0/tw = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";
constexpr ReportTemplate kFlangeFactorLine =
    "翼缘有效截面系数: b0/tf = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";
constexpr ReportTemplate kEffectiveAreaLine =
    "有效截面面积: Ae = %0.4e mm2, Ane = as·Ae = %0.4e mm2";
constexpr std::string_view kSeparator = "===============================================";

constexpr std::string_view kMemberSatisfied = "验算结论: 构件满足要求";
constexpr std::string_view kMemberNotSatisfied = "验算结论: 构件不满足要求★★★★★";
constexpr ReportTemplate kStatusLine = "控制验算: %s (%s) %0.3f, %s";
constexpr std::string_view kSatisfied = "满足要求";
constexpr std::string_view kNotSatisfied = "不满足要求";
constexpr std::string_view kStars = "★★★★★";
constexpr std::string_view kCarried = "超过限值, 由有效截面验算 (7.3.3)";

// One check's name and its line: clause, value, "≤" or ">", limit, ratio.
struct CheckTexts {
  std::string_view id, name;
  ReportTemplate line;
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

// The report's sink with one line buffer: every formatted line is built in
// the same string and handed over as a view, so that a line costs the sink's
// own copy and nothing more.
class ReportWriter {
 public:
  explicit ReportWriter(ReportSink& sink) : sink_(sink) { line_.reserve(kLineCapacity); }
  void Text(std::string_view text) { sink_.Append(text); }
  void Line(const ReportTemplate& t, std::initializer_list<ReportArg> args) {
    t.FormatInto(line_, args);
    sink_.Append(line_);
  }
  void Joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    line_.assign(a).append(b).append(c);
    sink_.Append(line_);
  }

 private:
  // Above the longest line of the default member's report (85 bytes).
  static constexpr std::size_t kLineCapacity = 128;
  ReportSink& sink_;
  std::string line_;
};

// A dimension or force as typed, in the report's separator: up to three
// decimals, without trailing zeros. 20 -> "20", 16.5 -> "16.5".
std::string Compact(double v) {
  static constexpr ReportTemplate kThreeDecimals = "%0.3f";
  std::string text = kThreeDecimals.Format({v});
  const std::size_t point = text.find(DecimalSeparator());
  if (point == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.size() == point + 1) text.pop_back();
  return text;
}

void WriteInputs(const RunInputs& in, const Member& m, ReportWriter& report) {
  const MemberInputs& v = m.in;
  report.Line(kMemberIdLine, {in.member_id});
  report.Line(kSectionKindLine, {in.kind_text});
  const bool tube = v.kind == SectionKind::WeldedTube;
  if (v.kind == SectionKind::WeldedI) report.Line(kFlangeEdgeLine, {in.edge_text});
  if (tube)
    report.Line(kTubeSizeLine, {Compact(v.H), Compact(v.tf)});
  else
    report.Line(kRectangularSizeLine,
                {Compact(v.B), Compact(v.H), Compact(v.tf), Compact(v.tw)});
  report.Text(kRulesLine);
  report.Line(tube ? kTubeThicknessLine : kThicknessLine, {Compact(m.t)});
  const std::string_view grade = GradeName(m.grade);
  report.Line(kGradeLine, {grade, NominalYield(m.grade), m.εk});
  report.Line(kStrengthLine,
              {m.strength.f, m.strength.fy, m.strength.fu, grade, Compact(m.t)});
  report.Line(kLengthLine, {Compact(v.Lox), Compact(v.Loy)});
  report.Line(kForceLine, {Compact(v.P)});
  report.Line(kRatioLine, {v.as});
  report.Text("");
}

void CloseBlock(ReportWriter& report) {
  report.Text(kSeparator);
  report.Text("");
}

void WriteSection(const Calculation& c, ReportWriter& report) {
  const Section& s = c.section;
  report.Text(kSectionHeader);
  report.Line(kAreaLine, {s.A});
  report.Line(kMomentLine, {s.Ix, s.Iy});
  report.Line(kRadiusLine, {s.ix, s.iy});
  report.Line(kSlendernessLine, {s.λx, s.λy});
  report.Line(kClassLine, {ClassLetter(c.classes.x), ClassLetter(c.classes.y),
                           c.classes.thick_table ? kThickTable : kThinTable});
  report.Line(kCoefficientLine, {c.φ.φx, c.φ.x_over_εk, c.φ.φy, c.φ.y_over_εk});
  CloseBlock(report);
}

// The check's line and its verdict line.
void WriteCheck(const Check& check, SectionKind kind, ReportWriter& report) {
  const CheckTexts& t = TextsOf(check, kind);
  report.Line(t.line, {check.clause, check.value, check.satisfied ? "≤" : ">",
                       check.limit, check.Ratio()});
  if (check.satisfied)
    report.Joined(t.name, kSatisfied);
  else if (!check.decides)
    report.Joined(t.name, kCarried);
  else
    report.Joined(t.name, kNotSatisfied, kStars);
}

// The checks with these ids, in their order.
void WriteChecks(const Calculation& c, std::initializer_list<std::string_view> ids,
                 ReportWriter& report) {
  for (const Check& check : c.results.checks)
    for (std::string_view id : ids)
      if (check.id == id) WriteCheck(check, c.member.in.kind, report);
}

void WriteLocal(const Calculation& c, ReportWriter& report) {
  const CheckResults& r = c.results;
  report.Text(kLocalHeader);
  const SectionKind kind = c.member.in.kind;
  if (kind == SectionKind::WeldedI) report.Line(kBoundedλLine, {r.λbar});
  if (kind != SectionKind::WeldedTube) {
    if (r.α > 1)
      report.Line(kFactorLine, {r.α});
    else
      report.Text(kUnitFactorLine);
  }
  WriteChecks(c, {"flange", "web", "tube-wall"}, report);
  CloseBlock(report);
}

void WriteEffective(const Calculation& c, ReportWriter& report) {
  const EffectiveSection& e = *c.results.effective;
  report.Text(kEffectiveHeader);
  if (e.flange)
    report.Line(kFlangeFactorLine, {e.flange->ratio, e.flange->λn_p, e.flange->ρ});
  if (e.web) report.Line(kWebFactorLine, {e.web->ratio, e.web->λn_p, e.web->ρ});
  report.Line(kEffectiveAreaLine, {e.Ae, e.Ane});
  WriteChecks(c, {"effective-strength", "effective-stability"}, report);
  CloseBlock(report);
}

// The 19 values of every run, Ae and both ρ.
constexpr std::size_t kMostValues = 22;

const CheckTexts& NameOf(const Check& c) { return TextsOf(c, SectionKind::WeldedI); }

}  // namespace

void WriteReport(const RunInputs& in, const Calculation& c, ReportSink& sink) {
  sink.Clear();
  ReportWriter report(sink);
  WriteInputs(in, c.member, report);
  WriteSection(c, report);

  report.Text(kStrengthHeader);
  if (c.member.in.as < 1) report.Line(kNetAreaLine, {c.results.An});
  WriteChecks(c, {"strength-gross", "strength-net"}, report);
  CloseBlock(report);

  report.Text(kStabilityHeader);
  report.Line(kMinCoefficientLine, {c.φ.φ});
  WriteChecks(c, {"stability"}, report);
  CloseBlock(report);

  report.Text(kSlendernessHeader);
  WriteChecks(c, {"slenderness"}, report);
  CloseBlock(report);

  WriteLocal(c, report);
  if (c.results.effective) WriteEffective(c, report);
  report.Text(AllSatisfied(c.results.checks) ? kMemberSatisfied : kMemberNotSatisfied);
}

std::string StatusText(const std::vector<Check>& checks) {
  const Check* governing = GoverningCheck(checks);
  if (governing == nullptr) return {};
  return kStatusLine.Format({NameOf(*governing).name, governing->clause,
                             governing->Ratio(),
                             AllSatisfied(checks) ? kSatisfied : kNotSatisfied});
}

std::vector<NamedValue> CalculationValues(const Calculation& c) {
  const Member& m = c.member;
  const Section& s = c.section;
  const CheckResults& r = c.results;
  std::vector<NamedValue> v;
  v.reserve(kMostValues);
  v.push_back({"A", s.A});
  v.push_back({"An", r.An});
  v.push_back({"Ix", s.Ix});
  v.push_back({"Iy", s.Iy});
  v.push_back({"ix", s.ix});
  v.push_back({"iy", s.iy});
  v.push_back({"λx", s.λx});
  v.push_back({"λy", s.λy});
  v.push_back({"t", m.t});
  v.push_back({"εk", m.εk});
  v.push_back({"f", m.strength.f});
  v.push_back({"fy", m.strength.fy});
  v.push_back({"fu", m.strength.fu});
  v.push_back({"x_class", std::string(ClassLetter(c.classes.x))});
  v.push_back({"y_class", std::string(ClassLetter(c.classes.y))});
  v.push_back({"φx", c.φ.φx});
  v.push_back({"φy", c.φ.φy});
  v.push_back({"φmin", c.φ.φ});
  v.push_back({"α", r.α});
  if (r.effective) {
    v.push_back({"Ae", r.effective->Ae});
    if (r.effective->web) v.push_back({"ρ_web", r.effective->web->ρ});
    if (r.effective->flange) v.push_back({"ρ_flange", r.effective->flange->ρ});
  }
  return v;
}

}  // namespace korvane::gb2017
