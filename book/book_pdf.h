#pragma once
// The calculation book as a PDF file.

#include <QString>

#include "book/calculation_book.h"

namespace korvane {

// Writes `book` (PaintBook's pages) as a PDF at `path`, whole or not at all:
// into a temporary file beside it, renamed over it once complete. Needs a
// QGuiApplication (the offscreen platform will do).
// Throws EFCreateError(<absolute path>, <reason>) when the file cannot be
// written: a folder that is missing or not writable, a folder of that name,
// a full disk. Then nothing is left at `path` but what was there before.
void WriteBookPdf(const CalculationBook& book, const QString& path);

}  // namespace korvane
