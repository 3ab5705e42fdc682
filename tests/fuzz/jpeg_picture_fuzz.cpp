// A sketch picture made from arbitrary bytes, loaded and then drawn twice
// through a copy, as the window does. Loading raises at most EJPEG; the first
// draw of a copy raises at most EJPEG, once; the second draw raises nothing.

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "text/errors.h"
#include "ui/jpeg_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::JpegPicture picture;
  bool header_read = true;
  try {
    picture.LoadFromBytes(std::vector<unsigned char>(data, data + size));
  } catch (const korvane::EJPEG&) {
    header_read = false;
  }
  korvane::fuzz::Require(picture.HasData() || size == 0 || !header_read,
                         "a loaded picture keeps no bytes");
  if (header_read && size > 0)
    korvane::fuzz::Require(picture.Width() > 0 && picture.Height() > 0,
                           "a readable header without a size");

  QImage canvas(133, 174, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  korvane::JpegPicture copy = picture;
  try {
    copy.Draw(painter, QPoint(0, 0));
  } catch (const korvane::EJPEG&) {
  }
  copy.Draw(painter, QPoint(0, 0));  // a second draw must not raise again
  return 0;
}
