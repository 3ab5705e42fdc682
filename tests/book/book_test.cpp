// The calculation book as its readers get it: the PDF read back with
// poppler-utils (text, word boxes, fonts, page size, pixels).

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "book/book_pages.h"
#include "book/book_pdf.h"
#include "book/calculation_book.h"
#include "book/section_sketch.h"
#include "engine/list_items.h"
#include "engine/member_check.h"
#include "engine/member_inputs.h"
#include "tests/book/pdf_reading.h"
#include "text/checked_float.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::PdfWord;

// fromStdString reads the bytes as UTF-8, so the Chinese literals compare correctly against
// pdftotext's output.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// pdftotext writes no blank between a Chinese character and a digit (the
// page has one): "第 1 页 / 共 2 页" reads back as "第1页/共2页".
QString Squeezed(QString text) { return text.remove(QRegularExpression("\\s")); }

// Squeezed the same way as the text it is searched in, so the blanks the page prints don't matter.
QString PageNumber(int page, int pages) {
  return Squeezed(QString::fromUtf8("第 %1 页 / 共 %2 页").arg(page).arg(pages));
}

void SetKind(RunInputs& in, SectionKind kind) {
  // Kind and kind_text are kept in step, since the book may print either one; kSectionKindItems is
  // indexed by the enum's value.
  in.kind = static_cast<int>(kind);
  in.kind_text = kSectionKindItems[static_cast<std::size_t>(in.kind)];
}

CalculationBook BookOf(const MemberRequest& request) {
  CalculationBook book = MakeCalculationBook(request, CheckMember(request));
  // A fixed date lets the page text be checked for it and keeps the output the same from one day
  // to the next.
  book.date = "2025-01-31";
  return book;
}

// Each test writes into its own temporary directory, which QTemporaryDir removes together with its
// files when the fixture ends.
class BookTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Write(const CalculationBook& book, const QString& name = "book.pdf") {
    const QString path = dir_.filePath(name);
    WriteBookPdf(book, path);
    return path;
  }

  QTemporaryDir dir_;
};

