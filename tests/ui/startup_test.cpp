// Start-up in a working directory of sketch files: which error boxes appear
// before the window, what each kind's frame then shows, and the boxes of
// sketches that fail when first drawn, again at every switch to their kind.

#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "tests/ui/ui_test_support.h"
#include "ui/form201.h"
#include "ui/jpeg_picture.h"
#include "ui/owner_drawn_combo_box.h"
#include "ui/picture_box.h"
#include "ui/sketch_folder.h"

using korvane::TForm201;
using korvane::test_support::BoxRecorder;
using korvane::test_support::CopySketches;
using korvane::test_support::ReadSource;
using korvane::test_support::WithFrameSize;
using korvane::test_support::WriteFile;

namespace {

using Setup = std::function<void(const QString& dir)>;

// Per kind (I-section, box, tube): "sketch" the kind's file as it lies on
// disk, drawn centred; "empty" a white frame and no box; "#N" a box with
// "JPEG error #N." when the fresh copy is first drawn, then a white frame.
using Shown = QStringList;

const char* const kSketchFiles[] = {"images/hsec.jpg", "images/bsec.jpg",
                                    "images/psec.jpg"};

void Remove(const QString& dir, const char* name) {
  QFile::remove(dir + "/images/" + name);
}

QImage WhiteFrame() {
  QImage frame(133, 174, QImage::Format_RGB32);
  frame.fill(Qt::white);
  return frame;
}

// The frame as the window should show `file`: natural size, centred with
// the offsets truncated toward zero.
QImage ExpectedFrame(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file));
  const QByteArray data = f.readAll();
  const QImage pixels = korvane::DecodeJpeg({data.begin(), data.end()});
  QImage frame = WhiteFrame();
  QPainter painter(&frame);
  painter.drawImage((133 - pixels.width()) / 2, (174 - pixels.height()) / 2, pixels);
  return frame;
}

