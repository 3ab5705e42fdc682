#pragma once
// What korvane-report does with its options: one run, printed.

#include <ostream>

#include "cli/exit_status.h"
#include "cli/report_options.h"

namespace korvane {

// Runs the member of `options` and prints its report (or, with --json, the
// JSON object) to `out`; the error box text of a failed run goes to `err`.
// With --pdf, then writes the run's calculation book (WriteReportBook).
// Returns kAllSatisfied, kSomeNotSatisfied (a check not satisfied: the
// engine's verdict, not the report's stars) or kRunFailed (also when the
// book was asked for and not written).
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane
