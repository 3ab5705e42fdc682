#pragma once
// What the window tests share: a recorder in place of the error box, the
// repository's sketches, and a main() that starts the application as the
// program does.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <vector>

#include "text/checked_float.h"
#include "text/number_text.h"
#include "ui/error_box.h"
#include "ui/guarded_application.h"

namespace korvane::test_support {

// Records every error box instead of showing it.
class BoxRecorder {
 public:
  struct Box {
    QString caption;
    QString text;
  };
  BoxRecorder() {
    SetErrorBoxPresenter([this](const QString& caption, const QString& text) {
      boxes.push_back({caption, text});
    });
  }
  ~BoxRecorder() { SetErrorBoxPresenter({}); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  QStringList Texts() const {
    QStringList texts;
    for (const Box& box : boxes) texts << box.text;
    return texts;
  }
  std::vector<Box> boxes;
};

inline QString SourcePath(const QString& relative) {
  return QStringLiteral(KORVANE_SOURCE_DIR "/") + relative;
}

inline QByteArray ReadSource(const QString& relative) {
  QFile file(SourcePath(relative));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(relative));
  return file.readAll();
}

inline std::vector<unsigned char> Bytes(const QByteArray& data) {
  return {data.begin(), data.end()};
}

// A JPEG whose SOF0 frame header claims another image size.
inline QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  if (sof < 0) qFatal("no SOF0 marker");
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

inline void WriteFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(data) != data.size())
    qFatal("cannot write %s", qPrintable(path));
}

// Puts copies of the three sketches into dir/images.
inline void CopySketches(const QString& dir) {
  for (const char* name : {"hsec.jpg", "psec.jpg", "bsec.jpg", "rsec.jpg", "tsec.jpg"})
    WriteFile(dir + "/images/" + name, ReadSource(QStringLiteral("images/") + name));
}

}  // namespace korvane::test_support

// Starts the application as the program does (guarded notify, the title
// "Korvane", the floating-point mode), then runs the test class.
#define KORVANE_UI_TEST_MAIN(TestClass)          \
  int main(int argc, char** argv) {              \
    korvane::GuardedApplication app(argc, argv); \
    korvane::LoadFloatingPointMode();            \
    TestClass test;                              \
    return QTest::qExec(&test, argc, argv);      \
  }
