#include "engine/section.h"

#include <stdexcept>
#include <string_view>

#include "engine/classic_constants.h"
#include "engine/report_templates.h"
#include "engine/stability.h"
#include "text/report_text.h"

namespace korvane {
namespace {

using classic_constants::kOneTwelfth;
using classic_constants::kPiOver64;
using classic_constants::kQuarterPi;

constexpr std::string_view kHeader = "(1). 截面参数计算：";
constexpr std::string_view kSeparator = "===============================================";

Ext Square(Ext x) { return x * x; }
Ext Cube(Ext x) { return x * x * x; }
Ext FourthPower(Ext x) { return x * x * x * x; }

// The larger of B/tf and H/tw, each quotient its own faulting step.
Double WidthToThickness(const MemberData& m) {
  const Ext flange = m.B / m.tf;
  const Ext web = m.H / m.tw;
  return Max(flange, web);
}

Double WeldedIProperties(MemberData& m) {
  m.t = Max(m.tw, m.tf);
  const Double r = WidthToThickness(m);
  m.A = (m.H - 2 * m.tf) * m.tw + 2 * m.tf * m.B;
  m.Ix =
      m.B * Cube(m.H) * kOneTwelfth - (m.B - m.tw) * Cube(m.H - 2 * m.tf) * kOneTwelfth;
  m.Iy = 2 * m.tf * Cube(m.B) * kOneTwelfth + (m.H - 2 * m.tf) * Cube(m.tw) * kOneTwelfth;
  return r;
}

Double WeldedBoxProperties(MemberData& m) {
  m.t = Max(m.tw, m.tf);
  const Double r = WidthToThickness(m);
  m.A = 2 * (m.H - 2 * m.tf) * m.tw + 2 * m.tf * m.B;
  m.Ix = m.B * Cube(m.H) * kOneTwelfth -
         (m.B - 2 * m.tw) * Cube(m.H - 2 * m.tf) * kOneTwelfth;
  m.Iy = m.H * Cube(m.B) * kOneTwelfth -
         (m.H - 2 * m.tf) * Cube(m.B - 2 * m.tw) * kOneTwelfth;
  return r;
}

Double WeldedTubeProperties(MemberData& m) {
  const Double d = m.H - m.tf - m.tf;
  m.t = m.tf;
  const Double r = m.H / m.tf;
  m.A = kQuarterPi * (Square(m.H) - Square(d));
  m.Ix = kPiOver64 * (FourthPower(m.H) - FourthPower(d));
  m.Iy = m.Ix;
  return r;
}

void AssignBucklingClasses(MemberData& m, Double r) {
  const auto assign = [&m](const char* x, const char* y) {
    m.x_Type = x;
    m.y_Type = y;
  };
  switch (m.kind) {
    case SectionKind::WeldedI:
      if (m.edge == FlangeEdge::FlameCut)
        assign("B", "B");
      else if (m.t <= 40)
        assign("B", "C");
      else
        assign("C", "D");
      break;
    case SectionKind::WeldedBox:
      if (r > 20)
        assign("B", "B");
      else
        assign("C", "C");
      break;
    case SectionKind::WeldedTube:
      assign("B", "B");
      break;
  }
}

Double SectionProperties(MemberData& m) {
  switch (m.kind) {
    case SectionKind::WeldedI:
      return WeldedIProperties(m);
    case SectionKind::WeldedBox:
      return WeldedBoxProperties(m);
    case SectionKind::WeldedTube:
      return WeldedTubeProperties(m);
  }
  throw std::out_of_range("section kind");
}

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

  const Double r = SectionProperties(m);

  m.ix = Sqrt(m.Ix / m.A);
  m.iy = Sqrt(m.Iy / m.A);
  m.λx = m.Lox / m.ix;
  m.λy = m.Loy / m.iy;

  AssignBucklingClasses(m, r);
  CalcStabilityCoefficients(m);
  AppendBlock(m, r, report);
}

}  // namespace korvane
