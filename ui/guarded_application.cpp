/*
 * Turns a caught failure into one error box and puts every event Qt delivers under
 * GuardedDispatch. notify wraps QApplication::notify; a failure during a paint has its box queued
 * to the event loop, where showing it runs under a guard of its own.
 */
#include "ui/guarded_application.h"

#include <QEvent>
#include <QMetaObject>
#include <new>
#include <string>

#include "text/checked_float.h"
#include "text/errors.h"
#include "ui/error_box.h"

namespace korvane {
namespace {

std::string MessageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, which bad_alloc derives from; otherwise its own what() text
    // would be shown.
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

void ReportFailure(std::exception_ptr failure, BoxTiming timing) noexcept {
  // The next calculation starts from a clean floating-point state.
  LoadFloatingPointMode();
  try {
    std::string message = MessageOf(failure);
    // Without an application object there is no event loop to queue to, so the box is shown at
    // once.
    if (timing == BoxTiming::AfterPaint && QCoreApplication::instance() != nullptr) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [message = std::move(message)] {
            GuardedDispatch([&] { ShowErrorBox(message); });
          },
          Qt::QueuedConnection);
      return;
    }
    ShowErrorBox(message);
  } catch (...) {
    // Showing the box failed itself (memory exhausted): nothing is left that
    // could report it, and the event loop must go on.
  }
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
  setApplicationName(QString::fromUtf8(kApplicationTitle.data(),
                                       static_cast<qsizetype>(kApplicationTitle.size())));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  const BoxTiming timing =
      event->type() == QEvent::Paint ? BoxTiming::AfterPaint : BoxTiming::Now;
  // A failed delivery returns true, as if the event had been handled.
  if (!GuardedDispatch([&] { handled = QApplication::notify(receiver, event); }, timing))
    return true;
  return handled;
}

}  // namespace korvane
