#pragma once
// korvane-report --batch: a member list checked row by row into a table.

#include <atomic>
#include <ostream>

#include "cli/report_options.h"

namespace korvane {

// Exit status of a batch stopped by Ctrl+C (128 + SIGINT).
constexpr int kInterrupted = 130;

// What a batch takes from the process it runs in, passed in so that the
// command's contract is tested without one: the list "-" reads `input`, a
// progress line is shown only on a `terminal` (and without --quiet), and the
// run stops between rows once `stop` is set (the Ctrl+C handler's flag).
struct BatchEnvironment {
  int input = 0;  // the descriptor "-" names; standard input
  bool terminal = false;
  const std::atomic<bool>* stop = nullptr;
};

// The process's own: standard input, whether standard error is a terminal,
// and the flag of the SIGINT handler, which it installs.
BatchEnvironment ProcessBatchEnvironment();

// Reads the list of options.batch.list (env.input for "-"), checks each
// row by options.request's rule set with the row's fields over the options'
// values, and writes the table to options.batch.out (by its extension; CSV
// to `out` when there is none) through a temporary file renamed into place
// when whole. Progress and the closing line go to `err`.
// Returns kAllSatisfied, kSomeNotSatisfied, kRunFailed (a row failed or was
// refused), kUsageError (unusable options, an unreadable or unusable list,
// an unwritable output: then no table is written, not even to `out`) or
// kInterrupted (nothing written either).
int RunBatchCommand(const ReportOptions& options, std::ostream& out, std::ostream& err,
                    const BatchEnvironment& env);

}  // namespace korvane
