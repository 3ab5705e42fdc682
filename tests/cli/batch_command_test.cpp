// The contract of korvane-report --batch in C++: its exit status, what it
// writes where and when, with the list on an input descriptor and the stop
// flag given as the program's environment would give them.

#include "cli/batch_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/exit_status.h"
#include "cli/report_options.h"

namespace korvane {
namespace {

// Puts the program name in front, as the parser expects argv[0] to be it. The argv pointers point
// into `args`, which lives until the parse returns. If the parser refuses the line, std::get
// throws, so a refusal fails the test with an exception rather than a wrong result.
ReportOptions Options(std::vector<std::string> args) {
  args.insert(args.begin(), "korvane-report");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  auto parsed = ParseReportOptions(static_cast<int>(argv.size()), argv.data(), '.');
  return std::get<ReportOptions>(parsed);
}

// A pipe holding `text`, its writing end closed: the list "-" reads it.
class ListPipe {
 public:
  // The whole list is written before anything reads from the pipe, since the reader only runs
  // after this constructor returns. A list larger than the pipe's buffer would make this write
  // block.
  explicit ListPipe(const std::string& text) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    read_ = ends[0];
    // Lists of these tests fit the pipe's buffer.
    EXPECT_EQ(write(ends[1], text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
    // Closing the writing end here lets the reader meet end of file right after the list instead
    // of waiting for more.
    close(ends[1]);
  }
  // The object owns the reading end and closes it once the run has read from it.
  ~ListPipe() { close(read_); }
  int fd() const { return read_; }

 private:
  int read_;
};

// The exit status of one batch run and everything it wrote to each of the two streams.
struct Ran {
  int status;
  std::string out, err;
};

// "--batch -" goes in front so the list is read from the descriptor. The pipe is a local, so it
// stays open until RunBatchCommand has returned. The table and the closing line are captured in
// string streams.
Ran RunList(const std::string& list, std::vector<std::string> args,
            const std::atomic<bool>* stop = nullptr) {
  ListPipe input(list);
  args.insert(args.begin(), {"--batch", "-"});
  std::ostringstream out, err;
  const int status = RunBatchCommand(Options(args), out, err, {input.fd(), false, stop});
  return {status, out.str(), err.str()};
}

class BatchCommandTest : public testing::Test {
 protected:
  // mkdtemp replaces the Xs in place and creates the directory. ASSERT stops this test if that
  // fails, so dir_ is never left empty.
  void SetUp() override {
    char pattern[] = "/tmp/korvane-batch-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // Removes the directory with whatever a run left in it.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The names are sorted so that comparing them with an expected vector does not depend on
  // directory order. Tests use this to show that a run left no extra file behind.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Reads the bytes as they are; a file that does not exist reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::filesystem::path dir_;
};

// Each case is one list run with --quiet, which keeps standard error empty even when rows fault. A
// list with only its header has no rows and counts as all satisfied.
TEST_F(BatchCommandTest, TheExitStatusFollowsTheWorstRow) {
  const struct {
    const char* list;
    int status;
  } cases[] = {
      {"id,kind\nT1,2\n", kAllSatisfied},
      {"id\nL1\n", kSomeNotSatisfied},
      {"id,tf\nL1,0\nT1,20\n", kRunFailed},  // a run that faults
      {"id,kind\nK1,9\n", kRunFailed},       // an unknown kind, alone in its row
      {"id\n", kAllSatisfied},
  };
  for (const auto& c : cases) {
    const Ran r = RunList(c.list, {"--quiet"});
    EXPECT_EQ(r.status, c.status) << c.list;
    EXPECT_EQ(r.err, "") << c.list;
  }
}

// Row numbers count the header as row 1, so the first member is row 2. After the two members there
// is no further line: the closing count goes only to standard error.
TEST_F(BatchCommandTest, TheTableGoesToStandardOutputAndTheClosingLineToErrors) {
  const Ran r = RunList("id,kind\nT1,2\nL1,0\n", {});
  EXPECT_EQ(r.status, kSomeNotSatisfied);
  std::istringstream lines(r.out);
  std::string header, first, second, rest;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_TRUE(header.starts_with("\xEF\xBB\xBFrow,id,status,governing,utilisation,"))
      << header;
  EXPECT_TRUE(first.starts_with("2,T1,satisfied,strength,")) << first;
  EXPECT_TRUE(second.starts_with("3,L1,not satisfied,web,")) << second;
  EXPECT_FALSE(std::getline(lines, rest));
  EXPECT_EQ(
      r.err,
      "korvane-report: 共验算 2 个构件: 满足 1, 不满足 1, 计算出错 0, 拒绝验算 0\n");
}

// Exit 64 promises that nothing was written: not to standard output either,
// even when the list fails after rows were already checked.
TEST_F(BatchCommandTest, AListThatCannotBeUsedWritesNothing) {
  // A thousand good rows come before the NUL byte, so the list fails after many rows may already
  // have been checked. This holds with one job and with two.
  std::string late_nul = "id,P\n";
  for (int i = 0; i < 1000; ++i) late_nul += "C" + std::to_string(i) + ",4500\n";
  late_nul += "C1000,4" + std::string(1, '\0') + "500\n";
  const struct {
    std::string list;
    const char* message;
  } cases[] = {
      {"id,Hx\nL1,540\n", "未知的列名 \"Hx\""},
      {"", "构件表是空的"},
      {late_nul, "NUL 字节"},
  };
  for (const auto& c : cases) {
    for (const char* jobs : {"1", "2"}) {
      const Ran r = RunList(c.list, {"--jobs", jobs});
      EXPECT_EQ(r.status, kUsageError) << c.message << " " << jobs;
      EXPECT_EQ(r.out, "") << c.message << " " << jobs;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

// The flag is already set before the run starts. With and without --out, the run is interrupted,
// nothing is printed, the old t.csv keeps its text and no other file appears.
TEST_F(BatchCommandTest, AStoppedRunWritesNoTable) {
  std::ofstream(Path("t.csv")) << "kept";
  const std::atomic<bool> stop{true};
  for (const std::vector<std::string>& out :
       {std::vector<std::string>{}, {"--out", Path("t.csv")}}) {
    const Ran r = RunList("id\nL1\n", out, &stop);
    EXPECT_EQ(r.status, kInterrupted);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "korvane-report: 已中断: 没有写出结果表\n");
  }
  EXPECT_EQ(Read(Path("t.csv")), "kept");
  EXPECT_EQ(Files(), std::vector<std::string>{"t.csv"});
}

// A usage error leaves the old file as it was. A good run replaces it and prints nothing, with no
// second file left beside it. An --out naming t.pdf is refused and creates nothing.
TEST_F(BatchCommandTest, AnOutputFileIsReplacedOnlyWhenWhole) {
  std::ofstream(Path("t.csv")) << "kept";
  EXPECT_EQ(RunList("id,Hx\nL1,540\n", {"--out", Path("t.csv")}).status, kUsageError);
  EXPECT_EQ(Read(Path("t.csv")), "kept");
  const Ran r = RunList("id,kind\nT1,2\n", {"--out", Path("t.csv"), "--quiet"});
  EXPECT_EQ(r.status, kAllSatisfied);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Read(Path("t.csv")).starts_with("\xEF\xBB\xBFrow,id,status"));
  EXPECT_EQ(Files(), std::vector<std::string>{"t.csv"});
  EXPECT_EQ(RunList("id\n", {"--out", Path("t.pdf")}).status, kUsageError);
  EXPECT_EQ(Files(), std::vector<std::string>{"t.csv"});
}

}  // namespace
}  // namespace korvane
