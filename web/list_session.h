#pragma once
// A member list in the page, in two halves that run in Web Workers: the
// reader, which reads the file's bytes by slices and hands on its rows in
// chunks, and the checkers, which check a chunk's rows and give back their
// table lines, display rows and workbook cells. Both are the command line's
// batch rules: the same reader, columns, rows, statuses and texts.

namespace korvane {

// Registers ListReader, ListChecker and the table functions with embind.
void BindListSession();

}  // namespace korvane
