#pragma once
// Where a run writes: the report (clear, append one line) and the status text.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Clear() = 0;
  // Appends one line; an empty text adds an empty line.
  virtual void Append(std::string_view line) = 0;
};

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void SetStatus(std::string_view text) = 0;
};

// In-memory sinks, for the command-line front end, tests and benchmarks.
class ReportLines : public ReportSink {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

class StatusLine : public StatusSink {
 public:
  void SetStatus(std::string_view status) override { text = status; }
  std::string text;
};

}  // namespace korvane
