// The calculation book from the window: the report box's two entries, their
// shortcuts, the last completed run, the injected file and print dialogs,
// and the same book as korvane-report --pdf writes.

#include "ui/book_actions.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/book/pdf_reading.h"
#include "tests/ui/ui_test_support.h"
#include "ui/form201.h"
#include "ui/status_bar.h"

using korvane::BookActions;
using korvane::RuleSet;
using korvane::TForm201;
using korvane::test_support::BoxRecorder;

namespace {

// The book korvane-report writes for `args`, as text.
QString CommandLineBookText(const QString& pdf, const QStringList& args) {
  // Starts the report binary with the caller's options plus --pdf and the target path.
  QProcess report;
  report.start(KORVANE_REPORT_BINARY, QStringList(args) << "--pdf" << pdf);
  // Exit codes 0 and 1 are accepted. A higher code, or no exit within 60 seconds, stops the whole
  // test program.
  if (!report.waitForFinished(60000) || report.exitCode() > 1)
    qFatal("korvane-report failed: %s", report.readAllStandardError().constData());
  return korvane::test_support::PdfText(pdf, true);
}

}  // namespace

// init() gives every test a fresh Classic window. Open() swaps both dialogs for lambdas, so no
// test waits on a real dialog.
class BookActionsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<BoxRecorder> boxes_;
  std::unique_ptr<TForm201> form_;
  // The actions object is found among the form's children, so it is destroyed with form_ and must
  // be looked up again after each Open.
  BookActions* actions_ = nullptr;
  QStringList proposed_;  // what the file dialog was offered, each time
  QString chosen_;        // what it answers

  // Assigning form_ destroys any previous window, as when a data-driven test reopens with other
  // rules.
  void Open(RuleSet rules) {
    form_ = std::make_unique<TForm201>(rules);
    form_->show();
    form_->activateWindow();
    // The window must be active before Ctrl+S and Ctrl+P can reach its shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    actions_ = form_->findChild<BookActions*>();
    QVERIFY(actions_ != nullptr);
    // chosen_ is read when the dialog is called, so it must be set before the key press. Leaving
    // it empty answers the dialog as cancelled.
    actions_->choose_file = [this](QWidget*, const QString& proposed) {
      proposed_ << proposed;
      return chosen_;
    };
    // Any test that prints must first install its own printer lambda, or the run aborts here.
    actions_->choose_printer = [](QWidget*, QPrinter&) -> bool {
      qFatal("the print dialog opened unasked");
    };
  }

  void Run() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }
  void PressCtrl(Qt::Key key) { QTest::keyClick(form_.get(), key, Qt::ControlModifier); }

  // Saves through Ctrl+S into `name` in the temporary folder.
  QString Save(const QString& name) {
    chosen_ = dir_.filePath(name);
    PressCtrl(Qt::Key_S);
    return chosen_;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    korvane::test_support::CopySketches(dir_.path());
    // The temporary folder becomes the current directory and holds the copied sketches. The window
    // finds them there, and so does the korvane-report process, which inherits the current
    // directory and the environment.
    QVERIFY(QDir::setCurrent(dir_.path()));
    // One date for the window's books and korvane-report's.
    qputenv("SOURCE_DATE_EPOCH", "1738281600");
  }

  void init() {
    // A new recorder for each test, so box counts start from zero.
    boxes_ = std::make_unique<BoxRecorder>();
    proposed_.clear();
    Open(RuleSet::Classic);
  }

  void cleanup() {
    form_.reset();
    boxes_.reset();
  }

  void entriesWaitForACompletedRun() {
    // The caller owns the menu that ContextMenu() returns and deletes it below. The three checks
    // go by position from the end, so entries added above them do not matter.
    QMenu* menu = actions_->ContextMenu();
    const QList<QAction*> entries = menu->actions();
    QVERIFY(entries.size() >= 3);
    QVERIFY(entries[entries.size() - 3]->isSeparator());
    QCOMPARE(entries[entries.size() - 2]->text(), QStringLiteral("保存计算书 (PDF)…"));
    QCOMPARE(entries[entries.size() - 2]->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(entries.back()->text(), QStringLiteral("打印…"));
    QCOMPARE(entries.back()->shortcut(), QKeySequence("Ctrl+P"));
    delete menu;

    QVERIFY(!actions_->SaveAction()->isEnabled());
    QVERIFY(!actions_->PrintAction()->isEnabled());
    Save("early.pdf");
    // Before any completed run, Ctrl+S does not even ask for a file.
    QVERIFY(proposed_.isEmpty());

    // A thickness of "0" fails the run, shows one box and leaves Save disabled.
    form_->Edit5->setText("0");  // a run that fails does not count
    Run();
    QCOMPARE(boxes_->boxes.size(), std::size_t{1});
    QVERIFY(!actions_->SaveAction()->isEnabled());

    form_->Edit5->setText("20");
    Run();
    QVERIFY(actions_->SaveAction()->isEnabled());
    QVERIFY(actions_->PrintAction()->isEnabled());
  }

  void saveWritesWhatTheCommandLineWrites_data() {
    QTest::addColumn<int>("rules");
    // Each edit is a pair of an object name and its text. The options are the same values as
    // korvane-report flags.
    QTest::addColumn<QStringList>("edits");  // name, text, name, text, ...
    QTest::addColumn<QStringList>("options");
    QTest::newRow("classic defaults")
        << static_cast<int>(RuleSet::Classic) << QStringList() << QStringList();
    QTest::newRow("classic, another member")
        << static_cast<int>(RuleSet::Classic)
        << QStringList{"Edit10", "C-7", "Edit11", "3000", "Edit2", "14"}
        << QStringList{"--id", "C-7", "--P", "3000", "--tw", "14"};
    QTest::newRow("gb50017-2017")
        << static_cast<int>(RuleSet::Gb50017_2017) << QStringList{"Edit8", "Q345"}
        << QStringList{"--rules", "gb50017-2017", "--grade", "Q345"};
  }

  void saveWritesWhatTheCommandLineWrites() {
    QFETCH(int, rules);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, options);
    Open(static_cast<RuleSet>(rules));
    // The loop stops at i + 1 < size, so an odd name at the end is ignored.
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
      form_->findChild<QLineEdit*>(edits[i])->setText(edits[i + 1]);
    Run();
    QVERIFY(boxes_->boxes.empty());
    const QString saved = Save("window.pdf");

    // The first proposal is the member id plus ".pdf" in the home folder. The id is "L1" unless
    // Edit10 set another.
    const QString id = edits.contains("Edit10") ? "C-7" : "L1";
    QCOMPARE(proposed_, QStringList{QDir::home().filePath(id + ".pdf")});
    QVERIFY(boxes_->boxes.empty());
    const QString text = korvane::test_support::PdfText(saved, true);
    QCOMPARE(text, CommandLineBookText(dir_.filePath("cli.pdf"), options));
  }

  void theBookIsTheLastCompletedRuns() {
    Run();
    form_->Edit5->setText("0");
    // Values changed after the last completed run do not reach the book.
    Run();  // fails: the report shows it, the book keeps the run before
    const QString report = form_->Memo1->toPlainText();
    const QString status = form_->StatusBar1->PanelText(1);
    const QString first = Save("first.pdf");
    QVERIFY(korvane::test_support::PdfText(first).contains("截面尺寸: 500x540x20x10"));
    // Saving leaves the report text and status panel 1 as they were.
    QCOMPARE(form_->Memo1->toPlainText(), report);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);

    chosen_ = dir_.filePath("sub/second.pdf");
    QVERIFY(QDir(dir_.path()).mkdir("sub"));
    PressCtrl(Qt::Key_S);
    // After first.pdf, the next proposal uses the temporary folder. After second.pdf in "sub", it
    // uses "sub". That gives the three proposals compared below.
    PressCtrl(Qt::Key_S);  // proposed in the folder used last
    QCOMPARE(proposed_,
             QStringList({QDir::home().filePath("L1.pdf"), dir_.filePath("L1.pdf"),
                          dir_.filePath("sub/L1.pdf")}));
  }

  void aFailedWriteShowsTheReasonAndTouchesNothing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/L1.pdf"
                                    << "No such file or directory";
    QTest::newRow("folder of that name") << "folder.pdf"
                                         << "Filename refers to a directory";
  }

  void aFailedWriteShowsTheReasonAndTouchesNothing() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // Each data row runs in the same temporary folder, so the directory "folder.pdf" may already
    // exist; mkdir then just returns false.
    QDir(dir_.path()).mkdir("folder.pdf");
    Run();
    const QString report = form_->Memo1->toPlainText();
    const QString status = form_->StatusBar1->PanelText(1);
    const QString path = Save(target);
    // The box quotes the path and appends the system's reason and a period.
    QCOMPARE(boxes_->Texts(),
             QStringList{"Cannot create file \"" + path + "\". " + reason + "."});
    QVERIFY(!QFileInfo(path).isFile());
    QCOMPARE(form_->Memo1->toPlainText(), report);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);
  }

  void aCancelledDialogWritesNothing() {
    Run();
    chosen_.clear();
    PressCtrl(Qt::Key_S);
    // The dialog is asked exactly once, and cancelling shows no box.
    QCOMPARE(proposed_.size(), 1);
    QVERIFY(boxes_->boxes.empty());
  }

  void printGoesWhereTheDialogSays() {
    Run();
    const QString printed = dir_.filePath("printed.pdf");
    // Returning true accepts the dialog, and the printer writes a PDF to the chosen path.
    actions_->choose_printer = [&printed](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      return true;
    };
    PressCtrl(Qt::Key_P);
    QVERIFY(boxes_->boxes.empty());
    // The printed page is A4, 595 by 842 points.
    QVERIFY(korvane::test_support::PdfInfo(printed).contains("595 x 842 pts (A4)"));
    // The printed book has the same text as the book saved through Ctrl+S.
    QCOMPARE(korvane::test_support::PdfText(printed, true),
             korvane::test_support::PdfText(Save("saved.pdf"), true));
  }

  void aPrinterThatCannotStartShowsTheBox() {
    Run();
    const QString report = form_->Memo1->toPlainText();
    // The folder "missing" does not exist, so the printer cannot open its output file.
    const QString printed = dir_.filePath("missing/printed.pdf");
    actions_->choose_printer = [&printed](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      return true;
    };
    PressCtrl(Qt::Key_P);
    QCOMPARE(boxes_->Texts(), QStringList{"Cannot start printing the calculation book."});
    QVERIFY(!QFileInfo::exists(printed));
    QCOMPARE(form_->Memo1->toPlainText(), report);
  }

  void proposedNamesStayInTheirFolder_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "L1"
                           << "L1.pdf";
    QTest::newRow("blanks") << "  柱 2 "
                            << "柱 2.pdf";
    // Forward and back slashes each become "_", and the dots stay, so the name cannot leave its
    // folder. A tab becomes "_" the same way, surrounding blanks are trimmed, and an empty id
    // gives "计算书.pdf".
    QTest::newRow("separators") << "../a/b\\c"
                                << ".._a_b_c.pdf";
    QTest::newRow("control") << "a\tb"
                             << "a_b.pdf";
    QTest::newRow("empty") << ""
                           << "计算书.pdf";
  }

  void proposedNamesStayInTheirFolder() {
    QFETCH(QString, id);
    QFETCH(QString, name);
    QCOMPARE(korvane::ProposedBookName(id.toStdString()), name);
  }
};

KORVANE_UI_TEST_MAIN(BookActionsTest)
#include "book_actions_test.moc"
