/*
 * Renders a finished Calculation as three outputs: the report text written through a ReportWriter
 * into a sink, the one-line status, and the list of named values. WriteReport clears the sink and
 * looks up the member kind's KindRules once. It pairs every check with its texts in a
 * ChecksWithTexts, then writes the input and section blocks. A beam-column then takes its own
 * sequence of blocks and returns, while any other member goes through strength, stability,
 * slenderness, local and, when computed, effective blocks. Each check lands in the block named by
 * its texts, in the order of c.results.checks, and every block ends with CloseBlock.
 */
#include "engine/gb2017/report.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/check_names.h"
#include "engine/gb2017/kind_rules.h"
#include "engine/gb2017/report_writer.h"

namespace korvane::gb2017 {
namespace {

// Each template below is filled by ReportWriter::Line with an argument list given in placeholder
// order at its call site. kMemberIdLine, for example, takes only in.member_id.
constexpr ReportTemplate kMemberIdLine = "构件编号: %s";
constexpr ReportTemplate kSectionKindLine = "截面类型: %s";
constexpr std::string_view kRulesLine = "验算规范: GB 50017-2017";
// WriteInputs picks this line when the typed grade equals its row's name, and kTypedGradeLine
// otherwise. Both take NominalYield and m.εk for the sqrt(235/fy) term.
constexpr ReportTemplate kGradeLine = "钢材牌号: %s, εk = sqrt(235/%0.0f) = %0.3f";
// A grade typed otherwise than its row's name ("Q355B", "q345").
constexpr ReportTemplate kTypedGradeLine =
    "钢材牌号: %s, 按 %s 取值, εk = sqrt(235/%0.0f) = %0.3f";
// The fourth argument names the source of f, fy and fu: kTable441, or kGb55006Commentary when
// SourceOf reports that source. The fifth is the grade row and the sixth the Compact thickness
// text.
constexpr ReportTemplate kStrengthLine =
    "强度设计值: f = %0.0f MPa, fy = %0.0f MPa, fu = %0.0f MPa (%s: %s, t = %s mm)";
constexpr std::string_view kTable441 = "表 4.4.1";
constexpr std::string_view kGb55006Commentary = "GB 55006-2021 条文说明";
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
// Written only for kinds with bounded_λ. It shows r.λbar as computed elsewhere; the 30 to 100
// clamp is only described by the text.
constexpr ReportTemplate kBoundedλLine =
    "长细比: λ̄ = max(λx, λy), 取 30 至 100 之间 = %0.1f";
// WriteLocal writes this line when r.α > 1 and kUnitFactorLine otherwise, so α = 1.000 exactly
// gives the unit line.
constexpr ReportTemplate kFactorLine = "放大系数: α = sqrt(φAf/N) = %0.3f (7.3.2)";
constexpr std::string_view kUnitFactorLine = "放大系数: α = 1 (N ≥ φAf, 7.3.2)";
constexpr std::string_view kEffectiveHeader = "(6). 有效截面验算：";
constexpr ReportTemplate kEffectiveAreaLine =
    "有效截面面积: Ae = %0.4e mm2, Ane = as·Ae = %0.4e mm2";
// CloseBlock writes this separator and then a blank line after every block.
constexpr std::string_view kSeparator = "===============================================";

constexpr std::string_view kMemberSatisfied = "验算结论: 构件满足要求";
// Chosen over kMemberSatisfied whenever AllSatisfied is false for the run's checks.
constexpr std::string_view kMemberNotSatisfied = "验算结论: 构件不满足要求★★★★★";
// Its arguments are the governing check's name, its clause, its ratio and the verdict of all
// checks together.
constexpr ReportTemplate kStatusLine = "控制验算: %s (%s) %0.3f, %s";

// A beam-column's lines (Chapter 8).
constexpr ReportTemplate kEndMomentsLine =
    "构件弯矩: Mx1 = %s kN·m, Mx2 = %s kN·m, My1 = %s kN·m, My2 = %s kN·m";
constexpr ReportTemplate kModuliLine = "截面模量: Wx = %0.4e mm3, Wy = %0.4e mm3";
constexpr ReportTemplate kTubeModulusLine = "截面模量: W = I/(D/2) = %0.4e mm3";
constexpr std::string_view kBeamHeader = "(2). 压弯构件参数：";
constexpr std::string_view kFactorsLine =
    "等效弯矩系数: βm = 0.6 + 0.4·M2/M1, βt = 0.65 + 0.35·M2/M1 (8.2.1, M1 为较大端弯矩)";
constexpr ReportTemplate kXFactorsLine =
    "x 轴: Mx = max(|Mx1|, |Mx2|) = %0.2f kN·m, M2/M1 = %0.3f, βmx = %0.3f%s, βtx = "
    "%0.3f%s";
constexpr ReportTemplate kYFactorsLine =
    "y 轴: My = max(|My1|, |My2|) = %0.2f kN·m, M2/M1 = %0.3f, βmy = %0.3f%s, βty = "
    "%0.3f%s";
constexpr std::string_view kXUnbentLine = "x 轴: 无弯矩, βmx = βtx = 1.0";
constexpr std::string_view kYUnbentLine = "y 轴: 无弯矩, βmy = βty = 1.0";
// Mark appends one of these two suffixes after a β that was typed in rather than derived from the
// end moments.
constexpr std::string_view kTyped = " (输入)";
constexpr std::string_view kTypedAboveOne = " (输入, 大于 1.0)";
// Filled with b.σmax, b.σmin, the Compact text of b.h0 and b.α0, all taken from the BeamColumn as
// computed.
constexpr ReportTemplate kGradientLine =
    "应力梯度: σ = N/A ± Mx·h0/(2Ix) = %0.1f, %0.1f MPa (毛截面, h0 = %s mm), "
    "α0 = (σmax - σmin)/σmax = %0.3f (表 3.5.1)";
constexpr ReportTemplate kPlateClassesLine =
    "宽厚比等级: 翼缘 %s 级, 腹板 %s 级, 截面 %s 级 (表 3.5.1)";
constexpr ReportTemplate kPlasticityLine =
    "截面塑性发展系数: γx = %0.2f, γy = %0.2f (表 8.1.1, 截面 %s 级); 截面影响系数: η = "
    "%0.1f "
    "(8.2.1)";
// WritePlateKindParameters chooses among the three φb lines by kind.φbx and by comparing λy with
// 120εk.
constexpr ReportTemplate kStockyφbLine =
    "受弯整体稳定系数: φbx = 1.07 - λy²/(44000εk²) = %0.3f (附录 C.0.5, λy ≤ 120εk), "
    "φby = 1.0";
constexpr ReportTemplate kSlenderφbLine =
    "受弯整体稳定系数: φbx = %0.3f (附录 C.0.1, βb = 1.0, λy > 120εk), φby = 1.0";
constexpr std::string_view kClosedφbLine =
    "受弯整体稳定系数: φbx = 1.0 (闭口截面), φby = 1.0";
constexpr ReportTemplate kEulerLine =
    "欧拉临界力: N'Ex = π²EA/(1.1λx²) = %0.1f kN, N'Ey = π²EA/(1.1λy²) = %0.1f kN";
constexpr ReportTemplate kTubeMomentLine =
    "弯矩设计值: M = max(√(Mx1² + My1²), √(Mx2² + My2²)) = %0.2f kN·m (8.2.4)";
constexpr ReportTemplate kTubeEulerLine =
    "欧拉临界力: λ = max(λx, λy) = %0.1f, NE = π²EA/λ² = %0.1f kN, N'E = π²EA/(1.1λ²) = "
    "%0.1f kN";
constexpr std::string_view kTubeFactorsLine =
    "等效弯矩系数: βx = 1 - 0.35√(N/NE) + 0.35√(N/NE)·M2x/M1x, βy 同 (8.2.4)";
constexpr ReportTemplate kTubeXFactorLine = "x 轴: M2/M1 = %0.3f, βx = %0.3f%s";
constexpr ReportTemplate kTubeYFactorLine = "y 轴: M2/M1 = %0.3f, βy = %0.3f%s";
constexpr std::string_view kTubeXUnbentLine = "x 轴: 无弯矩, βx = 1.0";
constexpr std::string_view kTubeYUnbentLine = "y 轴: 无弯矩, βy = 1.0";
constexpr ReportTemplate kTubeFactorLine = "β = βx·βy = %0.3f";
constexpr ReportTemplate kTubeClassLine =
    "宽厚比等级: 径厚比 %s 级, 截面 %s 级 (表 3.5.1)";
constexpr ReportTemplate kTubePlasticityLine =
    "截面塑性发展系数: γm = %0.2f (表 8.1.1, 截面 %s 级)";
constexpr std::string_view kBeamStrengthHeader = "(3). 强度验算：";
constexpr ReportTemplate kNetModuliLine =
    "净截面: An = as·A = %0.4e mm2, Wnx = as·Wx = %0.4e mm3, Wny = as·Wy = %0.4e mm3";
constexpr ReportTemplate kTubeNetLine =
    "净截面: An = as·A = %0.4e mm2, Wn = as·W = %0.4e mm3";
constexpr ReportTemplate kEndStressLine =
    "端 %s: N/An + |Mx|/(γxWnx) + |My|/(γyWny) = %0.1f + %0.1f + %0.1f = %0.1f MPa";
constexpr ReportTemplate kTubeEndStressLine =
    "端 %s: N/An + √(Mx² + My²)/(γmWn) = %0.1f + %0.1f = %0.1f MPa";
constexpr ReportTemplate kCombinedLine =
    "[%s] %s: 两端较大值 = %0.1f MPa %s f = %0.1f MPa, 比值 %0.3f";
constexpr std::string_view kBeamStabilityHeader = "(4). 整体稳定验算：";
constexpr ReportTemplate kStabilityXLine =
    "[%s] %s: N/(φxAf) + βmxMx/(γxWx(1-0.8N/N'Ex)f) + ηβtyMy/(φbyWyf) = %0.3f + %0.3f + "
    "%0.3f = %0.3f %s 1.0";
constexpr ReportTemplate kStabilityYLine =
    "[%s] %s: N/(φyAf) + ηβtxMx/(φbxWxf) + βmyMy/(γyWy(1-0.8N/N'Ey)f) = %0.3f + %0.3f + "
    "%0.3f = %0.3f %s 1.0";
constexpr ReportTemplate kStabilityTubeLine =
    "[%s] %s: N/(φAf) + βM/(γmW(1-0.8N/N'E)f) = %0.3f + %0.3f = %0.3f %s 1.0";
// The three unstable lines take the clause, the name and t.amplifier, the 1 - 0.8N/N'E value that
// was found ≤ 0.
constexpr ReportTemplate kNoStabilityXLine =
    "[%s] %s: 1 - 0.8N/N'Ex = %0.3f ≤ 0, 轴心压力不小于 1.25N'Ex, 构件不能保持稳定";
constexpr ReportTemplate kNoStabilityYLine =
    "[%s] %s: 1 - 0.8N/N'Ey = %0.3f ≤ 0, 轴心压力不小于 1.25N'Ey, 构件不能保持稳定";
constexpr ReportTemplate kNoStabilityTubeLine =
    "[%s] %s: 1 - 0.8N/N'E = %0.3f ≤ 0, 轴心压力不小于 1.25N'E, 构件不能保持稳定";
constexpr std::string_view kBeamSlendernessHeader = "(5). 长细比验算：";
constexpr std::string_view kBeamLocalHeader = "(6). 局部稳定验算 (8.4.1)：";
// WriteStatus uses this line when the governing check's value equals kNoStability, so no ratio is
// printed.
constexpr ReportTemplate kNoStabilityStatusLine =
    "控制验算: %s (%s) 1 - 0.8N/N'E ≤ 0, %s";

// The checks every kind makes; the plates' come from the kinds. The
// beam-column's lines, which show each term, are written by its blocks.
constexpr std::array<CheckTexts, 10> kCheckTexts = {
    CheckTexts(DefinitionOf("strength-gross")),
    CheckTexts(DefinitionOf("strength-net")),
    CheckTexts(DefinitionOf("stability")),
    CheckTexts(DefinitionOf("slenderness")),
    CheckTexts(DefinitionOf("effective-strength")),
    CheckTexts(DefinitionOf("effective-stability")),
    CheckTexts(DefinitionOf("combined-strength")),
    CheckTexts(DefinitionOf("stability-x")),
    CheckTexts(DefinitionOf("stability-y")),
    CheckTexts(DefinitionOf("stability-tube")),
};

// plate_texts is searched before kCheckTexts, so a kind's entry wins when both share an id. An id
// found in neither throws invalid_argument; WriteReport builds its lookups right after
// sink.Clear(), so that failure leaves the report empty.
const CheckTexts& TextsOf(const Check& c, std::span<const CheckTexts> plate_texts) {
  for (const CheckTexts& t : plate_texts)
    if (t.id == c.id) return t;
  for (const CheckTexts& t : kCheckTexts)
    if (t.id == c.id) return t;
  throw std::invalid_argument("no texts for check " + std::string(c.id));
}

// Each check of the run with its texts, looked up once for the whole report.
class ChecksWithTexts {
 public:
  // Texts are looked up once here, so each block's scan compares only the stored block fields. The
  // stored pointers refer either to kCheckTexts, which is static, or to the elements behind
  // plate_texts.
  ChecksWithTexts(const std::vector<Check>& checks,
                  std::span<const CheckTexts> plate_texts)
      : checks_(checks) {
    // Reserving first keeps push_back from reallocating; the result is exactly one pointer per
    // check.
    texts_.reserve(checks.size());
    for (const Check& c : checks) texts_.push_back(&TextsOf(c, plate_texts));
  }
  std::size_t size() const { return checks_.size(); }
  const Check& check(std::size_t i) const { return checks_[i]; }
  const CheckTexts& texts(std::size_t i) const { return *texts_[i]; }

