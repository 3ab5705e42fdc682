#include "engine/input_echo.h"

#include <string_view>

#include "engine/report_templates.h"
#include "engine/sections/classic_kind.h"
#include "text/report_text.h"

namespace korvane {

void WriteInputEcho(MemberData& m, const RunInputs& in, ReportWriter& report) {
  report.Clear();
  report.Line(kMemberIdLine, {m.member_id});
  report.Line(kSectionKindLine, {in.kind_text});
  // The established calculation stores the kind here a second time, after
  // ReadInputs; both store in.kind, so nothing observable differs. Kept so
  // that the stage reads as it always has.
  m.kind = static_cast<SectionKind>(in.kind);
  ClassicRulesOf(m.kind).echo_size(m, in, report);
  report.Line(kSteelLine, {m.fy, m.fa});
  report.Line(kLengthLine, {m.Lox, m.Loy});
  report.Line(kForceLine, {m.P});
  report.Line(kRatioLine, {m.as});
  report.Text("");
}

}  // namespace korvane
