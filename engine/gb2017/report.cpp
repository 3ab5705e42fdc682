#include "engine/gb2017/report.h"

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/check_names.h"
#include "engine/gb2017/kind_rules.h"
#include "engine/gb2017/report_writer.h"

namespace korvane::gb2017 {
namespace {

constexpr ReportTemplate kMemberIdLine = "构件编号: %s";
constexpr ReportTemplate kSectionKindLine = "截面类型: %s";
constexpr std::string_view kRulesLine = "验算规范: GB 50017-2017";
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
constexpr ReportTemplate kEffectiveAreaLine =
    "有效截面面积: Ae = %0.4e mm2, Ane = as·Ae = %0.4e mm2";
constexpr std::string_view kSeparator = "===============================================";

constexpr std::string_view kMemberSatisfied = "验算结论: 构件满足要求";
constexpr std::string_view kMemberNotSatisfied = "验算结论: 构件不满足要求★★★★★";
constexpr ReportTemplate kStatusLine = "控制验算: %s (%s) %0.3f, %s";

// The checks every kind makes; the plates' come from the kinds.
constexpr std::array<CheckTexts, 6> kCheckTexts = {
    CheckTexts(DefinitionOf("strength-gross")),
    CheckTexts(DefinitionOf("strength-net")),
    CheckTexts(DefinitionOf("stability")),
    CheckTexts(DefinitionOf("slenderness")),
    CheckTexts(DefinitionOf("effective-strength")),
    CheckTexts(DefinitionOf("effective-stability")),
};

const CheckTexts& TextsOf(const Check& c, const KindRules& kind) {
  for (const CheckTexts& t : kind.plate_texts)
    if (t.id == c.id) return t;
  for (const CheckTexts& t : kCheckTexts)
    if (t.id == c.id) return t;
  throw std::invalid_argument("no texts for check " + std::string(c.id));
}

// Each check of the run with its texts, looked up once for the whole report.
class ChecksWithTexts {
 public:
  ChecksWithTexts(const std::vector<Check>& checks, const KindRules& kind)
      : checks_(checks) {
    texts_.reserve(checks.size());
    for (const Check& c : checks) texts_.push_back(&TextsOf(c, kind));
  }
  std::size_t size() const { return checks_.size(); }
  const Check& check(std::size_t i) const { return checks_[i]; }
  const CheckTexts& texts(std::size_t i) const { return *texts_[i]; }

