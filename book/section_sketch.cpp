#include "book/section_sketch.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "engine/sections/section_kinds.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

constexpr double kLabelPoints = 8;
constexpr double kArrowLength = 1.8;     // mm
constexpr double kArrowHalfWidth = 0.5;  // mm
constexpr double kDimensionGap = 5;      // mm from the outline to a dimension line
constexpr double kThinnestPlate = 1.2;   // mm, so that a 10 mm web still shows
constexpr double kThickestPlate = 0.3;   // of the width or height it belongs to
const QColor kPlateFill(205, 212, 222);
const QColor kOutline(20, 20, 20);
const QColor kDimension(40, 40, 40);
const QColor kCentreLine(120, 120, 120);

// The dimensions in the proportions the sketch uses; r 0 for welded plates.
struct Proportions {
  double B, H, tf, tw, r;
};

double PositiveOr(const std::string& text, double fallback, NumberSettings numbers) {
  try {
    const double v = ParseNumberText(text, numbers);
    return std::isfinite(v) && v > 0 ? v : fallback;
  } catch (const Exception&) {
    return fallback;
  }
}

Proportions ReadProportions(const BookSection& s) {
  return {PositiveOr(s.B, 500, s.numbers), PositiveOr(s.H, 540, s.numbers),
          PositiveOr(s.tf, 20, s.numbers), PositiveOr(s.tw, 10, s.numbers),
          s.r.empty() ? 0 : PositiveOr(s.r, 0, s.numbers)};
}

std::string Label(std::string_view symbol, const std::string& value) {
  return std::string(symbol) + " = " + value;
}

class SketchPainter {
 public:
  SketchPainter(PageCanvas& canvas, const QRectF& frame)
      : c_(canvas), frame_(frame), font_(canvas.Font(kLabelPoints)) {}

  void Plates(const QPainterPath& mm) {
    QPainter& p = c_.Painter();
    c_.Stroke(kOutline, 0.3);
    p.setBrush(kPlateFill);
    p.drawPath(QTransform::fromScale(c_.Units(1), c_.Units(1)).map(mm));
  }

  void CentreLines(QPointF centre, double half_width, double half_height) {
    QPainter& p = c_.Painter();
    c_.Stroke(kCentreLine, 0.15);
    QPen pen = p.pen();
    pen.setStyle(Qt::DashDotLine);
    p.setPen(pen);
    c_.DrawLine(centre - QPointF(half_width + 3, 0), centre + QPointF(half_width + 3, 0));
    c_.DrawLine(centre - QPointF(0, half_height + 2),
                centre + QPointF(0, half_height + 3));
    const double h = c_.LineHeight(font_);
    c_.Line({centre.x() + half_width + 3.5, centre.y() - h / 2, 4, h}, "x", font_,
            Qt::AlignLeft | Qt::AlignVCenter, kCentreLine);
    c_.Line({centre.x() - 2, centre.y() + half_height + 3, 4, h}, "y", font_,
            Qt::AlignHCenter | Qt::AlignTop, kCentreLine);
  }

  // A dimension above the span [left, right] at `top`, its label over it.
  void Horizontal(double left, double right, double top, const std::string& label) {
    const double y = top - kDimensionGap;
    Extension({left, top - 1}, {left, y - 1.5});
    Extension({right, top - 1}, {right, y - 1.5});
    DimensionLine({left, y}, {right, y});
    const double h = c_.LineHeight(font_);
    c_.Line({left - 15, y - h - 0.3, right - left + 30, h}, Utf8(label), font_,
            Qt::AlignHCenter | Qt::AlignBottom, kDimension);
  }

  // A dimension left of the span [top, bottom] at `left`, its label left of it.
  void Vertical(double top, double bottom, double left, const std::string& label) {
    const double x = left - kDimensionGap;
    Extension({left - 1, top}, {x - 1.5, top});
    Extension({left - 1, bottom}, {x - 1.5, bottom});
    DimensionLine({x, top}, {x, bottom});
    const double h = c_.LineHeight(font_);
    c_.Line({frame_.left() + 1, (top + bottom - h) / 2, x - 1 - frame_.left() - 1, h},
            Utf8(label), font_, Qt::AlignRight | Qt::AlignVCenter, kDimension);
  }

  // A thin plate's thickness [top, bottom] at the right edge `right`: arrows
  // from outside, the label right of them.
  void Thickness(double top, double bottom, double right, const std::string& label) {
    const double x = right + 4;
    Extension({right + 0.8, top}, {x + 1.5, top});
    Extension({right + 0.8, bottom}, {x + 1.5, bottom});
    Arrow({x, top - kArrowLength - 1.5}, {x, top});
    Arrow({x, bottom + kArrowLength + 1.5}, {x, bottom});
    const double h = c_.LineHeight(font_);
    c_.Line({x + 2, (top + bottom - h) / 2, frame_.right() - x - 2.5, h}, Utf8(label),
            font_, Qt::AlignLeft | Qt::AlignVCenter, kDimension);
  }

