/*
 * Turns a member's result and a run's summary into workbook cells, which the workbook writers only
 * place. Each cell carries its kind, its number or text, and a style that picks its number format.
 * TableRowCells gives a fixed sequence of cells that depends only on rules, sized and moments, so
 * every row lines up with a header built from the same three arguments. Numbers a cell cannot hold
 * fall back to the text the CSV writer uses for them.
 */
#include "batch/table_cells.h"

#include <cmath>

#include "batch/csv_table.h"
#include "engine/check_names.h"

namespace korvane {
namespace {

constexpr std::string_view kSummaryItem = "项目";
constexpr std::string_view kSummaryValue = "内容";
constexpr std::string_view kRulesLabel = "规则";
constexpr std::string_view kGradeLabel = "钢材牌号";
constexpr std::string_view kInputLabel = "输入文件";
constexpr std::string_view kDateLabel = "日期";
constexpr std::string_view kVersionLabel = "程序版本";
constexpr std::string_view kTotalLabel = "合计";

TableCell Text(std::string_view text) {
  return {TableCell::Kind::Text, 0, std::string(text), CellStyle::Text};
}

// The largest number a workbook's cell holds. Beyond it the writer's text of
// the number (16 digits) may read back as infinity: 1.7976931348623157e308,
// the value of a stability check whose 1 - 0.8N/N'E ≤ 0, is written
// 1.797693134862316E+308.
constexpr double kLargestCellNumber = 9.99999999999999e307;

// Infinity, NaN and numbers beyond a cell's have no cell value: they are
// written as their text, as the CSV table writes them.
TableCell Number(double v, CellStyle style) {
  // The test is written negated so that NaN, which compares false, also takes the text branch;
  // infinity and 1.7976931348623157e308 do too, while 1e300 stays a number.
  if (!(std::fabs(v) <= kLargestCellNumber))
    return {TableCell::Kind::Text, 0, ShortestNumberText(v, false), style};
  return {TableCell::Kind::Number, v, {}, style};
}

TableCell Blank(CellStyle style) { return {TableCell::Kind::Blank, 0, {}, style}; }

}  // namespace

std::vector<ColumnWidth> TableColumnWidths(std::uint16_t columns) {
  // Column 0 holds the line, so the widths start at column 1; with 12 columns the message is
  // column 11, 48 characters wide.
  const auto last = static_cast<std::uint16_t>(columns - 1);
  return {{1, 1, 14}, {2, 3, 13}, {last, last, 48}};
}

std::vector<TableCell> TableRowCells(const MemberResult& r, RuleSet rules, bool sized,
                                     bool moments) {
  std::vector<TableCell> cells;
  cells.push_back(Number(static_cast<double>(r.line), CellStyle::Text));
  cells.push_back(Text(r.id));
  cells.push_back(Text(StatusText(r.status, TableHeaders::Chinese)));
  // Without a governing check, the name and the utilisation become blanks, which keeps every later
  // cell in its column.
  if (const Check* governing = GoverningCheck(r.outcome.checks)) {
    cells.push_back(Text(CheckName(governing->id)));
    cells.push_back(Number(governing->Ratio(), CellStyle::Ratio));
  } else {
    cells.push_back(Blank(CellStyle::Text));
    cells.push_back(Blank(CellStyle::Text));
  }
  if (sized && r.sized) {
    cells.push_back(Text(r.sized->section));
    cells.push_back(Number(r.sized->A, CellStyle::Stress));
    cells.push_back(Number(r.sized->mass, CellStyle::Ratio));
  } else if (sized) {
    for (int i = 0; i < 3; ++i) cells.push_back(Blank(CellStyle::Text));
  }
  for (const std::string_view id : TableCheckIds(rules, moments)) {
    // The style follows the check's quantity under these rules, so a stress shows as 0 and
    // anything else as 0.000.
    const CellStyle style = QuantityOf(rules, id) == CheckQuantity::Stress
                                ? CellStyle::Stress
                                : CellStyle::Ratio;
    if (const Check* c = FindCheck(r.outcome, id)) {
      cells.push_back(Number(c->value, style));
      cells.push_back(Number(c->limit, style));
    } else {
      cells.push_back(Blank(style));
      cells.push_back(Blank(style));
    }
  }
  cells.push_back(Text(r.message));
  return cells;
}

std::vector<SummaryRow> SummaryRows(const BatchSummary& s, bool sized) {
  std::vector<SummaryRow> rows;
  rows.push_back({std::string(kSummaryItem), Text(kSummaryValue), true});
  // Only the statuses shown are summed, so the total matches the count rows above it.
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < kRowStatusCount; ++i) {
    if (!Shows(static_cast<RowStatus>(i), sized)) continue;
    rows.push_back(
        {std::string(StatusText(static_cast<RowStatus>(i), TableHeaders::Chinese)),
         Number(static_cast<double>(s.counts[i]), CellStyle::Text), false});
    total += s.counts[i];
  }
  rows.push_back({std::string(kTotalLabel),
                  Number(static_cast<double>(total), CellStyle::Text), false});
  rows.push_back({std::string(kRulesLabel), Text(RuleSetTitle(s.rules)), false});
  rows.push_back({std::string(kGradeLabel), Text(s.grade), false});
  rows.push_back({std::string(kInputLabel), Text(s.input), false});
  rows.push_back({std::string(kDateLabel), Text(s.date), false});
  rows.push_back({std::string(kVersionLabel), Text(s.version), false});
  return rows;
}

}  // namespace korvane
