#pragma once
// The command line of korvane-report.

#include <optional>
#include <string>
#include <variant>

#include "engine/member_check.h"
#include "sizing/sizing.h"

namespace korvane {

// --batch and the options that go with it: a member list checked row by
// row, the single run's options as the defaults of missing columns.
struct BatchOptions {
  std::string list;    // --batch FILE, "-" for standard input; empty: one run
  std::string out;     // --out FILE (.csv, .xlsx, .jsonl); empty: CSV on stdout
  unsigned jobs = 0;   // --jobs N; 0: every core
  bool quiet = false;  // --quiet: no progress bar, no closing line
  std::string encoding = "auto";  // --encoding utf-8|gbk
  std::string headers = "id";     // --headers id|zh: a CSV table's titles and statuses
  std::string csv_separator;  // --csv-separator C; empty: ',', or ';' under a ',' decimal
  std::string reports;        // --reports DIR; empty: none
};

// --size FAMILY and its grid: the member sized instead of checked.
struct SizeOptions {
  std::optional<sizing::Family> family;  // empty: no sizing
  sizing::Grid grid;
};

// One calculation to run: the window's defaults unless an option overrides
// them.
struct ReportOptions {
  // rules, inputs, grade and the number settings of --decimal-separator
  MemberRequest request;
  bool json = false;
  BatchOptions batch;
  SizeOptions size;

  // The calculation book (--pdf FILE): where to write the run's PDF, if
  // anywhere.
  std::optional<std::string> pdf;
};

// The command line asked for no run (--help, --version) or could not be
// used: what to print and the exit status.
struct CommandLineExit {
  int status;            // 0 for --help and --version, 64 for unusable options
  std::string out, err;  // for standard output and standard error
};

// Reads the options; both "--opt VALUE" and "--opt=VALUE" work, the second
// also for texts that begin with a dash or are empty ("--id=", "--fy=-235").
// Numeric texts are kept exactly as typed; `default_separator` is used when
// --decimal-separator is absent.
// {"--kind", "2", "--H=600"} -> a tube run with H "600".
// {"--kind", "3"} -> CommandLineExit{64, "", "<reason and usage hint>"}.
std::variant<ReportOptions, CommandLineExit> ParseReportOptions(int argc,
                                                                const char* const* argv,
                                                                char default_separator);

}  // namespace korvane
