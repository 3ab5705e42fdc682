// 焊接箱形: a box welded from two flanges B x tf across its whole width and
// two webs (H − 2·tf) x tw between them.

#include "engine/classic_constants.h"
#include "engine/sections/kinds.h"
#include "text/report_text.h"

namespace korvane::sections {
namespace {

// The classic rules.
namespace classic {

using namespace classic_kind;
using classic_constants::kOneTwelfth;

Double Properties(MemberData& m) {
  m.t = Max(m.tw, m.tf);
  const Double r = WidthToThickness(m);
  m.A = 2 * (m.H - 2 * m.tf) * m.tw + 2 * m.tf * m.B;
  m.Ix = m.B * Cube(m.H) * kOneTwelfth -
         (m.B - 2 * m.tw) * Cube(m.H - 2 * m.tf) * kOneTwelfth;
  m.Iy = m.H * Cube(m.B) * kOneTwelfth -
         (m.H - 2 * m.tf) * Cube(m.B - 2 * m.tw) * kOneTwelfth;
  return r;
}

void Classes(MemberData& m, Double r) {
  if (r > 20)
    AssignClasses(m, "B", "B");
  else
    AssignClasses(m, "C", "C");
}

constexpr PlateTexts kFlange = {
    &DefinitionOf("flange"),
    kBoxFlangeLines,
    "翼缘板满足局部稳定",
    "翼缘板不满足局部稳定★★★",
};
constexpr PlateTexts kWeb = {
    &DefinitionOf("web"),
    kBoxWebLines,
    "腹板满足局部稳定",
    "腹板不满足局部稳定★★★",
};

void Plates(const MemberData& m, ReportWriter& report, std::vector<Check>& checks) {
  const Ext k = YieldFactor(m);
  const Single b1_tf = (m.B - 2 * m.tw) / m.tf;
  const Single h1_tw = (m.H - 2 * m.tf) / m.tw;
  const Single limit = k * 40;

  const PlateCheck web{h1_tw, limit, &kWeb};
  const PlateCheck flange{b1_tf, limit, &kFlange};
  // Failing plates first.
  for (const PlateCheck* plate : {&web, &flange})
    if (plate->Fails()) plate->AppendTo(report);
  for (const PlateCheck* plate : {&web, &flange})
    if (!plate->Fails()) plate->AppendTo(report);
  checks.push_back(web.AsCheck());
  checks.push_back(flange.AsCheck());
}

// The class by the overall ratios; a wall over its limit fails.
void ClassDepartures(const MemberData&, DepartureList& out) {
  out.push_back(Departure("表 7.2.1-1",
                          "箱形截面按 B/tf 与 H/tw 中的较大者（外廓尺寸）分 b 类或 c 类",
                          "按各壁板的宽厚比 (B − 2tw)/tf 与 (H − 2tf)/tw 分类"));
}

void PlateDepartures(const MemberData&, const std::vector<Check>& checks, NumberSettings,
                     DepartureList& out) {
  if (Fails(checks, "web") || Fails(checks, "flange"))
    out.push_back(EffectiveSectionDeparture());
}

}  // namespace classic

// GB 50017-2017.
namespace gb {

using namespace gb2017;
using namespace gb2017::kind_parts;

// A box wall at most this slender counts as thick-walled: class c.
constexpr double kBoxWallRatio = 20;

void AcceptPlates(const MemberInputs& m) {
  RequireWebHeight(m);
  if (!(m.B > 2 * m.tw)) Refuse("B", "B 必须大于 2·tw");
}

void CalcSection(const MemberInputs& in, Section& s) {
  const double h0 = in.H - 2 * in.tf;
  s.A = 2 * h0 * in.tw + 2 * in.tf * in.B;
  // The flanges span the whole width B, the webs the height h0 between them.
  s.Ix = FlangePairIx(in.B, in.tf, in.H) + 2 * in.tw * Cube(h0) / 12;
  s.Iy = 2 * in.tf * Cube(in.B) / 12 + FlangePairIx(h0, in.tw, in.B);
}

// b / b when both wall ratios (B − 2·tw)/tf and (H − 2·tf)/tw are above 20,
// otherwise c / c.
SectionClasses Classify(const Member& m, bool thick) {
  const double flange = (m.in.B - 2 * m.in.tw) / m.in.tf;
  const double web = (m.in.H - 2 * m.in.tf) / m.in.tw;
  if (flange > kBoxWallRatio && web > kBoxWallRatio)
    return {BucklingClass::B, BucklingClass::B, thick};
  return {BucklingClass::C, BucklingClass::C, thick};
}

// Both walls against 40·εk·α; the flanges too are reduced when over it.
Plates CheckPlates(const Member& m, double, double α) {
  const MemberInputs& in = m.in;
  const double h0 = in.H - 2 * in.tf;
  const double b0 = in.B - 2 * in.tw;
  Plates p{Checked(DefinitionOf("flange"), b0 / in.tf, 40 * m.εk * α),
           Checked(DefinitionOf("web"), h0 / in.tw, 40 * m.εk * α),
           4 * in.tw * in.tf,
           2 * b0 * in.tf,
           2 * h0 * in.tw,
           false};
  p.flange_carried = !p.flange.satisfied;
  return p;
}

void WriteSize(const RunInputs&, const Member& m, ReportWriter& report) {
  WritePlateSize(m, SectionShape::Box, report);
}

constexpr std::string_view kFlangeBeyondS4 =
    "翼缘宽厚比超过 S4 级限值 (表 3.5.1), 须按 8.4.2 计算有效截面, "
    "不在本程序的验算范围内";

double WebDepth(const MemberInputs& in) { return in.H - 2 * in.tf; }

// The webs take the H-section's limits (Table 3.5.1, note for box columns
// bent about one axis), the flanges b0/tf 30, 35, 40, 45 εk; either beyond
// S4 is refused, the web named first.
BeamPlates CheckBeamPlates(const Member& m, double α0) {
  const MemberInputs& in = m.in;
  const double εk = m.εk;
  BeamPlates p;
  p.web = BeamWeb(m, WebDepth(in), α0);
  p.flange = ClassedBeamPlate(DefinitionOf("flange"), (in.B - 2 * in.tw) / in.tf,
                              {30 * εk, 35 * εk, 40 * εk, 45 * εk});
  if (p.flange->plate_class == 5) Refuse("tf", std::string(kFlangeBeyondS4));
  return p;
}

const CheckTexts kBeamPlateTexts[2] = {
    {DefinitionOf("flange"),
     "[%s] %s: b0/tf = %0.2f %s 45εk = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
    {DefinitionOf("web"),
     "[%s] %s: h0/tw = %0.2f %s (45+25α0^1.66)εk = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
};

const CheckTexts kPlateTexts[2] = {
    {DefinitionOf("flange"), "[%s] %s: b0/tf = %0.2f %s 40εkα = %0.2f, 比值 %0.3f"},
    {DefinitionOf("web"), "[%s] %s: h0/tw = %0.2f %s 40εkα = %0.2f, 比值 %0.3f"},
};

}  // namespace gb
}  // namespace

const ClassicKindRules kWeldedBoxClassic = {classic_kind::EchoRectangularSize,
                                            classic::Properties,
                                            classic::Classes,
                                            classic::Plates,
                                            classic::ClassDepartures,
                                            classic::PlateDepartures};

const gb2017::KindRules kWeldedBox2017 = {
    .read = gb2017::kind_parts::ReadPlates,
    .accept_dimensions = gb2017::kind_parts::AcceptPlateDimensions,
    .accept_plates = gb::AcceptPlates,
    .thickness = gb2017::kind_parts::PlateThickness,
    .thickest_input = gb2017::kind_parts::ThickestPlate,
    .section = gb::CalcSection,
    .classes = gb::Classify,
    .plates = gb::CheckPlates,
    .wall = nullptr,
    .write_plates = nullptr,
    .bounded_λ = false,
    .amplified = true,
    .write_size = gb::WriteSize,
    .thickness_line = gb2017::kind_parts::kPlateThicknessLine,
    .write_classes = nullptr,
    .plate_texts = gb::kPlateTexts,
    .web_factor_line = gb2017::kind_parts::kWebFactorLine,
    .flange_factor_line = gb2017::kind_parts::kFlangeFactorLine,
    .add_values = nullptr,
    .moduli = gb2017::kind_parts::PlateModuli,
    .web_depth = gb::WebDepth,
    .beam_plates = gb::CheckBeamPlates,
    .γx = 1.05,
    .γy = 1.05,
    .η = 0.7,
    .φbx = nullptr,
    .beam_plate_texts = gb::kBeamPlateTexts,
};

}  // namespace korvane::sections