  // A label at the end of a short leader from `at`, up and to the right.
  void Leader(QPointF at, const std::string& label) {
    const QPointF end = at + QPointF(6, -4);
    c_.Stroke(kDimension, 0.15);
    c_.DrawLine(at, end);
    c_.DrawLine(end, end + QPointF(2, 0));
    const double h = c_.LineHeight(font_);
    c_.Line({end.x() + 2.5, end.y() - h / 2, frame_.right() - end.x() - 3, h},
            Utf8(label), font_, Qt::AlignLeft | Qt::AlignVCenter, kDimension);
  }

  // A wall's thickness [left, right] at the height `y`: arrows from both
  // sides, the label right of them.
  void Wall(double left, double right, double y, const std::string& label) {
    Arrow({left - kArrowLength - 1.5, y}, {left, y});
    Arrow({right + kArrowLength + 1.5, y}, {right, y});
    const double x = right + kArrowLength + 2.5;
    const double h = c_.LineHeight(font_);
    c_.Line({x, y - h / 2, frame_.right() - x - 0.5, h}, Utf8(label), font_,
            Qt::AlignLeft | Qt::AlignVCenter, kDimension);
  }

 private:
  void Extension(QPointF from, QPointF to) {
    c_.Stroke(kDimension, 0.15);
    c_.DrawLine(from, to);
  }

  void DimensionLine(QPointF from, QPointF to) {
    c_.Stroke(kDimension, 0.15);
    c_.DrawLine(from, to);
    Head(from, to);
    Head(to, from);
  }

  void Arrow(QPointF tail, QPointF tip) {
    c_.Stroke(kDimension, 0.15);
    c_.DrawLine(tail, tip);
    Head(tip, tail);
  }

  // A filled head at `tip`, pointing away from `toward`.
  void Head(QPointF tip, QPointF toward) {
    const QPointF d = toward - tip;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0) return;
    const QPointF along = d / length, across(-along.y(), along.x());
    const QPointF base = tip + along * kArrowLength;
    const QPolygonF head({c_.Units(tip), c_.Units(base + across * kArrowHalfWidth),
                          c_.Units(base - across * kArrowHalfWidth)});
    QPainter& p = c_.Painter();
    p.setPen(Qt::NoPen);
    p.setBrush(kDimension);
    p.drawPolygon(head);
  }

  PageCanvas& c_;
  QRectF frame_;
  QFont font_;
};

// The room the dimension labels take around the section.
constexpr double kRoomLeft = 20, kRoomRight = 18, kRoomTop = 13, kRoomBottom = 8;

QRectF ShapeArea(const QRectF& frame) {
  return frame.adjusted(kRoomLeft, kRoomTop, -kRoomRight, -kRoomBottom);
}

// Width and height in mm: to scale, neither below 0.4 of the other.
QSizeF ShapeSize(const QRectF& area, double B, double H) {
  const double scale = std::min(area.width() / B, area.height() / H);
  double w = B * scale, h = H * scale;
  w = std::max(w, 0.4 * h);
  h = std::max(h, 0.4 * w);
  const double fit = std::min({1.0, area.width() / w, area.height() / h});
  return {w * fit, h * fit};
}

double PlateMm(double thickness, double span, double drawn_span) {
  return std::clamp(thickness / span * drawn_span, kThinnestPlate,
                    kThickestPlate * drawn_span);
}

// The root radius drawn, in the proportion of the flange width, never so
// small that it cannot be seen.
double FilletMm(const Proportions& p, const QRectF& outline) {
  return std::max(p.r / p.B * outline.width(), 0.8);
}

// The four root fillets where the web meets the flanges: each the square of
// side r in the corner less the quarter circle of radius r that bounds it.
void AddFillets(QPainterPath& plates, const QRectF& outline, double tf, double tw,
                double r) {
  const double x = outline.center().x();
  const double top = outline.top() + tf, bottom = outline.bottom() - tf;
  for (const double side : {-1.0, 1.0}) {
    for (const double vertical : {-1.0, 1.0}) {
      // The corner, and the circle's centre r away from both plates.
      const QPointF corner(x + side * tw / 2, vertical < 0 ? top : bottom);
      const QPointF centre = corner + QPointF(side * r, -vertical * r);
      // Reaching a little into both plates, so that the union has no seam.
      const QPointF into = QPointF(side, -vertical) * -0.02;
      QPainterPath fillet;
      fillet.addRect(QRectF(corner + into, centre).normalized());
      QPainterPath circle;
      circle.addEllipse(centre, r, r);
      plates = plates.united(fillet.subtracted(circle));
    }
  }
}

