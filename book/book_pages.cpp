/*
 * Lays a calculation book out on A4 portrait pages and paints it onto a paged device, working in
 * millimetres. BookLayout turns the book into a flat list of Blocks, each a height and a closure
 * that draws it with its top at a given y. Paginate then gives every block a page and a top,
 * moving to a new page when a block, together with the followers it is kept with, would cross the
 * bottom. PaintBook measures first and draws afterwards: pagination must finish before any
 * drawing, because each page frame shows the total page count. The closures reach the layout and
 * its canvas through `this`, so both must stay alive until painting ends.
 */
#include "book/book_pages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "book/page_canvas.h"
#include "book/section_sketch.h"
#include "engine/check_names.h"
#include "text/errors.h"
#include "text/report_text.h"

namespace korvane {
namespace {

// A4 portrait in mm; the wider left margin is for binding.
constexpr double kPaperWidth = 210, kPaperHeight = 297;
// With these margins the text width is 195 − 25 = 170 mm.
constexpr double kLeft = 25, kRight = kPaperWidth - 15;
constexpr double kWidth = kRight - kLeft;
// Later pages start lower, leaving room for the running header drawn above kLaterTop; the page
// number goes below kBottom, at 277 mm.
constexpr double kFirstTop = 15, kLaterTop = 22, kBottom = kPaperHeight - 20;

// Appended to the title in the running header of every page after the first.
constexpr std::string_view kContinued = "（续）";

const QColor kRule(60, 60, 60);
const QColor kGrid(150, 150, 150);
const QColor kShade(236, 239, 243);
const QColor kMuted(90, 90, 90);
const QColor kFailText(170, 0, 0);
const QColor kBarTrack(228, 228, 228);
// The bar's full width stands for this ratio; 1 is marked on it.
constexpr double kBarFullRatio = 1.5;

// These helpers convert the shared book texts to QString through Utf8.
QString CheckNumber(double v, NumberSettings numbers) {
  return Utf8(BookCheckNumber(v, numbers));
}

QString RatioText(const Check& c, NumberSettings numbers) {
  return Utf8(BookRatioText(c, numbers));
}

QString NameOf(const Check& c) { return Utf8(CheckName(c.id)); }

QString CheckVerdict(const Check& c) { return Utf8(BookCheckVerdict(c)); }

// One piece of the flow: its height in mm and how to draw it with its top at
// a given y on the current page.
struct Block {
  // Paginate advances by this height alone, so it must cover everything that paint draws, or the
  // next block overlaps it.
  double height = 0;
  // When set, Paginate moves this block to a new page together with the following block.
  bool keep_with_next = false;
  std::function<void(double top)> paint;
};

// Points into the blocks vector, which must outlive the placement list and the painting.
struct Placed {
  int page;
  double top;
  const Block* block;
};

double PageTop(int page) { return page == 0 ? kFirstTop : kLaterTop; }

// Places the blocks page after page; a block kept with the next moves with it.
std::vector<Placed> Paginate(const std::vector<Block>& blocks) {
  std::vector<Placed> placed;
  int page = 0;
  double y = PageTop(0);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // The height needed is this block plus the chain of followers it is kept with. For example,
    // heading, summary header and first row add up three heights; the chain ends at the last
    // block.
    double needed = blocks[i].height;
    for (std::size_t j = i; blocks[j].keep_with_next && j + 1 < blocks.size(); ++j)
      needed += blocks[j + 1].height;
    // A break happens only when something is already on the page. A chain taller than a whole page
    // is therefore placed at the page top and not pushed on to an empty page forever.
    if (y + needed > kBottom && y > PageTop(page)) {
      ++page;
      y = PageTop(page);
    }
    placed.push_back({page, y, &blocks[i]});
    // Only this block's height is added; each follower is placed by its own turn of the loop.
    y += blocks[i].height;
  }
  return placed;
}

class BookLayout {
 public:
  // Fonts are taken once from the canvas, in points: 9 for text, 8 for small print, 9 bold, 11
  // bold for headings and 17 bold for the title.
  BookLayout(const CalculationBook& book, PageCanvas& canvas)
      : book_(book),
        c_(canvas),
        text_(canvas.Font(9)),
        small_(canvas.Font(8)),
        bold_(canvas.Font(9, true)),
        heading_(canvas.Font(11, true)),
        title_(canvas.Font(17, true)) {}

