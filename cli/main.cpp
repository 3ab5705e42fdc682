// korvane-report: one calculation run of the engine from the command line.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <variant>

#include "cli/report_json.h"
#include "cli/report_options.h"
#include "engine/member_data.h"
#include "engine/report_sink.h"
#include "engine/run.h"
#include "text/box_text.h"
#include "text/checked_float.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

constexpr int kAllSatisfied = 0;
constexpr int kSomeNotSatisfied = 1;
constexpr int kRunFailed = 2;
constexpr int kInternalError = 70;  // EX_SOFTWARE

// Every failing verdict, and only those, carries stars.
constexpr std::string_view kStar = "★";

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void PrintRun(const ReportOptions& options, const ReportLines& report,
              const StatusLine& status, const Exception* error, const MemberData& m) {
  if (options.json) {
    Write(stdout, ReportJson(report.lines, status.text, error, m) + "\n");
    return;
  }
  for (const std::string& line : report.lines) Write(stdout, line + "\n");
}

bool SomeCheckNotSatisfied(const ReportLines& report) {
  for (const std::string& line : report.lines)
    if (line.find(kStar) != std::string::npos) return true;
  return false;
}

int RunReport(const ReportOptions& options) {
  SetDecimalSeparator(options.decimal_separator);
  MemberData m;
  ReportLines report;
  StatusLine status;
  try {
    RunCalculation(m, options.inputs, report, status);
  } catch (const Exception& e) {
    PrintRun(options, report, status, &e, m);
    Write(stderr, BoxText(e.Message()) + "\n");
    return kRunFailed;
  }
  PrintRun(options, report, status, nullptr, m);
  return SomeCheckNotSatisfied(report) ? kSomeNotSatisfied : kAllSatisfied;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  using namespace korvane;
  try {
    LoadFloatingPointMode();
    auto parsed = ParseReportOptions(argc, argv, ReadLocaleDecimalSeparator());
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
      Write(stdout, exit->out);
      Write(stderr, exit->err);
      return exit->status;
    }
    return RunReport(std::get<ReportOptions>(parsed));
  } catch (const std::exception& e) {
    Write(stderr, std::string("korvane-report: internal error: ") + e.what() + "\n");
    return kInternalError;
  }
}