// The default member fits on two A4 pages of 595 × 842 points.
TEST_F(BookTest, DefaultMemberReadsBackWhole) {
  const CalculationBook book = BookOf({});
  const QString pdf = Write(book);

  const QString info = test_support::PdfInfo(pdf);
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595 x 842 pts \\(A4\\)")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2\n"))) << info.toStdString();

  const QStringList fonts = test_support::PdfFontRows(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& row : fonts) {
    // The embedded flag is counted from the row's end, because the type column can itself contain
    // a blank. The last four fields are uni, sub and the two numbers of the object ID.
    const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 6) << row.toStdString();
    EXPECT_EQ(columns[columns.size() - 5], "yes")
        << "not embedded: " << row.toStdString();
  }
  // The expected CJK font family must be among the fonts listed.
  EXPECT_TRUE(fonts.join('\n').contains("WenQuanYi"));

  const QString text = test_support::PdfText(pdf);
  // The report's lines must appear in order: each search starts after the previous match. Blank
  // lines are skipped, because they leave nothing to find.
  qsizetype at = 0;
  for (const std::string& line : book.report) {
    const QString wanted = Q(line).trimmed();
    if (wanted.isEmpty()) continue;
    const qsizetype found = text.indexOf(wanted, at);
    ASSERT_GE(found, 0) << "report line missing or out of order: " << line;
    at = found + wanted.size();
  }
  for (const char* wanted : {"钢构件轴心受压验算计算书", "设计", "校对", "审核",
                             "2025-01-31", "classic", "GB 50017", "结论：不满足要求"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
  EXPECT_TRUE(Squeezed(text).contains(PageNumber(1, 2)));
  EXPECT_TRUE(Squeezed(text).contains(PageNumber(2, 2)));
  EXPECT_TRUE(text.contains(Utf8(kProgramName) + " " + Utf8(ProgramVersion())));
}

// The words of `label` ("B = 500") one after the other on one line.
const PdfWord* FindLabel(const std::vector<PdfWord>& words, const QString& label) {
  // Returns the first word of the first run of consecutive words that spell the label's
  // blank-separated parts, all within 1 pt of that first word's top. Returns nullptr when no run
  // matches or when there are fewer words than parts.
  const QStringList parts = label.split(' ');
  for (std::size_t i = 0; i + static_cast<std::size_t>(parts.size()) <= words.size();
       ++i) {
    bool match = true;
    for (qsizetype k = 0; k < parts.size() && match; ++k) {
      const PdfWord& w = words[i + static_cast<std::size_t>(k)];
      match = w.text == parts[k] && std::abs(w.y_min - words[i].y_min) < 1;
    }
    if (match) return &words[i];
  }
  return nullptr;
}

// The box's " 600" and "400 " must come out trimmed in the labels; a tube is labelled D from H and
// t from tf.
TEST_F(BookTest, SketchCarriesTheMembersOwnDimensions) {
  struct Case {
    SectionKind kind;
    const char *H, *B, *tf, *tw;
    std::vector<const char*> labels;
  } cases[] = {
      {SectionKind::WeldedI,
       "540",
       "500",
       "20",
       "10",
       {"B = 500", "H = 540", "tf = 20", "tw = 10"}},
      {SectionKind::WeldedBox,
       " 600",
       "400 ",
       "16",
       "12.5",
       {"B = 400", "H = 600", "tf = 16", "tw = 12.5"}},
      {SectionKind::WeldedTube, "600", "500", "16", "10", {"D = 600", "t = 16"}},
  };
  for (const Case& c : cases) {
    MemberRequest request;
    SetKind(request.inputs, c.kind);
    request.inputs.H = c.H;
    request.inputs.B = c.B;
    request.inputs.tf = c.tf;
    request.inputs.tw = c.tw;
    const std::vector<PdfWord> words = test_support::PdfWords(Write(BookOf(request)), 1);

    const auto caption = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
      return w.text.startsWith(QString::fromUtf8("截面示意"));
    });
    ASSERT_NE(caption, words.end());
    // The sketch's frame: from its caption 81 mm (230 pt) wide, 80 mm down.
    const double left = caption->x_min - 6, right = caption->x_min + 230;
    const double top = caption->y_min, bottom = caption->y_min + 230;
    for (const char* label : c.labels) {
      const PdfWord* found = FindLabel(words, QString::fromUtf8(label));
      ASSERT_NE(found, nullptr) << label;
      EXPECT_GE(found->x_min, left) << label;
      EXPECT_LE(found->x_max, right) << label;
      EXPECT_GT(found->y_min, top) << label;
      EXPECT_LT(found->y_max, bottom) << label;
    }
  }
}

// A rolled H-section: titled with its designation, dimensioned with its
// own h, b, t1, t2 and r from the catalogue, which its inputs list too.
TEST_F(BookTest, ARolledSectionCarriesItsDesignationAndFillets) {
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  SetKind(request.inputs, SectionKind::RolledH);
  // The catalogue is searched with a lowercase "h" and "x", and the designation comes back as
  // H600×200×11×17; r = 13 is taken from the catalogue, not typed.
  request.inputs.section = "h600x200x11x17";
  request.inputs.loads.P = "1000";
  const CalculationBook book = BookOf(request);
  EXPECT_EQ(book.section.designation, "H600×200×11×17");
  EXPECT_EQ(
      SketchLabels(book.section),
      (std::vector<std::string>{"b = 200", "h = 600", "t2 = 17", "t1 = 11", "r = 13"}));
  std::vector<std::string> rows;
  // Each row is compared as its name, a blank, then its value.
  for (const BookInput& row : book.inputs) rows.push_back(row.name + " " + row.value);
  for (const char* row : {"截面型号 H600×200×11×17", "截面高度 600", "翼缘宽度 200",
                          "腹板厚度 11", "翼缘厚度 17", "圆角半径 13"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;

  const std::vector<PdfWord> words = test_support::PdfWords(Write(book), 1);
  const auto caption = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
    return w.text == QString::fromUtf8("H600×200×11×17");
  });
  ASSERT_NE(caption, words.end());
  // Only the left, right and top edges are checked here; the caption is the designation itself.
  const double left = caption->x_min - 6, right = caption->x_min + 230;
  for (const char* label : {"b = 200", "h = 600", "t2 = 17", "t1 = 11", "r = 13"}) {
    const PdfWord* found = FindLabel(words, QString::fromUtf8(label));
    ASSERT_NE(found, nullptr) << label;
    EXPECT_GE(found->x_min, left) << label;
    EXPECT_LE(found->x_max, right) << label;
    EXPECT_GT(found->y_min, caption->y_min) << label;
  }
}