  // Blocks come in reading order. The beam-column part is added only when the book has beam
  // values, and the report heading changes with it.
  std::vector<Block> Blocks() {
    std::vector<Block> blocks;
    blocks.push_back(TitleBlock());
    blocks.push_back(Heading(kBookInputsHeading));
    blocks.push_back(InputsAndSketch());
    blocks.push_back(Heading(kBookSummaryHeading));
    blocks.push_back(SummaryHeader());
    for (const Check& check : book_.checks) blocks.push_back(SummaryRow(check));
    blocks.push_back(Verdict());
    const bool beam = !book_.beam_values.empty();
    if (beam) AddBeamColumn(blocks);
    blocks.push_back(Heading(beam ? kBookBeamReportHeading : kBookReportHeading));
    for (const std::string& line : book_.report) AddReportLine(blocks, Utf8(line));
    // The departures section appears only when the book lists any departures.
    if (!book_.departures.empty()) {
      blocks.push_back(Heading(kBookDeparturesHeading));
      for (const std::string& line : BookDepartureLines(book_))
        AddReportLine(blocks, Utf8(line));
    }
    return blocks;
  }

  // `page` counts from 0 and `pages` is the total. Pages after the first get a running header:
  // title with the continuation mark on the left, member on the right, and a rule under them.
  // Every page gets a bottom rule and a centred page number.
  void PageFrame(int page, int pages) {
    const double h = c_.LineHeight(small_);
    if (page > 0) {
      c_.Line({kLeft, kLaterTop - 6 - h, kWidth / 2, h},
              Utf8(BookTitle(book_)) + Utf8(kContinued), small_, Qt::AlignLeft, kMuted);
      c_.Line({kLeft + kWidth / 2, kLaterTop - 6 - h, kWidth / 2, h}, MemberText(),
              small_, Qt::AlignRight, kMuted);
      c_.Stroke(kRule, 0.3);
      c_.DrawLine({kLeft, kLaterTop - 5}, {kRight, kLaterTop - 5});
    }
    c_.Stroke(kRule, 0.3);
    c_.DrawLine({kLeft, kBottom + 4}, {kRight, kBottom + 4});
    // The two placeholders take the 1-based page and the total; the third of five pages gets 3 and
    // 5.
    const QString number = Utf8(kBookPageNumber).arg(page + 1).arg(pages);
    c_.Line({kLeft, kBottom + 5.5, kWidth, c_.LineHeight(text_)}, number, text_,
            Qt::AlignHCenter | Qt::AlignTop);
  }

 private:
  QString MemberText() const {
    return Utf8(kBookMemberLabel) + QStringLiteral("：") + Utf8(book_.member_id);
  }

  QString VerdictText() const {
    return Utf8(book_.satisfied ? kBookSatisfied : kBookNotSatisfied);
  }

  QString ProgramText() const {
    return Utf8(kProgramName) + QLatin1Char(' ') + Utf8(ProgramVersion());
  }

  Block TitleBlock() {
    constexpr double kTitleRow = 15, kRow = 7.5, kSignRow = 12, kLabel = 20;
    // The frame is 15 + 3 × 7.5 + 12 = 49.5 mm; the block adds 4 mm of space below it.
    const double total = kTitleRow + 3 * kRow + kSignRow;
    return {total + 4, false, [=, this](double top) {
              const QRectF frame(kLeft, top, kWidth, total);
              c_.Line({kLeft, top, kWidth, kTitleRow}, Utf8(BookTitle(book_)), title_,
                      Qt::AlignCenter);
              double y = top + kTitleRow;
              const double half = kWidth / 2;
              Cell({kLeft, y, kLabel, kRow}, Utf8(kBookMemberLabel), true);
              Cell({kLeft + kLabel, y, half - kLabel, kRow}, Utf8(book_.member_id));
              Cell({kLeft + half, y, kLabel, kRow}, Utf8(kBookDateLabel), true);
              Cell({kLeft + half + kLabel, y, half - kLabel, kRow}, Utf8(book_.date));
              y += kRow;
              Cell({kLeft, y, kLabel, kRow}, Utf8(kBookRulesLabel), true);
              Cell({kLeft + kLabel, y, kWidth - kLabel, kRow},
                   Utf8(book_.rules) + QStringLiteral("：") + Utf8(book_.rules_edition));
              y += kRow;
              Cell({kLeft, y, kLabel, kRow}, Utf8(kBookProgramLabel), true);
              Cell({kLeft + kLabel, y, half - kLabel, kRow}, ProgramText());
              Cell({kLeft + half, y, kLabel, kRow}, Utf8(kBookVerdictLabel), true);
              Cell({kLeft + half + kLabel, y, half - kLabel, kRow}, VerdictText(), false,
                   book_.satisfied ? Qt::black : kFailText);
              y += kRow;
              constexpr auto kFields = static_cast<int>(kBookSignatures.size());
              // The signature fields share the width equally, label plus space: with three fields
              // each space would be (170 − 60) / 3 ≈ 36.7 mm.
              const double sign = (kWidth - kFields * kLabel) / kFields;
              for (int i = 0; i < kFields; ++i) {
                const double x = kLeft + i * (kLabel + sign);
                Cell({x, y, kLabel, kSignRow},
                     Utf8(kBookSignatures[static_cast<std::size_t>(i)]), true);
                Cell({x + kLabel, y, sign, kSignRow}, QString());
              }
              // The outer frame is drawn last, at 0.5, over the 0.2 cell grids, so the border
              // stands out.
              c_.Stroke(kRule, 0.5);
              c_.DrawRect(frame);
            }};
  }

