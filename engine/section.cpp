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

void AppendBlock(const MemberData& m, Double r, ReportSink& report) {
  report.Append(kHeader);
  report.Append(FormatReportText(kAreaLine, {m.A}));
  report.Append(FormatReportText(kMomentLine, {m.Ix, m.Iy}));
  report.Append(FormatReportText(kRadiusLine, {m.ix, m.iy}));
  report.Append(FormatReportText(kSlendernessLine, {m.λx, m.λy}));
  report.Append(FormatReportText(kThicknessLine, {m.t}));
  report.Append(FormatReportText(kWidthRatioLine, {r}));
  report.Append(FormatReportText(kClassLine, {m.x_Type, m.y_Type}));
  report.Append(FormatReportText(kCoefficientLine, {m.φx, m.φy}));
  report.Append(kSeparator);
  report.Append("");
}

}  // namespace

void CalcSection(MemberData& m, ReportSink& report) {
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