// Under gb50017-2017 a welded section is named above its sketch as its
// report names it (H×B×tw×tf after H, □ for the box, D×t); the classic book
// names none.
TEST_F(BookTest, AWeldedSectionIsNamedAsItsReportNamesIt) {
  // The defaults give H540×500×10×20; a tube uses H as D and tf as t. Under classic rules the name
  // is empty, and the loop skips the report and PDF checks for that case.
  const struct {
    RuleSet rules;
    SectionKind kind;
    std::string name;
  } cases[] = {
      {RuleSet::Gb50017_2017, SectionKind::WeldedI, "H540×500×10×20"},
      {RuleSet::Gb50017_2017, SectionKind::WeldedBox, "□540×500×10×20"},
      {RuleSet::Gb50017_2017, SectionKind::WeldedTube, "D540×20"},
      {RuleSet::Gb50017_2017, SectionKind::RolledTube, "D540×20"},
      {RuleSet::Classic, SectionKind::WeldedI, ""},
  };
  for (const auto& c : cases) {
    MemberRequest request;
    request.rules = c.rules;
    SetKind(request.inputs, c.kind);
    const CalculationBook book = BookOf(request);
    EXPECT_EQ(book.section.name, c.name) << request.inputs.kind_text;
    if (c.name.empty()) continue;
    EXPECT_NE(std::find(book.report.begin(), book.report.end(), "截面尺寸: " + c.name),
              book.report.end())
        << c.name;
    const QString text = test_support::PdfText(Write(book));
    // The name is printed directly before the sketch caption; squeezing removes whatever blank
    // pdftotext puts between them.
    EXPECT_TRUE(Squeezed(text).contains(Q(c.name + "截面示意"))) << c.name;
  }
}

