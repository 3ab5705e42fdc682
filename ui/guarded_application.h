#pragma once
// The application-wide guard: every entry from Qt into the program's code
// runs under GuardedDispatch, and no exception ever crosses Qt's event loop.

#include <QApplication>
#include <exception>
#include <utility>

namespace korvane {

// When the error box of a caught failure is shown.
enum class BoxTiming {
  // At once, inside the guard (handlers, creation, destruction).
  Now,
  // From the event loop once the current paint has ended: a modal box must
  // not run its own loop inside a paint, where it would make Qt repaint
  // recursively. The user still sees one box per failure.
  AfterPaint,
};

// Shows the error box for a failure that was caught (the current exception):
// the message of a korvane::Exception or of a std::exception, "Out of memory"
// for std::bad_alloc. Also reloads the floating-point mode.
void ReportFailure(std::exception_ptr failure, BoxTiming timing) noexcept;

// Runs one handler. If an error leaves it, the rest of the handler is
// skipped, the error is shown in one box and GuardedDispatch returns false,
// so that event handling goes on; otherwise it returns true.
template <typename Handler>
bool GuardedDispatch(Handler&& handler, BoxTiming timing = BoxTiming::Now) noexcept {
  std::exception_ptr failure;
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (...) {
    failure = std::current_exception();
  }
  // The failed handler has been left completely before the box is shown.
  ReportFailure(std::move(failure), timing);
  return false;
}

// The application object: every event delivered to every object, paints
// included, goes through GuardedDispatch; the guard nearest to a failure
// catches it, so it is shown once.
//
// The program's own entries (its handlers, slots and paints) run under a
// GuardedDispatch of their own, so that their errors never unwind through
// Qt's frames, which are built without exception cleanup; the guard in
// notify() catches whatever else arrives.
class GuardedApplication : public QApplication {
  Q_OBJECT

 public:
  // Sets the application title (kApplicationTitle), the caption of the boxes.
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace korvane
