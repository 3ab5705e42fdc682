#pragma once
// A PDF read back as its readers see it, through poppler-utils: the text
// (pdftotext), the words with their boxes (pdftotext -bbox), the page size
// (pdfinfo), the fonts (pdffonts) and a page as pixels (pdftoppm).

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace korvane::test_support {

// The standard output of `program` run with `args`; throws when it does not
// exit 0.
inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0)
    throw std::runtime_error(
        (program + " failed: " + p.readAllStandardError()).toStdString());
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text in reading order; with `layout`, as pdftotext -layout places it.
inline QString PdfText(const QString& pdf, bool layout = false) {
  QStringList args;
  if (layout) args << "-layout";
  return RunTool("pdftotext", args << "-enc"
                                   << "UTF-8" << pdf << "-");
}

inline QString PdfInfo(const QString& pdf) { return RunTool("pdfinfo", {pdf}); }

// One row per font: its name, type, encoding and the emb / sub / uni flags.
inline QStringList PdfFontRows(const QString& pdf) {
  QStringList rows = RunTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
  return rows.mid(2);  // the header and its rule
}

// A word of the text and its box in points from the page's top-left corner.
struct PdfWord {
  QString text;
  double x_min, y_min, x_max, y_max;
};

// The words of page `page` (from 1).
inline std::vector<PdfWord> PdfWords(const QString& pdf, int page) {
  const QString page_text = QString::number(page);
  const QString html = RunTool("pdftotext", {"-bbox", "-enc", "UTF-8", "-f", page_text,
                                             "-l", page_text, pdf, "-"});
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString text = m.captured(5);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    text.replace("&amp;", "&");
    words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

// Page `page` (from 1) rendered at `dpi`.
inline QImage RenderPage(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString page_text = QString::number(page);
  RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", page_text, "-l", page_text,
                       "-singlefile", pdf, dir.filePath("page")});
  QImage image(dir.filePath("page.ppm"));
  if (image.isNull()) throw std::runtime_error("pdftoppm gave no page");
  return image;
}

// How many pixels of `image` lie within `tolerance` of `color` in each of
// red, green and blue.
inline int CountPixels(const QImage& image, QColor color, int tolerance) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= tolerance &&
          std::abs(c.green() - color.green()) <= tolerance &&
          std::abs(c.blue() - color.blue()) <= tolerance)
        ++count;
    }
  return count;
}

}  // namespace korvane::test_support