TEST_F(BookTest, VerdictsInWordsAndRatioBarsInColour) {
  struct Case {
    const char* name;
    std::function<void(RunInputs&)> change;
    // The regex below needs the check's name and 不满足 on the same line of the read-back text.
    const char* failing_row;  // the check named with "不满足", or none
    bool red, green;
  } cases[] = {
      {"defaults: the web fails", [](RunInputs&) {}, "腹板高厚比", true, true},
      {"tube: all satisfied", [](RunInputs& in) { SetKind(in, SectionKind::WeldedTube); },
       nullptr, false, true},
      {"tube under fa 150: strength fails",
       [](RunInputs& in) {
         SetKind(in, SectionKind::WeldedTube);
         // Lowering fa to 150 makes the tube's strength check fail, so a red bar appears next to
         // the green ones.
         in.fa = "150";
       },
       "强度", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberRequest request;
    c.change(request.inputs);
    const QString pdf = Write(BookOf(request));
    const QString text = test_support::PdfText(pdf, true);
    const QString failing = QString::fromUtf8("不满足");
    if (c.failing_row != nullptr) {
      const QRegularExpression row(
          "^\\s*" + QString::fromUtf8(c.failing_row) + "\\s.*不满足\\s*$",
          QRegularExpression::MultilineOption);
      EXPECT_TRUE(text.contains(row)) << text.toStdString();
    } else {
      EXPECT_FALSE(text.contains(failing));
      EXPECT_TRUE(text.contains(QString::fromUtf8("各项验算均满足要求")));
    }
    const QImage page = test_support::RenderPage(pdf, 1, 72);
    // A bar at 72 dpi is some 85 x 8 pixels.
    EXPECT_EQ(test_support::CountPixels(page, kRatioBarRed, 12) > 150, c.red);
    EXPECT_EQ(test_support::CountPixels(page, kRatioBarGreen, 12) > 150, c.green);
  }
}

// The outcome is built by hand instead of by CheckMember, to show that the book prints whatever
// checks it is given, including an id it has no name for.
TEST_F(BookTest, AnyRuleSetAndAnyCheckList) {
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  request.grade = "Q345";
  MemberOutcome outcome;
  outcome.rules = RuleSet::Gb50017_2017;
  outcome.completed = true;
  // An empty report line and a non-ASCII symbol must both get through to the page.
  outcome.report = {"第一行", "", "第三行 σ = 1.5"};
  outcome.checks = {{"strength-gross", "7.1.1-1", 180, 215, true, true},
                    {"web", "7.3.1", 60, 45, false, false},
                    {"effective-strength", "7.3.3-1", 190, 215, true, true},
                    {"a-new-check", "", 1, 0, false, true}};
  outcome.satisfied = false;
  const CalculationBook book = MakeCalculationBook(request, outcome);
  EXPECT_EQ(book.rules, "gb50017-2017");
  EXPECT_EQ(book.rules_edition, "GB 50017-2017《钢结构设计标准》");

  const QString text = test_support::PdfText(Write(book), true);
  for (const char* wanted :
       {"gb50017-2017", "GB 50017-2017", "钢材牌号", "Q345", "7.1.1-1", "毛截面强度",
        "7.3.3-1", "不满足，按有效截面", "a-new-check", "第三行 σ = 1.5"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
  // Under gb50017-2017 the grade row takes the place of the yield-strength row.
  EXPECT_FALSE(text.contains(QString::fromUtf8("钢材屈服强度")));
  // A zero limit has no ratio to print; the verdict names the governing check.
  EXPECT_TRUE(
      text.contains(QRegularExpression("a-new-check\\s+—\\s+1\\.000\\s+0\\.000\\s+—")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("控制项为a-new-check")));
}

// The grade as typed in the inputs table; the row used and its source in
// the report the book carries.
TEST_F(BookTest, AGradeWithItsLettersNamesTheRowAndItsSource) {
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  // The typed Q355B is shown as typed, while its values are taken from the Q355 row, with that
  // row's source named.
  request.grade = "Q355B";
  const QString text = Squeezed(test_support::PdfText(Write(BookOf(request)), true));
  for (const char* wanted : {"钢材牌号Q355B", "钢材牌号:Q355B,按Q355取值",
                             "(GB55006-2021条文说明:Q355,t=20mm)"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
}

TEST_F(BookTest, ALongLineBreaksAcrossPagesAndEveryPageCountsThemAll) {
  MemberRequest request;
  // A 4000-character id cannot fit on one line, so it wraps and pushes the book past two pages.
  request.inputs.member_id = std::string(4000, 'W');
  const QString pdf = Write(BookOf(request));
  const QRegularExpression pages_line("Pages: +(\\d+)\n");
  const int pages = pages_line.match(test_support::PdfInfo(pdf)).captured(1).toInt();
  EXPECT_GT(pages, 2);
  const QString text = test_support::PdfText(pdf);
  // Every page must carry the final page count, not a count known at the time that page was drawn.
  for (int page = 1; page <= pages; ++page)
    EXPECT_TRUE(Squeezed(text).contains(PageNumber(page, pages))) << page;
  // The check uses at least 4000, not exactly 4000, since other text on the pages may also contain
  // a W.
  EXPECT_GE(text.count(QChar(u'W')), 4000) << "the id is in the report whole";
}

TEST_F(BookTest, AFileThatCannotBeWrittenLeavesNothing) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.pdf"));
  // Creates an empty file named plain, so that plain/L1.pdf has a file where its parent directory
  // should be.
  test_support::RunTool("touch", {dir_.filePath("plain")});
  // The three ways creation fails here: the parent is missing, the path is a directory, and the
  // parent is a file. Each error message quotes the path and gives the system's reason.
  const struct Case {
    const char* path;
    const char* reason;
  } cases[] = {
      {"missing/L1.pdf", "No such file or directory"},
      {"folder.pdf", "Filename refers to a directory"},
      {"plain/L1.pdf", "Not a directory"},
  };
  const CalculationBook book = BookOf({});
  for (const Case& c : cases) {
    const QString path = dir_.filePath(c.path);
    try {
      WriteBookPdf(book, path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(),
                "Cannot create file \"" + path.toStdString() + "\". " + c.reason);
    }
    // A failed write must leave no file behind at the target path.
    EXPECT_FALSE(QFileInfo(path).isFile()) << c.path;
  }
  // The directory must hold only what the test created itself, and folder.pdf must stay empty.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList({"folder.pdf", "plain"}));
  EXPECT_TRUE(QDir(dir_.filePath("folder.pdf")).isEmpty());
}

// A classic book names, in itself, where its rules depart from the code: the
// section is found by pdftotext, and a gb50017-2017 book has none.
TEST_F(BookTest, AClassicBookListsItsDeparturesFromTheCode) {
  const CalculationBook classic = BookOf({});
  const QString text = Squeezed(test_support::PdfText(Write(classic, "classic.pdf")));
  // Both sides are squeezed so that pdftotext's blanks neither break a match nor cause a false
  // one.
  EXPECT_TRUE(text.contains(Squeezed(QString::fromUtf8("四、与 GB 50017-2017 的差异"))));
  for (const BookDeparture& d : classic.departures) {
    EXPECT_TRUE(text.contains(Squeezed(Q(d.classic)))) << d.classic;
    EXPECT_TRUE(text.contains(Squeezed(Q(d.code)))) << d.code;
  }
  // The book names its departures on its own pages and does not refer the reader to any other
  // document.
  EXPECT_FALSE(text.contains("README"));
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  const CalculationBook gb2017 = BookOf(request);
  EXPECT_TRUE(gb2017.departures.empty());
  EXPECT_FALSE(Squeezed(test_support::PdfText(Write(gb2017, "gb2017.pdf")))
                   .contains(Squeezed(QString::fromUtf8("与 GB 50017-2017 的差异"))));
}

// Each departure is listed for the members it applies to, and only for them.
TEST(CalculationBook, DeparturesFollowTheMember) {
  // Each case lists the departure clauses its member must get, in order; a change of nullptr keeps
  // the default member.
  struct Case {
    const char* name;
    void (*change)(RunInputs&);
    std::vector<std::string> clauses;
  } cases[] = {
      {"defaults: λ below 30, a web over its limit",
       nullptr,
       {"4.4.1", "7.1.1", "7.2.1, 附录 D", "7.3.1", "7.3.3, 7.3.4", "7.4.6"}},
      {"slender I-section, no plate over its limit",
       [](RunInputs& in) {
         in.Lox = "30000";
         in.Loy = "15000";
         in.loads.P = "100";
         in.tw = "20";
       },
       {"4.4.1", "7.1.1", "7.2.1, 附录 D", "7.3.1", "7.4.6"}},
      {"I-section, λ within 30 … 100, rolled edges at t = 40",
       [](RunInputs& in) {
         in.Lox = "15000";
         in.Loy = "7500";
         in.tw = "20";
         in.tf = "40";
         in.edge = 1;
       },
       {"4.4.1", "7.1.1", "表 7.2.1-2", "7.2.1, 附录 D", "7.4.6"}},
      {"box, its walls over their limit",
       [](RunInputs& in) { SetKind(in, SectionKind::WeldedBox); },
       {"4.4.1", "7.1.1", "表 7.2.1-1", "7.2.1, 附录 D", "7.3.3, 7.3.4", "7.4.6"}},
      {"box, its walls within their limit",
       [](RunInputs& in) {
         SetKind(in, SectionKind::WeldedBox);
         in.tw = "16";
       },
       {"4.4.1", "7.1.1", "表 7.2.1-1", "7.2.1, 附录 D", "7.4.6"}},
      {"tube of fy 235",
       [](RunInputs& in) { SetKind(in, SectionKind::WeldedTube); },
       {"4.4.1", "7.1.1", "7.2.1, 附录 D", "7.4.6"}},
  };
  for (const Case& c : cases) {
    MemberRequest request;
    if (c.change != nullptr) c.change(request.inputs);
    std::vector<std::string> clauses;
    for (const BookDeparture& d : BookOf(request).departures) clauses.push_back(d.clause);
    EXPECT_EQ(clauses, c.clauses) << c.name;
  }
  // A tube with fy = 345 prints both limits with their numbers: 100 · (235/345)^0.5 = 100 · 0.825
  // = 82.5, and 100 · 235/345 = 68.1.
  MemberRequest tube;
  SetKind(tube.inputs, SectionKind::WeldedTube);
  tube.inputs.fy = "345";
  const std::vector<BookDeparture> d = BookOf(tube).departures;
  const auto wall = std::find_if(d.begin(), d.end(), [](const BookDeparture& x) {
    return x.classic.find("径厚比") != std::string::npos;
  });
  ASSERT_NE(wall, d.end());
  EXPECT_EQ(wall->classic, "径厚比限值取 100·(235/fy)^0.5 = 82.5");
  EXPECT_EQ(wall->code, "径厚比限值 100·εk² = 100·235/fy = 68.1");
}

// Under ',' a catalogue section's printed values are written as the report
// writes them, and the sketch reads them in its proportions.
TEST_F(BookTest, ARolledSectionsValuesTakeTheRunsSeparator) {
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  // With ',' as the separator, the catalogue's 3.2 and 4.5 must print as 3,2 and 4,5, matching how
  // the typed "0,9" is written.
  request.numbers.decimal_separator = ',';
  SetKind(request.inputs, SectionKind::RolledH);
  request.inputs.section = "H95×48×3.2×4.5";
  request.inputs.loads.P = "10";
  request.inputs.as = "0,9";
  const CalculationBook book = BookOf(request);
  EXPECT_EQ(
      SketchLabels(book.section),
      (std::vector<std::string>{"b = 48", "h = 95", "t2 = 4,5", "t1 = 3,2", "r = 8"}));
  for (const BookInput& row : book.inputs) {
    // Neither plate thickness may keep the catalogue's '.'.
    if (row.symbol == "t1" || row.symbol == "t2") {
      EXPECT_EQ(row.value.find('.'), std::string::npos) << row.value;
    }
  }
  const auto plates =
      std::find_if(book.report.begin(), book.report.end(),
                   [](auto& line) { return line.find("3,2") != std::string::npos; });
  EXPECT_NE(plates, book.report.end());
}

TEST(CalculationBook, AFailedRunHasNoBook) {
  MemberRequest request;
  // tf = 0 stops the run before it completes, and a book is refused for an incomplete outcome.
  request.inputs.tf = "0";
  const MemberOutcome failed = CheckMember(request);
  ASSERT_FALSE(failed.completed);
  EXPECT_THROW(MakeCalculationBook(request, failed), std::invalid_argument);
}

TEST(CalculationBook, InputsAsTypedSketchTrimmed) {
  MemberRequest request;
  request.inputs.B = " 500 ";
  const CalculationBook book = BookOf(request);
  // The sketch uses the trimmed value, while the inputs table keeps " 500 " as typed, with its
  // unit.
  EXPECT_EQ(book.section.B, "500");
  EXPECT_EQ(SketchLabels(book.section)[0], "B = 500");
  const auto row = std::find_if(book.inputs.begin(), book.inputs.end(),
                                [](const BookInput& r) { return r.symbol == "B"; });
  ASSERT_NE(row, book.inputs.end());
  EXPECT_EQ(row->value, " 500 ");
  EXPECT_EQ(row->unit, "mm");
}

// The inputs table goes through the input table: the steel the rule set
// reads, then its loads and lengths; a moment or factor only where typed on
// a member with moments, so a member without moments has today's rows.
TEST(CalculationBook, InputsTableShowsMomentsOnlyWhereTyped) {
  struct Case {
    const char* name;
    RuleSet rules;
    std::vector<std::pair<std::string, std::string>> typed;
    std::vector<std::string> symbols_after_section;  // "symbol=value"
  };
  // An empty symbol is the grade row; gb50017-2017 lists the grade where classic lists fy and fa.
  const std::vector<std::string> axial_2017 = {"=Q235", "P=4500", "Lox=7000", "Loy=3500",
                                               "as=0.9"};
  const Case cases[] = {
      {"classic",
       RuleSet::Classic,
       {},
       {"fy=235", "fa=205", "P=4500", "Lox=7000", "Loy=3500", "as=0.9"}},
      {"2017 without moments", RuleSet::Gb50017_2017, {}, axial_2017},
      {"2017, zero moments and a factor",
       RuleSet::Gb50017_2017,
       {{"Mx1", "0"}, {"My2", " 0 "}, {"bmx", "0.9"}},
       axial_2017},
      {"2017 with moments",
       RuleSet::Gb50017_2017,
       {{"Mx1", "300"}, {"My2", "-40"}, {"bty", "0.85"}},
       {"=Q235", "P=4500", "Lox=7000", "Loy=3500", "as=0.9", "Mx1=300", "My2=-40",
        "βty=0.85"}},
  };
  for (const Case& c : cases) {
    MemberRequest request;
    request.rules = c.rules;
    // text() gives the input's own string inside RunInputs, so assigning to it sets that input.
    for (const auto& [name, text] : c.typed) FindInput(name)->text(request.inputs) = text;
    const CalculationBook book = BookOf(request);
    std::vector<std::string> rows;
    // After the id, the kind, the edge and the four dimensions.
    for (std::size_t i = 7; i < book.inputs.size(); ++i)
      rows.push_back(book.inputs[i].symbol + "=" + book.inputs[i].value);
    EXPECT_EQ(rows, c.symbols_after_section) << c.name;
    EXPECT_EQ(book.inputs[0].value, "L1") << c.name;
    // Only a member with a non-zero moment gets beam-column values.
    EXPECT_EQ(book.beam_values.empty(), c.name != std::string("2017 with moments"))
        << c.name;
  }
}

MemberRequest BeamColumn(SectionKind kind,
                         std::vector<std::pair<std::string, std::string>> typed) {
  // Beam-column books exist only under gb50017-2017, so the helper sets those rules before the
  // kind and the typed inputs.
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  SetKind(request.inputs, kind);
  for (const auto& [name, text] : typed) FindInput(name)->text(request.inputs) = text;
  return request;
}

// A beam-column's book: its title, the classes and coefficients, each check
// worked with its formula, the values put in and its verdict, the report
// after them; read back from the PDF.
TEST_F(BookTest, ABeamColumnsBookWorksEachCheck) {
  const CalculationBook book =
      BookOf(BeamColumn(SectionKind::WeldedI, {{"P", "1500"},
                                               {"Mx1", "420"},
                                               {"Mx2", "-210"},
                                               {"My1", "60"},
                                               {"My2", "60"},
                                               {"bty", "0.85"}}));
  std::vector<std::string> worked;
  for (const BookWorkedCheck& w : book.beam_checks) worked.emplace_back(w.check.id);
  // The worked checks follow this fixed order: strength first, then the two stability checks, then
  // slenderness and the plates.
  EXPECT_EQ(worked,
            (std::vector<std::string>{"combined-strength", "stability-x", "stability-y",
                                      "slenderness", "flange", "web"}));
  // Each expected line is squeezed too, so its blanks need not match the page's.
  const QString text = Squeezed(test_support::PdfText(Write(book)));
  for (const char* expected : {
           "钢构件压弯验算计算书",
           "三、压弯构件参数",
           "等效弯矩系数βty0.850（输入）",
           "等效弯矩系数βtx0.475",  // 0.65 + 0.35·(-0.5)
           "截面宽厚比等级S3",
           "截面塑性发展系数γx1.05",
           "欧拉临界力N'Ex54952.6kN",
           "四、压弯构件验算",
           "x轴压弯稳定（8.2.5-1）",
           "公式：N/(φx·A·f)+βmx·Mx/(γx·Wx·(1−0.8N/N'Ex)·f)+η·βty·My/(φby·Wy·f)≤1.0",
           "代入：N=1500kN，φx=0.939，A=2.500E+004mm²，f=205.0MPa，βmx=0.400",
           "Mx1=420kN·m，Mx2=-210kN·m，My1=60kN·m，My2=60kN·m",
           "计算值0.609≤限值1.000，比值0.609，满足",
           "五、计算过程",
       })
    EXPECT_TRUE(text.contains(Squeezed(QString::fromUtf8(expected)))) << expected;
  // A beam-column book carries the beam-column title only, never the axial one.
  EXPECT_FALSE(text.contains(QStringLiteral("轴心受压验算计算书")));
}

// A tube whose 1 − 0.8N/N'E is not positive: no number in the summary or the
// verdict, the reason in words; the long line of values keeps every term
// when it wraps.
TEST_F(BookTest, ABeamColumnThatCannotStayStableHasNoRatio) {
  // P = 8000 kN on a 500 × 16 tube, 20 m long, is at least 1.25 N'E, so 1 − 0.8N/N'E ≤ 0 and there
  // is no ratio to print.
  const CalculationBook book =
      BookOf(BeamColumn(SectionKind::WeldedTube, {{"H", "500"},
                                                  {"tf", "16"},
                                                  {"P", "8000"},
                                                  {"Lox", "20000"},
                                                  {"Mx1", "300"},
                                                  {"My2", "100"}}));
  const QString text = Squeezed(test_support::PdfText(Write(book)));
  for (const char* expected : {
           "圆管压弯稳定8.2.4—1.000—不满足",
           "结论：不满足要求。控制项为圆管压弯稳定，1−0.8N/N'E≤0。",
           "1−0.8N/N'E≤0：轴心压力不小于1.25N'E，构件不能保持稳定，不满足",
           "代入：N=8000kN，An=2.190E+004mm²，Mx1=300kN·m，Mx2=0kN·m，My1=0kN·m，"
           "My2=100kN·m，γm=1.15，as=0.9，W=2.853E+006mm³，f=215.0MPa",
           "等效弯矩系数βx·βyβ0.230",
       })
    EXPECT_TRUE(text.contains(Squeezed(QString::fromUtf8(expected)))) << expected;
  // A wrapped line must not be shortened with an ellipsis; every term has to appear.
  EXPECT_FALSE(text.contains(QStringLiteral("…")));
}

// A beam-column whose 1 − 0.8N/N'E is at or below 0 has no stability ratio:
// the book writes none for it, in its summary or its conclusion, rather
// than the largest double.
TEST(CalculationBook, AStabilityWithNoAmplifierHasNoNumber) {
  MemberRequest request;
  request.rules = RuleSet::Gb50017_2017;
  RunInputs& in = request.inputs;
  // A 400 × 400 × 12 box, kind 1, with both lengths at 30 m and P = 3000 kN leaves neither
  // stability check with an amplifier.
  in.kind = 1;
  in.B = in.H = "400";
  in.tw = in.tf = "12";
  in.loads.P = "3000";
  in.Lox = in.Loy = "30000";
  in.loads.Mx1 = "100";
  in.loads.My1 = "20";
  const CalculationBook book = BookOf(request);
  int none = 0;
  for (const Check& c : book.checks) {
    if (c.id != "stability-x" && c.id != "stability-y") continue;
    EXPECT_EQ(BookCheckNumber(c.value, book.numbers), kBookNone);
    EXPECT_EQ(BookRatioText(c, book.numbers), kBookNone);
    EXPECT_EQ(BookCheckNumber(c.limit, book.numbers), "1.000");
    ++none;
  }
  // Both stability checks must be present; otherwise the loop above could pass while checking
  // nothing.
  EXPECT_EQ(none, 2);
  EXPECT_EQ(BookConclusion(book),
            "结论：不满足要求。控制项为x 轴压弯稳定，1 − 0.8N/N'E ≤ 0。");
}

}  // namespace
}  // namespace korvane

// The book draws text, so it needs a QGuiApplication; the offscreen platform
// needs no display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Qt gets its own arguments, so gtest's flags never reach it; argc and argv must stay alive as
  // long as the application does, which they do here in main's frame.
  int qt_argc = 3;
  char name[] = "korvane_book_tests", option[] = "-platform", value[] = "offscreen";
  char* qt_argv[] = {name, option, value, nullptr};
  QGuiApplication app(qt_argc, qt_argv);
  // Runs once, after the application exists and before any test.
  korvane::LoadFloatingPointMode();
  return RUN_ALL_TESTS();
}
