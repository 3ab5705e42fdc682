#pragma once
// One member checked by one rule set, with everything the run decided as
// data: the entry point of the command line, the member list and the book.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check.h"
#include "engine/member_data.h"
#include "engine/rule_set.h"
#include "engine/run.h"
#include "text/number_settings.h"

namespace korvane {

// "classic", "gb50017-2017".
std::string_view RuleSetName(RuleSet rules);
// Its Chinese title, for documents: "既有计算方法", "GB 50017-2017".
std::string_view RuleSetTitle(RuleSet rules);
// Every rule set's name, in the order above: what --rules takes.
std::vector<std::string> RuleSetNames();
// The rule set of that name, or nothing: "classic" -> Classic, "x" -> {}.
std::optional<RuleSet> FindRuleSet(std::string_view name);

struct MemberRequest {
  RuleSet rules = RuleSet::Classic;
  RunInputs inputs = DefaultRunInputs();  // fy and fa are not read by gb50017-2017
  std::string grade = "Q235";             // read only by gb50017-2017
  // How the inputs' texts are read and the report's numbers written: the
  // front end's own (the window its user's, a command its option's).
  NumberSettings numbers;
};

// The error that ended a run: its kind's name, its message, and for a
// refused member (InvalidMember) the input it names.
struct RunFailure {
  std::string kind;
  std::string message;
  std::string field;
};

struct MemberOutcome {
  RuleSet rules = RuleSet::Classic;
  std::vector<std::string> report;  // every line written, also before a failure
  std::string status;               // set by a complete run only
  bool completed = false;
  std::vector<Check> checks;  // a complete run's checks, in report order
  bool satisfied = false;     // completed and every deciding check satisfied
  std::optional<RunFailure> error;
  MemberData record;               // classic: the record after the run
  std::vector<NamedValue> values;  // gb50017-2017: what the run computed
  std::string section;  // a catalogue section's designation ("H400×400×13×21")
};

// Runs the request's rule set on a fresh record. Every error kind of the run
// ends up in `error` (a refusal under gb50017-2017 as "InvalidMember");
// only a caller's fault, a list index outside its list, escapes as
// std::out_of_range.
MemberOutcome CheckMember(const MemberRequest& request);

// The same run, its report lines written to `report` instead of the
// outcome's `report` (left empty): for callers that keep only the checks,
// such as a long member list, with a sink that drops them.
MemberOutcome CheckMember(const MemberRequest& request, ReportSink& report);

}  // namespace korvane
