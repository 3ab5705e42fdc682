#pragma once
// The workbook of a member list as data: its sheets, column widths, number
// formats and fills, and each row's cells. The command line's workbook
// (XlsxTable, libxlsxwriter) and the page's (JavaScript) are both written
// from these.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/member_result.h"
#include "batch/table_writer.h"

namespace korvane {

inline constexpr std::string_view kTableSheet = "验算结果";
inline constexpr std::string_view kSummarySheet = "汇总";

// How a cell's number is shown: as typed, a stress as 0, a ratio as 0.000.
enum class CellStyle { Text, Stress, Ratio };
inline constexpr std::array<std::string_view, 3> kCellNumberFormats = {"", "0", "0.000"};

// A row's fill by its status, 0xRRGGBB, or 0 for none: not satisfied red,
// failed orange, refused grey, no section red.
inline constexpr std::array<std::uint32_t, kRowStatusCount> kStatusFills = {
    0, 0xFFC7CE, 0xFFD8A8, 0xD9D9D9, 0xFFC7CE};

struct ColumnWidth {
  std::uint16_t first, last;  // columns, from 0; last < 0xFFFF
  double width;               // characters
};

// The result sheet's columns: id 14, status and governing 13, the message
// (the last, `columns - 1`) 48.
std::vector<ColumnWidth> TableColumnWidths(std::uint16_t columns);
// The summary sheet's: label 16, value 40.
inline constexpr std::array<ColumnWidth, 2> kSummaryColumnWidths = {
    {{0, 0, 16}, {1, 1, 40}}};

struct TableCell {
  enum class Kind { Blank, Number, Text } kind = Kind::Blank;
  double number = 0;  // finite; infinity and NaN become their text
  std::string text;
  CellStyle style = CellStyle::Text;
};

// The cells of a result's row: line, id, status (Chinese), governing check's
// name and utilisation, a sized row's section, A and mass, each check's
// value and limit (TableCheckIds, the beam-column's with `moments`), the
// message.
std::vector<TableCell> TableRowCells(const MemberResult& result, RuleSet rules,
                                     bool sized, bool moments = false);

// The summary sheet, a row each: the counts per status shown and their
// total (numbers), then rules, grade, input file, date and version. The
// first row, its titles, is bold.
struct SummaryRow {
  std::string label;
  TableCell value;
  bool bold = false;
};
std::vector<SummaryRow> SummaryRows(const BatchSummary& summary, bool sized);

}  // namespace korvane
