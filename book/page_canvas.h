#pragma once
// Drawing on a page in millimetres from the paper's top-left corner, with
// the book's one font family, on whatever paged device the book goes to.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <string_view>

namespace korvane {

// The book's text font: WenQuanYi Micro Hei (fonts-wqy-microhei) holds the
// Chinese, Latin and Greek characters of every report line.
inline constexpr std::string_view kBookFontFamily = "WenQuanYi Micro Hei";

QString Utf8(std::string_view text);

class PageCanvas {
 public:
  // `device` is measured through; `painter` draws on it once active.
  PageCanvas(QPaintDevice& device, QPainter& painter);

  double Units(double mm) const { return mm * units_per_mm_; }
  QRectF Units(const QRectF& mm) const;
  QPointF Units(QPointF mm) const { return mm * units_per_mm_; }

  QFont Font(double points, bool bold = false) const;
  double LineHeight(const QFont& font) const;                      // mm
  double TextWidth(const QString& text, const QFont& font) const;  // mm

  // The lines of `text` wrapped to `width` mm, at blanks where it can and
  // anywhere where it must; an empty text is one empty line.
  QStringList Wrap(const QString& text, const QFont& font, double width) const;

  // One line in the box `mm`, aligned by `flags`; a text too long for the box
  // ends in "…", unless `elide` is false (a piece of Wrap, which fits by its
  // own measure).
  void Line(const QRectF& mm, const QString& text, const QFont& font, int flags,
            QColor color = Qt::black, bool elide = true);

  void Stroke(QColor color, double width_mm);
  void DrawLine(QPointF from, QPointF to);
  void DrawRect(const QRectF& mm);
  void FillRect(const QRectF& mm, QColor color);

  QPainter& Painter() { return painter_; }

 private:
  QPaintDevice& device_;
  QPainter& painter_;
  double units_per_mm_;
};

}  // namespace korvane
