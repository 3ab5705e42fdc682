// The window started for the GB 50017-2017 rules: its captions, the grade box
// and the design strength it selects, a run against the command-line report,
// and a refused member.

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/ui/ui_test_support.h"
#include "ui/book_actions.h"
#include "ui/form201.h"
#include "ui/owner_drawn_combo_box.h"
#include "ui/qt_translations.h"
#include "ui/status_bar.h"
#include "ui/window_options.h"

using korvane::RuleSet;
using korvane::TForm201;
using korvane::test_support::BoxRecorder;

namespace {

// Joins nothing back: the report box's whole text is split on newlines, one entry per line, so it
// can be compared with the command line's report lines; an empty box gives a list holding one
// empty string.
QStringList MemoLines(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(u'\n');
}

// korvane-report's output for the same inputs: {report lines, status}.
std::pair<QStringList, QString> CommandLineRun(const QStringList& options) {
  // The report binary runs under LC_ALL=C.UTF-8 rather than the test machine's locale, on top of
  // the rest of the system environment.
  QProcess report;
  report.setProcessEnvironment([] {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    return env;
  }());
  // The fixed rules and JSON flags always come first; the caller's options are appended after
  // them.
  report.start(KORVANE_REPORT_BINARY,
               QStringList{"--rules", "gb50017-2017", "--json"} + options);
  // If the process does not finish within 30 seconds, both parts come back empty, so the
  // comparisons that follow fail instead of waiting.
  if (!report.waitForFinished(30000)) return {};
  // The JSON's "report" array becomes the lines and its "status" string the status; a missing key
  // gives an empty list or an empty string.
  const QJsonObject doc =
      QJsonDocument::fromJson(report.readAllStandardOutput()).object();
  QStringList lines;
  for (const QJsonValue& line : doc["report"].toArray()) lines << line.toString();
  return {lines, doc["status"].toString()};
}

}  // namespace

// Each test gets a fresh window under the GB 50017-2017 rules and a fresh box recorder, while the
// temporary directory holding the sketches is made once and serves as the working directory for
// the whole class.
class Form2017Test : public QObject {
  Q_OBJECT

 private:
  // Holds the copied sketches and is the current directory for every test.
  QTemporaryDir dir_;
  // Collects the boxes the window shows, with caption and text, so a test can require none or
  // exactly one.
  std::unique_ptr<BoxRecorder> boxes_;
  std::unique_ptr<TForm201> form_;

