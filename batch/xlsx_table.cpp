#include "batch/xlsx_table.h"

#include <xlsxwriter.h>

#include <cmath>

#include "batch/csv_table.h"
#include "engine/check_names.h"

namespace korvane {
namespace {

constexpr char kTableSheet[] = "验算结果";
constexpr char kSummarySheet[] = "汇总";
constexpr std::string_view kCannotCreate = "无法创建工作簿";
constexpr std::string_view kTooManyRows = "工作簿一页最多容纳 1048575 个构件";
constexpr std::string_view kSummaryItem = "项目";
constexpr std::string_view kSummaryValue = "内容";
constexpr std::string_view kRulesLabel = "规则";
constexpr std::string_view kGradeLabel = "钢材牌号";
constexpr std::string_view kInputLabel = "输入文件";
constexpr std::string_view kDateLabel = "日期";
constexpr std::string_view kVersionLabel = "程序版本";
constexpr std::string_view kTotalLabel = "合计";

// Fills: not satisfied, failed, refused, no section (none for satisfied).
constexpr std::array<lxw_color_t, kRowStatusCount> kFills = {0, 0xFFC7CE, 0xFFD8A8,
                                                             0xD9D9D9, 0xFFC7CE};

void Written(lxw_error error) {
  if (error != LXW_NO_ERROR) throw OutputError(lxw_strerror(error));
}

}  // namespace

XlsxTable::XlsxTable(const std::string& path, RuleSet rules, bool sized)
    : rules_(rules), sized_(sized) {
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  book_ = workbook_new_opt(path.c_str(), &options);
  if (book_ == nullptr)
    throw OutputError(std::string(kCannotCreate) + " \"" + path + "\"");
  table_ = workbook_add_worksheet(book_, kTableSheet);
  header_format_ = workbook_add_format(book_);
  format_set_bold(header_format_);
  for (std::size_t s = 0; s < kRowStatusCount; ++s) {
    for (std::size_t style = 0; style < 3; ++style) {
      lxw_format* f = workbook_add_format(book_);
      if (style == kStress) format_set_num_format(f, "0");
      if (style == kRatio) format_set_num_format(f, "0.000");
      if (kFills[s] != 0) format_set_bg_color(f, kFills[s]);
      formats_[s][style] = f;
    }
  }

  std::uint16_t col = 0;
  for (const std::string& title : TableTitles(rules, TableHeaders::Chinese, sized))
    Text(0, col++, title, header_format_);
  columns_ = col;
  worksheet_freeze_panes(table_, 1, 0);
  worksheet_set_column(table_, 1, 1, 14, nullptr);
  worksheet_set_column(table_, 2, 3, 13, nullptr);
  worksheet_set_column(table_, static_cast<lxw_col_t>(col - 1),
                       static_cast<lxw_col_t>(col - 1), 48, nullptr);
}

XlsxTable::~XlsxTable() {
  // An unfinished workbook is still closed, to free it; its file is a
  // temporary one that the caller removes.
  if (book_ != nullptr) workbook_close(book_);
}

lxw_format* XlsxTable::Format(RowStatus status, Style style) const {
  return formats_[static_cast<std::size_t>(status)][style];
}

void XlsxTable::Text(std::uint32_t row, std::uint16_t col, std::string_view text,
                     lxw_format* f) {
  Written(worksheet_write_string(table_, row, col, std::string(text).c_str(), f));
}

// Infinity and NaN have no cell value: they are written as their text.
void XlsxTable::Number(std::uint32_t row, std::uint16_t col, double v, lxw_format* f) {
  if (std::isfinite(v))
    Written(worksheet_write_number(table_, row, col, v, f));
  else
    Text(row, col, ShortestNumberText(v, false), f);
}

void XlsxTable::WriteRow(const MemberResult& r, std::string_view) {
  if (rows_ == kMaxMembers) throw OutputError(std::string(kTooManyRows));
  const std::uint32_t row = ++rows_;
  lxw_format* text = Format(r.status, kText);
  std::uint16_t col = 0;
  Number(row, col++, static_cast<double>(r.line), text);
  Text(row, col++, r.id, text);
  Text(row, col++, StatusText(r.status, TableHeaders::Chinese), text);
  const Check* governing = GoverningCheck(r.outcome.checks);
  if (governing != nullptr) {
    Text(row, col++, CheckName(governing->id), text);
    Number(row, col++, governing->Ratio(), Format(r.status, kRatio));
  } else {
    Written(worksheet_write_blank(table_, row, col++, text));
    Written(worksheet_write_blank(table_, row, col++, text));
  }
  if (sized_ && r.sized) {
    Text(row, col++, r.sized->section, text);
    Number(row, col++, r.sized->A, Format(r.status, kStress));
    Number(row, col++, r.sized->mass, Format(r.status, kRatio));
  } else if (sized_) {
    for (int i = 0; i < 3; ++i) Written(worksheet_write_blank(table_, row, col++, text));
  }
  for (const std::string_view id : TableCheckIds(rules_)) {
    lxw_format* f = Format(
        r.status, QuantityOf(rules_, id) == CheckQuantity::Stress ? kStress : kRatio);
    if (const korvane::Check* c = FindCheck(r.outcome, id)) {
      Number(row, col++, c->value, f);
      Number(row, col++, c->limit, f);
    } else {
      Written(worksheet_write_blank(table_, row, col++, f));
      Written(worksheet_write_blank(table_, row, col++, f));
    }
  }
  Text(row, col, r.message, text);
}

void XlsxTable::WriteSummary(const BatchSummary& s) {
  lxw_worksheet* sheet = workbook_add_worksheet(book_, kSummarySheet);
  worksheet_set_column(sheet, 0, 0, 16, nullptr);
  worksheet_set_column(sheet, 1, 1, 40, nullptr);
  std::uint32_t row = 0;
  const auto line = [&](std::string_view label, std::string_view value, bool bold) {
    lxw_format* f = bold ? header_format_ : nullptr;
    Written(worksheet_write_string(sheet, row, 0, std::string(label).c_str(), f));
    Written(worksheet_write_string(sheet, row, 1, std::string(value).c_str(), f));
    ++row;
  };
  const auto count = [&](std::string_view label, std::uint64_t n) {
    Written(worksheet_write_string(sheet, row, 0, std::string(label).c_str(), nullptr));
    Written(worksheet_write_number(sheet, row, 1, static_cast<double>(n), nullptr));
    ++row;
  };
  line(kSummaryItem, kSummaryValue, true);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < kRowStatusCount; ++i) {
    if (!Shows(static_cast<RowStatus>(i), sized_)) continue;
    count(StatusText(static_cast<RowStatus>(i), TableHeaders::Chinese), s.counts[i]);
    total += s.counts[i];
  }
  count(kTotalLabel, total);
  line(kRulesLabel, RuleSetTitle(s.rules), false);
  line(kGradeLabel, s.grade, false);
  line(kInputLabel, s.input, false);
  line(kDateLabel, s.date, false);
  line(kVersionLabel, s.version, false);
}

void XlsxTable::Finish(const BatchSummary& summary) {
  Written(
      worksheet_autofilter(table_, 0, 0, rows_, static_cast<lxw_col_t>(columns_ - 1)));
  WriteSummary(summary);
  lxw_workbook* book = book_;
  book_ = nullptr;
  Written(workbook_close(book));
}

}  // namespace korvane
