/*
 * Maps millimetres from the page's top-left corner onto device units with one factor for both
 * axes, the device's horizontal logical DPI over 25.4, and draws through the painter it was given.
 * Fonts are measured against the same device, so widths, heights and wrapped lines agree with what
 * the painter draws.
 */
#include "book/page_canvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

namespace korvane {
namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

PageCanvas::PageCanvas(QPaintDevice& device, QPainter& painter)
    : device_(device),
      painter_(painter),
      units_per_mm_(device.logicalDpiX() / kMmPerInch) {}

QRectF PageCanvas::Units(const QRectF& mm) const {
  return {Units(mm.topLeft()), Units(mm.bottomRight())};
}

QFont PageCanvas::Font(double points, bool bold) const {
  QFont font(Utf8(kBookFontFamily));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double PageCanvas::LineHeight(const QFont& font) const {
  return QFontMetricsF(font, &device_).height() / units_per_mm_;
}

double PageCanvas::TextWidth(const QString& text, const QFont& font) const {
  return QFontMetricsF(font, &device_).horizontalAdvance(text) / units_per_mm_;
}

QStringList PageCanvas::Wrap(const QString& text, const QFont& font, double width) const {
  QTextLayout layout(text, font, &device_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width is given in device units; each line's text is cut from the original by its start
    // and length.
    line.setLineWidth(Units(width));
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  // An empty text yields no layout line at all, so one empty line is added for callers that expect
  // at least one.
  if (lines.isEmpty()) lines << QString();
  return lines;
}

void PageCanvas::Line(const QRectF& mm, const QString& text, const QFont& font, int flags,
                      QColor color, bool elide) {
  const QRectF box = Units(mm);
  const QString shown =
      elide ? QFontMetricsF(font, &device_).elidedText(text, Qt::ElideRight, box.width())
            : text;
  painter_.setFont(font);
  painter_.setPen(color);
  painter_.drawText(box, flags | Qt::TextSingleLine, shown);
}

void PageCanvas::Stroke(QColor color, double width_mm) {
  QPen pen(color);
  pen.setWidthF(Units(width_mm));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void PageCanvas::DrawLine(QPointF from, QPointF to) {
  painter_.drawLine(Units(from), Units(to));
}

void PageCanvas::DrawRect(const QRectF& mm) {
  // Cleared so that a brush left by an earlier fill does not fill the rectangle.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(Units(mm));
}

void PageCanvas::FillRect(const QRectF& mm, QColor color) {
  painter_.fillRect(Units(mm), color);
}

}  // namespace korvane
