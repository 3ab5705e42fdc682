#pragma once
// Ends a start-up probe once its window has been painted for the first time:
// the moment the user sees the window.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class FirstPaintExit : public QObject {
 public:
  explicit FirstPaintExit(QObject* window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};
