#pragma once
// A picture box: shows a JpegPicture at natural size, never scaled, either
// from its top-left corner or centred, cut off where it is larger than the
// box. Emits clicked() for a left-button click.

#include <QWidget>

#include "ui/jpeg_picture.h"

namespace korvane {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetCentred(bool centred) { centred_ = centred; }
  // Shows its own copy of `picture`, which shares the bytes and decodes on
  // its first draw.
  void SetPicture(const JpegPicture& picture);
  const JpegPicture& Picture() const { return picture_; }

  // Where the picture's top-left corner lies: (0, 0), or centred,
  // ((box width - picture width) / 2, (box height - picture height) / 2) with
  // each division truncated toward zero: 133x174 box, 128x171 picture -> (2, 1).
  QPoint PictureOrigin() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  JpegPicture picture_;
  bool centred_ = false;
  bool pressed_ = false;
};

}  // namespace korvane