 private:
  const std::vector<Check>& checks_;
  std::vector<const CheckTexts*> texts_;  // one for each check, in its order
};

void WriteInputs(const RunInputs& in, const Member& m, const KindRules& kind,
                 ReportWriter& report) {
  const MemberInputs& v = m.in;
  report.Line(kMemberIdLine, {in.member_id});
  report.Line(kSectionKindLine, {in.kind_text});
  kind.write_size(in, m, report);
  report.Text(kRulesLine);
  const Compact t(m.t, report.Numbers());
  report.Line(kind.thickness_line, {t.Text()});
  const std::string_view grade = GradeName(m.grade);
  report.Line(kGradeLine, {grade, NominalYield(m.grade), m.εk});
  report.Line(kStrengthLine,
              {m.strength.f, m.strength.fy, m.strength.fu, grade, t.Text()});
  report.Line(kLengthLine, {Compact(v.Lox, report.Numbers()).Text(),
                            Compact(v.Loy, report.Numbers()).Text()});
  report.Line(kForceLine, {Compact(v.loads.P, report.Numbers()).Text()});
  report.Line(kRatioLine, {v.as});
  report.Text("");
}

void CloseBlock(ReportWriter& report) {
  report.Text(kSeparator);
  report.Text("");
}

void WriteSection(const Calculation& c, const KindRules& kind, ReportWriter& report) {
  const Section& s = c.section;
  report.Text(kSectionHeader);
  report.Line(kAreaLine, {s.A});
  report.Line(kMomentLine, {s.Ix, s.Iy});
  report.Line(kRadiusLine, {s.ix, s.iy});
  report.Line(kSlendernessLine, {s.λx, s.λy});
  report.Line(kClassLine, {ClassLetter(c.classes.x), ClassLetter(c.classes.y),
                           c.classes.thick_table ? kThickTable : kThinTable});
  if (kind.write_classes != nullptr) kind.write_classes(c.member, report);
  report.Line(kCoefficientLine, {c.φ.φx, c.φ.x_over_εk, c.φ.φy, c.φ.y_over_εk});
  CloseBlock(report);
}

// The check's line and its verdict line.
void WriteCheck(const Check& check, const CheckTexts& t, ReportWriter& report) {
  report.Line(t.line, {check.clause, t.name, check.value, check.satisfied ? "≤" : ">",
                       check.limit, check.Ratio()});
  if (check.satisfied)
    report.Text(t.satisfied.Text());
  else if (!check.decides)
    report.Text(t.carried.Text());
  else
    report.Text(t.failed.Text());
}

// The checks of that block, in their order.
void WriteChecks(const ChecksWithTexts& checks, Block block, ReportWriter& report) {
  for (std::size_t i = 0; i < checks.size(); ++i)
    if (checks.texts(i).block == block)
      WriteCheck(checks.check(i), checks.texts(i), report);
}

void WriteLocal(const Calculation& c, const KindRules& kind,
                const ChecksWithTexts& checks, ReportWriter& report) {
  const CheckResults& r = c.results;
  report.Text(kLocalHeader);
  if (kind.write_plates != nullptr) kind.write_plates(c.member, report);
  if (kind.bounded_λ) report.Line(kBoundedλLine, {r.λbar});
  if (kind.amplified) {
    if (r.α > 1)
      report.Line(kFactorLine, {r.α});
    else
      report.Text(kUnitFactorLine);
  }
  WriteChecks(checks, Block::Local, report);
  CloseBlock(report);
}

void WriteEffective(const Calculation& c, const KindRules& kind,
                    const ChecksWithTexts& checks, ReportWriter& report) {
  const EffectiveSection& e = *c.results.effective;
  report.Text(kEffectiveHeader);
  if (e.flange)
    report.Line(kind.flange_factor_line, {e.flange->ratio, e.flange->λn_p, e.flange->ρ});
  if (e.web) report.Line(kind.web_factor_line, {e.web->ratio, e.web->λn_p, e.web->ρ});
  report.Line(kEffectiveAreaLine, {e.Ae, e.Ane});
  WriteChecks(checks, Block::Effective, report);
  CloseBlock(report);
}

}  // namespace

void WriteReport(const RunInputs& in, const Calculation& c, NumberSettings numbers,
                 ReportSink& sink) {
  sink.Clear();
  ReportWriter report(sink, numbers);
  const KindRules& kind = RulesOf(c.member.in.kind);
  const ChecksWithTexts checks(c.results.checks, kind);
  WriteInputs(in, c.member, kind, report);
  WriteSection(c, kind, report);

  report.Text(kStrengthHeader);
  if (c.member.in.as < 1) report.Line(kNetAreaLine, {c.results.An});
  WriteChecks(checks, Block::Strength, report);
  CloseBlock(report);

  report.Text(kStabilityHeader);
  report.Line(kMinCoefficientLine, {c.φ.φ});
  WriteChecks(checks, Block::Stability, report);
  CloseBlock(report);

  report.Text(kSlendernessHeader);
  WriteChecks(checks, Block::Slenderness, report);
  CloseBlock(report);

  WriteLocal(c, kind, checks, report);
  if (c.results.effective) WriteEffective(c, kind, checks, report);
  report.Text(AllSatisfied(c.results.checks) ? kMemberSatisfied : kMemberNotSatisfied);
}

void WriteStatus(const std::vector<Check>& checks, NumberSettings numbers,
                 StatusSink& status) {
  const Check* governing = GoverningCheck(checks);
  if (governing == nullptr) {
    status.SetStatus({});
    return;
  }
  const std::initializer_list<ReportArg> args = {
      CheckName(governing->id), governing->clause, governing->Ratio(),
      AllSatisfied(checks) ? kSatisfied : kNotSatisfied};
  char line[256];
  if (const std::optional<std::string_view> text =
          kStatusLine.FormatTo(numbers, line, args))
    status.SetStatus(*text);
  else
    status.SetStatus(kStatusLine.Format(numbers, args));
}

std::vector<NamedValue> CalculationValues(const Calculation& c) {
  const Member& m = c.member;
  const Section& s = c.section;
  const CheckResults& r = c.results;
  ValueList v;
  v.Add("A", s.A);
  v.Add("An", r.An);
  v.Add("Ix", s.Ix);
  v.Add("Iy", s.Iy);
  v.Add("ix", s.ix);
  v.Add("iy", s.iy);
  v.Add("λx", s.λx);
  v.Add("λy", s.λy);
  v.Add("t", m.t);
  v.Add("εk", m.εk);
  v.Add("f", m.strength.f);
  v.Add("fy", m.strength.fy);
  v.Add("fu", m.strength.fu);
  v.Add("x_class", ClassLetter(c.classes.x));
  v.Add("y_class", ClassLetter(c.classes.y));
  v.Add("φx", c.φ.φx);
  v.Add("φy", c.φ.φy);
  v.Add("φmin", c.φ.φ);
  v.Add("α", r.α);
  if (r.effective) {
    v.Add("Ae", r.effective->Ae);
    if (r.effective->web) v.Add("ρ_web", r.effective->web->ρ);
    if (r.effective->flange) v.Add("ρ_flange", r.effective->flange->ρ);
  }
  const KindRules& kind = RulesOf(m.in.kind);
  if (kind.add_values != nullptr) kind.add_values(m, v);
  return v.Take();
}

}  // namespace korvane::gb2017
