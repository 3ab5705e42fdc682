#pragma once
// korvane-report --batch: a member list checked row by row into a table.

#include <ostream>

#include "cli/report_options.h"

namespace korvane {

// Exit status of a batch stopped by Ctrl+C (128 + SIGINT).
constexpr int kInterrupted = 130;

// Reads the list of options.batch.list (standard input for "-"), checks each
// row by options.request's rule set with the row's fields over the options'
// values, and writes the table to options.batch.out (by its extension; CSV
// to `out` when there is none) through a temporary file renamed into place
// when whole. Progress and the closing line go to `err`.
// Returns kAllSatisfied, kSomeNotSatisfied, kRunFailed (a row failed or was
// refused), kUsageError (unusable options, an unreadable or unusable list,
// an unwritable output: then no table is left) or kInterrupted.
int RunBatchCommand(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane
