#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/csv_table.h"
#include "batch/jsonl_table.h"
#include "batch/member_result.h"
#include "tests/batch/batch_test_support.h"
#include "text/number_text.h"

namespace korvane {
namespace {

// One row of each outcome under the classic rules, and rows that cannot be
// read.
const std::string kList =
    "id,kind,H,tf,fa,edge\n"
    "L1,0,540,20,205,0\n"         // not satisfied: the web
    "T1,焊接圆管,540,20,205,0\n"  // satisfied
    "\"Z,0\",2,540,0,205,0\n"     // a run that faults: EZeroDivide
    "N1,0,5x0,20,205,0\n"         // an unreadable number
    "K1,箱,540,20,205,0\n"        // an unknown kind text
    "F1,0,540,20,205,0,9\n"       // one field too many
    "B1,焊接箱形,540,20,205,轧制或剪切边\n";

struct Ran {
  std::string table;
  BatchCounts counts;
};

template <typename MakeTable>
Ran RunList(const std::string& text, unsigned jobs, MakeTable make,
            RuleSet rules = RuleSet::Classic, const std::atomic<bool>* stop = nullptr) {
  StringSource source(text);
  MemberListReader list(source, {});
  MemberRequest defaults;
  defaults.rules = rules;
  const ColumnMap columns(list.Header(), rules);
  std::ostringstream out;
  auto table = make(out, rules);
  BatchSettings settings;
  settings.jobs = jobs;
  settings.stop = stop;
  settings.keep_reports = true;
  const BatchCounts counts = RunBatch(list, columns, defaults, table, settings);
  table.Finish({});
  return {out.str(), counts};
}

CsvTable Csv(std::ostream& out, RuleSet rules) { return CsvTable(out, rules, ',', '.'); }

// Every result as one line: row, id, status, message, each check's bits and
// the report, so that two runs compare exactly.
JsonLinesTable Everything(std::ostream& out, RuleSet) {
  return JsonLinesTable(out, [](const MemberOutcome& o) {
    std::ostringstream s;
    s << "{";
    for (const Check& c : o.checks) {
      std::uint64_t v, l;
      std::memcpy(&v, &c.value, 8);
      std::memcpy(&l, &c.limit, 8);
      s << c.id << ":" << v << "/" << l << (c.satisfied ? "+" : "-") << ";";
    }
    for (const std::string& line : o.report) s << line << "|";
    s << (o.error ? o.error->kind + o.error->message : "") << "}";
    return s.str();
  });
}

std::vector<std::vector<std::string>> Cells(const std::string& csv) {
  test_support::ReadList list = test_support::ReadAll(csv);
  std::vector<std::vector<std::string>> cells{list.header};
  for (const ListRow& row : list.rows) cells.push_back(row.fields);
  return cells;
}

TEST(BatchRunTest, EveryRowGetsItsStatusAndABadRowFailsAlone) {
  const Ran ran = RunList(kList, 2, Csv);
  const auto cells = Cells(ran.table);
  ASSERT_EQ(cells.size(), 8u);
  const std::vector<std::string> header = {"row",
                                           "id",
                                           "status",
                                           "governing",
                                           "utilisation",
                                           "strength value",
                                           "strength limit",
                                           "stability value",
                                           "stability limit",
                                           "flange value",
                                           "flange limit",
                                           "web value",
                                           "web limit",
                                           "tube-wall value",
                                           "tube-wall limit",
                                           "message"};
  EXPECT_EQ(cells[0], header);
  const std::vector<std::vector<std::string>> rows = {
      {"2", "L1", "not satisfied", "web"}, {"3", "T1", "satisfied", "strength"},
      {"4", "Z,0", "failed", ""},          {"5", "N1", "failed", ""},
      {"6", "K1", "failed", ""},           {"7", "F1", "failed", ""},
      {"8", "B1", "not satisfied", "web"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = cells[i + 1];
    ASSERT_EQ(row.size(), header.size()) << i;
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 4), rows[i]);
  }
  // The default member's numbers, as --json gives them.
  EXPECT_EQ(
      std::vector<std::string>(cells[1].begin() + 4, cells[1].end()),
      (std::vector<std::string>{"1.2658600710443104", "200", "205", "191.60388", "205",
                                "12.25", "12.899767", "50", "39.498837", "", "", ""}));
  EXPECT_EQ(cells[2][13], "27");  // the tube has only its wall
  EXPECT_EQ(cells[2][9], "");
  EXPECT_EQ(cells[3][15], "Floating point division by zero.");
  EXPECT_EQ(cells[4][15], "'5x0' is not a valid floating point value.");
  EXPECT_EQ(cells[5][15],
            "截面类型 \"箱\" 无法识别: 应为 0、1、2 或 焊接工字钢、焊接箱形、焊接圆管");
  EXPECT_EQ(cells[6][15], "本行有 7 个字段, 表头有 6 个");
  EXPECT_EQ(ran.counts.counts,
            (std::array<std::uint64_t, kRowStatusCount>{1, 2, 4, 0, 0}));
  EXPECT_FALSE(ran.counts.interrupted);
}

TEST(BatchRunTest, ResultsEqualSingleRunsOfTheSameMembers) {
  StringSource source(kList);
  MemberListReader list(source, {});
  const ColumnMap columns(list.Header(), RuleSet::Classic);
  ListRow row;
  int compared = 0;
  while (list.Next(row)) {
    const MemberResult result = CheckRow(columns, row, {}, true);
    const auto request = ReadRowRequest(columns, row, {});
    if (!std::holds_alternative<MemberRequest>(request)) continue;
    const MemberOutcome single = CheckMember(std::get<MemberRequest>(request));
    EXPECT_EQ(result.outcome.report, single.report);
    ASSERT_EQ(result.outcome.checks.size(), single.checks.size());
    for (std::size_t i = 0; i < single.checks.size(); ++i) {
      EXPECT_EQ(result.outcome.checks[i].id, single.checks[i].id);
      EXPECT_EQ(std::memcmp(&result.outcome.checks[i].value, &single.checks[i].value, 8),
                0);
      EXPECT_EQ(std::memcmp(&result.outcome.checks[i].limit, &single.checks[i].limit, 8),
                0);
    }
    EXPECT_EQ(result.status, StatusOf(single));
    ++compared;
  }
  EXPECT_EQ(compared, 5);
}

// Rows go to the threads in chunks: lists that end inside one, on its
// boundary, and before the first.
TEST(BatchRunTest, ResultsDoNotDependOnTheNumberOfThreads) {
  for (const int members : {3000, 128, 0}) {
    std::string text = "id,kind,H,tf,P,Lox\n";
    for (int i = 0; i < members; ++i)
      text += "C" + std::to_string(i) + "," + std::to_string(i % 3) + "," +
              std::to_string(400 + i % 300) + "," + std::to_string(i % 40) + "," +
              std::to_string(1000 + 7 * i) + "," + std::to_string(3000 + i) + "\n";
    const Ran one = RunList(text, 1, Everything);
    EXPECT_EQ(RunList(text, 2, Everything).table, one.table) << members;
    EXPECT_EQ(RunList(text, 5, Everything).table, one.table) << members;
    const Ran csv = RunList(text, 1, Csv);
    EXPECT_EQ(RunList(text, 2, Csv).table, csv.table) << members;
    EXPECT_EQ(Cells(csv.table).size(), static_cast<std::size_t>(members) + 1);
  }
}

// The first row takes long to format: the thread that has its chunk holds
// the front while the others fill every place they have and wait; every row
// is still written once, in order.
class SlowFirstRowTable : public CsvTable {
 public:
  explicit SlowFirstRowTable(std::ostream& out)
      : CsvTable(out, RuleSet::Classic, ',', '.') {}
  void FormatRow(const MemberResult& r, std::string& row) const override {
    if (r.line == 2) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CsvTable::FormatRow(r, row);
  }
};

TEST(BatchRunTest, ASlowChunkAtTheFrontHoldsTheOthersBackAndLosesNoRow) {
  std::string text = "id,P\n";
  for (int i = 0; i < 3000; ++i)
    text += "C" + std::to_string(i) + "," + std::to_string(i) + "\n";
  const std::string one = RunList(text, 1, Csv).table;
  for (const unsigned jobs : {2u, 3u})
    EXPECT_EQ(
        RunList(text, jobs, [](std::ostream& o, RuleSet) { return SlowFirstRowTable(o); })
            .table,
        one)
        << jobs;
}

// A table that cannot take a row: the run ends with its error on any number
// of threads, after every thread has stopped.
class FailingTable : public CsvTable {
 public:
  FailingTable(std::ostream& out, std::uint64_t line)
      : CsvTable(out, RuleSet::Classic, ',', '.'), line_(line) {}
  void FormatRow(const MemberResult& r, std::string& row) const override {
    if (r.line == line_) throw OutputError("full disk");
    CsvTable::FormatRow(r, row);
  }

 private:
  std::uint64_t line_;
};

// Any thread may be the one that reads the bad row or fails to format one.
TEST(BatchRunTest, AnErrorEndsTheRunOnEveryThread) {
  std::string text = "id,P\n";
  for (int i = 0; i < 1000; ++i) text += "C" + std::to_string(i) + ",4500\n";
  const std::string with_nul = text + "C1000,4" + std::string(1, '\0') + "500\n";
  for (const unsigned jobs : {1u, 2u, 3u}) {
    EXPECT_THROW(RunList(text, jobs,
                         [](std::ostream& o, RuleSet) { return FailingTable(o, 700); }),
                 OutputError)
        << jobs;
    EXPECT_THROW(RunList(with_nul, jobs, Csv), ListError) << jobs;
  }
}

// The front chunk is being written, slowly, when another thread's row fails
// to format: the table is still written by one thread at a time, and the run
// ends with the error once the writer is done.
class SlowWriteTable : public FailingTable {
 public:
  SlowWriteTable(std::ostream& out, std::atomic<int>* writing, std::atomic<int>* most)
      : FailingTable(out, 900), writing_(writing), most_(most) {}
  void WriteRow(const MemberResult& r, std::string_view formatted) override {
    const int now = ++*writing_;
    if (now > *most_) *most_ = now;
    if (r.line == 2) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    FailingTable::WriteRow(r, formatted);
    --*writing_;
  }

