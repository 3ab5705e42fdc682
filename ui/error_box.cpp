#include "ui/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "text/box_text.h"

namespace korvane {
namespace {

ErrorBoxPresenter& Presenter() {
  static ErrorBoxPresenter presenter;
  return presenter;
}

void ShowSystemBox(const QString& caption, const QString& text) {
  // Whatever had the focus gets it back when the box closes.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  {
    ErrorMessageBox box(caption, text);
    box.exec();
  }
  if (active != nullptr && active->isVisible()) {
    active->activateWindow();
    if (focus != nullptr && focus->window() == active) focus->setFocus();
  }
}

}  // namespace

QString ErrorBoxCaption() { return QCoreApplication::applicationName().left(255); }

void ShowErrorBox(std::string_view message) {
  const QString text = QString::fromStdString(BoxText(message));
  if (Presenter()) {
    Presenter()(ErrorBoxCaption(), text);
    return;
  }
  ShowSystemBox(ErrorBoxCaption(), text);
}

void SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
  Presenter() = std::move(presenter);
}

// No parent: the box belongs to the application, and exec() makes it
// application-modal, so no window of the program takes input while it is up.
ErrorMessageBox::ErrorMessageBox(const QString& caption, const QString& text)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok) {
  setObjectName("ErrorBox");
  setTextFormat(Qt::PlainText);
  setWindowModality(Qt::ApplicationModal);
  setDefaultButton(QMessageBox::Ok);
  setEscapeButton(QMessageBox::Ok);
}

QString ErrorMessageBox::CopyText() const {
  const QString rule = QStringLiteral("---------------------------\n");
  return rule + windowTitle() + u'\n' + rule + text() + u'\n' + rule +
         QStringLiteral("OK\n") + rule;
}

void ErrorMessageBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    QApplication::clipboard()->setText(CopyText());
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

}  // namespace korvane
