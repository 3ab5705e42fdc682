/*
 * Tests the batch output pieces. ReplacingFile writes beside its target and replaces it only on
 * Commit, and ReportFiles writes one text file per member under a name from ReportFileName.
 * XlsxTable and TableRowCells build workbook rows, Progress draws a status line, and
 * ShortestNumberText must match std::to_chars. OutputTest gives each test an empty folder of its
 * own under the temporary directory and removes it afterwards. A folder that cannot take a file
 * raises OutputError.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "batch/csv_table.h"
#include "batch/progress.h"
#include "batch/replacing_file.h"
#include "batch/report_files.h"
#include "batch/table_cells.h"
#include "batch/table_writer.h"
#include "batch/xlsx_table.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and tests apart. remove_all first clears a
    // folder left behind by a run that never reached TearDown.
    dir_ = fs::temp_directory_path() /
           ("korvane_batch_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Sorted, so that comparisons do not depend on the order of directory iteration.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const fs::path& p) {
    // Binary mode, so the bytes compare exactly with no line-end translation.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  fs::path dir_;
};

// While a ReplacingFile lives, new bytes go to its TemporaryPath and the target keeps its old
// content. Destruction without Commit deletes the temporary, and Commit puts it in the target's
// place; either way one file remains.
TEST_F(OutputTest, AnExistingFileIsUntouchedUntilTheNewOneIsWhole) {
  const std::string target = dir_ / "table.csv";
  std::ofstream(target) << "old";
  {
    ReplacingFile file(target);
    std::ofstream(file.TemporaryPath()) << "new";
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names().size(), 2u);
  }  // not committed: the temporary file goes
  EXPECT_EQ(Names(), std::vector<std::string>{"table.csv"});
  EXPECT_EQ(Read(target), "old");
  {
    ReplacingFile file(target);
    std::ofstream(file.TemporaryPath()) << "new";
    file.Commit();
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"table.csv"});
  EXPECT_EQ(Read(target), "new");
}

TEST_F(OutputTest, AFolderThatTakesNoFileIsAnOutputError) {
  // A missing folder fails both ReplacingFile and WriteFileWhole. ReportFiles also fails when its
  // folder path names an existing plain file.
  EXPECT_THROW(ReplacingFile((dir_ / "missing" / "t.csv").string()), OutputError);
  EXPECT_THROW(WriteFileWhole((dir_ / "missing" / "t.txt").string(), "x"), OutputError);
  const std::string file = dir_ / "plain";
  std::ofstream(file) << "x";
  EXPECT_THROW(ReportFiles{file}, OutputError);
}

// A name is the row line, an underscore, the id and ".txt". In the id, separators, blanks, control
// characters and bytes that are not UTF-8 each become _, a trailing dot is dropped, and .. is cut
// down, so "../x" gives 12_._x.txt. A long id is cut so the name stays within 3 + 120 + 4 bytes.
TEST(ReportFileNameTest, NoIdEscapesTheFolder) {
  const struct {
    std::string id;
    const char* name;
  } cases[] = {
      {"L1", "12_L1.txt"},
      {"柱 A-1", "12_柱_A-1.txt"},
      {"../x", "12_._x.txt"},
      {"..", "12_.txt"},
      {"a.", "12_a.txt"},
      {"a/b\\c", "12_a_b_c.txt"},
      {"a\x01\n\x7F", "12_a___.txt"},
      {"\xFF\xFE", "12___.txt"},
      {"", "12_.txt"},
      {std::string(200, 'x'), nullptr},
  };
  for (const auto& c : cases) {
    const std::string name = ReportFileName(12, c.id);
    if (c.name != nullptr) {
      EXPECT_EQ(name, c.name) << c.id;
    }
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_LE(name.size(), 3u + 120u + 4u);
  }
}

// Each report line is written followed by a line break. A result with no report lines writes its
// message instead, and the id a/b becomes a_b in the file name.
TEST_F(OutputTest, EachReportIsAFileOfItsLines) {
  const ReportFiles reports(dir_ / "reports");
  MemberResult r;
  r.line = 5;
  r.id = "a/b";
  r.outcome.report = {"构件编号: a/b", "截面类型: 焊接工字钢"};
  reports.Write(r);
  r.line = 6;
  r.outcome.report = {};
  r.message = "Floating point division by zero.";
  reports.Write(r);
  EXPECT_EQ(Read(dir_ / "reports" / "5_a_b.txt"),
            "构件编号: a/b\n截面类型: 焊接工字钢\n");
  EXPECT_EQ(Read(dir_ / "reports" / "6_a_b.txt"), "Floating point division by zero.\n");
}

TEST_F(OutputTest, AWorkbookIsAZipFile) {
  const std::string path = dir_ / "t.xlsx";
  {
    XlsxTable table(path, RuleSet::Classic);
    MemberResult r;
    r.line = 2;
    r.id = "L1";
    r.status = RowStatus::NotSatisfied;
    r.outcome.checks = {{"web", "", 50, 0, false, true}};  // an infinite ratio
    table.WriteRow(r, "");
    table.Finish({});
  }
  // Every zip file begins with these two bytes, and the workbook exists only after Finish.
  EXPECT_EQ(Read(path).substr(0, 2), "PK");
  // libxlsxwriter creates the file when it closes the workbook.
  XlsxTable nowhere((dir_ / "no" / "t.xlsx").string(), RuleSet::Classic);
  EXPECT_THROW(nowhere.Finish({}), OutputError);
}

// A stability check whose 1 - 0.8N/N'E ≤ 0 carries the largest double; the
// workbook writer's 16 digits of it would read back as infinity, so the
// cell holds the text the CSV table writes, which reads back exactly.
TEST(TableCellsTest, ANumberBeyondACellsIsItsText) {
  // Both the utilisation and the stability-x value hold the largest double, so both cells become
  // that text with the Ratio style. 1e300 stays a number because it reads back. Cells are five
  // leading columns, then a value and limit per check id (at gives 5 + 2·index), then the message.
  // The CSV row must carry the same text, followed by the limit 1.
  constexpr double kLargest = std::numeric_limits<double>::max();
  MemberResult r;
  r.status = RowStatus::NotSatisfied;
  r.outcome.rules = RuleSet::Gb50017_2017;
  r.outcome.checks = {{"stability-x", "8.2.1-1", kLargest, 1.0, false, true},
                      {"combined-strength", "8.1.1", 1e300, 305, false, true}};
  const std::vector<TableCell> cells =
      TableRowCells(r, RuleSet::Gb50017_2017, false, true);
  const auto ids = TableCheckIds(RuleSet::Gb50017_2017, true);
  const auto at = [&](std::string_view id) {
    return 5 + 2 * static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) -
                                            ids.begin());
  };
  ASSERT_EQ(cells.size(), 5 + 2 * ids.size() + 1);
  for (const std::size_t i : {std::size_t{4}, at("stability-x")}) {
    EXPECT_EQ(cells[i].kind, TableCell::Kind::Text) << i;
    EXPECT_EQ(cells[i].text, "1.7976931348623157e+308") << i;
    EXPECT_EQ(cells[i].style, CellStyle::Ratio) << i;
  }
  EXPECT_EQ(cells[at("stability-x") + 1].kind, TableCell::Kind::Number);
  EXPECT_EQ(cells[at("combined-strength")].kind, TableCell::Kind::Number);
  EXPECT_EQ(cells[at("combined-strength")].number, 1e300);
  std::ostringstream out;
  CsvTable csv(out, RuleSet::Gb50017_2017, ',', '.', TableHeaders::Ids, false, true);
  std::string line;
  csv.FormatRow(r, line);
  EXPECT_NE(line.find(",1.7976931348623157e+308,1,"), std::string::npos) << line;
}

// The rate is 12000 rows over 1.5 s, which gives 8000 rows per second. 40% fills 8 of the 20 bar
// cells, and 12000 rows at 40% leaves 18000 rows, about 2.25 s, shown as 0:02. With 1/130 done
// after 1 s, 129 s remain, shown as 2:09 with 0%. Without a fraction, only rows and rate are
// shown.
TEST(ProgressTest, TheLineShowsRowsRateAndTimeLeft) {
  EXPECT_EQ(ProgressLine(12000, 1.5, 0.4),
            "[########------------]  40%  12000 行  8000 行/秒  剩余 0:02");
  EXPECT_EQ(ProgressLine(500, 2.0, std::nullopt), "500 行  250 行/秒");
  EXPECT_EQ(ProgressLine(10, 1.0, 1.0),
            "[####################] 100%  10 行  10 行/秒  剩余 0:00");
  EXPECT_EQ(ProgressLine(1, 1.0, 1.0 / 130),
            "[--------------------]   0%  1 行  1 行/秒  剩余 2:09");
}

// A disabled Progress writes nothing on either Update or Clear.
TEST(ProgressTest, NothingIsDrawnWhenDisabled) {
  std::ostringstream err;
  Progress progress(err, false);
  progress.Update(10, 0.5);
  progress.Clear();
  EXPECT_EQ(err.str(), "");
}

// The shortest text std::to_chars gives for v, as a float when as_float is set.
std::string ToChars(double v, bool as_float) {
  char buffer[64];
  const auto r = as_float ? std::to_chars(buffer, buffer + 64, static_cast<float>(v))
                          : std::to_chars(buffer, buffer + 64, v);
  return std::string(buffer, r.ptr);
}

// The table writes whole numbers without the general conversion: every one
// that takes that way, the values beside its bounds, and fractions, as floats
// and as doubles, against std::to_chars.
TEST(ShortestNumberTextTest, IsWhatToCharsWrites) {
  // The values include the bounds ±1e5 and ±99999.5 and 16777217, which a float cannot hold
  // exactly, and the loop adds every integer from -100000 to 100000. ASSERT stops at the first
  // mismatch.
  std::vector<double> values = {-0.0,      0.0,      0.5,  -0.5,   99999.5,
                                -99999.5,  1e5,      -1e5, 100001, 1e6,
                                1e7,       16777217, 1e10, 0.9,    1.2658600710443104,
                                191.60388, 1e-7,     3e38, -2.5e-3};
  for (int i = -100000; i <= 100000; ++i) values.push_back(i);
  for (const double v : values)
    for (const bool as_float : {true, false})
      ASSERT_EQ(ShortestNumberText(v, as_float), ToChars(v, as_float))
          << v << (as_float ? " as float" : " as double");
}

}  // namespace
}  // namespace korvane
