#include "batch/member_result.h"

#include <array>
#include <exception>
#include <new>
#include <utility>

#include "text/box_text.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, kRowStatusCount> kStatusNames = {
    "satisfied", "not satisfied", "failed", "refused"};

constexpr std::array<std::string_view, 5> kClassicChecks = {"strength", "stability",
                                                            "flange", "web", "tube-wall"};
constexpr std::array<std::string_view, 9> kGb2017Checks = {"strength-gross",
                                                           "strength-net",
                                                           "stability",
                                                           "slenderness",
                                                           "flange",
                                                           "web",
                                                           "tube-wall",
                                                           "effective-strength",
                                                           "effective-stability"};

// The report of a member whose lines nobody reads.
class DroppedLines : public ReportSink {
 public:
  void Clear() override {}
  void Append(std::string_view) override {}
};

void Fail(MemberResult& result, RunFailure failure) {
  result.status = RowStatus::Failed;
  result.message = failure.message;
  result.outcome.error = std::move(failure);
}

}  // namespace

std::string_view StatusName(RowStatus status) {
  return kStatusNames[static_cast<std::size_t>(status)];
}

RowStatus StatusOf(const MemberOutcome& outcome) {
  if (outcome.error)
    return outcome.error->kind == "InvalidMember" ? RowStatus::Refused
                                                  : RowStatus::Failed;
  return outcome.satisfied ? RowStatus::Satisfied : RowStatus::NotSatisfied;
}

MemberResult CheckRow(const ColumnMap& columns, const ListRow& row,
                      const MemberRequest& defaults, bool keep_report) {
  MemberResult result;
  result.line = row.line;
  result.id = RowId(columns, row, defaults);
  result.outcome.rules = defaults.rules;
  // One result for every way out, so that it is built in place.
  MemberRequest member = defaults;
  if (std::optional<RowFault> fault = FillRowRequest(columns, row, member)) {
    Fail(result, RunFailure{std::string(kRowErrorKind), fault->message, fault->column});
    return result;
  }
  try {
    DroppedLines dropped;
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
    result.message = result.status == RowStatus::Refused ? e.message : BoxText(e.message);
  }
  return result;
}

std::span<const std::string_view> TableCheckIds(RuleSet rules) {
  if (rules == RuleSet::Classic) return kClassicChecks;
  return kGb2017Checks;
}

const Check* FindCheck(const MemberOutcome& outcome, std::string_view id) {
  for (const Check& c : outcome.checks)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace korvane
