#pragma once
// The pages of the calculation book.
//
// Page 1 opens with the title block (title, member, rule set and the code's
// edition, date, program and version, the verdict, and empty fields for
// 设计 / 校对 / 审核 to sign), then the inputs table beside the section
// sketch, then the summary of the checks (value, limit, ratio, a bar of the
// ratio: green when the check is satisfied, red when not) with the overall
// verdict in words; the report follows line for line as the window shows it.
// Later pages repeat the title and the member in a running head; every page
// ends in "第 n 页 / 共 m 页". All text is text, in the book's font.

#include <QColor>
#include <QPagedPaintDevice>
#include <string_view>

#include "book/calculation_book.h"

namespace korvane {

inline constexpr std::string_view kBookTitle = "钢构件轴心受压验算计算书";
// The title of a member with moments (a beam-column).
inline constexpr std::string_view kBeamColumnBookTitle = "钢构件压弯验算计算书";

// The book's title: kBeamColumnBookTitle for a member with moments, else
// kBookTitle.
std::string_view BookTitle(const CalculationBook& book);
inline constexpr std::string_view kProgramName = "Korvane";
// The ratio bars of the summary: a satisfied check's, a failing one's.
inline const QColor kRatioBarGreen(46, 157, 68);
inline const QColor kRatioBarRed(214, 39, 40);

// The program's version, CMake's PROJECT_VERSION.
std::string_view ProgramVersion();

// Draws `book` on `device`, a QPdfWriter or, for printing, a QPrinter
// (which is one): sets A4 portrait with the paper's own corner as the
// origin, paginates, draws every page. Returns the number of pages.
// Throws korvane::Exception("Cannot start printing the calculation book")
// when the device refuses to be drawn on (a printer that cannot start the
// job, a print-to-file path that cannot be written).
int PaintBook(const CalculationBook& book, QPagedPaintDevice& device);

}  // namespace korvane
