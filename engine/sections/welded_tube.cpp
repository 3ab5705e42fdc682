// 焊接圆管: a circular tube welded from plate, its outside diameter D given
// as H and its wall t as tf.

#include <cmath>

#include "engine/classic_constants.h"
#include "engine/sections/kinds.h"
#include "text/report_text.h"

namespace korvane::sections {
namespace {

// The classic rules.
namespace classic {

using namespace classic_kind;
using classic_constants::kPiOver64;
using classic_constants::kQuarterPi;

Double Properties(MemberData& m) {
  const Double d = m.H - m.tf - m.tf;
  m.t = m.tf;
  const Double r = m.H / m.tf;
  m.A = kQuarterPi * (Square(m.H) - Square(d));
  m.Ix = kPiOver64 * (FourthPower(m.H) - FourthPower(d));
  m.Iy = m.Ix;
  return r;
}

void Classes(MemberData& m, Double) { AssignClasses(m, "B", "B"); }

constexpr PlateTexts kWall = {
    &DefinitionOf("tube-wall"),
    kTubeWallLines,
    "板厚满足局部稳定",
    "板厚板不满足局部稳定★★★",
};

void Plates(const MemberData& m, ReportWriter& report, std::vector<Check>& checks) {
  const Ext k = YieldFactor(m);
  const Single d_t = m.H / m.tf;
  const Single limit = k * 100;
  const PlateCheck wall{d_t, limit, &kWall};
  wall.AppendTo(report);
  checks.push_back(wall.AsCheck());
}

// The wall limit of fy other than 235: 100·(235/fy)^0.5, not 100·εk².
void PlateDepartures(const MemberData& m, const std::vector<Check>&,
                     NumberSettings numbers, DepartureList& out) {
  const double fy = m.fy.value();
  if (fy == 235.0 || !(fy > 0)) return;
  out.push_back(Departure("7.3.1", "径厚比限值取 100·(235/fy)^0.5 = %s",
                          "径厚比限值 100·εk² = 100·235/fy = %s",
                          OneDecimal(100 * std::sqrt(235 / fy), numbers),
                          OneDecimal(100 * 235 / fy, numbers)));
}

}  // namespace classic

// GB 50017-2017: b / b, a welded tube of Table 7.2.1-1.
gb2017::SectionClasses Classify(const gb2017::Member&, bool thick) {
  return {gb2017::BucklingClass::B, gb2017::BucklingClass::B, thick};
}

}  // namespace

const ClassicKindRules kWeldedTubeClassic = {
    classic_kind::EchoTubeSize, classic::Properties,
    classic::Classes,           classic::Plates,
    classic_kind::NoDepartures, classic::PlateDepartures};

const gb2017::KindRules kWeldedTube2017 = gb2017::kind_parts::TubeRules(Classify);

}  // namespace korvane::sections
