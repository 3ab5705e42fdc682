/*
 * Shows a JpegPicture unscaled in a widget that never takes focus, clipped to the widget, and
 * turns a left press followed by a left release inside the widget into clicked().
 */
#include "ui/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/guarded_application.h"

namespace korvane {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PictureBox::SetPicture(const JpegPicture& picture) {
  picture_ = picture;
  update();
}

QPoint PictureBox::PictureOrigin() const {
  if (!centred_) return {0, 0};
  return {(width() - picture_.Width()) / 2, (height() - picture_.Height()) / 2};
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The clip cuts off a picture larger than the box, including one whose centred origin is
  // negative.
  painter.setClipRect(rect());
  // A decoding error is shown once the paint has ended.
  GuardedDispatch([&] { picture_.Draw(painter, PictureOrigin()); },
                  BoxTiming::AfterPaint);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  // A press made with another button, or a release outside the box, gives no click. pressed_ is
  // cleared either way.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace korvane
