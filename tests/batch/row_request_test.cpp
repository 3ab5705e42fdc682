/*
 * Tests how a member list's header and rows become run requests. A ColumnMap built from a header
 * and a rule set checks the column names up front and throws a ListError at the first name it
 * cannot use. ReadRowRequest then turns one ListRow into either a MemberRequest, which is the
 * defaults with each column's field placed in its input, or a RowFault naming the column at fault.
 * The tests walk kInputDefinitions so that every input of the table is covered, and they pin the
 * exact messages a refused header or row gives. RowId gives a row's id even when the row itself is
 * refused.
 */
#include "batch/row_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/member_inputs.h"

namespace korvane {
namespace {

// field_count is taken from the vector before the move empties it; swapping these two lines would
// give every row a count of 0.
ListRow Row(std::vector<std::string> fields) {
  ListRow row;
  row.line = 7;
  row.field_count = fields.size();
  row.fields = std::move(fields);
  return row;
}

// The columns are the input table's, in its order, and a column of a text
// input puts its field where the run reads that input.
TEST(RowRequestTest, EveryInputOfTheTableIsAColumn) {
  // ColumnNames must list the table's inputs in the table's own order, not sorted.
  std::vector<std::string_view> names;
  for (const InputDefinition& input : kInputDefinitions) names.push_back(input.name);
  EXPECT_EQ(ColumnNames(), names);
  for (const InputDefinition& input : kInputDefinitions) {
    // Only inputs kept as text are checked here; kind and edge are read into indexes, and the test
    // for them is below.
    if (input.place != InputPlace::Text) continue;
    // A classic input is mapped under Classic and any other under gb50017-2017, because a header
    // naming a column of the other rule set is refused.
    const RuleSet rules = input.classic ? RuleSet::Classic : RuleSet::Gb50017_2017;
    const ColumnMap column({std::string(input.name)}, rules);
    MemberRequest defaults;
    defaults.rules = rules;
    // "7,25 x" would not read as a number, so finding it unchanged shows that a text input keeps
    // its field exactly as typed.
    const auto request = ReadRowRequest(column, Row({"7,25 x"}), defaults);
    EXPECT_EQ(input.Text(std::get<MemberRequest>(request).inputs), "7,25 x")
        << input.name;
  }
}

// A refused header's message names the column and, for an unknown name, lists every column the
// rule set accepts. The "h" case shows names are case-sensitive, the \x01 case shows a control
// byte is written escaped, and an empty name is reported by its 1-based position.
TEST(RowRequestTest, AHeaderThatCannotBeUsedNamesTheColumn) {
  const struct {
    std::vector<std::string> header;
    RuleSet rules;
    std::string message;
  } cases[] = {
      {{"id", "Hx"},
       RuleSet::Classic,
       "未知的列名 \"Hx\"; 可用的列名: id, kind, H, B, tw, tf, fy, fa, P, Lox, Loy, as, "
       "edge, grade"},
      {{"id", "h"},
       RuleSet::Classic,
       "未知的列名 \"h\"; 可用的列名: id, kind, H, B, tw, "
       "tf, fy, fa, P, Lox, Loy, as, edge, grade"},
      {{"a\x01"},
       RuleSet::Classic,
       "未知的列名 \"a\\x01\"; 可用的列名: id, kind, H, B, "
       "tw, tf, fy, fa, P, Lox, Loy, as, edge, grade"},
      {{"id", ""}, RuleSet::Classic, "第 2 列没有列名"},
      {{"H", "id", "H"}, RuleSet::Classic, "列名 \"H\" 出现了两次"},
      {{"id", "fa"}, RuleSet::Gb50017_2017, "列 \"fa\" 只用于 classic 规则"},
      {{"fy", "grade"}, RuleSet::Gb50017_2017, "列 \"fy\" 只用于 classic 规则"},
      {{"id", "section"}, RuleSet::Classic, "列 \"section\" 只用于 gb50017-2017 规则"},
      {{"id", "x"},
       RuleSet::Gb50017_2017,
       "未知的列名 \"x\"; 可用的列名: id, kind, H, B, tw, tf, P, Lox, Loy, as, edge, "
       "grade, section, Mx1, Mx2, My1, My2, bmx, btx, bmy, bty"},
  };
  for (const auto& c : cases) {
    // The constructor is expected to throw; reaching ADD_FAILURE means the header was accepted.
    try {
      ColumnMap columns(c.header, c.rules);
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const ListError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// Under the classic rules, which read no moment, a list may carry the moment
// columns: a row passes where gb50017-2017 would read no moment and no factor
// from it, and is refused alone otherwise. The grade passes as typed.
TEST(RowRequestTest, TheMomentColumnsPassUnderClassicOnlyWhereTheyGiveNothing) {
  // Collects the gb50017-2017-only number inputs: the four moments, whose names start with M, and
  // the four factors.
  std::vector<std::string> header;
  for (const InputDefinition& input : kInputDefinitions)
    if (!input.classic && input.number) header.emplace_back(input.name);
  ASSERT_EQ(header.size(), 8u);
  // The grade goes last so that the row lambda can always fill it with Q345.
  header.emplace_back("grade");
  const ColumnMap columns(header, RuleSet::Classic);
  MemberRequest defaults;
  // With ',' as the decimal separator, "0,0" reads as zero, while "0.0" in the refused list does
  // not read as a number at all.
  defaults.numbers.decimal_separator = ',';
  // Builds a row with only the field at `at` filled, plus the grade; every other field is empty.
  const auto row = [&](std::size_t at, const std::string& text) {
    std::vector<std::string> fields(header.size());
    fields[at] = text;
    fields.back() = "Q345";
    return ReadRowRequest(columns, Row(fields), defaults);
  };
  for (std::size_t at = 0; at < 8; ++at) {
    const std::string name = header[at];
    const bool moment = name[0] == 'M';
    SCOPED_TRACE(name);
    // An empty field passes for every one of the eight columns.
    const auto empty = row(at, "");
    ASSERT_TRUE(std::holds_alternative<MemberRequest>(empty));
    EXPECT_EQ(std::get<MemberRequest>(empty).grade, "Q345");
    // A zero moment passes because gb50017-2017 would read no moment from it. A factor is refused
    // even at zero, since a factor is read whatever its value.
    for (const char* zero : {"0", "0,0", "-0", " 0 ", "0e5"}) {
      const auto r = row(at, zero);
      EXPECT_EQ(std::holds_alternative<MemberRequest>(r), moment) << zero;
      if (moment) {  // and the run reads none
        // A passed zero moment is dropped, so the run sees the input as empty.
        EXPECT_EQ(FindInput(name)->Text(std::get<MemberRequest>(r).inputs), "");
      }
    }
    // Anything else is refused with the same message whether or not it reads as a number: a plain
    // value, a lone blank, a word, or 1e400, which overflows a double.
    for (const char* given : {"12", "-0,5", "0.0", "x", " ", "1e400"}) {
      const auto r = row(at, given);
      ASSERT_TRUE(std::holds_alternative<RowFault>(r)) << given;
      EXPECT_EQ(std::get<RowFault>(r).column, name);
      EXPECT_EQ(std::get<RowFault>(r).message,
                "列 \"" + name + "\" 只用于 gb50017-2017 规则");
    }
  }
}

// The header starts with Loy, which shows that fields are matched by their header position and not
// by the table's order.
TEST(RowRequestTest, EveryColumnSetsItsInputAndTheRestKeepTheDefaults) {
  const ColumnMap columns({"Loy", "id", "kind", "H", "B", "tw", "tf", "fy", "fa", "P",
                           "Lox", "as", "edge", "grade"},
                          RuleSet::Classic);
  MemberRequest defaults;
  defaults.inputs.member_id = "default";
  const auto request = ReadRowRequest(columns,
                                      Row({"1", "C 1", "1", " 2", "3 ", "4", "5", "6",
                                           "7", "8", "9", "1e0", "1", "Q345"}),
                                      defaults);
  // Numbers stay as typed, blanks included (" 2", "3 ", "1e0"); kind 1 and edge 1 also fill in
  // their list text.
  const RunInputs& in = std::get<MemberRequest>(request).inputs;
  EXPECT_EQ(in.member_id, "C 1");
  EXPECT_EQ(
      (std::vector<std::string>{in.H, in.B, in.tw, in.tf, in.fy, in.fa, in.loads.P,
                                in.Lox, in.Loy, in.as}),
      (std::vector<std::string>{" 2", "3 ", "4", "5", "6", "7", "8", "9", "1", "1e0"}));
  EXPECT_EQ(in.kind, 1);
  EXPECT_EQ(in.kind_text, "焊接箱形");
  EXPECT_EQ(in.edge, 1);
  EXPECT_EQ(in.edge_text, "轧制或剪切边");
  EXPECT_EQ(std::get<MemberRequest>(request).grade, "Q345");

  // With only a P column, every other input, the id included, keeps its default value.
  const ColumnMap only_p({"P"}, RuleSet::Classic);
  const auto p = ReadRowRequest(only_p, Row({"3000"}), defaults);
  RunInputs expected = defaults.inputs;
  expected.loads.P = "3000";
  EXPECT_EQ(std::get<MemberRequest>(p).inputs.loads.P, "3000");
  EXPECT_EQ(std::get<MemberRequest>(p).inputs.member_id, "default");
  EXPECT_EQ(std::get<MemberRequest>(p).inputs.H, expected.H);
}

// Kind accepts 0–2 and edge accepts 0–1, or the exact list text with surrounding blanks trimmed.
TEST(RowRequestTest, KindAndEdgeTakeTheIndexOrTheListText) {
  const ColumnMap columns({"kind", "edge"}, RuleSet::Classic);
  const struct {
    const char* kind;
    const char* edge;
    int kind_index, edge_index;
  } accepted[] = {
      {"0", "0", 0, 0},
      {"2", "1", 2, 1},
      {"焊接工字钢", "焰切边", 0, 0},
      {" 焊接圆管 ", "轧制或剪切边", 2, 1},
  };
  for (const auto& c : accepted) {
    const auto r = ReadRowRequest(columns, Row({c.kind, c.edge}), {});
    ASSERT_TRUE(std::holds_alternative<MemberRequest>(r)) << c.kind;
    EXPECT_EQ(std::get<MemberRequest>(r).inputs.kind, c.kind_index);
    EXPECT_EQ(std::get<MemberRequest>(r).inputs.edge, c.edge_index);
  }
  // Refused: an index out of range, a leading zero ("01"), part of a list text, and an empty
  // field. Each fault names its column.
  const struct {
    const char* kind;
    const char* edge;
    const char* column;
  } refused[] = {{"3", "0", "kind"}, {"01", "0", "kind"}, {"箱形", "0", "kind"},
                 {"", "0", "kind"},  {"0", "2", "edge"},  {"0", "焰切", "edge"}};
  for (const auto& c : refused) {
    const auto r = ReadRowRequest(columns, Row({c.kind, c.edge}), {});
    ASSERT_TRUE(std::holds_alternative<RowFault>(r)) << c.kind << "/" << c.edge;
    EXPECT_EQ(std::get<RowFault>(r).column, c.column);
  }
  // The message lists both ways of writing a kind, the indexes and the texts.
  EXPECT_EQ(std::get<RowFault>(ReadRowRequest(columns, Row({"9", "0"}), {})).message,
            "截面类型 \"9\" 无法识别: 应为 0、1、2 或 焊接工字钢、焊接箱形、焊接圆管");
}

TEST(RowRequestTest, ARowWithAnotherFieldCountIsAFault) {
  const ColumnMap columns({"id", "H"}, RuleSet::Classic);
  ListRow row = Row({"L1", "540", "x"});
  const auto r = ReadRowRequest(columns, row, {});
  // Both counts are named: the row's and the header's.
  EXPECT_EQ(std::get<RowFault>(r).message, "本行有 3 个字段, 表头有 2 个");
  // A refused row still yields its id from the id column. Without an id column, RowId falls back
  // to the defaults' id, which is L1 for a default request.
  EXPECT_EQ(RowId(columns, row, {}), "L1");
  EXPECT_EQ(RowId(ColumnMap({"H"}, RuleSet::Classic), Row({"1"}), {}), "L1");
}

}  // namespace
}  // namespace korvane
