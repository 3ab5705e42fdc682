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
#include "sizing/sizing.h"

namespace korvane {

// NoSection: a row sized (--size) where no section of the range passes.
enum class RowStatus { Satisfied, NotSatisfied, Failed, Refused, NoSection };
inline constexpr std::size_t kRowStatusCount = 5;

// Whether a table shows the status at all: NoSection only in a sized list.
bool Shows(RowStatus status, bool sized);

// "satisfied", "not satisfied", "failed", "refused", "no section": the
// statuses of the CSV and JSON Lines tables, for scripts.
std::string_view StatusName(RowStatus status);

// The language of a table's column titles and statuses: the ids scripts read
// ("status", "not satisfied") or the engineer's Chinese ("结论", "不满足").
enum class TableHeaders { Ids, Chinese };

// StatusName, or in Chinese "满足", "不满足", "计算出错", "拒绝验算",
// "无满足截面".
std::string_view StatusText(RowStatus status, TableHeaders headers);

// The section a sized row chose: its text (SectionText: the designation,
// D×t), A in mm², its mass in kg/m.
struct SizedSection {
  std::string section;
  double A = 0, mass = 0;
};

// A list sized instead of checked: each row's member by the family over the
// grid.
struct RowSizing {
  sizing::Family family = sizing::Family::RolledH;
  sizing::Grid grid;
};

struct MemberResult {
  std::uint64_t line = 0;  // the input line the row begins on
  std::string id;
  RowStatus status = RowStatus::Failed;
  MemberOutcome outcome;  // for a row that could not be read: only `error`
  std::string
      message;  // the error box text, the refusal or why the row could not be read
  std::optional<SizedSection> sized;  // a sized row's choice, when it has one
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
// With `sizing`, sizes the row's member instead (sizing::Size) and checks
// the chosen section; a row where nothing passes is NoSection, with
// NothingPassesMessage.
MemberResult CheckRow(const ColumnMap& columns, const ListRow& row,
                      const MemberRequest& defaults, bool keep_report,
                      const RowSizing* sizing = nullptr);

// The checks a table has columns for, in table order (CheckDefinitions):
// classic strength, stability, flange, web, tube-wall; gb50017-2017
// strength-gross, strength-net, stability, slenderness, flange, web,
// tube-wall, effective-strength, effective-stability, and with `moments`
// (a list with a moment column, ColumnMap::CarriesMoments) then the
// beam-column's combined-strength, stability-x, stability-y, stability-tube.
// A list of axial members keeps the table it had before beam-columns.
std::span<const std::string_view> TableCheckIds(RuleSet rules, bool moments = false);

// The titles of a table's columns: row, id, status, governing, utilisation,
// for a sized list then section, A, mass (选用截面, 截面面积, 每米质量),
// "<check> value" and "<check> limit" for each of TableCheckIds, message;
// in Chinese 行号, 构件编号, 结论, 控制验算, 利用率, "<检验名称>计算值" and
// "<检验名称>限值" (CheckName), 说明.
std::vector<std::string> TableTitles(RuleSet rules, TableHeaders headers,
                                     bool sized = false, bool moments = false);

// The check of `outcome` with that id, or nullptr.
const Check* FindCheck(const MemberOutcome& outcome, std::string_view id);

}  // namespace korvane
