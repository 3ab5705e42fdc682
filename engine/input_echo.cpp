#include "engine/input_echo.h"

#include <string_view>

#include "text/number_text.h"

namespace korvane {
namespace {

constexpr std::string_view kMemberIdLine = "构件编号: %s";
constexpr std::string_view kSectionKindLine = "截面类型: %s";
constexpr std::string_view kFlangeEdgeLine = "翼缘腹板连接: %s(适用焊接工字钢)";
constexpr std::string_view kRectangularSizeLine = "截面尺寸: %0.0fx%0.0fx%0.0fx%0.0f";
constexpr std::string_view kTubeSizeLine = "截面尺寸: %0.0fx%0.0f";
constexpr std::string_view kStrengthLine = "构件强度: fy = %0.0f MPa, fa = %0.0f MPa";
constexpr std::string_view kLengthLine = "计算长度: Lox = %0.0f mm, Loy = %0.0f mm";
constexpr std::string_view kForceLine = "构件内力: Pmax = %0.0f kN";
constexpr std::string_view kRatioLine = "毛截面率: as = %0.3f";

}  // namespace

void WriteInputEcho(MemberData& m, const RunInputs& in, ReportSink& report) {
  report.Clear();
  report.Append(FormatReportText(kMemberIdLine, {m.member_id}));
  report.Append(FormatReportText(kSectionKindLine, {in.kind_text}));
  m.kind = static_cast<SectionKind>(in.kind);
  if (m.kind == SectionKind::WeldedI)
    report.Append(FormatReportText(kFlangeEdgeLine, {in.edge_text}));
  if (m.kind == SectionKind::WeldedTube)
    report.Append(FormatReportText(kTubeSizeLine, {m.H, m.tf}));
  else
    report.Append(FormatReportText(kRectangularSizeLine, {m.B, m.H, m.tf, m.tw}));
  report.Append(FormatReportText(kStrengthLine, {m.fy, m.fa}));
  report.Append(FormatReportText(kLengthLine, {m.Lox, m.Loy}));
  report.Append(FormatReportText(kForceLine, {m.P}));
  report.Append(FormatReportText(kRatioLine, {m.as}));
  report.Append("");
}

}  // namespace korvane
