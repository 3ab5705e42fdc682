#pragma once
// The results as a CSV table, UTF-8 with a byte-order mark so that
// spreadsheet programs open the Chinese texts right.

#include <array>
#include <ostream>
#include <string>

#include "batch/table_writer.h"

namespace korvane {

// Columns: row, id, status, governing, utilisation, then "<check> value" and
// "<check> limit" for every check of the table (TableCheckIds), then
// message (TableTitles; with TableHeaders::Chinese the titles, the statuses
// and the governing check's name are Chinese). Numbers are the shortest texts that
// read back to the same value (a classic value as the 32-bit float it is), with
// `decimal_separator` for the point; a check the member does not have leaves its cells
// empty. Fields holding the separator, a quote or a line break are quoted. Writes the
// byte-order mark and the header row at once.
class CsvTable : public StreamTable {
 public:
  // `sized`: the list is sized, and its table has the chosen section's
  // columns; `moments`: the list has a moment column, and its table the
  // beam-column's checks.
  CsvTable(std::ostream& out, RuleSet rules, char separator, char decimal_separator,
           TableHeaders headers = TableHeaders::Ids, bool sized = false,
           bool moments = false);
  void FormatRow(const MemberResult& result, std::string& line) const override;

 private:
  void Field(std::string& line, std::string_view text) const;
  void Number(std::string& line, double value, bool as_float) const;

  RuleSet rules_;
  char separator_;
  char decimal_separator_;
  TableHeaders headers_;
  bool sized_;
  bool moments_;
  std::array<bool, 256> quoted_{};  // the bytes that make a field quoted
};

// The shortest text that reads back to `value` (to `float(value)` when
// `as_float`): 0.9f -> "0.9", 1e10 -> "1e+10"; infinity "inf", NaN "nan".
std::string ShortestNumberText(double value, bool as_float);
// The same with `decimal_separator` for the point, as the table writes it.
std::string ShortestNumberText(double value, bool as_float, char decimal_separator);

}  // namespace korvane
