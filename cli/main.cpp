// korvane-report: one calculation run of the engine from the command line.

#include <exception>
#include <iostream>
#include <variant>

#include "cli/batch_command.h"
#include "cli/report_command.h"
#include "cli/report_options.h"
#include "cli/size_command.h"
#include "text/checked_float.h"
#include "text/number_text.h"

int main(int argc, char** argv) {
  using namespace korvane;
  try {
    // Called before any option is read or any number is computed.
    LoadFloatingPointMode();
    // The locale's separator is only the default of --decimal-separator.
    auto parsed = ParseReportOptions(argc, argv, ReadLocaleDecimalSeparator());
    // Help, version, the catalogue listing and every refused command line end here, with the text
    // for each stream already written.
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
      std::cout << exit->out;
      std::cerr << exit->err;
      return exit->status;
    }
    const ReportOptions& options = std::get<ReportOptions>(parsed);
    // --batch is tested first, so a batch with --size goes to the batch command, not to RunSize.
    if (!options.batch.list.empty())
      return RunBatchCommand(options, std::cout, std::cerr, ProcessBatchEnvironment());
    if (options.size.family) return RunSize(options, std::cout, std::cerr);
    return RunReport(options, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "korvane-report: internal error: " << e.what() << '\n';
    return kInternalError;
  }
}
