/*
 * Turns a sizing Result into the lines of its report block and into its nothing-passes message.
 * Every length goes through LengthText with the request's decimal separator, and grid section
 * texts from SectionText have their point swapped to match, so the block agrees with the rest of
 * the report. The lines keep a fixed order: header, family and bounds, counts, then either the
 * chosen section with its governing check and alternatives or a single nothing line, then a
 * separator and a blank line.
 */
#include <string>

#include "engine/check_names.h"
#include "engine/sections/section_kinds.h"
#include "sizing/sizing.h"
#include "text/report_text.h"

namespace korvane::sizing {
namespace {

constexpr std::string_view kHeader = "截面选择：";
constexpr std::string_view kFamilyLine = "截面族: %s (%s), %s";
constexpr std::string_view kWholeCatalogue = "GB/T 11263-2024 全部截面";
constexpr std::string_view kCountLine =
    "候选截面: %s 个, 已验算 %s 个 (按毛截面面积由小到大)";
constexpr std::string_view kChosenLine =
    "选用截面: %s, A = %0.4e mm2, 每米质量 %0.1f kg/m";
constexpr std::string_view kGoverningLine = "控制验算: %s (%s) %0.3f";
constexpr std::string_view kAlternativesHeader = "备选截面:";
constexpr std::string_view kAlternativeLine = "  %s, 每米质量 %0.1f kg/m, %s %0.3f";
constexpr std::string_view kNoAlternatives = "  (范围内无其他满足要求的截面)";
constexpr std::string_view kNothingLine = "选用截面: 无, 在给定范围内没有满足要求的截面";
constexpr std::string_view kSeparator = "===============================================";
constexpr std::string_view kNothingPasses = "在给定范围内没有满足要求的截面";

// A length in tenths of a mm in the report's separator: "12", "12,5".
std::string Length(std::int64_t tenths, NumberSettings numbers) {
  return LengthText(tenths, numbers.decimal_separator);
}

std::string Section(const Result& r, const Candidate& c) {
  std::string text = SectionText(r.family, c);
  // A rolled designation stays as the catalogue prints it. Only grid sections, whose tenths
  // SectionText writes with ".", take the report's separator, so D273.5×8 becomes D273,5×8 under
  // ','.
  if (c.rolled == nullptr)
    for (char& ch : text)
      if (ch == '.') ch = r.numbers.decimal_separator;
  return text;
}

std::string RangeText(std::string_view name, const Range& r, NumberSettings n) {
  return std::string(name) + " " + Length(r.lo, n) + " 至 " + Length(r.hi, n) +
         " mm 步长 " + Length(r.step, n) + " mm";
}

std::string Thicknesses(const Grid& grid, NumberSettings n) {
  std::string out;
  for (const std::int64_t t : grid.thicknesses)
    out += (out.empty() ? "" : ", ") + Length(t, n);
  return out + " mm";
}

// The bounds of the family's grid, in words.
std::string Bounds(Family family, const Grid& grid, NumberSettings n) {
  // Rolled H has no grid ranges, only its optional height and width caps; tubes label the H range
  // as D and never show B.
  switch (family) {
    case Family::RolledH: {
      std::string out(kWholeCatalogue);
      if (grid.max_h) out += ", h ≤ " + Length(*grid.max_h, n) + " mm";
      if (grid.max_b) out += ", b ≤ " + Length(*grid.max_b, n) + " mm";
      return out;
    }
    case Family::WeldedI:
    case Family::WeldedBox:
      return RangeText("H", grid.H, n) + ", " + RangeText("B", grid.B, n) + ", 板厚 " +
             Thicknesses(grid, n) + " (tw ≤ tf)";
    case Family::WeldedTube:
    case Family::RolledTube:
      return RangeText("D", grid.H, n) + ", 壁厚 " + Thicknesses(grid, n);
  }
  return {};
}

}  // namespace

std::vector<std::string> SelectionLines(const Result& r) {
  std::vector<std::string> lines;
  lines.emplace_back(kHeader);
  lines.push_back(
      FormatReportText(r.numbers, kFamilyLine,
                       {FamilyName(r.family), SectionKindOf(KindOf(r.family)).name,
                        Bounds(r.family, r.grid, r.numbers)}));
  lines.push_back(FormatReportText(
      r.numbers, kCountLine, {std::to_string(r.candidates), std::to_string(r.checked)}));
  if (!r.chosen) {
    lines.emplace_back(kNothingLine);
  } else {
    const Assessed& c = *r.chosen;
    lines.push_back(FormatReportText(r.numbers, kChosenLine,
                                     {Section(r, c.candidate), c.area, c.mass}));
    lines.push_back(FormatReportText(r.numbers, kGoverningLine,
                                     {CheckName(c.governing), c.clause, c.utilisation}));
    lines.emplace_back(kAlternativesHeader);
    for (const Assessed& a : r.alternatives)
      lines.push_back(FormatReportText(
          r.numbers, kAlternativeLine,
          {Section(r, a.candidate), a.mass, CheckName(a.governing), a.utilisation}));
    // An empty list still gets the alternatives heading, followed by one line saying no other
    // section qualifies.
    if (r.alternatives.empty()) lines.emplace_back(kNoAlternatives);
  }
  lines.emplace_back(kSeparator);
  lines.emplace_back();
  return lines;
}

std::string NothingPassesMessage(const Result& r) {
  std::string out =
      std::string(kNothingPasses) + ": 截面族 " + std::string(FamilyName(r.family));
  // Without a lowest, no candidate reached a check, so the message says there was nothing to check
  // instead of giving a utilisation.
  if (r.lowest)
    out += FormatReportText(r.numbers, ", 最低利用率 %0.3f (%s, %s)",
                            {r.lowest->utilisation, Section(r, r.lowest->candidate),
                             CheckName(r.lowest->governing)});
  else
    out += ", 没有可验算的候选截面";
  return out;
}

}  // namespace korvane::sizing
