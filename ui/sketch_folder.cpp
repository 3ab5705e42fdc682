/*
 * Finds the sketch folder by probing for hsec.jpg first in images under the working directory,
 * then in the installed folder derived from the program's folder.
 */
#include "ui/sketch_folder.h"

#include <QDir>
#include <QFileInfo>

namespace korvane {

QString InstalledSketchFolder(const QString& program_folder) {
  // The macro is joined into the literal at compile time, and cleanPath folds the ".." steps.
  return QDir::cleanPath(program_folder + QStringLiteral("/" KORVANE_SKETCHES_FROM_BIN));
}

QString SketchFolder(const QString& program_folder) {
  const QString here = QStringLiteral("images");
  if (QFileInfo::exists(here + QStringLiteral("/hsec.jpg"))) return here;
  const QString installed = InstalledSketchFolder(program_folder);
  if (QFileInfo::exists(installed + QStringLiteral("/hsec.jpg"))) return installed;
  return here;
}

}  // namespace korvane
