// 热轧H型钢: a hot-rolled H-section of GB/T 11263-2024, named by its
// designation; checked by GB 50017-2017 only. Its area and second moments
// are the catalogue's, root fillets included; its plates are those of
// Table 3.5.1 note 2: the flange outstand (b − t1)/2 and the web's clear
// depth between the fillets h0 = h − 2·t2 − 2·r.

#include <string>

#include "engine/sections/kinds.h"
#include "text/number_text.h"

namespace korvane::sections {
namespace {

using namespace gb2017;
using namespace gb2017::kind_parts;

constexpr double kThickPlate = 40;  // mm: Table 7.2.1-2 from here on
constexpr double kHeavyPlate = 80;  // mm: its second row

constexpr ReportTemplate kDesignationLine = "截面型号: %s (GB/T 11263-2024)";
constexpr ReportTemplate kDimensionLine =
    "型钢尺寸: h = %s mm, b = %s mm, t1 = %s mm, t2 = %s mm, r = %s mm";
constexpr ReportTemplate kPropertyLine =
    "型钢特性: A = %s cm2, Ix = %s cm4, Iy = %s cm4 (表 A.1)";
constexpr ReportTemplate kThicknessLine = "较厚板厚: t = max(t1, t2) = %s mm";
constexpr ReportTemplate kNarrowLine =
    "分类依据: 轧制 H 型钢, t < 40 mm, b/h = %0.2f ≤ 0.8: x 轴 a 类, y 轴 b 类";
constexpr ReportTemplate kWideLine =
    "分类依据: 轧制 H 型钢, t < 40 mm, b/h = %0.2f > 0.8, %s: a* 取 %s 类, b* 取 %s 类";
constexpr ReportTemplate kThickLine =
    "分类依据: 轧制 H 型钢, 40 mm ≤ t = %s mm < 80 mm: x 轴 b 类, y 轴 c 类";
constexpr ReportTemplate kHeavyLine =
    "分类依据: 轧制 H 型钢, t = %s mm ≥ 80 mm: x 轴 c 类, y 轴 d 类";
constexpr ReportTemplate kPlateWidthsLine =
    "板件宽度: 翼缘外伸 b = (b - t1)/2 = %s mm, 腹板 h0 = h - 2·t2 - 2·r = %s mm "
    "(表 3.5.1 注 2)";

double WebDepth(const MemberInputs& m) { return m.H - 2 * m.tf - 2 * m.r; }

void Read(const RunInputs& in, NumberSettings, MemberInputs& m) {
  m.section = in.section;
}

void AcceptDimensions(MemberInputs& m) {
  const RolledHLookup lookup = FindRolledH(m.section);
  if (lookup.section == nullptr) Refuse("section", RolledHRefusal(m.section, lookup));
  const RolledHSection& s = *lookup.section;
  m.rolled = &s;
  m.H = s.h;
  m.B = s.b;
  m.tw = s.t1;
  m.tf = s.t2;
  m.r = s.r;
}

// Every row of the catalogue is a sound section.
void AcceptPlates(const MemberInputs&) {}

std::string_view ThickestInput(const MemberInputs&) { return "section"; }

void CalcSection(const MemberInputs& m, Section& s) {
  s.A = m.rolled->A;
  s.Ix = m.rolled->Ix;
  s.Iy = m.rolled->Iy;
}

// b/h ≤ 0.8 exactly, on the real dimensions (whole or half millimetres,
// so that 5·b and 4·h are exact).
bool Narrow(const MemberInputs& m) { return 5 * m.B <= 4 * m.H; }

// Tables 7.2.1-1 and 7.2.1-2, rolled I- and H-sections: below 40 mm a / b
// when b/h ≤ 0.8, else a* / b*, which Q235 takes as b / c and the higher
// grades as a / b (note 1); then b / c below 80 mm, c / d from there.
SectionClasses Classify(const Member& m, bool thick) {
  using enum BucklingClass;
  if (m.t >= kHeavyPlate) return {C, D, thick};
  if (m.t >= kThickPlate) return {B, C, thick};
  if (Narrow(m.in) || m.grade != SteelGrade::Q235) return {A, B, thick};
  return {B, C, thick};
}

void WriteClasses(const Member& m, ReportWriter& report) {
  const Compact t(m.t, report.Numbers());
  if (m.t >= kHeavyPlate) return report.Line(kHeavyLine, {t.Text()});
  if (m.t >= kThickPlate) return report.Line(kThickLine, {t.Text()});
  const double ratio = m.in.B / m.in.H;
  if (Narrow(m.in)) return report.Line(kNarrowLine, {ratio});
  const bool q235 = m.grade == SteelGrade::Q235;
  report.Line(kWideLine, {ratio, GradeName(m.grade), q235 ? "b" : "a", q235 ? "c" : "b"});
}

Plates CheckPlates(const Member& m, double λbar, double α) {
  const double h0 = WebDepth(m.in);
  return IPlates(m, h0, m.in.rolled->A - h0 * m.in.tw, λbar, α);
}

void WriteSize(const RunInputs&, const Member& m, ReportWriter& report) {
  const RolledHSection& s = *m.in.rolled;
  const RolledHTexts& p = s.printed;
  report.Line(kDesignationLine, {s.designation});
  report.Line(kDimensionLine,
              {PrintedValue(p.h, report.Numbers()), PrintedValue(p.b, report.Numbers()),
               PrintedValue(p.t1, report.Numbers()), PrintedValue(p.t2, report.Numbers()),
               PrintedValue(p.r, report.Numbers())});
  report.Line(kPropertyLine,
              {PrintedValue(p.A, report.Numbers()), PrintedValue(p.Ix, report.Numbers()),
               PrintedValue(p.Iy, report.Numbers())});
}

void WritePlates(const Member& m, ReportWriter& report) {
  report.Line(kPlateWidthsLine, {Compact((m.in.B - m.in.tw) / 2, report.Numbers()).Text(),
                                 Compact(WebDepth(m.in), report.Numbers()).Text()});
}

void AddValues(const Member& m, ValueList& values) {
  values.Add("h", m.in.H);
  values.Add("b", m.in.B);
  values.Add("t1", m.in.tw);
  values.Add("t2", m.in.tf);
  values.Add("r", m.in.r);
}

const CheckTexts kPlateTexts[2] = {
    {DefinitionOf("flange"), "[%s] %s: b/t2 = %0.2f %s (10+0.1λ̄)εkα = %0.2f, 比值 %0.3f"},
    {DefinitionOf("web"), "[%s] %s: h0/t1 = %0.2f %s (25+0.5λ̄)εkα = %0.2f, 比值 %0.3f"},
};

// The catalogue's Wx and Wy, printed in cm³.
void Moduli(const Member& m, const Section&, double& Wx, double& Wy) {
  Wx = m.in.rolled->Wx;
  Wy = m.in.rolled->Wy;
}

BeamPlates CheckBeamPlates(const Member& m, double α0) {
  return IBeamPlates(m, WebDepth(m.in), α0);
}

const CheckTexts kBeamPlateTexts[2] = {
    {DefinitionOf("flange"),
     "[%s] %s: b/t2 = %0.2f %s 15εk = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
    {DefinitionOf("web"),
     "[%s] %s: h0/t1 = %0.2f %s (45+25α0^1.66)εk = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
};

constexpr ReportTemplate kWebFactorLine =
    "腹板有效截面系数: h0/t1 = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";

}  // namespace

const gb2017::KindRules kRolledH2017 = {
    .read = Read,
    .accept_dimensions = AcceptDimensions,
    .accept_plates = AcceptPlates,
    .thickness = PlateThickness,
    .thickest_input = ThickestInput,
    .section = CalcSection,
    .classes = Classify,
    .plates = CheckPlates,
    .wall = nullptr,
    .write_plates = WritePlates,
    .bounded_λ = true,
    .amplified = true,
    .write_size = WriteSize,
    .thickness_line = kThicknessLine,
    .write_classes = WriteClasses,
    .plate_texts = kPlateTexts,
    .web_factor_line = kWebFactorLine,
    .flange_factor_line = gb2017::kind_parts::kFlangeFactorLine,
    .add_values = AddValues,
    .moduli = Moduli,
    .web_depth = WebDepth,
    .beam_plates = CheckBeamPlates,
    .γx = 1.05,
    .γy = 1.20,
    .η = 1,
    .φbx = gb2017::kind_parts::IφbX,
    .beam_plate_texts = kBeamPlateTexts,
};

}  // namespace korvane::sections