 private:
  // Held by reference, so this object must not outlive the vector. WriteReport keeps both within
  // the same call.
  const std::vector<Check>& checks_;
  std::vector<const CheckTexts*> texts_;  // one for each check, in its order
};

// Each moment goes through Compact, so 20 prints as "20" and 16.5 as "16.5". The four temporaries
// live until the end of the full expression, so their views stay valid while Line runs.
void WriteMoments(const Loads& l, ReportWriter& report) {
  const NumberSettings n = report.Numbers();
  report.Line(kEndMomentsLine, {Compact(l.Mx1, n).Text(), Compact(l.Mx2, n).Text(),
                                Compact(l.My1, n).Text(), Compact(l.My2, n).Text()});
}

// A tube's single modulus is printed from b.Wx; b.Wy is not shown for tubes.
void WriteModuli(const BeamColumn& b, ReportWriter& report) {
  if (b.tube)
    report.Line(kTubeModulusLine, {b.Wx});
  else
    report.Line(kModuliLine, {b.Wx, b.Wy});
}

// Writes the member, kind, size, rules, thickness, grade, strength, lengths, force and, for a
// beam-column, the end moments, then as. `kind.write_size` supplies the kind's own size line.
void WriteInputs(const RunInputs& in, const Member& m, const KindRules& kind, bool beam,
                 ReportWriter& report) {
  const MemberInputs& v = m.in;
  report.Line(kMemberIdLine, {in.member_id});
  report.Line(kSectionKindLine, {in.kind_text});
  kind.write_size(in, m, report);
  report.Text(kRulesLine);
  // Kept as a named object because its text is used twice, on the thickness line and again on the
  // strength line.
  const Compact t(m.t, report.Numbers());
  report.Line(kind.thickness_line, {t.Text()});
  const std::string_view grade = GradeName(m.grade);
  const std::string_view typed = GradeAsTyped(v.grade);
  // A grade typed exactly as "Q355" matches its row and gets the short line. A grade typed as
  // "Q355B" differs and shows both the typed text and the row.
  if (typed == grade)
    report.Line(kGradeLine, {grade, NominalYield(m.grade), m.εk});
  else
    report.Line(kTypedGradeLine, {typed, grade, NominalYield(m.grade), m.εk});
  const bool commentary = SourceOf(m.grade) == StrengthSource::Gb55006Commentary;
  report.Line(kStrengthLine,
              {m.strength.f, m.strength.fy, m.strength.fu,
               commentary ? kGb55006Commentary : kTable441, grade, t.Text()});
  report.Line(kLengthLine, {Compact(v.Lox, report.Numbers()).Text(),
                            Compact(v.Loy, report.Numbers()).Text()});
  report.Line(kForceLine, {Compact(v.loads.P, report.Numbers()).Text()});
  if (beam) WriteMoments(v.loads, report);
  report.Line(kRatioLine, {v.as});
  // The empty line separates the inputs from the section header that follows.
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
  // The table reference follows c.classes.thick_table: true selects the t ≥ 40 mm table, false the
  // t < 40 mm one.
  report.Line(kClassLine, {ClassLetter(c.classes.x), ClassLetter(c.classes.y),
                           c.classes.thick_table ? kThickTable : kThinTable});
  // Kinds with extra class lines supply write_classes; a null pointer means there are none.
  if (kind.write_classes != nullptr) kind.write_classes(c.member, report);
  report.Line(kCoefficientLine, {c.φ.φx, c.φ.x_over_εk, c.φ.φy, c.φ.y_over_εk});
  // Only a beam-column has section moduli to show, so plain compression members skip this line.
  if (c.beam) WriteModuli(*c.beam, report);
  CloseBlock(report);
}

// Declared ahead because WriteCheck calls it before its definition below.
void WriteVerdict(const Check& check, const CheckTexts& t, ReportWriter& report);

// The check's line and its verdict line.
void WriteCheck(const Check& check, const CheckTexts& t, ReportWriter& report) {
  // The arguments are clause, name, value, relation, limit and ratio. The relation sign comes from
  // check.satisfied, not from comparing value and limit here.
  report.Line(t.line, {check.clause, t.name, check.value, check.satisfied ? "≤" : ">",
                       check.limit, check.Ratio()});
  WriteVerdict(check, t, report);
}

// Three outcomes: satisfied gives the plain line; failing but not deciding gives the carried line,
// which refers the check to the effective section; failing and deciding gives the line with stars.
void WriteVerdict(const Check& check, const CheckTexts& t, ReportWriter& report) {
  if (check.satisfied)
    report.Text(t.satisfied.Text());
  else if (!check.decides)
    report.Text(t.carried.Text());
  else
    report.Text(t.failed.Text());
}

// The checks of that block, in their order.
void WriteChecks(const ChecksWithTexts& checks, Block block, ReportWriter& report) {
  // Each call scans every check, so a check is written in the one block its texts name, keeping
  // the run's order.
  for (std::size_t i = 0; i < checks.size(); ++i)
    if (checks.texts(i).block == block)
      WriteCheck(checks.check(i), checks.texts(i), report);
}

// The plates block: the kind's plate lines, then the λ̄ and α lines only for kinds that flag them,
// then the Local checks.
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

// Dereferences c.results.effective unconditionally; WriteReport calls this only when that optional
// holds a value.
void WriteEffective(const Calculation& c, const KindRules& kind,
                    const ChecksWithTexts& checks, ReportWriter& report) {
  const EffectiveSection& e = *c.results.effective;
  report.Text(kEffectiveHeader);
  // The flange and web lines are each optional, matching the plates the effective section actually
  // reduced.
  if (e.flange)
    report.Line(kind.flange_factor_line, {e.flange->ratio, e.flange->λn_p, e.flange->ρ});
  if (e.web) report.Line(kind.web_factor_line, {e.web->ratio, e.web->λn_p, e.web->ρ});
  report.Line(kEffectiveAreaLine, {e.Ae, e.Ane});
  WriteChecks(checks, Block::Effective, report);
  CloseBlock(report);
}

// A beam-column's blocks, after the section's.
constexpr double kkNmPerNmm = 1e-6;
constexpr double kkNPerN = 1e-3;

// An untyped factor gets no mark. A typed 0.85 gets kTyped, and a typed 1.2 gets kTypedAboveOne.
std::string_view Mark(const Factor& f) {
  if (!f.typed) return "";
  return f.value > 1 ? kTypedAboveOne : kTyped;
}

// For an unbent axis a fixed line states β = 1.0, and no moment or ratio is printed for it.
void WriteFactors(const BeamColumn& b, ReportWriter& report) {
  report.Text(kFactorsLine);
  if (b.x.bent)
    report.Line(kXFactorsLine, {b.x.M * kkNmPerNmm, b.x.ratio, b.βmx.value, Mark(b.βmx),
                                b.βtx.value, Mark(b.βtx)});
  else
    report.Text(kXUnbentLine);
  if (b.y.bent)
    report.Line(kYFactorsLine, {b.y.M * kkNmPerNmm, b.y.ratio, b.βmy.value, Mark(b.βmy),
                                b.βty.value, Mark(b.βty)});
  else
    report.Text(kYUnbentLine);
}

// For non-tube beam-columns. It dereferences b.plates.flange and b.plates.web, so both must be
// present for these kinds.
void WritePlateKindParameters(const Calculation& c, const KindRules& kind,
                              ReportWriter& report) {
  const BeamColumn& b = *c.beam;
  const Member& m = c.member;
  WriteFactors(b, report);
  report.Line(kGradientLine,
              {b.σmax, b.σmin, Compact(b.h0, report.Numbers()).Text(), b.α0});
  const std::string_view section = kind_parts::ClassName(b.section_class);
  report.Line(kPlateClassesLine,
              {kind_parts::ClassName(b.plates.flange->plate_class),
               kind_parts::ClassName(b.plates.web->plate_class), section});
  report.Line(kPlasticityLine, {b.γx, b.γy, section, b.η});
  // A kind without a φbx function is treated as closed, so φbx = 1.0. For fy = 355, εk =
  // sqrt(235/355) ≈ 0.814 and the bound is about 97.6: λy = 90 gives the stocky line and λy = 110
  // the slender one.
  if (kind.φbx == nullptr)
    report.Text(kClosedφbLine);
  else if (c.section.λy <= 120 * m.εk)
    report.Line(kStockyφbLine, {b.φbx});
  else
    report.Line(kSlenderφbLine, {b.φbx});
  report.Line(kEulerLine, {b.NEx * kkNPerN, b.NEy * kkNPerN});
}

// The tube's parameters: resultant moment, Euler forces, per-axis β and their product, wall and
// section class, and γm.
void WriteTubeParameters(const BeamColumn& b, ReportWriter& report) {
  report.Line(kTubeMomentLine, {b.M * kkNmPerNmm});
  report.Line(kTubeEulerLine, {b.λ, b.NE * kkNPerN, b.NE_amplified * kkNPerN});
  report.Text(kTubeFactorsLine);
  if (b.x.bent)
    report.Line(kTubeXFactorLine, {b.x.ratio, b.βx.value, Mark(b.βx)});
  else
    report.Text(kTubeXUnbentLine);
  if (b.y.bent)
    report.Line(kTubeYFactorLine, {b.y.ratio, b.βy.value, Mark(b.βy)});
  else
    report.Text(kTubeYUnbentLine);
  report.Line(kTubeFactorLine, {b.β});
  const std::string_view section = kind_parts::ClassName(b.section_class);
  report.Line(kTubeClassLine,
              {kind_parts::ClassName(b.plates.wall->plate_class), section});
  // The tube's γm is held in b.γx, the same field used for "γm" in the named values.
  report.Line(kTubePlasticityLine, {b.γx, section});
}

// The check of `id` with its texts; the beam-column makes each of its own.
std::size_t IndexOf(const ChecksWithTexts& checks, std::string_view id) {
  // Linear search by id. A missing check throws, since each beam-column block needs its specific
  // check.
  for (std::size_t i = 0; i < checks.size(); ++i)
    if (checks.check(i).id == id) return i;
  throw std::invalid_argument("no check " + std::string(id));
}

// The strength block for beam-columns: net section properties, the stress sum at each end, then
// the combined-strength check.
void WriteStrength(const BeamColumn& b, const ChecksWithTexts& checks,
                   ReportWriter& report) {
  report.Text(kBeamStrengthHeader);
  if (b.tube) {
    // A tube prints b.Wnx as its Wn and adds only the x (resultant) bending term at each end.
    report.Line(kTubeNetLine, {b.An, b.Wnx});
    report.Line(kTubeEndStressLine, {"1", b.end1.axial, b.end1.x, b.end1.Sum()});
    report.Line(kTubeEndStressLine, {"2", b.end2.axial, b.end2.x, b.end2.Sum()});
  } else {
    report.Line(kNetModuliLine, {b.An, b.Wnx, b.Wny});
    report.Line(kEndStressLine, {"1", b.end1.axial, b.end1.x, b.end1.y, b.end1.Sum()});
    report.Line(kEndStressLine, {"2", b.end2.axial, b.end2.x, b.end2.y, b.end2.Sum()});
  }
  // This check uses kCombinedLine rather than its texts' line, but still takes the texts' name and
  // verdict lines.
  const std::size_t i = IndexOf(checks, "combined-strength");
  const Check& c = checks.check(i);
  report.Line(kCombinedLine, {c.clause, checks.texts(i).name, c.value,
                              c.satisfied ? "≤" : ">", c.limit, c.Ratio()});
  WriteVerdict(c, checks.texts(i), report);
  CloseBlock(report);
}

// Writes one stability check with its terms. The id selects the tube form, which has two terms
// instead of three.
void WriteStability(const StabilityTerms& t, std::string_view id,
                    const ReportTemplate& line, const ReportTemplate& unstable,
                    const ChecksWithTexts& checks, ReportWriter& report) {
  const std::size_t i = IndexOf(checks, id);
  const Check& c = checks.check(i);
  const std::string_view name = checks.texts(i).name;
  // When the amplifier is not positive, no terms or ratio are shown, only t.amplifier and the
  // unstable text.
  if (!t.stable)
    report.Line(unstable, {c.clause, name, t.amplifier});
  else if (id == "stability-tube")
    report.Line(line, {c.clause, name, t.axial, t.x, c.value, c.satisfied ? "≤" : ">"});
  else
    report.Line(line,
                {c.clause, name, t.axial, t.x, t.y, c.value, c.satisfied ? "≤" : ">"});
  WriteVerdict(c, checks.texts(i), report);
}

// Parameters, strength, stability, slenderness and local blocks, in that order, each closed by
// CloseBlock.
void WriteBeamColumn(const Calculation& c, const ChecksWithTexts& checks,
                     ReportWriter& report) {
  const BeamColumn& b = *c.beam;
  const KindRules& kind = RulesOf(c.member.in.kind);
  report.Text(kBeamHeader);
  if (b.tube)
    WriteTubeParameters(b, report);
  else
    WritePlateKindParameters(c, kind, report);
  CloseBlock(report);

  WriteStrength(b, checks, report);

  report.Text(kBeamStabilityHeader);
  if (b.tube) {
    // A tube reports φ = min(φx, φy) before its single stability check; plate kinds show φx and φy
    // inside their two checks.
    report.Line(kMinCoefficientLine, {c.φ.φ});
    WriteStability(b.stability_tube, "stability-tube", kStabilityTubeLine,
                   kNoStabilityTubeLine, checks, report);
  } else {
    WriteStability(b.stability_x, "stability-x", kStabilityXLine, kNoStabilityXLine,
                   checks, report);
    WriteStability(b.stability_y, "stability-y", kStabilityYLine, kNoStabilityYLine,
                   checks, report);
  }
  CloseBlock(report);

  report.Text(kBeamSlendernessHeader);
  WriteChecks(checks, Block::Slenderness, report);
  CloseBlock(report);

  report.Text(kBeamLocalHeader);
  // Beam-columns write the plate lines but never the λ̄ or α lines that WriteLocal adds for other
  // members.
  if (kind.write_plates != nullptr) kind.write_plates(c.member, report);
  WriteChecks(checks, Block::Local, report);
  CloseBlock(report);
}

// Named as the JSON's "values" name them; N'E in kN, M in kN·m.
void AddBeamColumnValues(const BeamColumn& b, ValueList& v) {
  // Tube values end here, so none of the plate kinds' α0, class or moment values are added for a
  // tube.
  if (b.tube) {
    v.Add("W", b.Wx);
    v.Add("section_class", kind_parts::ClassName(b.section_class));
    v.Add("γm", b.γx);
    v.Add("βx", b.βx.value);
    v.Add("βy", b.βy.value);
    v.Add("β", b.β);
    // NE is converted from N to kN and M from N·mm to kN·m, the units the named values use.
    v.Add("NE", b.NE * kkNPerN);
    v.Add("M", b.M * kkNmPerNmm);
    return;
  }
  v.Add("Wx", b.Wx);
  v.Add("Wy", b.Wy);
  v.Add("α0", b.α0);
  v.Add("flange_class", kind_parts::ClassName(b.plates.flange->plate_class));
  v.Add("web_class", kind_parts::ClassName(b.plates.web->plate_class));
  v.Add("section_class", kind_parts::ClassName(b.section_class));
  v.Add("γx", b.γx);
  v.Add("γy", b.γy);
  v.Add("η", b.η);
  v.Add("φbx", b.φbx);
  // The Euler forces are converted to kN and the two governing moments to kN·m, as for the tube.
  v.Add("N'Ex", b.NEx * kkNPerN);
  v.Add("N'Ey", b.NEy * kkNPerN);
  v.Add("βmx", b.βmx.value);
  v.Add("βtx", b.βtx.value);
  v.Add("βmy", b.βmy.value);
  v.Add("βty", b.βty.value);
  v.Add("Mx", b.x.M * kkNmPerNmm);
  v.Add("My", b.y.M * kkNmPerNmm);
}

}  // namespace

// Entry point for the report: clears the sink, writes the input and section blocks, then either
// the beam-column sequence or the compression-member blocks, and last the member's verdict.
void WriteReport(const RunInputs& in, const Calculation& c, NumberSettings numbers,
                 ReportSink& sink) {
  // Clearing first means each call replaces the previous report instead of appending to it.
  sink.Clear();
  ReportWriter report(sink, numbers);
  const KindRules& kind = RulesOf(c.member.in.kind);
  // A beam-column uses the kind's beam_plate_texts; any other member uses plate_texts.
  const ChecksWithTexts checks(c.results.checks,
                               c.beam ? kind.beam_plate_texts : kind.plate_texts);
  WriteInputs(in, c.member, kind, c.beam.has_value(), report);
  WriteSection(c, kind, report);
  // A beam-column writes its own blocks and verdict, then returns before the compression blocks
  // below.
  if (c.beam) {
    WriteBeamColumn(c, checks, report);
    report.Text(AllSatisfied(c.results.checks) ? kMemberSatisfied : kMemberNotSatisfied);
    return;
  }

  report.Text(kStrengthHeader);
  // With as = 1 the net area equals the gross, so the An line is shown only for as < 1; as = 0.85
  // shows it.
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
  // The effective block appears only when some plate required the effective section to be
  // computed.
  if (c.results.effective) WriteEffective(c, kind, checks, report);
  report.Text(AllSatisfied(c.results.checks) ? kMemberSatisfied : kMemberNotSatisfied);
}

void WriteStatus(const std::vector<Check>& checks, NumberSettings numbers,
                 StatusSink& status) {
  // With no governing check, the status is set to an empty text.
  const Check* governing = GoverningCheck(checks);
  if (governing == nullptr) {
    status.SetStatus({});
    return;
  }
  // kNoStability is matched exactly, and its ratio would be meaningless, so only the name, clause
  // and failure are shown.
  if (governing->value == kNoStability) {
    status.SetStatus(kNoStabilityStatusLine.Format(
        numbers, {CheckName(governing->id), governing->clause, kNotSatisfied}));
    return;
  }
  // As a named local, the list's backing array lives until the function returns, so both
  // formatting calls below can use it.
  const std::initializer_list<ReportArg> args = {
      CheckName(governing->id), governing->clause, governing->Ratio(),
      AllSatisfied(checks) ? kSatisfied : kNotSatisfied};
  // FormatTo writes into this stack buffer, and its view is used while the buffer is still in
  // scope. When it yields no text, Format builds the line instead.
  char line[256];
  if (const std::optional<std::string_view> text =
          kStatusLine.FormatTo(numbers, line, args))
    status.SetStatus(*text);
  else
    status.SetStatus(kStatusLine.Format(numbers, args));
}

// Values are added in the order report.h documents. The ValueList reserves kMostValues, enough for
// the widest case.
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
  v.Add("grade", GradeAsTyped(m.in.grade));
  v.Add("grade_row", GradeName(m.grade));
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
  // Beam-column values follow the common ones; AddBeamColumnValues chooses the tube or plate set.
  if (c.beam) AddBeamColumnValues(*c.beam, v);
  // Ae is always added here, but each ρ only for a plate the effective section reduced.
  if (r.effective) {
    v.Add("Ae", r.effective->Ae);
    if (r.effective->web) v.Add("ρ_web", r.effective->web->ρ);
    if (r.effective->flange) v.Add("ρ_flange", r.effective->flange->ρ);
  }
  const KindRules& kind = RulesOf(m.in.kind);
  // The kind may append its own values, such as a rolled section's dimensions, through add_values
  // when it is set.
  if (kind.add_values != nullptr) kind.add_values(m, v);
  return v.Take();
}

}  // namespace korvane::gb2017
