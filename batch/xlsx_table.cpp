/*
 * Writes the results into one workbook in libxlsxwriter's constant-memory mode. The constructor
 * makes the result sheet with its bold, frozen header, its column widths and one cell format per
 * status and style. WriteRow appends one row per call, and Finish sets the autofilter, adds the
 * summary sheet and closes the workbook; only then is the file whole. Every libxlsxwriter error
 * becomes an OutputError carrying libxlsxwriter's message.
 */
#include "batch/xlsx_table.h"

#include <xlsxwriter.h>

#include "batch/table_cells.h"

namespace korvane {
namespace {

constexpr std::string_view kCannotCreate = "无法创建工作簿";
constexpr std::string_view kTooManyRows = "工作簿一页最多容纳 1048575 个构件";

void Written(lxw_error error) {
  if (error != LXW_NO_ERROR) throw OutputError(lxw_strerror(error));
}

}  // namespace

XlsxTable::XlsxTable(const std::string& path, RuleSet rules, bool sized, bool moments)
    : rules_(rules), sized_(sized), moments_(moments) {
  lxw_workbook_options options = {};
  // Constant memory writes each row as it arrives, so rows must come in increasing order, as the
  // counter in WriteRow gives them.
  options.constant_memory = LXW_TRUE;
  book_ = workbook_new_opt(path.c_str(), &options);
  if (book_ == nullptr)
    throw OutputError(std::string(kCannotCreate) + " \"" + path + "\"");
  table_ = workbook_add_worksheet(book_, std::string(kTableSheet).c_str());
  header_format_ = workbook_add_format(book_);
  format_set_bold(header_format_);
  // Every format is made ahead of time, so each cell just indexes formats_; a ratio in a failed
  // row gets fill FFD8A8 with 0.000.
  for (std::size_t s = 0; s < kRowStatusCount; ++s) {
    for (std::size_t style = 0; style < 3; ++style) {
      lxw_format* f = workbook_add_format(book_);
      if (!kCellNumberFormats[style].empty())
        format_set_num_format(f, std::string(kCellNumberFormats[style]).c_str());
      if (kStatusFills[s] != 0) format_set_bg_color(f, kStatusFills[s]);
      formats_[s][style] = f;
    }
  }

  std::uint16_t col = 0;
  for (const std::string& title :
       TableTitles(rules, TableHeaders::Chinese, sized, moments))
    Written(worksheet_write_string(table_, 0, col++, title.c_str(), header_format_));
  // The header's column count bounds the autofilter in Finish and places the message column's
  // width.
  columns_ = col;
  worksheet_freeze_panes(table_, 1, 0);
  for (const ColumnWidth& w : TableColumnWidths(col))
    worksheet_set_column(table_, w.first, w.last, w.width, nullptr);
}

XlsxTable::~XlsxTable() {
  // An unfinished workbook is still closed, to free it; its file is a
  // temporary one that the caller removes.
  if (book_ != nullptr) workbook_close(book_);
}

void XlsxTable::Write(lxw_worksheet* sheet, std::uint32_t row, std::uint16_t col,
                      const TableCell& cell, lxw_format* f) {
  switch (cell.kind) {
    case TableCell::Kind::Blank:
      Written(worksheet_write_blank(sheet, row, col, f));
      break;
    case TableCell::Kind::Number:
      Written(worksheet_write_number(sheet, row, col, cell.number, f));
      break;
    case TableCell::Kind::Text:
      Written(worksheet_write_string(sheet, row, col, cell.text.c_str(), f));
      break;
  }
}

void XlsxTable::WriteRow(const MemberResult& r, std::string_view) {
  // Row 0 is the header, so members fill rows 1 through kMaxMembers.
  if (rows_ == kMaxMembers) throw OutputError(std::string(kTooManyRows));
  const std::uint32_t row = ++rows_;
  std::uint16_t col = 0;
  for (const TableCell& cell : TableRowCells(r, rules_, sized_, moments_))
    Write(table_, row, col++, cell,
          formats_[static_cast<std::size_t>(r.status)]
                  [static_cast<std::size_t>(cell.style)]);
}

void XlsxTable::WriteSummary(const BatchSummary& s) {
  lxw_worksheet* sheet =
      workbook_add_worksheet(book_, std::string(kSummarySheet).c_str());
  for (const ColumnWidth& w : kSummaryColumnWidths)
    worksheet_set_column(sheet, w.first, w.last, w.width, nullptr);
  std::uint32_t row = 0;
  for (const SummaryRow& line : SummaryRows(s, sized_)) {
    // Only the bold title row has a format, so the summary's counts show as typed.
    lxw_format* f = line.bold ? header_format_ : nullptr;
    Written(worksheet_write_string(sheet, row, 0, line.label.c_str(), f));
    Write(sheet, row, 1, line.value, f);
    ++row;
  }
}

void XlsxTable::Finish(const BatchSummary& summary) {
  // The filter spans the header and every written row; with no rows it covers the header alone.
  Written(
      worksheet_autofilter(table_, 0, 0, rows_, static_cast<lxw_col_t>(columns_ - 1)));
  WriteSummary(summary);
  lxw_workbook* book = book_;
  // book_ is cleared first, so the destructor does not close the workbook a second time even when
  // this close fails.
  book_ = nullptr;
  Written(workbook_close(book));
}

}  // namespace korvane
