/*
 * Names the rule sets and runs one request through the classic or the 2017 calculation. Every
 * caught library error becomes a RunFailure rather than escaping the call.
 */
#include "engine/member_check.h"

#include <array>
#include <utility>

#include "engine/gb2017/run_2017.h"
#include "text/errors.h"

namespace korvane {
namespace {

constexpr std::array<std::pair<RuleSet, std::string_view>, 2> kRuleSetNames = {{
    {RuleSet::Classic, "classic"},
    {RuleSet::Gb50017_2017, "gb50017-2017"},
}};

}  // namespace

std::string_view RuleSetName(RuleSet rules) {
  for (const auto& [r, name] : kRuleSetNames)
    if (r == rules) return name;
  // A rule set missing from the table gets an empty name.
  return {};
}

std::string_view RuleSetTitle(RuleSet rules) {
  return rules == RuleSet::Classic ? "既有计算方法" : "GB 50017-2017";
}

std::vector<std::string> RuleSetNames() {
  std::vector<std::string> names;
  for (const auto& [r, name] : kRuleSetNames) names.emplace_back(name);
  return names;
}

std::optional<RuleSet> FindRuleSet(std::string_view name) {
  for (const auto& [r, n] : kRuleSetNames)
    if (n == name) return r;
  return std::nullopt;
}

MemberOutcome CheckMember(const MemberRequest& request) {
  ReportLines report;
  // The lines are collected in memory and moved into the outcome, so lines written before a
  // failure are kept.
  MemberOutcome out = CheckMember(request, report);
  out.report = std::move(report.lines);
  return out;
}

MemberOutcome CheckMember(const MemberRequest& request, ReportSink& report) {
  MemberOutcome out;
  out.rules = request.rules;
  // Collected locally and moved into the outcome after the try block, on failure as well as
  // success.
  StatusLine status;
  try {
    if (request.rules == RuleSet::Classic) {
      out.checks =
          RunCalculation(out.record, request.inputs, request.numbers, report, status);
    } else {
      gb2017::Outcome run = gb2017::RunCalculation(request.inputs, request.grade,
                                                   request.numbers, report, status);
      out.checks = std::move(run.checks);
      out.values = std::move(run.values);
      out.section = std::move(run.section);
    }
    out.completed = true;
    // This is reached only when the run did not throw, so `satisfied` stays false after any error.
    out.satisfied = AllSatisfied(out.checks);
  } catch (const InvalidMember& e) {
    // A refused member also reports the input it names, while other errors leave the field empty.
    out.error = RunFailure{e.KindName(), e.Message(), e.Field()};
  } catch (const Exception& e) {
    out.error = RunFailure{e.KindName(), e.Message(), ""};
  }
  out.status = std::move(status.text);
  return out;
}

}  // namespace korvane
