#pragma once
// The calculation book from the window: the report box's context menu gains
// "保存计算书 (PDF)…" (Ctrl+S) and "打印…" (Ctrl+P), both for the last run that
// completed, both disabled until one has.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check.h"
#include "engine/member_check.h"
#include "engine/report_sink.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace korvane {

// Passes every line on to the sink that shows it and keeps a copy.
class RecordingReport : public ReportSink {
 public:
  explicit RecordingReport(ReportSink& shown) : shown_(shown) {}
  void Clear() override;
  void Append(std::string_view line) override;
  std::vector<std::string> lines;

 private:
  ReportSink& shown_;
};

// A run that completed, as the book is made from it; either rule set fills
// it: the request it ran, its report as the window shows it, its checks.
struct CompletedRun {
  MemberRequest request;
  MemberOutcome outcome;  // CheckMember's, its report the lines the box shows
};

// The file name proposed for a member's book: "L1" -> "L1.pdf". Blanks
// around the id are dropped, a path separator or control character becomes
// "_", so that the name stays in the folder it is proposed in; an empty id
// gives "计算书.pdf".
QString ProposedBookName(std::string_view member_id);

class BookActions : public QObject {
  Q_OBJECT

 public:
  // Adds both actions, disabled, to `report_box` (their shortcuts work in
  // the whole window) and replaces its context menu with the box's own
  // entries followed by the two. Owned by the box.
  explicit BookActions(QPlainTextEdit* report_box);

  // Both actions now use `run`, until the next run completes; a failed run
  // does not call this, so its predecessor stays the book's.
  void RunCompleted(CompletedRun run);
  // A failed run whose report no longer shows its predecessor (the
  // gb50017-2017 window): no run, both actions disabled until one completes.
  void RunFailed();

  // Asks for the file, proposing ProposedBookName in the folder used last
  // (at first the home folder), and writes the book there; nothing when the
  // dialog is cancelled. Throws EFCreateError when it cannot be written:
  // the guard shows it, and the report and the record stay as they are.
  void SaveBook();
  // Opens the print dialog and prints the book; nothing when cancelled.
  // Throws korvane::Exception when the printer cannot start.
  void PrintBook();

  // The report box's context menu; the caller owns it.
  QMenu* ContextMenu() const;
  QAction* SaveAction() const { return save_; }
  QAction* PrintAction() const { return print_; }

  // The two dialogs, replaceable by tests. The file dialog returns the
  // chosen path, empty when cancelled; the print dialog sets the printer
  // up and returns false when cancelled.
  std::function<QString(QWidget* parent, const QString& proposed)> choose_file;
  std::function<bool(QWidget* parent, QPrinter& printer)> choose_printer;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* box_;
  QAction* save_;
  QAction* print_;
  std::optional<CompletedRun> run_;
  QString last_folder_;
};

}  // namespace korvane
