// The sketch pictures: libjpeg's message codes, loading, copies that share
// their bytes, decoding on the first draw only, and hostile files.

#include "ui/jpeg_picture.h"

#include <unistd.h>

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <new>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "tests/ui/ui_test_support.h"
#include "text/errors.h"

using korvane::JpegPicture;
using korvane::test_support::Bytes;
using korvane::test_support::ReadSource;
using korvane::test_support::WithFrameSize;
using korvane::test_support::WriteFile;

namespace {

int ThrownJpegCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const korvane::EJPEG& e) {
    if (e.Message() != "JPEG error #" + std::to_string(e.Code())) return -2;
    return e.Code();
  }
  return -1;  // nothing thrown
}

QString ThrownOpenMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const korvane::EFOpenError& e) {
    return QString::fromStdString(e.Message());
  }
  return QStringLiteral("<nothing thrown>");
}

// hsec.jpg with the entropy-coded data after the start of scan overwritten.
QByteArray DamagedScan() {
  QByteArray jpeg = ReadSource("images/hsec.jpg");
  const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  if (sos < 0) qFatal("no SOS marker");
  for (qsizetype i = sos + 40; i < jpeg.size() - 2; i += 7)
    jpeg[i] = static_cast<char>(0xFF);
  return jpeg;
}

QImage WhiteCanvas() {
  QImage canvas(133, 174, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  return canvas;
}

}  // namespace

class JpegPictureTest : public QObject {
  Q_OBJECT

