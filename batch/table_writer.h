#pragma once
// Where the results of a member list go: one row per member, in input order.

#include <array>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "batch/member_result.h"

namespace korvane {

// The output could not be written whole (a full disk, a closed pipe, a
// workbook beyond its row limit). The message says why.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the closing line and the workbook's summary sheet show.
struct BatchSummary {
  std::array<std::uint64_t, kRowStatusCount> counts{};  // indexed by RowStatus
  RuleSet rules = RuleSet::Classic;
  std::string grade;    // the default grade, for gb50017-2017
  std::string input;    // the list's file name, "-" for standard input
  std::string date;     // when the run started, "2024-05-01 14:03"
  std::string version;  // "korvane-report 1.0"
};

class TableWriter {
 public:
  virtual ~TableWriter() = default;
  // The row's bytes into `row` (whatever it held is replaced; its storage
  // is reused), made on any thread and in any order, so that the formatting
  // is spread over the workers. May leave it empty.
  virtual void FormatRow(const MemberResult& result, std::string& row) const = 0;
  // Called once per row, in input order, never for two rows at once (but
  // not always from the same thread), with what FormatRow gave for it.
  // Throws OutputError.
  virtual void WriteRow(const MemberResult& result, std::string_view formatted) = 0;
  // After the last row. Throws OutputError when the output is not whole.
  virtual void Finish(const BatchSummary& summary) = 0;
};

// A writer of formatted rows to a stream, after a header written at once.
class StreamTable : public TableWriter {
 public:
  void WriteRow(const MemberResult& result, std::string_view formatted) override;
  void Finish(const BatchSummary& summary) override;

 protected:
  explicit StreamTable(std::ostream& out) : out_(out) {}
  std::ostream& out_;
};

}  // namespace korvane
