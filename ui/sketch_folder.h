#pragma once
// Where the window reads its section sketches from.

#include <QString>

namespace korvane {

// The installed sketches relative to the program's folder: "../share/korvane/images"
// for <prefix>/bin/korvane, as the install puts them.
QString InstalledSketchFolder(const QString& program_folder);

// The folder of the sketches, "images/hsec.jpg" and its neighbours:
// - "images", relative to the working directory, where images/hsec.jpg is
//   there (a source tree, or the desktop entry's Path): as it always was;
// - else the installed folder beside the program (InstalledSketchFolder)
//   where its hsec.jpg is, so that the installed program started from any
//   folder finds them;
// - else "images" again: the sketches really are missing, and the window
//   reports the first it cannot open as it always did.
QString SketchFolder(const QString& program_folder);

}  // namespace korvane
