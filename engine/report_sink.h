#pragma once
// Where a run writes: the report (clear, append one line) and the status text.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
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
// ReportLines writes each report over the strings of the one it cleared, so
// that a sink that takes report after report allocates only while lines grow.
class ReportLines : public ReportSink {
 public:
  void Clear() override {
    spare_.swap(lines);
    lines.clear();
    next_spare_ = 0;
  }
  void Append(std::string_view line) override {
    if (next_spare_ == spare_.size()) {
      lines.emplace_back(line);
      return;
    }
    // A line as long as the one it replaces, as in a report like the last
    // one, is a plain copy: resize() then changes nothing.
    std::string& reused = spare_[next_spare_++];
    reused.resize(line.size());
    std::copy(line.begin(), line.end(), reused.begin());
    lines.push_back(std::move(reused));
  }
  std::vector<std::string> lines;

 private:
  std::vector<std::string> spare_;  // the cleared report's lines
  std::size_t next_spare_ = 0;
};

class StatusLine : public StatusSink {
 public:
  void SetStatus(std::string_view status) override { text = status; }
  std::string text;
};

}  // namespace korvane
