/*
 * Computes block (1): the kind's rule table supplies t, A, Ix, Iy and the ratio r, this file
 * derives the radii and slenderness from them, the kind then sets the classes, and the stability
 * coefficients follow before any line is written.
 */
#include "engine/section.h"

#include <string_view>

#include "engine/report_templates.h"
#include "engine/sections/classic_kind.h"
#include "engine/stability.h"
#include "text/report_text.h"

namespace korvane {
namespace {

constexpr std::string_view kHeader = "(1). 截面参数计算：";
constexpr std::string_view kSeparator = "===============================================";

void AppendBlock(const MemberData& m, Double r, ReportWriter& report) {
  report.Text(kHeader);
  report.Line(kAreaLine, {m.A});
  report.Line(kMomentLine, {m.Ix, m.Iy});
  report.Line(kRadiusLine, {m.ix, m.iy});
  report.Line(kSlendernessLine, {m.λx, m.λy});
  report.Line(kThicknessLine, {m.t});
  report.Line(kWidthRatioLine, {r});
  report.Line(kClassLine, {m.x_Type, m.y_Type});
  report.Line(kCoefficientLine, {m.φx, m.φy});
  report.Text(kSeparator);
  // The empty text leaves a blank line after the separator.
  report.Text("");
}

}  // namespace

void CalcSection(MemberData& m, ReportWriter& report) {
  // A fault partway through leaves the fields not yet reached at zero, rather than holding the
  // previous run's values.
  m.A = m.Ix = m.Iy = m.ix = m.iy = m.λx = m.λy = Single();

  const ClassicKindRules& kind = ClassicRulesOf(m.kind);
  const Double r = kind.properties(m);

  m.ix = Sqrt(m.Ix / m.A);
  m.iy = Sqrt(m.Iy / m.A);
  m.λx = m.Lox / m.ix;
  m.λy = m.Loy / m.iy;

  kind.classes(m, r);
  CalcStabilityCoefficients(m);
  AppendBlock(m, r, report);
}

}  // namespace korvane
