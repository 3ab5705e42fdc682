/*
 * Builds the window's default inputs and drives one run, passing a single record and one
 * ReportWriter through the stages in a fixed order, each stage reading fields that the earlier
 * ones set.
 */
#include "engine/run.h"

#include <string_view>

#include "engine/input_echo.h"
#include "engine/list_items.h"
#include "engine/local_stability.h"
#include "engine/read_inputs.h"
#include "engine/report_templates.h"
#include "engine/report_writer.h"
#include "engine/section.h"
#include "engine/strength_stability.h"
#include "text/report_text.h"

namespace korvane {
RunInputs DefaultRunInputs() {
  RunInputs in;
  in.member_id = "L1";
  in.kind = static_cast<int>(SectionKind::WeldedI);
  // The displayed texts come from the same lists, indexed by the stored indices, so each index and
  // its text stay in step.
  in.kind_text = kSectionKindItems[static_cast<std::size_t>(in.kind)];
  in.H = "540";
  in.B = "500";
  in.tw = "10";
  in.tf = "20";
  in.fy = "235";
  in.fa = "205";
  in.loads.P = "4500";
  in.Lox = "7000";
  in.Loy = "3500";
  in.as = "0.9";
  in.edge = static_cast<int>(FlangeEdge::FlameCut);
  in.edge_text = kFlangeEdgeItems[static_cast<std::size_t>(in.edge)];
  return in;
}

std::vector<Check> RunCalculation(MemberData& m, const RunInputs& in,
                                  NumberSettings numbers, ReportSink& sink,
                                  StatusSink& status) {
  std::vector<Check> checks;
  ReadInputs(m, in, numbers);
  // The writer is built only after ReadInputs returns, so a rejected input throws before the sink
  // is touched.
  ReportWriter report(sink, numbers);
  WriteInputEcho(m, in, report);
  CalcSection(m, report);
  CalcStrengthAndStability(m, report, checks);
  CalcLocalStability(m, report, checks);
  status.SetStatus(FormatReportText(numbers, kStatusText, {m.f_stress, m.f_bulkling}));
  return checks;
}

}  // namespace korvane