void DrawRectangular(SketchPainter& s, const QRectF& frame, const BookSection& section) {
  const Proportions p = ReadProportions(section);
  const QRectF area = ShapeArea(frame);
  const QSizeF size = ShapeSize(area, p.B, p.H);
  const QRectF outline(area.center() - QPointF(size.width() / 2, size.height() / 2),
                       size);
  const double tf = PlateMm(p.tf, p.H, outline.height());
  const double tw = PlateMm(p.tw, p.B, outline.width());
  const bool box = SectionKindOf(section.kind).shape == SectionShape::Box;

  QPainterPath plates;
  if (box) {
    plates.setFillRule(Qt::OddEvenFill);
    plates.addRect(outline);
    plates.addRect(outline.adjusted(tw, tf, -tw, -tf));
  } else {
    // The plates overlap where they meet: their union, not an odd-even fill.
    plates.setFillRule(Qt::WindingFill);
    plates.addRect({outline.left(), outline.top(), outline.width(), tf});
    plates.addRect({outline.left(), outline.bottom() - tf, outline.width(), tf});
    plates.addRect({outline.center().x() - tw / 2, outline.top() + tf - 0.01, tw,
                    outline.height() - 2 * tf + 0.02});
    if (p.r > 0) AddFillets(plates, outline, tf, tw, FilletMm(p, outline));
    plates = plates.simplified();
  }
  s.CentreLines(outline.center(), outline.width() / 2, outline.height() / 2);
  s.Plates(plates);

  const std::vector<std::string> labels = SketchLabels(section);
  s.Horizontal(outline.left(), outline.right(), outline.top(), labels[0]);
  s.Vertical(outline.top(), outline.bottom(), outline.left(), labels[1]);
  s.Thickness(outline.top(), outline.top() + tf, outline.right(), labels[2]);
  const double web_y = outline.center().y() + outline.height() / 5;
  if (box)
    s.Wall(outline.right() - tw, outline.right(), web_y, labels[3]);
  else
    s.Wall(outline.center().x() - tw / 2, outline.center().x() + tw / 2, web_y,
           labels[3]);
  if (labels.size() > 4) {
    const double r = FilletMm(p, outline);
    // The leader starts on the lower right fillet's arc, at 45°.
    const QPointF corner(outline.center().x() + tw / 2, outline.bottom() - tf);
    s.Leader(corner + QPointF(r, -r) - QPointF(r, -r) * (1 / std::sqrt(2.0)), labels[4]);
  }
}

void DrawTube(SketchPainter& s, const QRectF& frame, const BookSection& section) {
  const Proportions p = ReadProportions(section);
  const QRectF area = ShapeArea(frame);
  const double d = std::min(area.width(), area.height());
  const double t = PlateMm(p.tf, p.H, d);
  const QPointF centre = area.center();
  QPainterPath wall;
  wall.setFillRule(Qt::OddEvenFill);
  wall.addEllipse(centre, d / 2, d / 2);
  wall.addEllipse(centre, d / 2 - t, d / 2 - t);
  s.CentreLines(centre, d / 2, d / 2);
  s.Plates(wall);

  const std::vector<std::string> labels = SketchLabels(section);
  s.Horizontal(centre.x() - d / 2, centre.x() + d / 2, centre.y() - d / 2, labels[0]);
  s.Wall(centre.x() + d / 2 - t, centre.x() + d / 2, centre.y() + d / 5, labels[1]);
}

}  // namespace

std::vector<std::string> SketchLabels(const BookSection& section) {
  const SectionKindDefinition& kind = SectionKindOf(section.kind);
  if (kind.shape == SectionShape::Tube)
    return {Label("D", section.H), Label("t", section.tf)};
  if (!section.designation.empty())
    return {Label("b", section.B), Label("h", section.H), Label("t2", section.tf),
            Label("t1", section.tw), Label("r", section.r)};
  return {Label("B", section.B), Label("H", section.H), Label("tf", section.tf),
          Label("tw", section.tw)};
}

void DrawSectionSketch(PageCanvas& canvas, const QRectF& frame,
                       const BookSection& section) {
  SketchPainter sketch(canvas, frame);
  if (SectionKindOf(section.kind).shape == SectionShape::Tube)
    DrawTube(sketch, frame, section);
  else
    DrawRectangular(sketch, frame, section);
}

}  // namespace korvane
