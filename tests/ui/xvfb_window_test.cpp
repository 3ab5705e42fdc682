// The window on a real X server (Xvfb): its client size and place, and the
// Chinese captions drawn on screen with real glyphs, not empty boxes.

#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include "tests/ui/ui_test_support.h"
#include "ui/form201.h"

using korvane::TForm201;

class XvfbWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowOpensWithItsCaptionsDrawn() {
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run under xvfb-run");
    QTemporaryDir dir;
    korvane::test_support::CopySketches(dir.path());
    QVERIFY(QDir::setCurrent(dir.path()));
    korvane::test_support::BoxRecorder boxes;

    TForm201 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);
    QVERIFY(boxes.boxes.empty());

    // The client area as the X server has it.
    QWindow* window = form.windowHandle();
    QCOMPARE(window->size(), QSize(833, 572));
    QCOMPARE(form.geometry().size(), QSize(833, 572));
    const QRect screen = form.screen()->geometry();
    const QRect outer = form.frameGeometry();
    QCOMPARE(outer.topLeft(), QPoint((screen.width() - outer.width()) / 2,
                                     (screen.height() - outer.height()) / 2));

    // Every caption shaped with real glyphs.
    QStringList captions{form.windowTitle(), form.Button1->text()};
    for (const QLabel* label : form.findChildren<QLabel*>()) captions << label->text();
    for (const QGroupBox* box : form.findChildren<QGroupBox*>()) captions << box->title();
    for (const QString& caption : captions) {
      QTextLayout layout(caption, form.font());
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
          QVERIFY2(glyph != 0, qPrintable(caption));
    }

    // What the X server shows is what the window drew: the button's caption
    // is on screen, pixel for pixel, and has ink.
    const QImage shot =
        form.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral(KORVANE_BINARY_DIR "/xvfb_window.png"));
    const QRect button(
        form.Button1->mapTo(&form, QPoint(0, 0)) + form.geometry().topLeft(),
        form.Button1->size());
    const QImage on_screen = shot.copy(button);
    const QImage drawn =
        form.Button1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(on_screen, drawn);
    int dark = 0;
    for (int y = 0; y < on_screen.height(); ++y)
      for (int x = 0; x < on_screen.width(); ++x)
        dark += qGray(on_screen.pixel(x, y)) < 96;
    QVERIFY2(dark > 40, qPrintable(QString::number(dark)));
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
  }
};

KORVANE_UI_TEST_MAIN(XvfbWindowTest)
#include "xvfb_window_test.moc"
