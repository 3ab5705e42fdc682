/*
 * Turns one list row into a MemberResult and gives the names and column titles of the batch
 * tables. CheckRow fills a request from the row over the defaults, optionally sizes the member
 * first, runs CheckMember, then derives the status and message; StatusOf maps any outcome to a
 * status. TableCheckIds fixes, per rule set, which checks get a value and a limit column;
 * TableTitles lays out the titles from those ids, and FindCheck looks a check up by id when a
 * table row is filled.
 */
#include "batch/member_result.h"

#include <array>
#include <exception>
#include <new>
#include <utility>

#include "engine/check_names.h"
#include "text/box_text.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, kRowStatusCount> kStatusNames = {
    "satisfied", "not satisfied", "failed", "refused", "no section"};
constexpr std::array<std::string_view, kRowStatusCount> kChineseStatuses = {
    "满足", "不满足", "计算出错", "拒绝验算", "无满足截面"};
constexpr std::array<std::string_view, 3> kSizedTitles = {"section", "A", "mass"};
constexpr std::array<std::string_view, 3> kChineseSizedTitles = {"选用截面", "截面面积",
                                                                 "每米质量"};
constexpr std::array<std::string_view, 5> kLeadingTitles = {"row", "id", "status",
                                                            "governing", "utilisation"};
constexpr std::array<std::string_view, 5> kChineseLeadingTitles = {
    "行号", "构件编号", "结论", "控制验算", "利用率"};

// The report of a member whose lines nobody reads.
class DroppedLines : public ReportSink {
 public:
  // Passed to CheckMember when the report is not kept, so the report's lines are thrown away
  // instead of stored in the outcome.
  void Clear() override {}
  void Append(std::string_view) override {}
};

void Fail(MemberResult& result, RunFailure failure) {
  // The message is copied before `failure` is moved into the outcome; after the move,
  // failure.message can no longer be relied on.
  result.status = RowStatus::Failed;
  result.message = failure.message;
  result.outcome.error = std::move(failure);
}

}  // namespace

bool Shows(RowStatus status, bool sized) {
  return sized || status != RowStatus::NoSection;
}

std::string_view StatusName(RowStatus status) {
  return kStatusNames[static_cast<std::size_t>(status)];
}

std::string_view StatusText(RowStatus status, TableHeaders headers) {
  return headers == TableHeaders::Chinese
             ? kChineseStatuses[static_cast<std::size_t>(status)]
             : StatusName(status);
}

std::vector<std::string> TableTitles(RuleSet rules, TableHeaders headers, bool sized,
                                     bool moments) {
  const bool chinese = headers == TableHeaders::Chinese;
  std::vector<std::string> titles;
  for (const std::string_view t : chinese ? kChineseLeadingTitles : kLeadingTitles)
    titles.emplace_back(t);
  if (sized)
    for (const std::string_view t : chinese ? kChineseSizedTitles : kSizedTitles)
      titles.emplace_back(t);
  // Each check id adds two titles, e.g. "stability" gives "stability value" and "stability limit",
  // in the order TableCheckIds returns.
  for (const std::string_view id : TableCheckIds(rules, moments)) {
    if (chinese) {
      titles.push_back(std::string(CheckName(id)) + "计算值");
      titles.push_back(std::string(CheckName(id)) + "限值");
    } else {
      titles.push_back(std::string(id) + " value");
      titles.push_back(std::string(id) + " limit");
    }
  }
  titles.emplace_back(chinese ? "说明" : "message");
  return titles;
}

RowStatus StatusOf(const MemberOutcome& outcome) {
  // Only the kind "InvalidMember" counts as a refusal; any other kind, including kRowErrorKind and
  // "InternalError", is Failed.
  if (outcome.error)
    return outcome.error->kind == "InvalidMember" ? RowStatus::Refused
                                                  : RowStatus::Failed;
  return outcome.satisfied ? RowStatus::Satisfied : RowStatus::NotSatisfied;
}

