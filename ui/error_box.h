#pragma once
// The one error box: every failure that leaves a handler ends here.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace korvane {

// The application title: the caption of every error box, set before the
// main window is created. Not the main window's caption.
inline constexpr std::string_view kApplicationTitle = "Korvane";

// The caption in use: the application name (as set at start-up), at most its
// first 255 characters.
QString ErrorBoxCaption();

// Shows the error box for one failure's message: the box text is
// BoxText(message) ("Floating point overflow" -> "Floating point overflow."),
// the caption ErrorBoxCaption(), the critical icon and one OK button. The box
// is application-modal and owned by the application, not by a window; it
// returns when the user closes it, and the window that was active before gets
// back its activation and its keyboard focus.
void ShowErrorBox(std::string_view message);

// What ShowErrorBox hands the box to. Tests install one that records the
// caption and text instead of showing a box; an empty presenter restores the
// real box.
using ErrorBoxPresenter =
    std::function<void(const QString& caption, const QString& text)>;
void SetErrorBoxPresenter(ErrorBoxPresenter presenter);

// The system-style message box: Ctrl+C copies the caption, the text and the
// button, framed by dashed lines, as users paste them into their reports:
// "---------------------------\nKorvane\n---------------------------\n"
// "<text>\n---------------------------\nOK\n---------------------------\n"
class ErrorMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  ErrorMessageBox(const QString& caption, const QString& text);
  // The text Ctrl+C puts on the clipboard.
  QString CopyText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace korvane