 private slots:
  // The sketches are copied and the current directory is changed before any window is built,
  // because each window is created later, in init.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    korvane::test_support::CopySketches(dir_.path());
    QVERIFY(QDir::setCurrent(dir_.path()));
  }

  // The recorder is made before the window, and the window must be exposed before any test clicks,
  // types or tabs into it.
  void init() {
    boxes_ = std::make_unique<BoxRecorder>();
    form_ = std::make_unique<TForm201>(RuleSet::Gb50017_2017);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  // Teardown runs in reverse of creation: the window goes first, then the recorder.
  void cleanup() {
    form_.reset();
    boxes_.reset();
  }

  // Under these rules the fy caption belongs to an editable grade box, and the fa caption to a
  // read-only design-strength box; the default grade Q235 with the default tf of 20 gives 205.
  void captionsNameTheRulesAndTheSteel() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Korvane 1.0 — GB 50017-2017"));
    QCOMPARE(form_->Label2->text(), QStringLiteral("钢材牌号"));
    QCOMPARE(form_->Label1->text(), QStringLiteral("设计强度f"));
    QCOMPARE(form_->Edit8->text(), QStringLiteral("Q235"));
    QVERIFY(!form_->Edit8->isReadOnly());
    QVERIFY(form_->Edit9->isReadOnly());
    QCOMPARE(form_->Edit9->text(), QStringLiteral("205"));  // Q235, tf 20
    // The rest is the classic window's, taller by the 弯矩 group.
    QCOMPARE(form_->size(), QSize(833, 700));
    QCOMPARE(form_->Label14->text(), QStringLiteral("构件编号"));
    // The grade and strength boxes keep the classic window's geometry; only the contents change.
    QCOMPARE(form_->Edit8->geometry(), QRect(168, 40, 73, 22));
    QCOMPARE(form_->Edit9->geometry(), QRect(168, 64, 73, 22));
    QVERIFY(boxes_->boxes.empty());
  }

  // Each row sets the kind, tf and tw, types a grade and names the f that must appear, with "—"
  // where no strength applies. Worked pairs: Q235 gives 205 at tf 20 but 215 at tf 16. The grade
  // text is matched regardless of case and surrounding spaces, and with a suffix, as in q345,
  // Q355B and " q355nd".
  void designStrengthFollowsGradeKindAndPlates_data() {
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tf");
    QTest::addColumn<QString>("tw");
    QTest::addColumn<QString>("f");
    QTest::newRow("Q235 tf 20") << "Q235" << 0 << "20"
                                << "10"
                                << "205";
    QTest::newRow("Q235 tf 16") << "Q235" << 0 << "16"
                                << "10"
                                << "215";
    QTest::newRow("Q345 tf 50") << "Q345" << 0 << "50"
                                << "10"
                                << "290";
    QTest::newRow("q345 lower case") << "q345" << 0 << "16"
                                     << "10"
                                     << "305";
    QTest::newRow("Q355B tf 17") << "Q355B" << 0 << "17"
                                 << "10"
                                 << "295";
    QTest::newRow("q355nd tf 41") << " q355nd" << 0 << "41"
                                  << "10"
                                  << "290";
    QTest::newRow("GB/T 19879 plate") << "Q345GJ" << 0 << "20"
                                      << "10"
                                      << "—";
    QTest::newRow("nominal yield 390") << "390" << 0 << "16"
                                       << "10"
                                       << "345";
    // For kind 1 the web of 20 is thicker than the flange of 16, and f is 205, the same as the tf
    // 20 row, so the thicker plate decides f. For kind 2 the tw of 120 has no effect and tf 16
    // gives 215.
    QTest::newRow("the web is thicker") << "Q235" << 1 << "16"
                                        << "20"
                                        << "205";
    QTest::newRow("tube: its wall only") << "Q235" << 2 << "16"
                                         << "120"
                                         << "215";
    // The failing rows are a tf of 101 past the table, an unknown grade, a tf of 0 and an
    // unreadable tf; each shows "—" rather than a number.
    QTest::newRow("beyond the table") << "Q235" << 0 << "101"
                                      << "10"
                                      << "—";
    QTest::newRow("unknown grade") << "Q999" << 0 << "20"
                                   << "10"
                                   << "—";
    QTest::newRow("no flange plate") << "Q235" << 0 << "0"
                                     << "10"
                                     << "—";
    QTest::newRow("unreadable thickness") << "Q235" << 0 << "2x"
                                          << "10"
                                          << "—";
  }
  // The kind and plates are set first, and the grade is cleared and then typed key by key. The
  // strength must therefore follow the grade box as it is edited.
  void designStrengthFollowsGradeKindAndPlates() {
    QFETCH(QString, grade);
    QFETCH(int, kind);
    QFETCH(QString, tf);
    QFETCH(QString, tw);
    QFETCH(QString, f);
    form_->ComboBox4->setCurrentIndex(kind);
    form_->Edit5->setText(tf);
    form_->Edit2->setText(tw);
    form_->Edit8->clear();
    QTest::keyClicks(form_->Edit8, grade);
    QCOMPARE(form_->Edit9->text(), f);
  }

  // The command line is asked first, with grade q355b and tf 50. Its report must echo the
  // lower-case grade, say that it is read as Q355, and show εk = sqrt(235/355) = 0.814.
  void runEqualsTheCommandLineReport() {
    const auto [lines, status] = CommandLineRun({"--grade", "q355b", "--tf", "50"});
    QVERIFY(
        lines.contains(QStringLiteral("钢材牌号: q355b, 按 Q355 取值, εk = "
                                      "sqrt(235/355) = 0.814")));
    // With the same two inputs, a click must print the command line's lines and status and raise
    // no box.
    form_->Edit8->setText("q355b");
    form_->Edit5->setText("50");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(MemoLines(form_->Memo1), lines);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);
    // The default member with this grade and plate passes the check.
    QVERIFY(status.contains(QStringLiteral("满足要求")));
  }

  // The 弯矩 group below the load box: the moments left, the factors right
  // (empty: computed), captioned by their inputs, shown for every kind; the
  // report box and the buttons below it; Tab from Loy through the moments,
  // then the factors, on to as.
  void momentGroupForEveryKind() {
    // The group is found by object name. Worked shift: the classic window puts the report box at y
    // 112, the button at y 520 and the status bar at y 552 in a window 572 high. Here they sit at
    // 240, 648 and 680 in a window 700 high, each 128 lower.
    auto* group = form_->findChild<QGroupBox*>("GroupBox6");
    QVERIFY(group != nullptr);
    QCOMPARE(group->title(), QStringLiteral("弯矩"));
    QCOMPARE(group->geometry(), QRect(264, 112, 553, 121));
    QCOMPARE(form_->Memo1->geometry(), QRect(264, 240, 553, 401));
    QCOMPARE(form_->Button1->geometry(), QRect(744, 648, 75, 25));
    QCOMPARE(form_->StatusBar1->geometry(), QRect(0, 680, 833, 20));
    // Each row gives a box's object name, its caption, its top-left corner inside the group and
    // its placeholder. Moments have no placeholder; factors show 计算 while empty.
    const struct {
      const char* name;
      const char* caption;
      QPoint at;
      const char* placeholder;
    } boxes[] = {
        {"Mx1", "弯矩Mx1 (kN·m)", {160, 16}, ""},
        {"Mx2", "弯矩Mx2 (kN·m)", {160, 40}, ""},
        {"My1", "弯矩My1 (kN·m)", {160, 64}, ""},
        {"My2", "弯矩My2 (kN·m)", {160, 88}, ""},
        {"bmx", "βmx", {472, 16}, "计算"},
        {"btx", "βtx", {472, 40}, "计算"},
        {"bmy", "βmy", {472, 64}, "计算"},
        {"bty", "βty", {472, 88}, "计算"},
    };
    // Each box has a label whose object name is the box name plus "Label". Every box is 73×22 at
    // its point and starts empty.
    for (const auto& b : boxes) {
      auto* edit = group->findChild<QLineEdit*>(b.name);
      auto* label = group->findChild<QLabel*>(QString(b.name) + "Label");
      QVERIFY2(edit != nullptr && label != nullptr, b.name);
      QCOMPARE(edit->geometry(), QRect(b.at, QSize(73, 22)));
      QVERIFY(edit->text().isEmpty());
      QCOMPARE(edit->placeholderText(), QString::fromUtf8(b.placeholder));
      QCOMPARE(label->text(), QString::fromUtf8(b.caption));
      // The caption ends just before its box.
      QVERIFY2(label->geometry().right() < b.at.x() &&
                   label->geometry().right() > b.at.x() - 10,
               b.name);
    }
    // Waits until some widget holds focus, since the Tab walk below starts from the focused
    // widget.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    // From Edit18 (Loy), nine Tabs must pass the four moments, then the four factors, and land on
    // Edit1.
    form_->Edit18->setFocus();
    QStringList visited;
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Mx1", "Mx2", "My1", "My2", "bmx", "btx", "bmy", "bty",
                                   "Edit1"}));
    // Stepping through every kind with Down keys, the group must stay visible for each; a failure
    // names the kind's text.
    form_->ComboBox4->setFocus();
    for (int i = 0; i < form_->ComboBox4->count(); ++i) {
      if (i > 0) QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
      QVERIFY2(group->isVisible(), qPrintable(form_->ComboBox4->currentText()));
    }
  }

  // Typed moments and factors reach the run's loads, and the report is the
  // command line's beam-column report.
  void typedMomentsReachTheRun_data() {
    // Each row picks a kind, gives the eight texts in the order Mx1 to bty, and names one line
    // that the command line's report must hold exactly once.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("typed");  // Mx1 Mx2 My1 My2 bmx btx bmy bty
    QTest::addColumn<QString>("line");       // a line the report must hold
    QTest::newRow("I, reverse curvature, typed βmx")
        << 0 << QStringList{"420", "-210", "", "", "0.9", "", "", ""}
        << "[8.2.1-1] x 轴压弯稳定";
    QTest::newRow("I, biaxial")
        << 0 << QStringList{"120", "60", "20", "-20", "", "", "", ""}
        << "[8.2.5-2] y 轴压弯稳定";
    QTest::newRow("tube, typed βy above 1")
        << 2 << QStringList{"", "", "80", "80", "", "", "1.2", ""}
        << "y 轴: M2/M1 = 1.000, βy = 1.200 (输入, 大于 1.0)";
  }
  void typedMomentsReachTheRun() {
    QFETCH(int, kind);
    QFETCH(QStringList, typed);
    QFETCH(QString, line);
    // The names follow the order of the typed column. Only non-empty texts become "--name text"
    // options, so empty boxes are left empty for both sides.
    const char* names[] = {"Mx1", "Mx2", "My1", "My2", "bmx", "btx", "bmy", "bty"};
    QStringList options{"--kind", QString::number(kind), "--P", "1500"};
    // The kind is set, its change handler is run, and P is set to 1500 to match the "--P 1500"
    // option.
    form_->ComboBox4->setCurrentIndex(kind);
    form_->ComboBox4Change();
    form_->Edit11->setText("1500");
    for (int i = 0; i < 8; ++i) {
      QTest::keyClicks(form_->findChild<QLineEdit*>(names[i]), typed[i]);
      if (!typed[i].isEmpty()) options << QStringLiteral("--") + names[i] << typed[i];
    }
    // WindowInputs gathers the window's boxes; each of the eight load strings must equal the typed
    // text, empty ones included.
    const korvane::LoadInputs loads = form_->WindowInputs().loads;
    const std::string* texts[] = {&loads.Mx1, &loads.Mx2, &loads.My1, &loads.My2,
                                  &loads.bmx, &loads.btx, &loads.bmy, &loads.bty};
    for (int i = 0; i < 8; ++i) QCOMPARE(QString::fromStdString(*texts[i]), typed[i]);
    const auto [lines, status] = CommandLineRun(options);
    // Checks that the row's line occurs exactly once in the command line's report, printing the
    // whole report on failure.
    QVERIFY2(lines.filter(line).size() == 1, qPrintable(lines.join('\n')));
    // The window's run must then give the same report and status with no box.
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(MemoLines(form_->Memo1), lines);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);
  }

  // A factor or a moment the run refuses: its reason in the error box, 计算出错
  // in the report box and the status.
  void refusedMomentOrFactorShowsTheBox_data() {
    // Each row names the box that gets the refused text, the text itself, and the start of the
    // message expected for it.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("β of 0") << "bmx"
                            << "0"
                            << "bmx 必须大于 0";
    QTest::newRow("β not a number") << "bty"
                                    << "x1"
                                    << "等效弯矩系数 βty: 'x1' 不是数字";
    QTest::newRow("moment beyond the range") << "My2"
                                             << "1e400"
                                             << "弯矩 My2: '1e400' 超出数值范围";
  }
  void refusedMomentOrFactorShowsTheBox() {
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Every row first types 300 into Mx1, then the refused text into the row's box.
    QTest::keyClicks(form_->findChild<QLineEdit*>("Mx1"), "300");
    QTest::keyClicks(form_->findChild<QLineEdit*>(input), text);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    // Exactly one box, whose text begins with the message. The same message follows "计算出错: " on
    // the report box's last line.
    QCOMPARE(boxes_->boxes.size(), 1u);
    QVERIFY2(boxes_->boxes[0].text.startsWith(message),
             qPrintable(boxes_->boxes[0].text));
    QCOMPARE(MemoLines(form_->Memo1).last(), QStringLiteral("计算出错: ") + message);
    QCOMPARE(form_->StatusBar1->PanelText(1), QStringLiteral("计算出错"));
  }

  // Edit8's grade goes to the request's grade; fy and fa keep their
  // defaults, as the command line leaves them under these rules.
  void gradeTakesItsOwnPlaceInTheRequest() {
    // After Edit8 is set to Q345 the request carries the 2017 rules and grade Q345, while
    // inputs.fy and inputs.fa stay 235 and 205.
    form_->Edit8->setText("Q345");
    const korvane::MemberRequest request = form_->WindowRequest();
    QCOMPARE(request.rules, RuleSet::Gb50017_2017);
    QCOMPARE(QString::fromStdString(request.grade), QStringLiteral("Q345"));
    QCOMPARE(QString::fromStdString(request.inputs.fy), QStringLiteral("235"));
    QCOMPARE(QString::fromStdString(request.inputs.fa), QStringLiteral("205"));
  }

  // The flange-edge list is enabled only for the kinds that read it.
  void flangeEdgeListOnlyForKindsThatReadIt() {
    // Only 焊接工字钢 enables ComboBox1 and Label3. The Down keys walk every kind, and Home must return
    // to the first kind, which enables them again.
    const QStringList enabled_for = {"焊接工字钢"};
    form_->ComboBox4->setFocus();
    for (int i = 0; i < form_->ComboBox4->count(); ++i) {
      if (i > 0) QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
      const QString kind = form_->ComboBox4->currentText();
      QCOMPARE(form_->ComboBox1->isEnabled(), enabled_for.contains(kind));
      QCOMPARE(form_->Label3->isEnabled(), enabled_for.contains(kind));
    }
    QTest::keyClick(form_->ComboBox4, Qt::Key_Home);
    QVERIFY(form_->ComboBox1->isEnabled());
  }

  // 计算书 beside the run buttons saves the last completed run's book, as the
  // report box's entry does; disabled until a run completes.
  void bookButtonSavesTheBook() {
    // Button3 and the BookActions object are found by object name. The button is shown at 554,648
    // but disabled before any run.
    auto* book = form_->findChild<QPushButton*>("Button3");
    auto* actions = form_->findChild<korvane::BookActions*>("BookActions");
    QVERIFY(book != nullptr && actions != nullptr);
    QCOMPARE(book->text(), QStringLiteral("计算书"));
    QVERIFY(book->isVisible());
    QCOMPARE(book->geometry(), QRect(554, 648, 75, 25));
    QVERIFY(!book->isEnabled());
    const QString path = dir_.filePath("L1-book.pdf");
    QStringList proposed;
    // choose_file is replaced so that no dialog opens: it records the proposed file name and
    // returns a path inside the temporary directory. The proposal must be L1.pdf, matching the
    // default member number L1.
    actions->choose_file = [&](QWidget*, const QString& name) {
      proposed << QFileInfo(name).fileName();
      return path;
    };
    // One completed run enables the button; clicking it writes a non-empty file at the returned
    // path and raises no box.
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(book->isEnabled());
    QTest::mouseClick(book, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(proposed, QStringList{"L1.pdf"});
    QVERIFY(QFileInfo(path).size() > 0);
  }

  // A refused member shows its reason in the box; the report box and the
  // status say 计算出错, no verdict of the run before stays on screen, and the
  // book entries wait for the next run that completes.
  void refusedMemberShowsTheBoxAndNoEarlierVerdict() {
    // SaveBookAction is found by name. A first run with the defaults passes and enables it.
    auto* save = form_->findChild<QAction*>("SaveBookAction");
    QVERIFY(save != nullptr);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    QVERIFY(form_->StatusBar1->PanelText(1).contains(QStringLiteral("满足要求")));
    QVERIFY(save->isEnabled());

    // A tf of 0 turns Edit9 to "—" before any run. The run then shows one box captioned Korvane
    // that mentions tf, leaves only the error line in the report box, sets the status to 计算出错 and
    // disables saving.
    form_->Edit5->setText("0");
    QCOMPARE(form_->Edit9->text(), QStringLiteral("—"));
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(boxes_->boxes.size(), 1u);
    QCOMPARE(boxes_->boxes[0].caption, QStringLiteral("Korvane"));
    QVERIFY2(boxes_->boxes[0].text.contains(QStringLiteral("tf")),
             qPrintable(boxes_->boxes[0].text));
    QCOMPARE(MemoLines(form_->Memo1),
             QStringList{QStringLiteral("计算出错: tf 必须大于 0")});
    QCOMPARE(form_->StatusBar1->PanelText(1), QStringLiteral("计算出错"));
    QVERIFY(!save->isEnabled());

    // With tf back at 20, the count of boxes stays at one, so the run raises no new box; the
    // verdict returns and saving is enabled again.
    form_->Edit5->setText("20");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(boxes_->boxes.size(), 1u);
    QVERIFY(form_->StatusBar1->PanelText(1).contains(QStringLiteral("满足要求")));
    QVERIFY(save->isEnabled());
  }

  // The rolled kinds: the designation list with completion in place of the
  // four boxes, the catalogue values, f from its plates, and a run.
  void rolledSectionFromTheCatalogue() {
    // Under these rules the list holds two rolled kinds after the three welded ones. The
    // designation list ComboBox5 and the values label Label21 stay hidden for a welded kind.
    QStringList kinds;
    for (int i = 0; i < form_->ComboBox4->count(); ++i)
      kinds << form_->ComboBox4->itemText(i);
    QCOMPARE(kinds, QStringList({"焊接工字钢", "焊接箱形", "焊接圆管", "热轧H型钢",
                                 "热轧无缝钢管"}));
    auto* designation = form_->findChild<QComboBox*>("ComboBox5");
    auto* values = form_->findChild<QLabel*>("Label21");
    QVERIFY(designation != nullptr && values != nullptr);
    QVERIFY(!designation->isVisible());

    form_->ComboBox4->setFocus();
    // Three Downs from index 0 reach 热轧H型钢 at index 3. The four dimension boxes hide and the
    // designation list shows its first entry and that entry's thicknesses, and a t2 of 21 gives an
    // f of 205.
    for (int i = 0; i < 3; ++i) QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
    QCOMPARE(form_->ComboBox4->currentText(), QStringLiteral("热轧H型钢"));
    QVERIFY(designation->isVisible());
    for (QWidget* box :
         {static_cast<QWidget*>(form_->Edit4), static_cast<QWidget*>(form_->Edit3),
          static_cast<QWidget*>(form_->Edit5), static_cast<QWidget*>(form_->Edit2)})
      QVERIFY(!box->isVisible());
    QCOMPARE(designation->currentText(), QStringLiteral("H400×400×13×21"));
    QVERIFY2(values->text().contains(QStringLiteral("t1 = 13 mm, t2 = 21 mm")),
             qPrintable(values->text()));
    QCOMPARE(form_->Edit9->text(), QStringLiteral("205"));  // t2 21

    // Completion as the engine reads names: every section of the 2017 name.
    designation->lineEdit()->clear();
    QTest::keyClicks(designation->lineEdit(), "hw400x400");
    QCOMPARE(designation->completer()->model()->rowCount(), 9);
    // Escape closes the completion popup before the text is set directly.
    QTest::keyClick(designation->lineEdit(), Qt::Key_Escape);

    // Setting H600×200×11×17 directly must also update f. The command line's run for kind 3 with
    // the same section must then equal the window's report and status.
    designation->setCurrentText(QStringLiteral("H600×200×11×17"));
    QCOMPARE(form_->Edit9->text(), QStringLiteral("205"));  // t2 17, past 16 mm
    const auto [lines, status] =
        CommandLineRun({"--kind", "3", "--section", "H600×200×11×17"});
    QVERIFY(!lines.isEmpty());
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(MemoLines(form_->Memo1), lines);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);

    // The seamless tube is typed as the welded one.
    QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
    // Under the seamless tube the designation list hides again and only Edit3 and Edit5 show, with
    // the height caption reading 圆管直径D.
    QVERIFY(!designation->isVisible());
    QVERIFY(form_->Edit3->isVisible() && form_->Edit5->isVisible());
    QVERIFY(!form_->Edit4->isVisible() && !form_->Edit2->isVisible());
    QCOMPARE(form_->Label7->text(), QStringLiteral("圆管直径D"));
  }

  // 选择最轻截面: the lightest welded I-section of the default grid in the
  // boxes, run; a force no section carries, in the error box.
  void sizingButtonFillsTheLightestSectionAndRunsIt() {
    // Button2 is found by name. With the default inputs its click must raise no box.
    auto* size = form_->findChild<QPushButton*>("Button2");
    QVERIFY(size != nullptr);
    QCOMPARE(size->text(), QStringLiteral("选择最轻截面"));
    QTest::mouseClick(size, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    // The command line's choice for the same member.
    QProcess report;
    // The report binary's "size.chosen" object holds B, H, tf and tw. They are compared as
    // numbers, so "500" and "500.0" count as equal.
    report.start(KORVANE_REPORT_BINARY,
                 QStringList{"--rules", "gb50017-2017", "--size", "welded-i", "--json"});
    QVERIFY(report.waitForFinished(30000));
    const QJsonObject chosen = QJsonDocument::fromJson(report.readAllStandardOutput())
                                   .object()["size"]
                                   .toObject()["chosen"]
                                   .toObject();
    QCOMPARE(form_->Edit4->text().toDouble(), chosen["B"].toDouble());
    QCOMPARE(form_->Edit3->text().toDouble(), chosen["H"].toDouble());
    QCOMPARE(form_->Edit5->text().toDouble(), chosen["tf"].toDouble());
    QCOMPARE(form_->Edit2->text().toDouble(), chosen["tw"].toDouble());
    // A command-line run with the four filled dimensions must print exactly what the sizing run
    // left in the report box.
    const auto [lines, status] =
        CommandLineRun({"--B", form_->Edit4->text(), "--H", form_->Edit3->text(), "--tf",
                        form_->Edit5->text(), "--tw", form_->Edit2->text()});
    QCOMPARE(MemoLines(form_->Memo1), lines);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);

    // With P at 900000, the click gives one box starting with 在给定范围内没有满足要求的截面, and the report box
    // keeps the previous run.
    form_->Edit11->setText("900000");
    QTest::mouseClick(size, Qt::LeftButton);
    QCOMPARE(boxes_->boxes.size(), 1u);
    QVERIFY2(boxes_->boxes[0].text.startsWith(
                 QStringLiteral("在给定范围内没有满足要求的截面")),
             qPrintable(boxes_->boxes[0].text));
    QCOMPARE(MemoLines(form_->Memo1), lines);  // the last run stays
  }

  // Qt's own texts in Chinese, as the program installs them under these
  // rules: the report box's context menu and the buttons of Qt's dialogs.
  void qtOwnTextsInChinese() {
    // Installing the Chinese translations must succeed. Menu entries are compared on the text
    // before the tab, which drops the shortcut.
    QVERIFY(korvane::InstallQtChineseTranslations(*qApp));
    const std::unique_ptr<QMenu> menu(form_->Memo1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
      entries << action->text().section(u'\t', 0, 0);  // without the shortcut
    QVERIFY2(entries.contains(QStringLiteral("复制(&C)")), qPrintable(entries.join('|')));
    QVERIFY2(entries.contains(QStringLiteral("全选")), qPrintable(entries.join('|')));
    // The box is built but never shown; only its Ok button's text is read.
    QMessageBox box(QMessageBox::Critical, "Korvane", "x", QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
  }

  void commandLineChoosesTheRules() {
    // Feeds an argv-like array to ParseWindowOptions. The result holds either WindowOptions or
    // WindowCommandLineExit, and std::get throws if the other one is held.
    const auto options = [](std::vector<const char*> args) {
      return korvane::ParseWindowOptions(static_cast<int>(args.size()), args.data());
    };
    // Without --rules the classic rules apply, and every argument, Qt's -platform pair included,
    // passes unchanged into qt_args.
    auto classic = options({"korvane", "-platform", "offscreen"});
    QCOMPARE(std::get<korvane::WindowOptions>(classic).rules, RuleSet::Classic);
    QCOMPARE(std::get<korvane::WindowOptions>(classic).qt_args,
             (std::vector<std::string>{"korvane", "-platform", "offscreen"}));
    auto gb = options({"korvane", "--rules=gb50017-2017"});
    QCOMPARE(std::get<korvane::WindowOptions>(gb).rules, RuleSet::Gb50017_2017);
    // --help exits with status 0 and its output names --rules; --version prints text starting with
    // "korvane ".
    auto help = options({"korvane", "--help"});
    QCOMPARE(std::get<korvane::WindowCommandLineExit>(help).status, 0);
    QVERIFY(std::get<korvane::WindowCommandLineExit>(help).out.find("--rules") !=
            std::string::npos);
    auto version = options({"korvane", "--version"});
    QVERIFY(
        std::get<korvane::WindowCommandLineExit>(version).out.starts_with("korvane "));
    // An unknown rules name exits with status 64.
    auto bad = options({"korvane", "--rules", "gb2003"});
    QCOMPARE(std::get<korvane::WindowCommandLineExit>(bad).status, 64);
  }
};

// The macro supplies the main function that runs this class.
KORVANE_UI_TEST_MAIN(Form2017Test)
#include "form201_2017_test.moc"
