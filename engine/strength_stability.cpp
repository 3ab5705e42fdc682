/*
 * Computes the net-section stress and the buckling stress of an axially loaded member, writes each
 * as a report block with a verdict line, and records a matching check; it reads φx and φy, so the
 * stability coefficients must already be set.
 */
#include "engine/strength_stability.h"

#include <string_view>

#include "engine/check_names.h"
#include "engine/report_templates.h"
#include "text/report_text.h"

namespace korvane {
namespace {

constexpr std::string_view kStrengthHeader = "(2). 强度验算：";

constexpr std::string_view kStabilityHeader = "(3). 整体稳定验算：";

constexpr std::string_view kSeparator = "===============================================";

// The rule is "at most fa": equality satisfies it.
void WriteStressVerdict(Single stress, Single fa, const VerdictLines& texts,
                        ReportWriter& report) {
  // A stress exactly equal to fa takes the separate texts.at line, and StressCheck also counts
  // that case as satisfied.
  const std::string_view line =
      stress < fa ? texts.below : (stress == fa ? texts.at : texts.above);
  report.Line(line, {stress});
}

Check StressCheck(const CheckDefinition& check, Single stress, Single fa) {
  return {check.id, check.classic.clause, stress.value(), fa.value(), stress <= fa};
}

}  // namespace

void CalcStrengthAndStability(MemberData& m, ReportWriter& report,
                              std::vector<Check>& checks) {
  m.An = m.as * m.A;
  // Both stresses start at zero, so a fault in a later division leaves the stress not yet computed
  // at zero rather than at a value from earlier.
  m.f_stress = m.f_bulkling = Single();

  m.f_stress = m.P * 1000 / m.An;
  report.Text(kStrengthHeader);
  report.Line(kNetAreaLine, {m.An});
  WriteStressVerdict(m.f_stress, m.fa, *DefinitionOf("strength").classic_lines, report);
  checks.push_back(StressCheck(DefinitionOf("strength"), m.f_stress, m.fa));
  report.Text(kSeparator);

  m.φmin = Min(m.φx, m.φy);
  m.f_bulkling = m.P * 1000 / m.A / m.φmin;
  report.Text("");
  report.Text(kStabilityHeader);
  report.Line(kMinCoefficientLine, {m.φmin});
  WriteStressVerdict(m.f_bulkling, m.fa, *DefinitionOf("stability").classic_lines,
                     report);
  checks.push_back(StressCheck(DefinitionOf("stability"), m.f_bulkling, m.fa));
  report.Text(kSeparator);
  report.Text("");
}

}  // namespace korvane