  // A table cell: its grid, shaded when it is a label, text set 2 mm in.
  void Cell(const QRectF& box, const QString& text, bool label = false,
            QColor color = Qt::black, int align = Qt::AlignLeft) {
    // The shading is filled first so that it does not cover the grid or the text.
    if (label) c_.FillRect(box, kShade);
    c_.Stroke(kGrid, 0.2);
    c_.DrawRect(box);
    c_.Line(box.adjusted(2, 0, -2, 0), text, label ? bold_ : text_,
            align | Qt::AlignVCenter, color);
  }

  Block Heading(std::string_view text) {
    // A heading is kept with the next block, so it never ends a page on its own.
    const double h = c_.LineHeight(heading_) + 3;
    return {h, true, [=, this](double top) {
              c_.Line({kLeft, top + 1, kWidth, h - 2}, Utf8(text), heading_,
                      Qt::AlignLeft | Qt::AlignVCenter);
            }};
  }

  Block InputsAndSketch() {
    constexpr double kRow = 6;
    constexpr double kColumns[] = {36, 12, 24, 12};
    constexpr double kTableWidth = 84, kGap = 5;
    // The header row plus one 6 mm row per input, at least 80 mm so the sketch has room; ten
    // inputs give 66 mm, raised to 80.
    const double table = kRow * static_cast<double>(book_.inputs.size() + 1);
    const double height = std::max(table, 80.0);
    return {
        height + 4, false, [=, this](double top) {
          double x = kLeft;
          for (int i = 0; i < 4; ++i) {
            Cell({x, top, kColumns[i], kRow},
                 Utf8(kBookInputColumns[static_cast<std::size_t>(i)]), true);
            x += kColumns[i];
          }
          double y = top + kRow;
          for (const BookInput& row : book_.inputs) {
            const std::string* texts[] = {&row.name, &row.symbol, &row.value, &row.unit};
            x = kLeft;
            for (int i = 0; i < 4; ++i) {
              // Values are right-aligned only in rows that have a symbol.
              Cell({x, y, kColumns[i], kRow}, Utf8(*texts[i]), false, Qt::black,
                   i == 2 && !row.symbol.empty() ? Qt::AlignRight : Qt::AlignLeft);
              x += kColumns[i];
            }
            y += kRow;
          }
          // The sketch frame takes the width to the right of the 84 mm table and the 5 mm gap: 170
          // − 89 = 81 mm.
          const QRectF frame(kLeft + kTableWidth + kGap, top, kWidth - kTableWidth - kGap,
                             height);
          c_.Stroke(kGrid, 0.2);
          c_.DrawRect(frame);
          const double caption = c_.LineHeight(small_) + 2;
          c_.Line({frame.left() + 2, top + 1, frame.width() - 4, caption},
                  Utf8(BookSketchCaption(book_.section)), small_,
                  Qt::AlignLeft | Qt::AlignVCenter, kMuted);
          // The sketch is drawn inside the frame, below the caption line.
          DrawSectionSketch(c_, frame.adjusted(0, caption, 0, 0), book_.section);
        }};
  }

  static constexpr double kSummaryRow = 7;
  // The widths add up to 170 mm, the full text width.
  static constexpr double kSummaryColumnWidths[] = {28, 14, 18, 18, 15, 40, 37};

