/*
 * Writes a calculation book as a PDF through a QSaveFile, so `path` ends up holding the whole book
 * or keeps what it held before. Every failure, from an empty name to a failed commit, becomes an
 * EFCreateError that names the absolute path.
 */
#include "book/book_pdf.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include "book/book_pages.h"
#include "book/page_canvas.h"
#include "text/errors.h"

namespace korvane {
namespace {

// Vectors and text need no more; 1200 dpi places them to 0.02 mm.
constexpr int kResolution = 1200;

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw EFCreateError(QFileInfo(path).absoluteFilePath().toStdString(),
                      reason.toStdString());
}

}  // namespace

void WriteBookPdf(const CalculationBook& book, const QString& path) {
  if (path.isEmpty()) Fail(path, QStringLiteral("No file name"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
  {
    // The writer lives in its own block so it is destroyed, and no longer uses the file, before
    // commit renames the temporary file over `path`.
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setCreator(Utf8(kProgramName) + QLatin1Char(' ') + Utf8(ProgramVersion()));
    writer.setTitle(Utf8(BookTitle(book)) + QLatin1Char(' ') + Utf8(book.member_id));
    PaintBook(book, writer);
  }
  if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace korvane
