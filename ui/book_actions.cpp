/*
 * BookActions attaches Save and Print actions to a report box. It turns them on once RunCompleted
 * stores a finished run and off when RunFailed drops it. Saving proposes a PDF name from the
 * member id in the last folder used, asks through choose_file, and writes the book built from the
 * stored request and outcome. Printing sets up an A4 portrait printer with zero margins, asks
 * through choose_printer, then paints the same book. Both actions, and the context menu that the
 * event filter opens on the box and its viewport, run inside GuardedDispatch.
 */
#include "ui/book_actions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>
#include <utility>

#include "book/book_pages.h"
#include "book/book_pdf.h"
#include "book/calculation_book.h"
#include "ui/guarded_application.h"

namespace korvane {
namespace {

constexpr std::string_view kSaveText = "保存计算书 (PDF)…";
constexpr std::string_view kPrintText = "打印…";
constexpr std::string_view kSaveDialogTitle = "保存计算书";
constexpr std::string_view kPdfFilter = "PDF 文件 (*.pdf)";
constexpr std::string_view kUnnamedBook = "计算书";

// The length is passed explicitly, so the view needs no terminating NUL.
QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString AskForFile(QWidget* parent, const QString& proposed) {
  return QFileDialog::getSaveFileName(parent, Text(kSaveDialogTitle), proposed,
                                      Text(kPdfFilter));
}

bool AskForPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

CalculationBook BookOf(const CompletedRun& run) {
  return MakeCalculationBook(run.request, run.outcome);
}

// Actions start disabled until RunCompleted and are parented to the box, which owns them; the
// window shortcut context lets the standard key work anywhere in the window.
QAction* MakeAction(QPlainTextEdit* box, const char* name, std::string_view text,
                    QKeySequence::StandardKey key) {
  auto* action = new QAction(Text(text), box);
  action->setObjectName(name);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setEnabled(false);
  box->addAction(action);
  return action;
}

}  // namespace

void RecordingReport::Clear() {
  lines.clear();
  shown_.Clear();
}

void RecordingReport::Append(std::string_view line) {
  lines.emplace_back(line);
  shown_.Append(line);
}

// Trims, then replaces '/', '\\' and control characters with '_'; " A/1 " gives "A_1.pdf", and an
// empty or all-blank id falls back to kUnnamedBook.
QString ProposedBookName(std::string_view member_id) {
  QString name = Text(member_id).trimmed();
  for (QChar& c : name)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
  return (name.isEmpty() ? Text(kUnnamedBook) : name) + QStringLiteral(".pdf");
}

BookActions::BookActions(QPlainTextEdit* report_box)
    : QObject(report_box),
      choose_file(AskForFile),
      choose_printer(AskForPrinter),
      box_(report_box),
      save_(MakeAction(report_box, "SaveBookAction", kSaveText, QKeySequence::Save)),
      print_(MakeAction(report_box, "PrintBookAction", kPrintText, QKeySequence::Print)),
      last_folder_(QDir::homePath()) {
  setObjectName("BookActions");
  connect(save_, &QAction::triggered, this,
          [this] { GuardedDispatch([this] { SaveBook(); }); });
  connect(print_, &QAction::triggered, this,
          [this] { GuardedDispatch([this] { PrintBook(); }); });
  // The menu key reaches the box, a right click its viewport.
  box_->installEventFilter(this);
  box_->viewport()->installEventFilter(this);
}

void BookActions::RunCompleted(CompletedRun run) {
  run_ = std::move(run);
  save_->setEnabled(true);
  print_->setEnabled(true);
}

void BookActions::RunFailed() {
  run_.reset();
  save_->setEnabled(false);
  print_->setEnabled(false);
}

void BookActions::SaveBook() {
  if (!run_) return;
  const QString proposed =
      QDir(last_folder_).filePath(ProposedBookName(run_->request.inputs.member_id));
  const QString path = choose_file(box_->window(), proposed);
  // An empty path means the dialog was cancelled; nothing is written and the folder is kept.
  if (path.isEmpty()) return;
  // The chosen folder becomes the starting point of the next proposal.
  last_folder_ = QFileInfo(path).absolutePath();
  WriteBookPdf(BookOf(*run_), path);
}

void BookActions::PrintBook() {
  if (!run_) return;
  // The book is built before the dialog so the document name can carry its title and member id.
  const CalculationBook book = BookOf(*run_);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
  printer.setDocName(Text(BookTitle(book)) + QLatin1Char(' ') + Text(book.member_id));
  if (!choose_printer(box_->window(), printer)) return;
  PaintBook(book, printer);
}

QMenu* BookActions::ContextMenu() const {
  QMenu* menu = box_->createStandardContextMenu();
  menu->addSeparator();
  menu->addAction(save_);
  menu->addAction(print_);
  return menu;
}

bool BookActions::eventFilter(QObject* watched, QEvent* event) {
  // Events other than context menus go to the base filter unchanged.
  if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
  const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
  GuardedDispatch([this, at] {
    // The unique_ptr deletes the menu once the exec call returns.
    const std::unique_ptr<QMenu> menu(ContextMenu());
    menu->exec(at);
  });
  // Returning true consumes the event, so the box does not also show its own standard menu.
  return true;
}

}  // namespace korvane
