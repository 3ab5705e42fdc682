#include "engine/sections/classic_kind.h"

#include <stdexcept>
#include <string>

#include "engine/sections/section_kinds.h"
#include "text/report_text.h"

namespace korvane {

const ClassicKindRules& ClassicRulesOf(SectionKind kind) {
  const SectionKindDefinition* d = FindSectionKind(static_cast<int>(kind));
  if (d == nullptr) throw std::out_of_range("section kind index");
  if (d->classic == nullptr)
    throw std::out_of_range("section kind " + std::string(d->english) +
                            " is not a kind of the classic rules");
  return *d->classic;
}

namespace classic_kind {

void PlateCheck::AppendTo(ReportSink& report) const {
  const std::string_view line =
      ratio < limit ? texts->lines.below
                    : (ratio == limit ? texts->lines.at : texts->lines.above);
  report.Append(FormatReportText(line, {ratio, limit}));
  report.Append(Fails() ? texts->not_satisfied : texts->satisfied);
}

void EchoRectangularSize(const MemberData& m, const RunInputs&, ReportSink& report) {
  report.Append(FormatReportText(kRectangularSizeLine, {m.B, m.H, m.tf, m.tw}));
}

void EchoTubeSize(const MemberData& m, const RunInputs&, ReportSink& report) {
  report.Append(FormatReportText(kTubeSizeLine, {m.H, m.tf}));
}

}  // namespace classic_kind
}  // namespace korvane
