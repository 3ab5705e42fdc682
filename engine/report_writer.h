#pragma once
// How a run writes its report: every line through one writer that holds the
// sink and the caller's number settings, so that no stage reads a separator
// of its own.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/report_sink.h"
#include "text/number_settings.h"
#include "text/report_template.h"
#include "text/report_text.h"

namespace korvane {

// The report's sink with one line buffer: a line of a compiled template is
// built in the same characters and handed over as a view, so that it costs
// the sink's own copy and nothing more; a line too long for them is built in
// a string.
class ReportWriter {
 public:
  ReportWriter(ReportSink& sink, NumberSettings numbers)
      : sink_(sink), numbers_(numbers) {}
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  NumberSettings Numbers() const { return numbers_; }
  void Clear() { sink_.Clear(); }
  void Text(std::string_view text) { sink_.Append(text); }
  // A line of a template read when it is written (FormatReportText).
  void Line(std::string_view format, std::initializer_list<ReportArg> args) {
    sink_.Append(FormatReportText(numbers_, format, args));
  }
  void Line(const ReportTemplate& t, std::initializer_list<ReportArg> args) {
    if (const std::optional<std::string_view> line =
            t.FormatTo(numbers_, buffer_, args)) {
      sink_.Append(*line);
      return;
    }
    t.FormatInto(numbers_, long_line_, args);
    sink_.Append(long_line_);
  }

 private:
  ReportSink& sink_;
  NumberSettings numbers_;
  // Twice the longest line of the default member's report (85 bytes).
  char buffer_[256];
  std::string long_line_;
};

}  // namespace korvane
