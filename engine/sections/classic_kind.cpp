/*
 * Resolves a section kind to its classic rule table and provides the small pieces the per-kind
 * tables are built from: plate verdict output, departure texts with one value filled in, and the
 * size lines of the input echo.
 */
#include "engine/sections/classic_kind.h"

#include <stdexcept>
#include <string>

#include "engine/sections/section_kinds.h"
#include "text/report_text.h"

namespace korvane {

const ClassicKindRules& ClassicRulesOf(SectionKind kind) {
  // There are two refusals: an index missing from the table, and a kind present there only for
  // gb50017-2017, whose classic pointer is null.
  const SectionKindDefinition* d = FindSectionKind(static_cast<int>(kind));
  if (d == nullptr) throw std::out_of_range("section kind index");
  if (d->classic == nullptr)
    throw std::out_of_range("section kind " + std::string(d->english) +
                            " is not a kind of the classic rules");
  return *d->classic;
}

namespace classic_kind {

void PlateCheck::AppendTo(ReportWriter& report) const {
  // The three-way choice uses exact equality: a ratio of 20.0 against a limit of 20.0 picks the
  // "at" line, which still passes because Fails() needs ratio > limit.
  const std::string_view line =
      ratio < limit ? texts->lines.below
                    : (ratio == limit ? texts->lines.at : texts->lines.above);
  report.Line(line, {ratio, limit});
  report.Text(Fails() ? texts->not_satisfied : texts->satisfied);
}

ClassicDeparture Departure(std::string_view clause, std::string_view classic,
                           std::string_view code, const std::string& classic_value,
                           const std::string& code_value) {
  const auto fill = [](std::string_view text, const std::string& value) {
    std::string s(text);
    // Only the first "%s" is replaced; a text without one comes back unchanged, so the default
    // empty value leaves plain texts as they are.
    if (const std::size_t at = s.find("%s"); at != std::string::npos)
      s.replace(at, 2, value);
    return s;
  };
  return {std::string(clause), fill(classic, classic_value), fill(code, code_value)};
}

std::string OneDecimal(double v, NumberSettings numbers) {
  return FormatReportText(numbers, "%0.1f", {v});
}

bool Fails(const std::vector<Check>& checks, std::string_view id) {
  for (const Check& c : checks)
    if (c.id == id && !c.satisfied) return true;
  return false;
}

ClassicDeparture EffectiveSectionDeparture() {
  return Departure("7.3.3, 7.3.4", "板件超过宽厚比限值即判为不满足",
                   "超限的腹板（箱形截面的壁板）可按有效截面验算强度与稳定");
}

void NoDepartures(const MemberData&, DepartureList&) {}

void EchoRectangularSize(const MemberData& m, const RunInputs&, ReportWriter& report) {
  report.Line(kRectangularSizeLine, {m.B, m.H, m.tf, m.tw});
}

void EchoTubeSize(const MemberData& m, const RunInputs&, ReportWriter& report) {
  report.Line(kTubeSizeLine, {m.H, m.tf});
}

}  // namespace classic_kind
}  // namespace korvane
