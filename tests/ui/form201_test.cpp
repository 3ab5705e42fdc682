// The main window: every control's place, caption and default, the keyboard
// cycle, the section-kind switch, the run from the button and its failures.

#include "ui/form201.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "engine/run.h"
#include "tests/ui/ui_test_support.h"
#include "ui/logo_image.h"
#include "ui/logo_link.h"
#include "ui/owner_drawn_combo_box.h"
#include "ui/picture_box.h"
#include "ui/status_bar.h"

using korvane::TForm201;
using korvane::test_support::BoxRecorder;

namespace {

// Uses the view's explicit length, so the bytes need no terminating null.
QString Utf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One entry per line of the report box, as compared with the engine's report lines; an empty box
// gives one empty string.
QStringList MemoLines(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(u'\n');
}

// The report and status that the engine itself writes for `in` on a fresh
// record.
std::pair<QStringList, QString> EngineOutput(const korvane::RunInputs& in) {
  // The engine runs on a fresh MemberData with LocaleNumberSettings(), so the expected output does
  // not pass through the window at all.
  korvane::MemberData member;
  korvane::ReportLines report;
  korvane::StatusLine status;
  korvane::RunCalculation(member, in, korvane::LocaleNumberSettings(), report, status);
  QStringList lines;
  for (const std::string& line : report.lines) lines << QString::fromStdString(line);
  return {lines, QString::fromStdString(status.text)};
}

}  // namespace

