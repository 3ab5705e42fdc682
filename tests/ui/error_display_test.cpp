// The guard and the error box: every error kind that leaves a handler, a
// slot or a paint is caught in one place and shown in one box, with the box
// text, the caption "Korvane", the critical icon and one OK button.

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <new>
#include <stdexcept>

#include "tests/ui/ui_test_support.h"
#include "text/errors.h"
#include "text/extended.h"
#include "ui/error_box.h"
#include "ui/guarded_application.h"

using korvane::test_support::BoxRecorder;

namespace {

using Thrower = std::function<void()>;

#if defined(KORVANE_HOST_HAS_X87)
unsigned short ControlWord() {
  unsigned short word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
#endif

// An object whose handling of user events fails.
class FailingEvents : public QObject {
 public:
  int events = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++events;
    throw korvane::EZeroDivide();
  }
};

// A widget whose paint fails, as a sketch with bad data does.
class FailingPaint : public QWidget {
 public:
  bool painting = false;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    painting = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{painting};
    throw korvane::EJPEG(53);
  }
};

}  // namespace

Q_DECLARE_METATYPE(Thrower)

class ErrorDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void guardShowsEachKindOnce_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("text");
    QTest::newRow("EConvertError") << Thrower([] { throw korvane::EConvertError(""); })
                                   << "'' is not a valid floating point value.";
    QTest::newRow("EZeroDivide") << Thrower([] { throw korvane::EZeroDivide(); })
                                 << "Floating point division by zero.";
    QTest::newRow("EInvalidOp") << Thrower([] { throw korvane::EInvalidOp(); })
                                << "Invalid floating point operation.";
    QTest::newRow("EOverflow") << Thrower([] { throw korvane::EOverflow(); })
                               << "Floating point overflow.";
    QTest::newRow("EFOpenError") << Thrower([] {
      throw korvane::EFOpenError("/w/images/hsec.jpg", "No such file or directory\n");
    }) << "Cannot open file \"/w/images/hsec.jpg\". No such file or directory.";
    QTest::newRow("EJPEG") << Thrower([] { throw korvane::EJPEG(53); })
                           << "JPEG error #53.";
    QTest::newRow("std::exception ending in a parenthesis")
        << Thrower([] { throw std::runtime_error("failed (x)"); }) << "failed (x)";
    QTest::newRow("memory exhausted")
        << Thrower([] { throw std::bad_alloc(); }) << "Out of memory.";
  }
  void guardShowsEachKindOnce() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, text);
    BoxRecorder recorder;
    bool rest_ran = false;
    const bool completed = korvane::GuardedDispatch([&] {
      thrower();
      rest_ran = true;
    });
    QVERIFY(!completed);
    QVERIFY(!rest_ran);
    QCOMPARE(recorder.boxes.size(), 1u);
    QCOMPARE(recorder.boxes[0].caption, QStringLiteral("Korvane"));
    QCOMPARE(recorder.boxes[0].text, text);
  }

  // Whatever mode a failure left behind, the next run starts from the
  // program's floating-point mode.
  void failureReloadsTheFloatingPointMode() {
#if !defined(KORVANE_HOST_HAS_X87)
    QSKIP("no x87 on this machine: the software back end has no mode to reload");
#else
    BoxRecorder recorder;
    korvane::LoadFloatingPointMode();
    const unsigned short program_mode = ControlWord();
    korvane::GuardedDispatch([] {
      const unsigned short toward_zero = 0x0F7F;
      __asm__ volatile("fldcw %0" : : "m"(toward_zero));
      throw korvane::EOverflow();
    });
    QCOMPARE(ControlWord(), program_mode);
#endif
  }

  // An error that leaves any object's event handling goes no further than
  // the application's notify(): the event loop goes on.
  void errorLeavingAnEventEndsInTheApplicationGuard() {
    BoxRecorder recorder;
    FailingEvents target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    bool loop_went_on = false;
    QTimer::singleShot(0, [&] { loop_went_on = true; });
    QTRY_VERIFY(loop_went_on);
    QCOMPARE(target.events, 2);
    QCOMPARE(recorder.Texts(), QStringList({"Floating point division by zero.",
                                            "Floating point division by zero."}));
  }

  // A paint that fails shows its box after the paint has ended, never from
  // inside it, so the box's own loop cannot repaint recursively.
  void errorInAPaintIsShownAfterThePaint() {
    FailingPaint widget;
    bool shown_inside_paint = false;
    int boxes = 0;
    korvane::SetErrorBoxPresenter([&](const QString&, const QString& text) {
      shown_inside_paint = shown_inside_paint || widget.painting;
      QCOMPARE(text, QStringLiteral("JPEG error #53."));
      ++boxes;
    });
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(boxes >= 1);
    QVERIFY(!shown_inside_paint);
    QCOMPARE(boxes, widget.paints);
    korvane::SetErrorBoxPresenter({});
  }

  // The real box: caption, text, critical icon, one OK button, application-
  // modal and owned by no window; Ctrl+C copies it as the system box does;
  // the focus returns where it was.
  void realBoxCopiesItsTextAndGivesTheFocusBack() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    // Read what the box shows and close it at once, so that a failed check
    // cannot leave the box waiting.
    struct Seen {
      bool found = false;
      QString title, text, copied;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      QList<QMessageBox::StandardButton> buttons;
      Qt::WindowModality modality = Qt::NonModal;
      bool owned_by_window = true;
    } seen;
    QTimer::singleShot(0, [&] {
      auto* box =
          qobject_cast<korvane::ErrorMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen.found = true;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      for (QAbstractButton* b : box->buttons()) seen.buttons << box->standardButton(b);
      seen.modality = box->windowModality();
      seen.owned_by_window = box->parentWidget() != nullptr;
      QApplication::clipboard()->clear();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      seen.copied = QApplication::clipboard()->text();
      box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->done(0);
    });
    korvane::GuardedDispatch([] { throw korvane::EOverflow(); });
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("Korvane"));
    QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY(!seen.owned_by_window);
    QCOMPARE(seen.copied,
             QStringLiteral("---------------------------\nKorvane\n"
                            "---------------------------\nFloating point overflow.\n"
                            "---------------------------\nOK\n"
                            "---------------------------\n"));
    QTRY_VERIFY(edit->hasFocus());
  }
};

KORVANE_UI_TEST_MAIN(ErrorDisplayTest)
#include "error_display_test.moc"
