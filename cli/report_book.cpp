#include "cli/report_book.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "batch/message_text.h"
#include "book/book_pdf.h"
#include "book/calculation_book.h"
#include "text/checked_float.h"
#include "text/errors.h"

namespace korvane {
namespace {

constexpr std::string_view kNoBookForFailedRun =
    "korvane-report: 没有写出计算书: 计算没有完成";
constexpr std::string_view kCannotWriteBook = "korvane-report: 无法写出计算书 \"%s\": %s";

// "-platform offscreen" outweighs QT_QPA_PLATFORM, so a setting meant for a
// desktop cannot make the command wait for, or fail without, a display.
std::unique_ptr<QGuiApplication> OffscreenGui() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  static int argc = 3;
  static char name[] = "korvane-report", option[] = "-platform", value[] = "offscreen";
  static char* argv[] = {name, option, value, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  LoadFloatingPointMode();  // the book's numbers are rendered by the run's rules
  return app;
}

// Qt's own notes ("XDG_RUNTIME_DIR not set") are not the command's output;
// its critical and fatal messages still reach standard error.
class QuietQt {
 public:
  QuietQt() : previous_(qInstallMessageHandler(&Drop)) {}
  ~QuietQt() { qInstallMessageHandler(previous_); }
  QuietQt(const QuietQt&) = delete;
  QuietQt& operator=(const QuietQt&) = delete;

 private:
  static void Drop(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
  QtMessageHandler previous_;
};

}  // namespace

bool WriteReportBook(const MemberRequest& request, const MemberOutcome& run,
                     const std::string& path, std::ostream& err) {
  if (!run.completed) {
    err << kNoBookForFailedRun << '\n';
    return false;
  }
  const QuietQt quiet;
  const std::unique_ptr<QGuiApplication> gui = OffscreenGui();
  try {
    WriteBookPdf(MakeCalculationBook(request, run), QString::fromStdString(path));
    return true;
  } catch (const EFCreateError& e) {
    err << FillMessage(kCannotWriteBook, {e.Path(), e.Reason()}) << '\n';
    return false;
  } catch (const Exception& e) {
    err << "korvane-report: " << e.Message() << '\n';
    return false;
  }
}

}  // namespace korvane