 private:
  std::atomic<int>* writing_;
  std::atomic<int>* most_;
};

TEST(BatchRunTest, AFailureWhileTheFrontIsWrittenLeavesOneWriter) {
  std::string text = "id,P\n";
  for (int i = 0; i < 1000; ++i) text += "C" + std::to_string(i) + ",4500\n";
  for (const unsigned jobs : {2u, 3u}) {
    std::atomic<int> writing{0}, most{0};
    EXPECT_THROW(RunList(text, jobs,
                         [&](std::ostream& o, RuleSet) {
                           return SlowWriteTable(o, &writing, &most);
                         }),
                 OutputError)
        << jobs;
    EXPECT_EQ(most.load(), 1) << jobs;
    EXPECT_EQ(writing.load(), 0) << jobs;
  }
}

// The status follows the engine's outcome, so this holds for gb50017-2017
// whether it refuses a member or checks it.
TEST(BatchRunTest, TheOtherRuleSetGoesThroughTheSameCheck) {
  const std::string text = "id,kind,grade\nG1,0,Q235\nG2,2,Q345\n";
  const Ran ran = RunList(text, 2, Csv, RuleSet::Gb50017_2017);
  const auto cells = Cells(ran.table);
  // Every check of the axial member: a list without moments keeps its table.
  EXPECT_EQ(cells[0].size(), 5u + 2 * 9 + 1);
  EXPECT_EQ(cells[0][5], "strength-gross value");
  EXPECT_EQ(cells[0][cells[0].size() - 3], "effective-stability value");
  MemberRequest g1;
  g1.rules = RuleSet::Gb50017_2017;
  EXPECT_EQ(cells[1][2], StatusName(StatusOf(CheckMember(g1))));
}

// A list with a moment column gains the beam-column's checks after the
// axial member's; its rows without moments keep their cells, with those of
// the new checks empty. The factors alone load no member.
TEST(BatchRunTest, AListWithMomentsGainsTheBeamColumnsChecks) {
  const auto run = [](const std::string& text) {
    StringSource source(text);
    MemberListReader list(source, {});
    MemberRequest defaults;
    defaults.rules = RuleSet::Gb50017_2017;
    const ColumnMap columns(list.Header(), defaults.rules);
    std::ostringstream out;
    CsvTable table(out, defaults.rules, ',', '.', TableHeaders::Ids, false,
                   columns.CarriesMoments());
    BatchSettings settings;
    settings.jobs = 2;
    RunBatch(list, columns, defaults, table, settings);
    return Cells(out.str());
  };
  const auto bent = run("id,kind,Mx1,My2\nM1,0,300,-40\nA1,2,,0\n");
  const auto axial = run("id,kind\nM1,0\nA1,2\n");
  const auto factors = run("id,kind,bmx\nM1,0,0.8\nA1,2,\n");
  EXPECT_EQ(factors, axial);
  ASSERT_EQ(bent[0].size(), 5u + 2 * 13 + 1);
  const std::vector<std::string> added(bent[0].end() - 9, bent[0].end() - 1);
  EXPECT_EQ(added,
            (std::vector<std::string>{
                "combined-strength value", "combined-strength limit", "stability-x value",
                "stability-x limit", "stability-y value", "stability-y limit",
                "stability-tube value", "stability-tube limit"}));
  MemberRequest m1;
  m1.rules = RuleSet::Gb50017_2017;
  m1.inputs.loads.Mx1 = "300";
  m1.inputs.loads.My2 = "-40";
  const MemberOutcome single = CheckMember(m1);
  ASSERT_TRUE(single.completed);
  const Check* combined = FindCheck(single, "combined-strength");
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(bent[1][2], StatusName(StatusOf(single)));
  EXPECT_EQ(bent[1][bent[0].size() - 9], ShortestNumberText(combined->value, false));
  EXPECT_EQ(bent[1][5], "");  // no strength-gross for a beam-column
  // The axial row: today's cells, the new checks' empty.
  std::vector<std::string> a1 = axial[2];
  a1.insert(a1.end() - 1, 8, "");
  EXPECT_EQ(bent[2], a1);
}

// Grades as engineers write them reach the rows' runs; a grade the table
// does not hold refuses its own row and no other.
TEST(BatchRunTest, AnUnknownGradeRefusesItsRowOnly) {
  const std::string text =
      "id,kind,grade\nG1,0,Q355B\nG2,0,Q345GJ\nG3,0, q355c \nG4,0,Q345\n";
  const Ran ran = RunList(text, 2, Csv, RuleSet::Gb50017_2017);
  const auto cells = Cells(ran.table);
  ASSERT_EQ(cells.size(), 5u);
  MemberRequest q355;
  q355.rules = RuleSet::Gb50017_2017;
  q355.grade = "Q355";
  const MemberOutcome single = CheckMember(q355);
  ASSERT_TRUE(single.completed);
  const auto results = [&cells](std::size_t row) {
    return std::vector<std::string>(cells[row].begin() + 2, cells[row].end());
  };
  EXPECT_EQ(cells[1][2], StatusName(StatusOf(single)));
  EXPECT_EQ(results(1), results(3));
  EXPECT_NE(results(1), results(4));  // Q345: the same f, a higher εk
  EXPECT_EQ(cells[2][2], StatusName(RowStatus::Refused));
  EXPECT_NE(cells[2].back().find("未知钢材牌号: Q345GJ, GB/T 19879"), std::string::npos)
      << cells[2].back();
  EXPECT_NE(cells[2].back().find("Q355"), std::string::npos) << cells[2].back();
  EXPECT_NE(cells[4][2], StatusName(RowStatus::Refused));
  EXPECT_EQ(ran.counts.counts[static_cast<std::size_t>(RowStatus::Refused)], 1u);
}

TEST(BatchRunTest, TheStatusOfAnOutcome) {
  MemberOutcome o;
  o.completed = true;
  o.satisfied = true;
  EXPECT_EQ(StatusOf(o), RowStatus::Satisfied);
  o.satisfied = false;
  EXPECT_EQ(StatusOf(o), RowStatus::NotSatisfied);
  o.error = RunFailure{"InvalidMember", "tf must be greater than 0", "tf"};
  EXPECT_EQ(StatusOf(o), RowStatus::Refused);
  o.error = RunFailure{"EZeroDivide", "Floating point division by zero", ""};
  EXPECT_EQ(StatusOf(o), RowStatus::Failed);
}

// A JSON Lines line names its row and its member, the id a valid JSON text
// whatever bytes the row held.
TEST(BatchRunTest, AJsonLinesLineNamesItsMember) {
  std::ostringstream out;
  const JsonLinesTable table(out, [](const MemberOutcome&) { return "{\"x\":1}"; });
  const struct {
    std::string id;
    std::string line;
  } cases[] = {
      {"C1", "{\"row\":3,\"id\":\"C1\",\"x\":1}\n"},
      {"B \"1\"\\", "{\"row\":3,\"id\":\"B \\\"1\\\"\\\\\",\"x\":1}\n"},
      {"", "{\"row\":3,\"id\":\"\",\"x\":1}\n"},
      {"L\xff"
       "1",
       "{\"row\":3,\"id\":\"L\xEF\xBF\xBD"
       "1\",\"x\":1}\n"},
  };
  for (const auto& c : cases) {
    MemberResult result;
    result.line = 3;
    result.id = c.id;
    std::string line;
    table.FormatRow(result, line);
    EXPECT_EQ(line, c.line);
  }
}

TEST(BatchRunTest, AStopBeforeTheStartChecksNothing) {
  std::atomic<bool> stop{true};
  for (const unsigned jobs : {1u, 2u}) {
    const Ran ran = RunList(kList, jobs, Csv, RuleSet::Classic, &stop);
    EXPECT_TRUE(ran.counts.interrupted);
    EXPECT_EQ(ran.counts.counts, (std::array<std::uint64_t, kRowStatusCount>{}));
  }
}

}  // namespace
}  // namespace korvane