QImage ShownFrame(const TForm201& form) {
  return form.Panel1->grab(form.Image1->geometry())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithTheSketchFilesAsTheyAre_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("startupBoxes");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<bool>("needsPermissions");
    const QString missing =
        "Cannot open file \"%1/images/%2\". No such file or directory.";
    const QString too_big = "#" + QString::number(JERR_IMAGE_TOO_BIG);

    QTest::newRow("all present") << Setup(CopySketches) << QStringList()
                                 << Shown{"sketch", "sketch", "sketch"} << false;
    QTest::newRow("no images folder")
        << Setup([](const QString&) {}) << QStringList{missing.arg("%1", "hsec.jpg")}
        << Shown{"empty", "empty", "empty"} << false;
    QTest::newRow("only bsec missing")
        << Setup([](const QString& d) { CopySketches(d), Remove(d, "bsec.jpg"); })
        << QStringList{missing.arg("%1", "bsec.jpg")}
        << Shown{"sketch", "empty", "sketch"} << false;
    QTest::newRow("only hsec missing")
        << Setup([](const QString& d) { CopySketches(d), Remove(d, "hsec.jpg"); })
        << QStringList{missing.arg("%1", "hsec.jpg")} << Shown{"empty", "empty", "empty"}
        << false;
    QTest::newRow("text file as psec") << Setup([](const QString& d) {
      CopySketches(d);
      WriteFile(d + "/images/psec.jpg", "B = 500 mm\nH = 540 mm\n");
    }) << QStringList{"JPEG error #53."}
                                       << Shown{"sketch", "empty", "#53"} << false;
    QTest::newRow("0-byte psec") << Setup([](const QString& d) {
      CopySketches(d), WriteFile(d + "/images/psec.jpg", {});
    }) << QStringList() << Shown{"sketch", "sketch", "#42"}
                                 << false;
    QTest::newRow("0-byte hsec") << Setup([](const QString& d) {
      CopySketches(d), WriteFile(d + "/images/hsec.jpg", {});
    }) << QStringList() << Shown{"#42", "sketch", "sketch"}
                                 << false;
    QTest::newRow("hsec damaged in its header") << Setup([](const QString& d) {
      CopySketches(d);
      WriteFile(d + "/images/hsec.jpg",
                ReadSource("images/hsec.jpg").left(2) + "garbage");
    }) << QStringList{"JPEG error #51."} << Shown{"#51", "empty", "empty"}
                                                << false;
    QTest::newRow("hsec cut inside the scan") << Setup([](const QString& d) {
      CopySketches(d);
      const QByteArray jpeg = ReadSource("images/hsec.jpg");
      WriteFile(d + "/images/hsec.jpg", jpeg.left(jpeg.size() / 2));
    }) << QStringList() << Shown{"sketch", "sketch", "sketch"}
                                              << false;
    QTest::newRow("hsec claiming a huge image") << Setup([](const QString& d) {
      CopySketches(d);
      WriteFile(d + "/images/hsec.jpg",
                WithFrameSize(ReadSource("images/hsec.jpg"), 65000, 65000));
    }) << QStringList() << Shown{too_big, "sketch", "sketch"}
                                                << false;
    QTest::newRow("hsec far too large to read") << Setup([](const QString& d) {
      CopySketches(d);
      const QByteArray path = (d + "/images/hsec.jpg").toLocal8Bit();
      QVERIFY(::truncate(path.constData(),
                         static_cast<off_t>(korvane::JpegPicture::kMaxFileBytes) + 1) ==
              0);
    }) << QStringList{"Out of memory."} << Shown{"empty", "empty", "empty"}
                                                << false;
    QTest::newRow("a folder named hsec.jpg") << Setup([](const QString& d) {
      CopySketches(d), Remove(d, "hsec.jpg"), QDir(d).mkpath("images/hsec.jpg");
    }) << QStringList{"Cannot open file \"%1/images/hsec.jpg\". Is a directory."}
                                             << Shown{"empty", "empty", "empty"} << false;
    QTest::newRow("images is a file")
        << Setup([](const QString& d) { WriteFile(d + "/images", "x"); })
        << QStringList{"Cannot open file \"%1/images/hsec.jpg\". Not a directory."}
        << Shown{"empty", "empty", "empty"} << false;
    QTest::newRow("unreadable images folder") << Setup([](const QString& d) {
      CopySketches(d);
      QFile::setPermissions(d + "/images", QFileDevice::Permissions());
    }) << QStringList{"Cannot open file \"%1/images/hsec.jpg\". Permission denied."}
                                              << Shown{"empty", "empty", "empty"} << true;
  }

  void startsWithTheSketchFilesAsTheyAre() {
    QFETCH(Setup, setup);
    QFETCH(QStringList, startupBoxes);
    QFETCH(Shown, shown);
    QFETCH(bool, needsPermissions);
    if (needsPermissions && ::geteuid() == 0) QSKIP("file permissions do not bind root");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setup(dir.path());
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString base = QDir::current().absolutePath();
    for (QString& text : startupBoxes) text.replace(QStringLiteral("%1"), base);

    BoxRecorder boxes;
    auto form = std::make_unique<TForm201>();
    // The boxes of the creation come before the window is ever shown.
    QCOMPARE(boxes.Texts(), startupBoxes);
    QVERIFY(!form->isVisible());
    for (const auto& box : boxes.boxes) QCOMPARE(box.caption, QStringLiteral("Korvane"));

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->Label8->text(), QStringLiteral("翼缘宽度B"));
    QCOMPARE(QApplication::focusWidget(), form->Button1);

    // I-section at start; then box, tube, box, I-section, tube: every choice
    // draws a fresh copy, so a sketch that fails to decode fails each time.
    const struct {
      Qt::Key key;
      int kind;
    } steps[] = {{Qt::Key_unknown, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2},
                 {Qt::Key_Up, 1},      {Qt::Key_Home, 0}, {Qt::Key_End, 2}};
    qsizetype seen = startupBoxes.size();
    for (const auto& step : steps) {
      if (step.key != Qt::Key_unknown) QTest::keyClick(form->ComboBox4, step.key);
      QCOMPARE(form->ComboBox4->currentIndex(), step.kind);
      const QString expected = shown[step.kind];
      const QImage frame = ShownFrame(*form);
      QTest::qWait(20);  // a box raised while painting is shown from the event loop
      const QStringList raised = boxes.Texts().mid(seen);
      seen = boxes.Texts().size();
      const QString context = QStringLiteral("kind %1").arg(step.kind);
      if (expected.startsWith('#')) {
        QCOMPARE(raised, QStringList{"JPEG error " + expected + "."});
        QVERIFY2(frame == WhiteFrame(), qPrintable(context));
      } else if (expected == "empty") {
        QVERIFY2(raised.isEmpty(), qPrintable(context + ": " + raised.join('|')));
        QVERIFY2(frame == WhiteFrame(), qPrintable(context));
      } else {
        QVERIFY2(raised.isEmpty(), qPrintable(context + ": " + raised.join('|')));
        QVERIFY2(frame == ExpectedFrame(kSketchFiles[step.kind]), qPrintable(context));
      }
      // Redrawing the same copy shows nothing new.
      form->Image1->repaint();
      (void)ShownFrame(*form);
      QTest::qWait(5);
      QCOMPARE(boxes.Texts().size(), seen);
    }

    // Everything but the sketches works.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(boxes.Texts().size(), seen);
    QVERIFY(form->Memo1->toPlainText().startsWith(QStringLiteral("构件编号: L1")));
    form.reset();
    QFile::setPermissions(dir.path() + "/images", QFileDevice::ReadOwner |
                                                      QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
  }

  // The working directory's images/ where it holds hsec.jpg (a source tree,
  // the desktop entry's Path), else the installed folder beside the program
  // (<prefix>/share/korvane/images for <prefix>/bin), else images/ again, so
  // that really missing sketches are reported as they always were.
  void sketchFolderWorkingDirectoryFirstThenTheInstalledOne_data() {
    QTest::addColumn<bool>("here");       // ./images/hsec.jpg
    QTest::addColumn<bool>("installed");  // <prefix>/share/korvane/images/hsec.jpg
    QTest::addColumn<QString>("folder");  // "installed" for the installed one
    QTest::newRow("both") << true << true << "images";
    QTest::newRow("only here") << true << false << "images";
    QTest::newRow("only installed") << false << true << "installed";
    QTest::newRow("neither") << false << false << "images";
  }
  void sketchFolderWorkingDirectoryFirstThenTheInstalledOne() {
    QFETCH(bool, here);
    QFETCH(bool, installed);
    QFETCH(QString, folder);
    QTemporaryDir cwd, prefix;
    QVERIFY(cwd.isValid() && prefix.isValid());
    const QString share = prefix.path() + "/share/korvane/images";
    if (here) CopySketches(cwd.path());
    if (installed) WriteFile(share + "/hsec.jpg", ReadSource("images/hsec.jpg"));
    QVERIFY(QDir().mkpath(prefix.path() + "/bin"));
    QVERIFY(QDir::setCurrent(cwd.path()));
    QCOMPARE(korvane::InstalledSketchFolder(prefix.path() + "/bin"), share);
    QCOMPARE(korvane::SketchFolder(prefix.path() + "/bin"),
             folder == "installed" ? share : folder);
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
  }
};

KORVANE_UI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
