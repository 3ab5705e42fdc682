/*
 * Runs one member check and turns its outcome into the printed report or JSON, the optional book
 * and the exit status.
 */
#include "cli/report_command.h"

#include <string>

#include "cli/report_book.h"
#include "cli/report_json.h"
#include "engine/member_check.h"
#include "text/box_text.h"

namespace korvane {

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  const MemberOutcome run = CheckMember(options.request);
  if (options.json) {
    out << ReportJson(run) << '\n';
  } else {
    for (const std::string& line : run.report) out << line << '\n';
  }
  if (run.error) err << BoxText(run.error->message) << '\n';
  // A book that cannot be written gives kRunFailed even when every check was satisfied; a failed
  // run has no book, so with --pdf it fails here first, with the same status.
  if (options.pdf && !WriteReportBook(options.request, run, *options.pdf, err))
    return kRunFailed;
  if (run.error) return kRunFailed;
  return run.satisfied ? kAllSatisfied : kSomeNotSatisfied;
}

}  // namespace korvane
