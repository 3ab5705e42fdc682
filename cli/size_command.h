#pragma once
// korvane-report --size: the lightest section of a family, chosen and
// printed with its report.

#include <ostream>
#include <string>

#include "cli/exit_status.h"
#include "cli/report_options.h"
#include "sizing/sizing.h"

namespace korvane {

// Sizes the member of `options` from its --size family and prints the
// selection block, then the chosen section's report and status, exactly as
// a single run of it prints them (with --json one object: "size" and every
// field of that run's JSON). With --pdf, the chosen section's book with the
// selection block. Returns the chosen run's status (kAllSatisfied), or
// kSomeNotSatisfied when no section passes (the message on `err`), or
// kRunFailed when the member itself cannot be checked.
int RunSize(const ReportOptions& options, std::ostream& out, std::ostream& err);

// The "size" object of the JSON: {"family", "candidates", "checked",
// "chosen": {...} or null, "alternatives": [...]}.
std::string SizeJson(const sizing::Result& result);

}  // namespace korvane