 private slots:
  // The codes the user reads in the box are libjpeg's own.
  void headerErrorsCarryLibjpegCodes_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("code");
    const QByteArray sketch = ReadSource("images/hsec.jpg");
    QTest::newRow("text, no start-of-image marker") << QByteArray("width 500\n") << 53;
    QTest::newRow("empty") << QByteArray() << 42;
    QTest::newRow("FF D8 then garbage")
        << QByteArray("\xFF\xD8garbage-garbage", 17) << 51;
    QTest::newRow("cut inside the tables") << sketch.left(40) << 51;
  }
  void headerErrorsCarryLibjpegCodes() {
    QFETCH(QByteArray, data);
    QFETCH(int, code);
    QCOMPARE(ThrownJpegCode([&] { korvane::ReadJpegHeader(Bytes(data)); }), code);
    QCOMPARE(ThrownJpegCode([&] { korvane::DecodeJpeg(Bytes(data)); }), code);
  }

  void readsTheHeaderAndDecodesTheSketches() {
    for (const char* name : {"images/hsec.jpg", "images/psec.jpg", "images/bsec.jpg"}) {
      const auto bytes = Bytes(ReadSource(name));
      const korvane::JpegHeader header = korvane::ReadJpegHeader(bytes);
      QCOMPARE(header.width, 127);
      QCOMPARE(header.height, 168);
      QVERIFY(!header.grayscale);
      QVERIFY(!header.progressive);
      const QImage pixels = korvane::DecodeJpeg(bytes);
      QCOMPARE(pixels.size(), QSize(127, 168));
      QVERIFY(qGray(pixels.pixel(0, 0)) > 240);  // white paper
    }
    const korvane::JpegHeader logo =
        korvane::ReadJpegHeader(Bytes(ReadSource("images/logo.jpg")));
    QCOMPARE(QSize(logo.width, logo.height), QSize(183, 46));
  }

  // A file cut inside the scan gives warnings only: the picture decodes, the
  // missing rows filled in by libjpeg.
  void truncatedScanDecodesWithWarningsOnly() {
    const QByteArray sketch = ReadSource("images/hsec.jpg");
    const QImage pixels = korvane::DecodeJpeg(Bytes(sketch.left(sketch.size() * 2 / 3)));
    QCOMPARE(pixels.size(), QSize(127, 168));
  }

  // A header that claims a huge image reads at load, and its decoding is
  // refused before any pixel memory is taken.
  void hugeImageIsRefusedWhenDecoding() {
    const auto bytes = Bytes(WithFrameSize(ReadSource("images/hsec.jpg"), 60000, 60000));
    QCOMPARE(korvane::ReadJpegHeader(bytes).width, 60000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ThrownJpegCode([&] { korvane::DecodeJpeg(bytes); }),
             static_cast<int>(JERR_IMAGE_TOO_BIG));
    QVERIFY(timer.elapsed() < 2000);
  }

  void loadErrorsNameTheAbsolutePathAndTheReason() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString base = QDir::current().absolutePath();
    QDir().mkpath("images/hsec.jpg");

    JpegPicture picture;
    QCOMPARE(
        ThrownOpenMessage([&] { picture.LoadFromFile("images/none.jpg"); }),
        "Cannot open file \"" + base + "/images/none.jpg\". No such file or directory");
    QVERIFY(!picture.HasData());
    QCOMPARE(
        ThrownOpenMessage([&] { picture.LoadFromFile("nofolder/x.jpg"); }),
        "Cannot open file \"" + base + "/nofolder/x.jpg\". No such file or directory");
    QCOMPARE(ThrownOpenMessage([&] { picture.LoadFromFile("images/hsec.jpg"); }),
             "Cannot open file \"" + base + "/images/hsec.jpg\". Is a directory");
    QVERIFY(!picture.HasData());
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
  }

  // Header failure: the bytes are kept and every fresh copy fails again on
  // its first draw. A 0-byte file is not examined at load, and fails on draw
  // with the empty-input code.
  void badDataFailsOncePerFreshCopy_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("loadFails");
    QTest::addColumn<int>("code");
    QTest::newRow("text file") << QByteArray("not a picture\r\n") << true << 53;
    QTest::newRow("0 bytes") << QByteArray() << false << 42;
    QTest::newRow("damaged scan behind a sound header") << DamagedScan() << false << -1;
  }
  void badDataFailsOncePerFreshCopy() {
    QFETCH(QByteArray, data);
    QFETCH(bool, loadFails);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString path = dir.filePath("images/psec.jpg");
    WriteFile(path, data);

    JpegPicture sketch;
    const int load_code =
        ThrownJpegCode([&] { sketch.LoadFromFile(path.toStdString()); });
    QCOMPARE(load_code, loadFails ? code : -1);
    QVERIFY(sketch.HasData());

    QImage canvas = WhiteCanvas();
    QPainter painter(&canvas);
    for (int copy = 0; copy < 2; ++copy) {
      JpegPicture shown(sketch);
      QVERIFY(shown.SharesBytesWith(sketch));
      const int first = ThrownJpegCode([&] { shown.Draw(painter, {0, 0}); });
      if (code > 0) QCOMPARE(first, code);
      // Later draws of the same copy show nothing new and raise nothing.
      QCOMPARE(ThrownJpegCode([&] { shown.Draw(painter, {0, 0}); }), -1);
    }
  }

  void copiesShareBytesAndDrawAtNaturalSize() {
    JpegPicture sketch;
    sketch.LoadFromFile(
        korvane::test_support::SourcePath("images/bsec.jpg").toStdString());
    JpegPicture copy = sketch;
    QVERIFY(copy.SharesBytesWith(sketch));
    QCOMPARE(copy.Width(), 127);
    QCOMPARE(copy.Height(), 168);

    QImage canvas = WhiteCanvas();
    {
      QPainter painter(&canvas);
      copy.Draw(painter, {3, 3});
    }
    const QImage pixels = korvane::DecodeJpeg(Bytes(ReadSource("images/bsec.jpg")))
                              .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(canvas.copy(3, 3, 127, 168), pixels);
    QCOMPARE(canvas.pixel(2, 2), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(130, 171), qRgb(255, 255, 255));
  }

  // Nothing reads a file far beyond any sketch's size into memory.
  void oversizedFileIsRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.jpg");
    WriteFile(path, ReadSource("images/hsec.jpg"));
    QVERIFY(::truncate(path.toLocal8Bit().constData(),
                       static_cast<off_t>(JpegPicture::kMaxFileBytes) + 1) == 0);
    JpegPicture picture;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, picture.LoadFromFile(path.toStdString()));
    QVERIFY(!picture.HasData());
  }
};

KORVANE_UI_TEST_MAIN(JpegPictureTest)
#include "jpeg_picture_test.moc"