MemberResult CheckRow(const ColumnMap& columns, const ListRow& row,
                      const MemberRequest& defaults, bool keep_report,
                      const RowSizing* sizing) {
  MemberResult result;
  result.line = row.line;
  // The id is set before the request is read, so a row that fails to read still carries its id.
  result.id = RowId(columns, row, defaults);
  result.outcome.rules = defaults.rules;
  // One result for every way out, so that it is built in place.
  MemberRequest member = defaults;
  // A row whose fields cannot be read into the request never reaches the engine; its fault's
  // message and column go into the error.
  if (std::optional<RowFault> fault = FillRowRequest(columns, row, member)) {
    Fail(result, RunFailure{std::string(kRowErrorKind), fault->message, fault->column});
    return result;
  }
  try {
    if (sizing != nullptr) {
      const sizing::Result sized = sizing::Size(member, sizing->family, sizing->grid);
      // A sizing error gets its status through StatusOf. A refusal keeps its message as it is, and
      // any other error is wrapped by BoxText.
      if (sized.error) {
        result.outcome.error = sized.error;
        result.status = StatusOf(result.outcome);
        result.message = result.status == RowStatus::Refused
                             ? sized.error->message
                             : BoxText(sized.error->message);
        return result;
      }
      // When no section passes, the outcome keeps only its rules and no checks.
      if (!sized.chosen) {
        result.status = RowStatus::NoSection;
        result.message = sizing::NothingPassesMessage(sized);
        return result;
      }
      // From here on `member` is the request for the chosen section, so the CheckMember call below
      // checks that section.
      member = sizing::RequestFor(member, sizing->family, sized.chosen->candidate);
      result.sized =
          SizedSection{sizing::SectionText(sizing->family, sized.chosen->candidate),
                       sized.chosen->area, sized.chosen->mass};
    }
    DroppedLines dropped;
    // This replaces the whole outcome, including the rules set at the start.
    result.outcome = keep_report ? CheckMember(member) : CheckMember(member, dropped);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    Fail(result, RunFailure{"InternalError", BoxText(e.what()), ""});
    return result;
  }
  result.status = StatusOf(result.outcome);
  if (result.outcome.error) {
    const RunFailure& e = *result.outcome.error;
    // As with sizing errors, a refusal keeps its message unchanged and any other error is boxed.
    result.message = result.status == RowStatus::Refused ? e.message : BoxText(e.message);
  }
  return result;
}

std::span<const std::string_view> TableCheckIds(RuleSet rules, bool moments) {
  // The definitions of each rule set, their ids kept once for the program. A
  // check that only a beam-column makes cites no clause for the axial member.
  static const auto ids = [](RuleSet r, bool bent) {
    std::vector<std::string_view> v;
    for (const CheckDefinition& c : CheckDefinitions()) {
      const RuleCheck& rule = c.Under(r);
      // A check is kept when the rule set makes it, and it either goes into the beam-column table,
      // has a clause, or has no beam-column part.
      if (rule.made && (bent || !rule.clause.empty() || rule.bent.empty()))
        v.push_back(c.id);
    }
    return v;
  };
  // The three vectors are built once, on the first call. The span returned points into them and
  // stays valid for the life of the program; Classic ignores `moments`.
  static const std::vector<std::string_view> kClassic = ids(RuleSet::Classic, false),
                                             kGb2017 = ids(RuleSet::Gb50017_2017, false),
                                             kGb2017Bent =
                                                 ids(RuleSet::Gb50017_2017, true);
  if (rules == RuleSet::Classic) return kClassic;
  return moments ? kGb2017Bent : kGb2017;
}

const Check* FindCheck(const MemberOutcome& outcome, std::string_view id) {
  // Linear search; the first check with a matching id wins.
  for (const Check& c : outcome.checks)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace korvane
