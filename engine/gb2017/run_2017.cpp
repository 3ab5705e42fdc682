/*
 * Checks one member by GB 50017-2017 in stages: the inputs are read and accepted, then the
 * section, its classes, the φ coefficients, a beam-column stage only when the loads carry moments,
 * and finally the checks. RunCalculation touches the report and status sinks only after every
 * stage has returned, so a throw from any stage leaves them as they were. Assess runs the same
 * stages on inputs already read and writes nothing.
 */
#include "engine/gb2017/run_2017.h"

#include <utility>

#include "engine/gb2017/beam_column.h"
#include "engine/gb2017/checks.h"
#include "engine/gb2017/classes.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/phi.h"
#include "engine/gb2017/report.h"
#include "engine/gb2017/section.h"

namespace korvane::gb2017 {

Outcome RunCalculation(const RunInputs& in, std::string_view grade,
                       NumberSettings numbers, ReportSink& report, StatusSink& status) {
  // Everything is decided before the first line is written: a refused member
  // leaves the report as it was.
  Calculation c;
  c.member = AcceptMember(ReadMemberInputs(in, grade, numbers));
  c.section = CalcSection(c.member);
  c.classes = ClassifySection(c.member);
  c.φ = CalcCoefficients(c.member, c.section.λx, c.section.λy, c.classes);
  // Without moments `beam` stays empty and RunChecks receives nullptr, so only the axial checks
  // apply.
  if (HasMoments(c.member.in.loads)) c.beam = CalcBeamColumn(c.member, c.section, c.φ);
  c.results = RunChecks(c.member, c.section, c.φ, c.beam ? &*c.beam : nullptr);

  WriteReport(in, c, numbers, report);
  WriteStatus(c.results.checks, numbers, status);
  Outcome out;
  out.values = CalculationValues(c);
  out.checks = std::move(c.results.checks);
  // Only a catalogue section has `rolled` set; for welded kinds the designation stays empty.
  if (c.member.in.rolled != nullptr) out.section = c.member.in.rolled->designation;
  return out;
}

Assessment Assess(const MemberInputs& in) {
  const Member member = AcceptMember(in);
  const Section section = CalcSection(member);
  const Coefficients φ =
      CalcCoefficients(member, section.λx, section.λy, ClassifySection(member));
  if (!HasMoments(member.in.loads))
    return {RunChecks(member, section, φ).checks, section.A};
  const BeamColumn beam = CalcBeamColumn(member, section, φ);
  // The beam-column result is local, and its address is valid only for this call of RunChecks.
  return {RunChecks(member, section, φ, &beam).checks, section.A};
}

}  // namespace korvane::gb2017
