/*
 * Reads the logo's JPEG bytes from the Qt resource; a resource that cannot be opened yields an
 * empty vector.
 */
#include "ui/logo_image.h"

#include <QByteArray>
#include <QFile>

namespace korvane {

std::vector<unsigned char> LogoJpegBytes() {
  QFile file(QStringLiteral(":/korvane/logo.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

}  // namespace korvane
