#pragma once
// The results as an Excel workbook (libxlsxwriter): the table of CsvTable
// with real numbers, and a second sheet with the run's summary, from the
// cells of TableRowCells and SummaryRows.

#include <array>
#include <cstdint>
#include <string>

#include "batch/table_cells.h"
#include "batch/table_writer.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace korvane {

// Sheet "验算结果": the header row frozen, an autofilter over the table,
// stresses shown as 0, ratios as 0.000, rows not satisfied in red, failed in
// orange, refused in grey. Sheet "汇总": the counts per status, rules,
// grade, input file, date and program version.
// Writes in libxlsxwriter's constant-memory mode: each row goes to disk as it
// comes. The workbook is complete only after Finish.
class XlsxTable : public TableWriter {
 public:
  // Throws OutputError when `path` cannot be created.
  // `sized`: the list is sized, and its table has the chosen section's
  // columns; `moments`: the list has a moment column, and its table the
  // beam-column's checks.
  XlsxTable(const std::string& path, RuleSet rules, bool sized = false,
            bool moments = false);
  ~XlsxTable() override;
  XlsxTable(const XlsxTable&) = delete;
  XlsxTable& operator=(const XlsxTable&) = delete;

  void FormatRow(const MemberResult&, std::string& row) const override { row.clear(); }
  void WriteRow(const MemberResult& result, std::string_view formatted) override;
  void Finish(const BatchSummary& summary) override;

  // A sheet holds 1 048 576 rows, one of them the header.
  static constexpr std::uint32_t kMaxMembers = 1048575;

 private:
  static void Write(lxw_worksheet* sheet, std::uint32_t row, std::uint16_t col,
                    const TableCell& cell, lxw_format* f);
  void WriteSummary(const BatchSummary& summary);

  RuleSet rules_;
  bool sized_;
  bool moments_;
  lxw_workbook* book_;
  lxw_worksheet* table_;
  std::uint32_t rows_ = 0;
  std::uint16_t columns_ = 0;
  lxw_format* header_format_;
  std::array<std::array<lxw_format*, 3>, kRowStatusCount> formats_{};
};

}  // namespace korvane
