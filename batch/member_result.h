#pragma once
// What the batch keeps of one checked row: where it came from, its status and
// the engine's outcome, from which every table row is made.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/member_list.h"
#include "batch/row_request.h"
#include "engine/member_check.h"

namespace korvane {

enum class RowStatus { Satisfied, NotSatisfied, Failed, Refused };
inline constexpr std::size_t kRowStatusCount = 4;

// "satisfied", "not satisfied", "failed", "refused": the statuses of the CSV
// and JSON Lines tables, for scripts.
std::string_view StatusName(RowStatus status);

// The language of a table's column titles and statuses: the ids scripts read
// ("status", "not satisfied") or the engineer's Chinese ("结论", "不满足").
enum class TableHeaders { Ids, Chinese };

// StatusName, or in Chinese "满足", "不满足", "计算出错", "拒绝验算".
std::string_view StatusText(RowStatus status, TableHeaders headers);

struct MemberResult {
  std::uint64_t line = 0;  // the input line the row begins on
  std::string id;
  RowStatus status = RowStatus::Failed;
  MemberOutcome outcome;  // for a row that could not be read: only `error`
  std::string
      message;  // the error box text, the refusal or why the row could not be read
};

// satisfied / not satisfied for a complete run; refused for a member the
// rule set refuses (InvalidMember); failed for every other error.
RowStatus StatusOf(const MemberOutcome& outcome);

// The error kind given to a row that could not be read into a request.
inline constexpr std::string_view kRowErrorKind = "InvalidRow";

// Reads the row into a request and checks it by CheckMember; the report
// lines are kept in the outcome only with `keep_report`. A row that cannot
// be read fails with the reason; so does a run that escapes with an
// exception, with its what(). Never throws but std::bad_alloc.
MemberResult CheckRow(const ColumnMap& columns, const ListRow& row,
                      const MemberRequest& defaults, bool keep_report);

// The checks a rule set can report, in table order (CheckDefinitions):
// classic strength, stability, flange, web, tube-wall; gb50017-2017
// strength-gross, strength-net, stability, slenderness, flange, web,
// tube-wall, effective-strength, effective-stability.
std::span<const std::string_view> TableCheckIds(RuleSet rules);

// The titles of a table's columns: row, id, status, governing, utilisation,
// "<check> value" and "<check> limit" for each of TableCheckIds, message;
// in Chinese 行号, 构件编号, 结论, 控制验算, 利用率, "<检验名称>计算值" and
// "<检验名称>限值" (CheckName), 说明.
std::vector<std::string> TableTitles(RuleSet rules, TableHeaders headers);

// The check of `outcome` with that id, or nullptr.
const Check* FindCheck(const MemberOutcome& outcome, std::string_view id);

}  // namespace korvane