  Block SummaryHeader() {
    // Kept with the next block so that the header is never left at a page bottom without a first
    // row.
    return {kSummaryRow, true, [this](double top) {
              double x = kLeft;
              for (int i = 0; i < 7; ++i) {
                Cell({x, top, kSummaryColumnWidths[i], kSummaryRow},
                     Utf8(kBookSummaryColumns[static_cast<std::size_t>(i)]), true);
                x += kSummaryColumnWidths[i];
              }
            }};
  }

  Block SummaryRow(const Check& check) {
    // The reference argument is captured by value, so the closure keeps its own copy of the check.
    return {kSummaryRow, false, [=, this](double top) {
              const QString texts[] = {
                  NameOf(check),
                  check.clause.empty() ? Utf8(kBookNone) : Utf8(check.clause),
                  CheckNumber(check.value, book_.numbers),
                  CheckNumber(check.limit, book_.numbers),
                  RatioText(check, book_.numbers),
                  QString(),
                  CheckVerdict(check)};
              double x = kLeft;
              for (int i = 0; i < 7; ++i) {
                // Value, limit and ratio are right-aligned; column 5 has no text and holds the
                // bar; the verdict turns red when the check fails.
                const bool number = i >= 2 && i <= 4;
                Cell({x, top, kSummaryColumnWidths[i], kSummaryRow}, texts[i], false,
                     i == 6 && !check.satisfied ? kFailText : QColor(Qt::black),
                     number ? Qt::AlignRight : Qt::AlignLeft);
                // The bar is drawn after its cell, so it lies over the cell's grid.
                if (i == 5)
                  RatioBar({x, top, kSummaryColumnWidths[i], kSummaryRow}, check);
                x += kSummaryColumnWidths[i];
              }
            }};
  }

  // The ratio as a bar on a track that stands for 0 to kBarFullRatio, with
  // a tick at 1; a ratio beyond the track fills it, one that is not a number
  // draws no bar.
  void RatioBar(const QRectF& cell, const Check& check) {
    const QRectF track = cell.adjusted(2, 2, -2, -2);
    c_.FillRect(track, kBarTrack);
    const double ratio = check.Ratio();
    if (!std::isnan(ratio)) {
      // A ratio of 0.75 fills half the track; 1.5 or more fills it all; a negative ratio clamps to
      // an empty bar.
      const double share = std::clamp(ratio / kBarFullRatio, 0.0, 1.0);
      c_.FillRect({track.left(), track.top(), track.width() * share, track.height()},
                  check.satisfied ? kRatioBarGreen : kRatioBarRed);
    }
    // The tick for a ratio of 1 sits at two thirds of the track's width.
    const double one = track.left() + track.width() / kBarFullRatio;
    c_.Stroke(kRule, 0.3);
    c_.DrawLine({one, track.top() - 0.8}, {one, track.bottom() + 0.8});
  }

  Block Verdict() {
    const QString text = Utf8(BookConclusion(book_));
    const double h = c_.LineHeight(heading_) + 5;
    return {h + 2, false, [=, this](double top) {
              c_.Line({kLeft, top + 2, kWidth, h - 2}, text, heading_,
                      Qt::AlignLeft | Qt::AlignVCenter,
                      book_.satisfied ? Qt::black : kFailText);
            }};
  }

  void AddBeamColumn(std::vector<Block>& blocks) {
    blocks.push_back(Heading(kBookBeamValuesHeading));
    blocks.push_back(BeamValueRow(
        {std::string(kBookBeamValueColumns[0]), std::string(kBookBeamValueColumns[1]),
         std::string(kBookBeamValueColumns[2]), std::string(kBookBeamValueColumns[3])},
        true));
    for (const BookInput& row : book_.beam_values)
      blocks.push_back(BeamValueRow(row, false));
    // An empty 3 mm spacer between the values table and the checks heading.
    blocks.push_back({3, false, [](double) {}});
    blocks.push_back(Heading(kBookBeamChecksHeading));
    for (const BookWorkedCheck& w : book_.beam_checks) AddWorkedCheck(blocks, w);
  }

  static constexpr double kBeamValueRowHeight = 6;
  // These widths add up to 146 mm, narrower than the text width.
  static constexpr double kBeamValueWidths[] = {62, 20, 44, 20};

