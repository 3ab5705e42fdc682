// 焊接工字钢: an I-section welded from two flanges B x tf and a web
// (H − 2·tf) x tw; its flange edges flame-cut or rolled/sheared.

#include <algorithm>
#include <vector>

#include "engine/classic_constants.h"
#include "engine/sections/kinds.h"
#include "text/number_text_double.h"
#include "text/report_text.h"

namespace korvane::sections {
namespace {

// The classic rules.
namespace classic {

using namespace classic_kind;
using classic_constants::kOneTwelfth;
using classic_constants::kTenth;

// The flange-edge line is written before the shared rectangular size echo.
void Echo(const MemberData& m, const RunInputs& in, ReportWriter& report) {
  report.Line(kFlangeEdgeLine, {in.edge_text});
  EchoRectangularSize(m, in, report);
}

Double Properties(MemberData& m) {
  // t, the thicker of web and flange, is what Classes compares against 40.
  m.t = Max(m.tw, m.tf);
  const Double r = WidthToThickness(m);
  // This is the web (H − 2tf)·tw plus two flanges. For B 200, H 400, tf 10 and tw 8: 380·8 +
  // 2·10·200 = 7040.
  m.A = (m.H - 2 * m.tf) * m.tw + 2 * m.tf * m.B;
  // Ix is the outer rectangle B·H³/12 less the two voids beside the web, together (B − tw) wide
  // and H − 2tf high.
  m.Ix =
      m.B * Cube(m.H) * kOneTwelfth - (m.B - m.tw) * Cube(m.H - 2 * m.tf) * kOneTwelfth;
  // Iy is two flanges of tf·B³/12 each plus the web's (H − 2tf)·tw³/12.
  m.Iy = 2 * m.tf * Cube(m.B) * kOneTwelfth + (m.H - 2 * m.tf) * Cube(m.tw) * kOneTwelfth;
  return r;
}

void Classes(MemberData& m, Double) {
  // Flame-cut edges give B/B whatever the thickness. Other edges give B/C up to t = 40 and C/D
  // above it.
  if (m.edge == FlangeEdge::FlameCut)
    AssignClasses(m, "B", "B");
  else if (m.t <= 40)
    AssignClasses(m, "B", "C");
  else
    AssignClasses(m, "C", "D");
}

constexpr PlateTexts kFlange = {
    &DefinitionOf("flange"),
    kIFlangeLines,
    "翼缘板满足局部稳定",
    "翼缘板不满足局部稳定★★★",
};
constexpr PlateTexts kWeb = {
    &DefinitionOf("web"),
    kIWebLines,
    "腹板满足局部稳定",
    "腹板不满足局部稳定★★★",
};

void Plates(const MemberData& m, ReportWriter& report, std::vector<Check>& checks) {
  // The larger slenderness enters both limits below without being bounded.
  const Single λ = Max(m.λx, m.λy);
  report.Line(kLargerSlendernessLine, {λ});
  const Ext k = YieldFactor(m);

  // The flange outstand is (B − tw)/2 over tf. For B 200, tw 8 and tf 10 this is 9.6, against
  // (0.1·60 + 10)·k = 16k at λ = 60.
  const Single b1_tf = (m.B - m.tw) / 2 / m.tf;
  const Single flange_limit = k * (kTenth * λ + 10);
  const PlateCheck flange{b1_tf, flange_limit, &kFlange};
  flange.AppendTo(report);
  checks.push_back(flange.AsCheck());

  const Single h1_tw = (m.H - 2 * m.tf) / m.tw;
  // For λ = 60 the limit is (30 + 25)·k = 55k. With H 400, tf 10 and tw 8, h1/tw is 380 / 8 =
  // 47.5.
  const Single web_limit = k * (Ext(0.5) * λ + 25);
  const PlateCheck web{h1_tw, web_limit, &kWeb};
  web.AppendTo(report);
  checks.push_back(web.AsCheck());
}

// Rolled or sheared edges at t = 40 mm take the thin plates' classes here.
void ClassDepartures(const MemberData& m, DepartureList& out) {
  // The float comparison is exact, so only t of exactly 40 records this departure.
  if (m.edge == FlangeEdge::RolledOrSheared && m.t.value() == 40.0f)
    out.push_back(Departure("表 7.2.1-2", "板厚 t = 40 mm 按薄板取 b 类、c 类",
                            "t ≥ 40 mm 时取 c 类、d 类"));
}

// λ enters the plate limits unbounded; a web over its limit fails.
void PlateDepartures(const MemberData& m, const std::vector<Check>& checks,
                     NumberSettings numbers, DepartureList& out) {
  const double λ = std::max(m.λx.value(), m.λy.value());
  // A departure is recorded only when λ lies outside 30 to 100, and it quotes λ to one decimal.
  if (λ < 30 || λ > 100)
    out.push_back(Departure("7.3.1", "宽厚比限值中的 λ 不限范围，取 λ = %s",
                            "λ 小于 30 时取 30，大于 100 时取 100",
                            OneDecimal(λ, numbers)));
  if (Fails(checks, "web")) out.push_back(EffectiveSectionDeparture());
}

}  // namespace classic

// GB 50017-2017.
namespace gb {

using namespace gb2017;
using namespace gb2017::kind_parts;

constexpr ReportTemplate kFlangeEdgeLine = "翼缘腹板连接: %s(适用焊接工字钢)";

void AcceptPlates(const MemberInputs& m) {
  RequireWebHeight(m);
  // The flange must be wider than the web.
  if (!(m.B > m.tw)) Refuse("B", "B 必须大于 tw");
}

void CalcSection(const MemberInputs& in, Section& s) {
  const double h0 = in.H - 2 * in.tf;
  s.A = h0 * in.tw + 2 * in.tf * in.B;
  // The web adds tw·h0³/12 about x, and the flange pair comes from FlangePairIx.
  s.Ix = FlangePairIx(in.B, in.tf, in.H) + in.tw * Cube(h0) / 12;
  s.Iy = 2 * in.tf * Cube(in.B) / 12 + h0 * Cube(in.tw) / 12;
}

// Flame-cut edges b / b in both tables; rolled or sheared b / c, or c / d
// when t ≥ 40.
SectionClasses Classify(const Member& m, bool thick) {
  if (m.in.edge == FlangeEdge::FlameCut)
    return {BucklingClass::B, BucklingClass::B, thick};
  // The thick flag chooses c/d over b/c only for edges that are not flame-cut.
  if (thick) return {BucklingClass::C, BucklingClass::D, thick};
  return {BucklingClass::B, BucklingClass::C, thick};
}

Plates CheckPlates(const Member& m, double λbar, double α) {
  const double h0 = m.in.H - 2 * m.in.tf;
  // IPlates receives the web depth h0 and the area of both flanges, 2·B·tf, together with λbar and
  // α as given.
  return IPlates(m, h0, 2 * m.in.B * m.in.tf, λbar, α);
}

void WriteSize(const RunInputs& in, const Member& m, ReportWriter& report) {
  report.Line(kFlangeEdgeLine, {in.edge_text});
  WritePlateSize(m, SectionShape::I, report);
}

// The same web depth feeds the beam plate check below.
double WebDepth(const MemberInputs& in) { return in.H - 2 * in.tf; }

BeamPlates CheckBeamPlates(const Member& m, double α0) {
  return IBeamPlates(m, WebDepth(m.in), α0);
}

}  // namespace gb
}  // namespace

// These are positional, so their order must follow ClassicKindRules' members.
const ClassicKindRules kWeldedIClassic = {
    classic::Echo,   classic::Properties,      classic::Classes,
    classic::Plates, classic::ClassDepartures, classic::PlateDepartures};

// Designated initializers must follow KindRules' declaration order. Unlike the box, this kind sets
// bounded_λ, γy 1.20, η 1 and its own φbx.
const gb2017::KindRules kWeldedI2017 = {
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
    .bounded_λ = true,
    .amplified = true,
    .write_size = gb::WriteSize,
    .thickness_line = gb2017::kind_parts::kPlateThicknessLine,
    .write_classes = nullptr,
    .plate_texts = gb2017::kind_parts::kIPlateTexts,
    .web_factor_line = gb2017::kind_parts::kWebFactorLine,
    .flange_factor_line = gb2017::kind_parts::kFlangeFactorLine,
    .add_values = nullptr,
    .moduli = gb2017::kind_parts::PlateModuli,
    .web_depth = gb::WebDepth,
    .beam_plates = gb::CheckBeamPlates,
    .γx = 1.05,
    .γy = 1.20,
    .η = 1,
    .φbx = gb2017::kind_parts::IφbX,
    .beam_plate_texts = gb2017::kind_parts::kIBeamPlateTexts,
};

}  // namespace korvane::sections