// Each test builds a default window, shows it and makes it active; the sketch directory is set up
// once and is the current directory for the whole class.
class Form201Test : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<BoxRecorder> boxes_;
  std::unique_ptr<TForm201> form_;

  // Finds a descendant of the window by object name and type; it returns null if none is found,
  // and the tests check for that before using it.
  template <typename T = QWidget>
  T* Control(const QString& name) const {
    return form_->findChild<T*>(name);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    korvane::test_support::CopySketches(dir_.path());
    QVERIFY(QDir::setCurrent(dir_.path()));
  }

  // The window must be active before a test runs, since the Tab tests begin from the focus it
  // starts with.
  void init() {
    boxes_ = std::make_unique<BoxRecorder>();
    form_ = std::make_unique<TForm201>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void cleanup() {
    form_.reset();
    boxes_.reset();
  }

  // Minimum, maximum and current sizes are all 833×572, so the window cannot be resized. Worked
  // centring: on a 1920×1080 screen with an 841×601 frame, the top-left is ((1920−841)/2,
  // (1080−601)/2) = (539, 239) using integer division. A frame larger than the screen is clamped
  // to the screen's corner.
  void windowIsFixedCentredAndCaptioned() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form201"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("钢柱受压计算(VARDELO)v 2014-03-28"));
    QCOMPARE(form_->size(), QSize(833, 572));
    QCOMPARE(form_->minimumSize(), QSize(833, 572));
    QCOMPARE(form_->maximumSize(), QSize(833, 572));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect screen = form_->screen()->geometry();
    const QSize outer = form_->frameGeometry().size();
    QCOMPARE(form_->frameGeometry().topLeft(),
             QPoint(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
                    screen.top() + std::max(0, (screen.height() - outer.height()) / 2)));
    QVERIFY(boxes_->boxes.empty());
  }

  // Each row gives a control's object name, its parent widget's object name and its geometry
  // relative to that parent, and becomes a data row named after the control.
  void controlsLieWhereTheDesignPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    const struct {
      const char* name;
      const char* parent;
      QRect geometry;
    } rows[] = {
        {"StatusBar1", "Form201", {0, 552, 833, 20}},
        {"Button1", "Form201", {744, 520, 75, 25}},
        {"GroupBox1", "Form201", {8, 8, 249, 97}},
        {"Edit10", "GroupBox1", {168, 16, 73, 22}},
        {"Edit8", "GroupBox1", {168, 40, 73, 22}},
        {"Edit9", "GroupBox1", {168, 64, 73, 22}},
        {"GroupBox2", "Form201", {8, 112, 249, 153}},
        {"ComboBox4", "GroupBox2", {80, 22, 153, 22}},
        {"Edit4", "GroupBox2", {160, 48, 73, 22}},
        {"Edit3", "GroupBox2", {160, 72, 73, 22}},
        {"Edit5", "GroupBox2", {160, 96, 73, 22}},
        {"Edit2", "GroupBox2", {160, 120, 73, 22}},
        {"Memo1", "Form201", {264, 112, 553, 401}},
        {"GroupBox4", "Form201", {264, 8, 241, 97}},
        {"Edit11", "GroupBox4", {160, 16, 73, 22}},
        {"Edit17", "GroupBox4", {160, 40, 73, 22}},
        {"Edit18", "GroupBox4", {160, 64, 73, 22}},
        {"GroupBox5", "Form201", {8, 472, 249, 73}},
        {"Edit1", "GroupBox5", {120, 16, 113, 22}},
        {"ComboBox1", "GroupBox5", {120, 40, 113, 22}},
        {"Panel1", "Form201", {7, 272, 250, 176}},
        {"Image1", "Panel1", {57, 1, 133, 174}},
        {"Panel2", "Form201", {512, 48, 187, 50}},
        {"Image2", "Panel2", {2, 2, 183, 46}},
    };
    for (const auto& row : rows)
      QTest::newRow(row.name) << row.name << row.parent << row.geometry;
  }
  // The control is found anywhere under the window; checking the parent's name then fixes which
  // group it lies in.
  void controlsLieWhereTheDesignPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget* control = Control(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
  }

  // Labels keep their left edge and size themselves to their caption; the
  // four dimension captions are already those of the I-section when shown.
  void labelsShowTheirCaptions_data() {
    // Each row names a label, its parent group, its top-left corner and its caption.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("caption");
    const struct {
      const char* name;
      const char* parent;
      QPoint position;
      const char* caption;
    } rows[] = {
        {"Label14", "GroupBox1", {112, 24}, "构件编号"},
        {"Label2", "GroupBox1", {96, 48}, "构件强度fy"},
        {"Label1", "GroupBox1", {96, 72}, "抗压强度fa"},
        {"Label5", "GroupBox2", {24, 32}, "截面类型"},
        {"Label8", "GroupBox2", {95, 56}, "翼缘宽度B"},
        {"Label7", "GroupBox2", {95, 80}, "截面高度H"},
        {"Label9", "GroupBox2", {94, 104}, "翼缘厚度tf"},
        {"Label6", "GroupBox2", {88, 128}, "腹板厚度tw"},
        {"Label16", "GroupBox4", {94, 24}, "轴力P (kN)"},
        {"Label18", "GroupBox4", {32, 48}, "主轴计算长度Lox(mm)"},
        {"Label19", "GroupBox4", {32, 72}, "次轴计算长度Loy(mm)"},
        {"Label4", "GroupBox5", {64, 24}, "毛截面率"},
        {"Label3", "GroupBox5", {56, 48}, "工字钢翼缘"},
    };
    for (const auto& row : rows)
      QTest::newRow(row.name) << row.name << row.parent << row.position << row.caption;
  }
  // Besides caption and position, each label's size must equal its size hint and the label must be
  // visible.
  void labelsShowTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QString, caption);
    auto* label = Control<QLabel>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->parentWidget()->objectName(), parent);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->isVisible());
  }

  // The classic window starts with fy 235 in Edit8, where the 2017 window starts with Q235.
  void controlsStartWithTheirDefaults() {
    const struct {
      const char* name;
      const char* text;
    } edits[] = {{"Edit10", "L1"},   {"Edit8", "235"},   {"Edit9", "205"},
                 {"Edit4", "500"},   {"Edit3", "540"},   {"Edit5", "20"},
                 {"Edit2", "10"},    {"Edit11", "4500"}, {"Edit17", "7000"},
                 {"Edit18", "3500"}, {"Edit1", "0.9"}};
    for (const auto& edit : edits)
      QCOMPARE(Control<QLineEdit>(edit.name)->text(), QString::fromUtf8(edit.text));

    // Collects a list's item texts in order.
    const auto items = [](const QComboBox* list) {
      QStringList texts;
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
      return texts;
    };
    QCOMPARE(items(form_->ComboBox4),
             QStringList({"焊接工字钢", "焊接箱形", "焊接圆管"}));
    QCOMPARE(items(form_->ComboBox1), QStringList({"焰切边", "轧制或剪切边"}));
    QCOMPARE(form_->ComboBox4->currentIndex(), 0);
    QCOMPARE(form_->ComboBox1->currentIndex(), 0);
    QVERIFY(!form_->ComboBox4->isEditable());
    QVERIFY(!form_->ComboBox1->isEditable());

    QCOMPARE(Control<QGroupBox>("GroupBox1")->title(), QStringLiteral("钢构件属性"));
    QCOMPARE(Control<QGroupBox>("GroupBox2")->title(), QStringLiteral("截面尺寸"));
    QCOMPARE(Control<QGroupBox>("GroupBox4")->title(), QStringLiteral("钢构件受力"));
    QCOMPARE(Control<QGroupBox>("GroupBox5")->title(), QStringLiteral("其它参数"));
    QCOMPARE(form_->Button1->text(), QStringLiteral("计算输出"));

    QVERIFY(form_->Memo1->toPlainText().isEmpty());
    QVERIFY(form_->Memo1->isReadOnly());
    // Panel 0 carries a fixed caption 60 pixels wide, and panel 1 stays empty until a run writes
    // the summary.
    QCOMPARE(form_->StatusBar1->PanelText(0), QStringLiteral("计算结果"));
    QVERIFY(form_->StatusBar1->PanelText(1).isEmpty());
    QVERIFY(!form_->StatusBar1->isSizeGripEnabled());
    QCOMPARE(form_->StatusBar1->Panel(0)->width(), 60);
  }

  void fontsColoursAndFrames() {
    // The button and the report box use 11-pixel fonts, the button in Arial. The report box has
    // black text on the colour (255, 251, 240).
    QCOMPARE(form_->Button1->font().pixelSize(), 11);
    QCOMPARE(form_->Button1->font().families().first(), QStringLiteral("Arial"));
    QCOMPARE(Control("Label5")->font(), form_->font());
    QCOMPARE(form_->Memo1->font().pixelSize(), 11);
    QCOMPARE(form_->Memo1->palette().color(QPalette::Base), QColor(255, 251, 240));
    QCOMPARE(form_->Memo1->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(form_->StatusBar1->font(), QApplication::font("QStatusBar"));
    QCOMPARE(form_->Panel1->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form_->Panel1->frameShadow(), QFrame::Sunken);
    QCOMPARE(form_->Panel1->lineWidth(), 1);
    QCOMPARE(form_->Panel2->lineWidth(), 2);
    QCOMPARE(form_->Image2->cursor().shape(), Qt::PointingHandCursor);
  }

  // The Chinese captions have glyphs: Arial lacks them, the CJK fallback
  // supplies every one (no .notdef glyph, which would draw an empty box).
  void chineseCaptionsHaveGlyphs() {
    QStringList texts;
    for (const QLabel* label : form_->findChildren<QLabel*>()) texts << label->text();
    for (const QGroupBox* box : form_->findChildren<QGroupBox*>()) texts << box->title();
    // Besides labels and group titles, the button's caption and one item from each list are
    // checked, since those are not labels.
    texts << form_->Button1->text() << form_->ComboBox4->itemText(2)
          << form_->ComboBox1->itemText(1);
    for (const QString& text : texts) {
      // Each text is laid out as one line in the window's font. Any glyph index 0 fails, naming
      // the text and the font family that was used.
      QTextLayout layout(text, form_->font());
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
          QVERIFY2(glyph != 0, qPrintable(text + " in " + run.rawFont().familyName()));
    }
  }

  void tabCyclesThroughTheInputs() {
    // Focus starts on Button1. In the forward pass, index i % 15 makes the fifteenth Tab wrap back
    // to Button1; the backward pass then walks the list in reverse and ends on Button1 at index 0.
    const QStringList cycle = {"Button1", "Edit10", "Edit8",  "Edit9",     "Edit2",
                               "Edit3",   "Edit4",  "Edit5",  "ComboBox4", "Memo1",
                               "Edit11",  "Edit17", "Edit18", "Edit1",     "ComboBox1"};
    QTRY_COMPARE(QApplication::focusWidget(), form_->Button1);
    for (int i = 1; i <= cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i % cycle.size()]);
    }
    for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i]);
    }
    // Entering an edit box with the keyboard selects its whole text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(form_->Edit10->selectedText(), QStringLiteral("L1"));

    // Hidden boxes are skipped: for the tube, web thickness and flange width.
    form_->ComboBox4->setFocus();
    QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
    QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
    QCOMPARE(form_->ComboBox4->currentIndex(), 2);
    form_->Edit9->setFocus();
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Edit3", "Edit5", "ComboBox4", "Memo1"}));
  }

  // Each kind sets the captions and the visible boxes; the hidden boxes keep
  // their texts, and the run still reads them.
  void kindSwitchSetsCaptionsAndVisibility() {
    // The two hidden dimensions are given 777 and 12 first. The kinds 2, 1, 2, 0 change the kind
    // both up and down, stepping with arrow keys to each target.
    form_->Edit4->setText("777");
    form_->Edit2->setText("12");
    const struct {
      int kind;
      const char* height_caption;
      const char* thickness_caption;
      bool rectangular;
    } kinds[] = {{2, "圆管直径D", "圆管厚度tf", false},
                 {1, "截面高度H", "翼缘厚度tf", true},
                 {2, "圆管直径D", "圆管厚度tf", false},
                 {0, "截面高度H", "翼缘厚度tf", true}};
    for (const auto& k : kinds) {
      form_->ComboBox4->setFocus();
      while (form_->ComboBox4->currentIndex() < k.kind)
        QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
      while (form_->ComboBox4->currentIndex() > k.kind)
        QTest::keyClick(form_->ComboBox4, Qt::Key_Up);
      QCOMPARE(form_->Label7->text(), QString::fromUtf8(k.height_caption));
      QCOMPARE(form_->Label9->text(), QString::fromUtf8(k.thickness_caption));
      QCOMPARE(form_->Label7->size(), form_->Label7->sizeHint());
      QCOMPARE(form_->Label9->size(), form_->Label9->sizeHint());
      for (QWidget* w :
           {static_cast<QWidget*>(form_->Label8), static_cast<QWidget*>(form_->Edit4),
            static_cast<QWidget*>(form_->Label6), static_cast<QWidget*>(form_->Edit2)})
        QCOMPARE(w->isVisible(), k.rectangular);
      for (QWidget* w :
           {static_cast<QWidget*>(form_->Label5), static_cast<QWidget*>(form_->Label7),
            static_cast<QWidget*>(form_->Edit3), static_cast<QWidget*>(form_->Label9),
            static_cast<QWidget*>(form_->Edit5), static_cast<QWidget*>(form_->Label3),
            static_cast<QWidget*>(form_->ComboBox1)})
        QVERIFY(w->isVisible());
      if (k.rectangular) {
        QCOMPARE(form_->Label8->text(), QStringLiteral("翼缘宽度B"));
        QCOMPARE(form_->Label6->text(), QStringLiteral("腹板厚度tw"));
      }
      QCOMPARE(form_->Edit4->text(), QStringLiteral("777"));
      QCOMPARE(form_->Edit2->text(), QStringLiteral("12"));
      QCOMPARE(form_->Edit3->text(), QStringLiteral("540"));
      QCOMPARE(form_->Edit5->text(), QStringLiteral("20"));
    }
    // A text that is not a number in the hidden width box still fails the
    // tube's run.
    QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
    QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
    form_->Edit4->setText("abc");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(boxes_->Texts(),
             QStringList({"'abc' is not a valid floating point value."}));
  }

  // Each window holds its own sketches: a second window, opened and closed,
  // leaves the first one's sketches loaded for every kind.
  void windowsDoNotShareTheirSketches() {
    { TForm201 other; }
    QVERIFY(boxes_->boxes.empty());
    const QString sketches[] = {"hsec.jpg", "bsec.jpg", "psec.jpg"};
    form_->ComboBox4->setFocus();
    for (int kind = 0; kind < 3; ++kind) {
      while (form_->ComboBox4->currentIndex() < kind)
        QTest::keyClick(form_->ComboBox4, Qt::Key_Down);
      korvane::JpegPicture expected;
      expected.LoadFromFile(("images/" + sketches[kind]).toStdString());
      QVERIFY2(form_->Image1->Picture().HasData(), qPrintable(sketches[kind]));
      QCOMPARE(form_->Image1->Picture().Width(), expected.Width());
      QCOMPARE(form_->Image1->Picture().Height(), expected.Height());
    }
  }

  void buttonRunsTheEngineWithTheWindowsInputs() {
    // The default kind text matches DefaultRunInputs. The window's run must reproduce the engine's
    // lines and status, starting with the member number line.
    QCOMPARE(form_->WindowInputs().kind_text, korvane::DefaultRunInputs().kind_text);
    const auto [lines, status] = EngineOutput(korvane::DefaultRunInputs());
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(MemoLines(form_->Memo1), lines);
    QCOMPARE(lines.first(), QStringLiteral("构件编号: L1"));
    QCOMPARE(form_->StatusBar1->PanelText(1), status);
    QCOMPARE(status, QStringLiteral("f_stress=200 MPa, f_bulkling=192 MPa"));
    // The whole summary is shown: the last panel runs to the end of the bar.
    const QLabel* summary = form_->StatusBar1->Panel(1);
    QVERIFY(summary->width() >= summary->fontMetrics().horizontalAdvance(status));
    QVERIFY(summary->geometry().right() >= form_->StatusBar1->width() - 12);

    // Space and Enter on the focused button press it; Enter in an edit box
    // does not.
    const auto run_count = [&] {
      int runs = 0;
      form_->Memo1->clear();
      QTest::keyClick(form_->Edit10, Qt::Key_Return);
      runs += !form_->Memo1->toPlainText().isEmpty();
      form_->Button1->setFocus();
      for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        form_->Memo1->clear();
        QTest::keyClick(form_->Button1, key);
        runs += !form_->Memo1->toPlainText().isEmpty();
      }
      return runs;
    };
    QCOMPARE(run_count(), 2);
  }

  // A failing run shows one box, keeps the status of the last complete run,
  // and the window stays usable: the corrected run gives the full report.
  void failingRunShowsOneBoxAndKeepsTheWindowUsable_data() {
    // Each row names a box, a bad text, the exact box message and whether the report box is left
    // as it was. Empty fy and an oversized H leave it untouched; zero tf and negative fy have
    // already written the echo block.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("reportKept");
    QTest::newRow("empty fy") << "Edit8"
                              << ""
                              << "'' is not a valid floating point value." << true;
    QTest::newRow("zero tf") << "Edit5"
                             << "0"
                             << "Floating point division by zero." << false;
    QTest::newRow("negative fy") << "Edit8"
                                 << "-235"
                                 << "Invalid floating point operation." << false;
    QTest::newRow("H beyond the float range") << "Edit3"
                                              << "1e39"
                                              << "Floating point overflow." << true;
  }
  void failingRunShowsOneBoxAndKeepsTheWindowUsable() {
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(bool, reportKept);
    const auto [lines, status] = EngineOutput(korvane::DefaultRunInputs());
    // A good run comes first, then an extra line is appended, so the "previous" lines can match no
    // fresh report and show whether the failing run wrote to the box.
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    form_->Memo1->appendPlainText("previous run");
    const QStringList previous = MemoLines(form_->Memo1);

    auto* input = Control<QLineEdit>(edit);
    const QString good = input->text();
    input->setText(text);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    // Exactly one box, captioned Korvane, with the row's exact message; the status keeps the good
    // run's summary.
    QCOMPARE(boxes_->boxes.size(), 1u);
    QCOMPARE(boxes_->boxes[0].caption, QStringLiteral("Korvane"));
    QCOMPARE(boxes_->boxes[0].text, box);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);
    if (reportKept) {
      QCOMPARE(MemoLines(form_->Memo1), previous);
    } else {
      // The echo block was written before the fault.
      QCOMPARE(MemoLines(form_->Memo1).first(), QStringLiteral("构件编号: L1"));
      QVERIFY(MemoLines(form_->Memo1).size() < lines.size());
    }

    // With the good text restored, the box count stays at one, so the corrected run raises nothing
    // and restores the engine's full report and status.
    input->setText(good);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(boxes_->boxes.size(), 1u);
    QCOMPARE(MemoLines(form_->Memo1), lines);
    QCOMPARE(form_->StatusBar1->PanelText(1), status);
  }

  // Long report lines wrap at the box's width; there is no horizontal bar.
  void reportWrapsLongLines() {
    // A single block of 40 '=' characters and 60 CJK characters must break into more than one line
    // at the box's width, leaving only the vertical scroll bar visible.
    form_->Memo1->appendPlainText(QString(40, u'=') + QString(60, u'截'));
    const QTextBlock block = form_->Memo1->document()->firstBlock();
    QVERIFY(block.layout()->lineCount() > 1);
    QVERIFY(!form_->Memo1->horizontalScrollBar()->isVisible());
    QVERIFY(form_->Memo1->verticalScrollBar()->isVisible());
  }

  // A change of locale announced to the window reads the separator again.
  void localeChangeReadsTheSeparatorAgain() {
    // LC_ALL is saved and set to German, a LocaleChange event is sent straight to the window, and
    // the separator is read. LC_ALL is then restored and the event sent again before any check, so
    // even a skip leaves the window on the original separator.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "de_DE.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    const char german = form_->Numbers().decimal_separator;
    qputenv("LC_ALL", saved);
    QApplication::sendEvent(form_.get(), &change);
    // A '.' under the German setting means that locale is unavailable here, so the test is
    // skipped.
    if (german == '.') QSKIP("the de_DE.UTF-8 locale is not generated on this machine");
    QCOMPARE(german, ',');
    QCOMPARE(form_->Numbers().decimal_separator, '.');
  }

  void logoShowsTheBannerAndOpensTheLink() {
    QWidget* parent = nullptr;
    QString address;
    // The opener is replaced by a lambda that records the parent and the address. It is reset to
    // empty right after the click, so no later code calls into these locals.
    korvane::SetWebAddressOpener([&](QWidget* p, const QString& a) {
      parent = p;
      address = a;
    });
    // The click lands at (90, 20), inside Image2's 183×46 box.
    QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, {90, 20});
    korvane::SetWebAddressOpener({});
    QCOMPARE(parent, form_.get());
    QCOMPARE(address, Utf8(korvane::LogoLinkAddress));
    QVERIFY(QUrl(address, QUrl::StrictMode).isValid());

    // The banner, at natural size from the box's top-left corner.
    const QImage shown =
        form_->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both images are converted to RGB32 before comparison. QImage equality also needs equal
    // sizes, so the grabbed box must match the decoded banner pixel for pixel and in size.
    const QImage logo = korvane::DecodeJpeg(korvane::LogoJpegBytes())
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, logo);
    QVERIFY(boxes_->boxes.empty());
  }

  // The lists draw their items: 16 pixels high, selection in the highlight
  // colours, text 2 pixels in, a focus rectangle on the focused item.
  void listsDrawTheirOwnItems() {
    // A 60×16 canvas is filled with magenta so unpainted pixels stand out. The item is drawn
    // unselected, then selected, with the focus flag set both times.
    QImage canvas(60, 16, QImage::Format_RGB32);
    const QPalette palette = form_->ComboBox4->palette();
    for (bool selected : {false, true}) {
      canvas.fill(Qt::magenta);
      QPainter painter(&canvas);
      korvane::DrawListItem(painter, canvas.rect(), "W", palette, form_->font(), selected,
                            true);
      painter.end();
      const QColor fill =
          selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
      // Pixels (1, 8) and (50, 8) must carry the fill colour: Base when unselected, Highlight when
      // selected.
      QCOMPARE(QColor(canvas.pixel(1, 8)), fill);
      QCOMPARE(QColor(canvas.pixel(50, 8)), fill);
      // The dotted focus rectangle marks the corner.
      QVERIFY(QColor(canvas.pixel(0, 0)) != fill);
      // The text starts 2 pixels in.
      for (int y = 1; y < 15; ++y) QCOMPARE(QColor(canvas.pixel(1, y)), fill);
    }
    // Once the popup is open, each of the three items must be kListItemHeight tall and lie wholly
    // inside the viewport. After it closes, the list's field rectangle must have the same height.
    form_->ComboBox4->showPopup();
    QAbstractItemView* view = form_->ComboBox4->view();
    QTRY_VERIFY(view->isVisible());
    for (int i = 0; i < 3; ++i) {
      const QRect item = view->visualRect(view->model()->index(i, 0));
      QCOMPARE(item.height(), korvane::kListItemHeight);
      QVERIFY(view->viewport()->rect().contains(item));
    }
    form_->ComboBox4->hidePopup();
    QCOMPARE(form_->ComboBox4->SelectionFieldRect().height(), korvane::kListItemHeight);
  }
};

// The macro supplies the main function that runs this class.
KORVANE_UI_TEST_MAIN(Form201Test)
#include "form201_test.moc"
