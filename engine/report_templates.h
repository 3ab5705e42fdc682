#pragma once
// The line templates of the classic report and of its status text: every
// text with a specifier that the classic stages hand to FormatReportText,
// each written once here. kClassicReportTemplates lists them all, so that
// tests and fuzz targets cover a new line without listing it again.

#include <string_view>

namespace korvane {

// The input echo.
inline constexpr std::string_view kMemberIdLine = "构件编号: %s";
inline constexpr std::string_view kSectionKindLine = "截面类型: %s";
inline constexpr std::string_view kFlangeEdgeLine = "翼缘腹板连接: %s(适用焊接工字钢)";
inline constexpr std::string_view kRectangularSizeLine =
    "截面尺寸: %0.0fx%0.0fx%0.0fx%0.0f";
inline constexpr std::string_view kTubeSizeLine = "截面尺寸: %0.0fx%0.0f";
inline constexpr std::string_view kSteelLine = "构件强度: fy = %0.0f MPa, fa = %0.0f MPa";
inline constexpr std::string_view kLengthLine =
    "计算长度: Lox = %0.0f mm, Loy = %0.0f mm";
inline constexpr std::string_view kForceLine = "构件内力: Pmax = %0.0f kN";
inline constexpr std::string_view kRatioLine = "毛截面率: as = %0.3f";

// A check's line when its value is below, at and above its limit.
struct VerdictLines {
  std::string_view below, at, above;
};

// The local stability of the plates: one value and its limit each.
inline constexpr std::string_view kLargerSlendernessLine = "两轴较大长细比值: λ=%0.0f";
inline constexpr VerdictLines kIFlangeLines = {
    "b1/tf=%0.1f<(10+0.1λ)*(235/fy)^0.5=%0.1f",
    "b1/tf=%0.1f≤(10+0.1λ)*(235/fy)^0.5=%0.1f",
    "b1/tf=%0.1f>(10+0.1λ)*(235/fy)^0.5=%0.1f",
};
inline constexpr VerdictLines kIWebLines = {
    "h1/tw=%0.1f<(25+0.5λ)*(235/fy)^0.5=%0.1f",
    "h1/tw=%0.1f≤(25+0.5λ)*(235/fy)^0.5=%0.1f",
    "h1/tw=%0.1f>(25+0.5λ)*(235/fy)^0.5=%0.1f",
};
inline constexpr VerdictLines kBoxFlangeLines = {
    "b1/tf=%0.1f<40*(235/fy)^0.5=%0.1f",
    "b1/tf=%0.1f≤40*(235/fy)^0.5=%0.1f",
    "b1/tf=%0.1f>40*(235/fy)^0.5=%0.1f",
};
inline constexpr VerdictLines kBoxWebLines = {
    "h1/tw=%0.1f<40*(235/fy)^0.5=%0.1f",
    "h1/tw=%0.1f≤40*(235/fy)^0.5=%0.1f",
    "h1/tw=%0.1f>40*(235/fy)^0.5=%0.1f",
};
inline constexpr VerdictLines kTubeWallLines = {
    "d/t=%0.1f<100*(235/fy)^0.5=%0.1f",
    "d/t=%0.1f≤100*(235/fy)^0.5=%0.1f",
    "d/t=%0.1f>100*(235/fy)^0.5=%0.1f",
};

// The status text of a complete run.
inline constexpr std::string_view kStatusText =
    "f_stress=%0.0f MPa, f_bulkling=%0.0f MPa";

// The section properties.
inline constexpr std::string_view kAreaLine = "截面面积: A = %0.4e mm2";
inline constexpr std::string_view kMomentLine =
    "惯性矩值: Ix = %0.4e mm4, Iy = %0.4e mm4";
inline constexpr std::string_view kRadiusLine =
    "回转半径: ix = %0.4e mm , iy = %0.4e mm ";
inline constexpr std::string_view kSlendernessLine = "长细比值: λx = %0.0f, λy = %0.0f";
inline constexpr std::string_view kThicknessLine = "较厚板厚: t = %0.0fmm";
inline constexpr std::string_view kWidthRatioLine = "宽厚比值: %0.1f";
inline constexpr std::string_view kClassLine = "截面类形：x_Type = %s, y_Type = %s";
inline constexpr std::string_view kCoefficientLine = "稳定系数：φx = %0.3f, φy = %0.3f";

// Strength and overall stability: the stress against fa.
inline constexpr std::string_view kNetAreaLine = "有效面积: An =as*A = %0.4e mm2";
inline constexpr VerdictLines kStrengthLines = {
    "应力验算: σ= N/An = %0.0f MPa < fa, 满足要求",
    "应力验算: σ= N/An = %0.0f MPa ≤ fa, 满足要求",
    "应力验算: σ= N/An = %0.0f MPa > fa, 不满足要求★★★★★",
};
inline constexpr std::string_view kMinCoefficientLine = "稳定系数: φmin = %0.3f";
inline constexpr VerdictLines kStabilityLines = {
    "应力验算: σ= N/(φA) = %0.0f MPa < fa, 满足要求",
    "应力验算: σ= N/(φA) = %0.0f MPa ≤ fa, 满足要求",
    "应力验算: σ= N/(φA) = %0.0f MPa > fa, 不满足要求★★★★★",
};

// Every template above, once. The order is kept: the fuzz corpus picks a
// template by its index.
inline constexpr std::string_view kClassicReportTemplates[] = {
    kMemberIdLine,
    kSectionKindLine,
    kFlangeEdgeLine,
    kRectangularSizeLine,
    kTubeSizeLine,
    kSteelLine,
    kLengthLine,
    kForceLine,
    kRatioLine,
    kLargerSlendernessLine,
    kIFlangeLines.below,
    kIFlangeLines.at,
    kIFlangeLines.above,
    kIWebLines.below,
    kIWebLines.at,
    kIWebLines.above,
    kBoxFlangeLines.below,
    kBoxFlangeLines.at,
    kBoxFlangeLines.above,
    kBoxWebLines.below,
    kBoxWebLines.at,
    kBoxWebLines.above,
    kTubeWallLines.below,
    kTubeWallLines.at,
    kTubeWallLines.above,
    kStatusText,
    kAreaLine,
    kMomentLine,
    kRadiusLine,
    kSlendernessLine,
    kThicknessLine,
    kWidthRatioLine,
    kClassLine,
    kCoefficientLine,
    kNetAreaLine,
    kStrengthLines.below,
    kStrengthLines.at,
    kStrengthLines.above,
    kMinCoefficientLine,
    kStabilityLines.below,
    kStabilityLines.at,
    kStabilityLines.above,
};

}  // namespace korvane