  Block BeamValueRow(const BookInput& row, bool header) {
    return {
        kBeamValueRowHeight, header, [=, this](double top) {
          const std::string* texts[] = {&row.name, &row.symbol, &row.value, &row.unit};
          double x = kLeft;
          for (int i = 0; i < 4; ++i) {
            Cell({x, top, kBeamValueWidths[i], kBeamValueRowHeight}, Utf8(*texts[i]),
                 header, Qt::black, i == 2 && !header ? Qt::AlignRight : Qt::AlignLeft);
            x += kBeamValueWidths[i];
          }
        }};
  }

  // The check's name and clause in bold, kept with its formula, the values
  // put in and the result with its verdict.
  void AddWorkedCheck(std::vector<Block>& blocks, const BookWorkedCheck& w) {
    const Check& c = w.check;
    const BookWorkedLines lines = WorkedCheckLines(w, book_.numbers);
    // The title row is 1.3 line heights, and its text sits at the bottom, close to the formula.
    const double h = c_.LineHeight(bold_) * 1.3;
    const QString title = Utf8(lines.title);
    blocks.push_back({h, true, [=, this](double top) {
                        c_.Line({kLeft, top, kWidth, h}, title, bold_,
                                Qt::AlignLeft | Qt::AlignBottom);
                      }});
    // Title, formula and values are each kept with the next block, so Paginate moves all four
    // lines of a worked check as one.
    AddReportLine(blocks, Utf8(lines.formula), true);
    AddReportLine(blocks, Utf8(lines.values), true);
    AddReportLine(blocks, Utf8(lines.result), false,
                  c.satisfied ? QColor(Qt::black) : kFailText);
  }

  // One block per line of the text as wrapped to the page, so that a long
  // line may break across pages.
  // `keep_with_next` keeps each of its pieces with what follows; `color` is
  // the text's.
  void AddReportLine(std::vector<Block>& blocks, const QString& line,
                     bool keep_with_next = false, QColor color = Qt::black) {
    // Each wrapped piece gets 1.2 line heights; Wrap splits the line to the 170 mm width.
    const double h = c_.LineHeight(text_) * 1.2;
    for (const QString& piece : c_.Wrap(line, text_, kWidth)) {
      blocks.push_back({h, keep_with_next, [=, this](double top) {
                          // A piece Wrap made fits: never elided, not even by
                          // the rounding of another measure.
                          c_.Line({kLeft, top, kWidth, h}, piece, text_,
                                  Qt::AlignLeft | Qt::AlignVCenter, color, false);
                        }});
    }
  }

  const CalculationBook& book_;
  PageCanvas& c_;
  QFont text_, small_, bold_, heading_, title_;
};

// Zero margins in millimetres, so that layout coordinates count from the paper's corner.
void SetA4Portrait(QPagedPaintDevice& device) {
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  device.setPageLayout(layout);
}

}  // namespace

// KORVANE_VERSION is a macro that comes from outside this file.
std::string_view ProgramVersion() { return KORVANE_VERSION; }

// Returns the number of pages painted, and throws Exception when the painter cannot begin on the
// device.
int PaintBook(const CalculationBook& book, QPagedPaintDevice& device) {
  SetA4Portrait(device);
  QPainter painter;
  if (!painter.begin(&device))
    throw Exception("Cannot start printing the calculation book");
  PageCanvas canvas(device, painter);
  // A printer may keep margins of its own: draw from the paper's corner.
  const QPointF origin = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
  // Shifts the painter back by the printable area's offset, converted to device units, so
  // millimetre positions land where the layout meant them.
  painter.translate(-canvas.Units(origin));

  BookLayout layout(book, canvas);
  const std::vector<Block> blocks = layout.Blocks();
  const std::vector<Placed> placed = Paginate(blocks);
  // With no placed blocks the count stays at one page, the one the first frame is drawn on.
  const int pages = placed.empty() ? 1 : placed.back().page + 1;
  int page = 0;
  // The first page's frame is drawn up front; each later page gets newPage and then its frame.
  layout.PageFrame(0, pages);
  for (const Placed& p : placed) {
    // A loop and not a single step, so a placement further ahead still passes through every page
    // and frames each one.
    while (page < p.page) {
      device.newPage();
      layout.PageFrame(++page, pages);
    }
    p.block->paint(p.top);
  }
  // Ends the painting before the page count is returned.
  painter.end();
  return pages;
}

}  // namespace korvane
