// korvane-report --json's object (ReportJson), read back with nlohmann-json:
// every field of a classic run, a gb50017-2017 run and a refusal, and numbers
// that read back to the very values the run computed.

#include "cli/report_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/member_check.h"
#include "engine/sections/section_kinds.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using nlohmann::json;

// Checks a member at the default inputs under `rules`. `change`, when given, edits the inputs
// first; with null they stay at the defaults.
MemberOutcome Checked(RuleSet rules, void (*change)(RunInputs&) = nullptr) {
  MemberRequest request;
  request.rules = rules;
  if (change != nullptr) change(request.inputs);
  return CheckMember(request);
}

// At the defaults a classic run is not satisfied. It has a record but no "values", and its checks
// carry a null clause. Each check's value and limit are compared after converting to float, the
// precision at which they are written.
TEST(ReportJson, AClassicRunHoldsItsReportRecordAndChecks) {
  const MemberOutcome run = Checked(RuleSet::Classic);
  const std::string text = ReportJson(run);
  const json j = json::parse(text);
  EXPECT_EQ(j["report"], json(run.report));
  EXPECT_EQ(j["status"], run.status);
  EXPECT_TRUE(j["error"].is_null());
  EXPECT_EQ(j["rules"], "classic");
  EXPECT_EQ(j["satisfied"], false);
  EXPECT_FALSE(j.contains("values"));
  // The record's floats as their shortest texts.
  EXPECT_NE(text.find("\"λx\":28.997671,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"as\":0.9,"), std::string::npos) << text;
  EXPECT_EQ(j["record"]["member_id"], "L1");
  EXPECT_EQ(j["record"]["x_Type"], run.record.x_Type);
  EXPECT_EQ(j["record"]["kind"], 0);
  ASSERT_EQ(j["checks"].size(), run.checks.size());
  for (std::size_t i = 0; i < run.checks.size(); ++i) {
    const Check& c = run.checks[i];
    const json& jc = j["checks"][i];
    EXPECT_EQ(jc["id"], c.id);
    EXPECT_TRUE(jc["clause"].is_null());
    EXPECT_EQ(jc["value"].get<float>(), static_cast<float>(c.value)) << c.id;
    EXPECT_EQ(jc["limit"].get<float>(), static_cast<float>(c.limit)) << c.id;
    EXPECT_EQ(jc["satisfied"], c.satisfied) << c.id;
    EXPECT_EQ(jc["decides"], c.decides) << c.id;
  }
}

// A 2017 run has named values and no record. A value is either a double or a string, and doubles
// are compared exactly, so the written text must read back to the very same double.
TEST(ReportJson, AGb2017RunHoldsItsValuesAsTheDoublesComputed) {
  const MemberOutcome run = Checked(RuleSet::Gb50017_2017);
  const json j = json::parse(ReportJson(run));
  EXPECT_EQ(j["rules"], "gb50017-2017");
  EXPECT_FALSE(j.contains("record"));
  EXPECT_EQ(j["satisfied"], run.satisfied);
  ASSERT_EQ(j["values"].size(), run.values.size());
  // get_if picks the double case; every other value is a string.
  for (const NamedValue& v : run.values) {
    if (const double* number = std::get_if<double>(&v.value))
      EXPECT_EQ(j["values"][v.name].get<double>(), *number) << v.name;
    else
      EXPECT_EQ(j["values"][v.name], std::get<std::string>(v.value)) << v.name;
  }
  ASSERT_EQ(j["checks"].size(), run.checks.size());
  EXPECT_EQ(j["checks"][0]["id"], "strength-gross");
  EXPECT_EQ(j["checks"][0]["clause"], "7.1.1-1");
  EXPECT_EQ(j["checks"][0]["value"].get<double>(), run.checks[0].value);
}

// The member's verdict follows from its checks: satisfied exactly when every
// check marked "decides" is, for every kind under each rule set that checks
// it, at the defaults, with a weaker web and a heavier force.
TEST(ReportJson, TheMembersVerdictIsThatOfItsDecidingChecks) {
  // The lambdas capture nothing, so they convert to the plain function pointers the table holds.
  const struct {
    const char* name;
    void (*change)(RunInputs&);
  } members[] = {
      {"defaults", [](RunInputs&) {}},
      {"thin web", [](RunInputs& in) { in.tw = "6"; }},
      {"heavy force", [](RunInputs& in) { in.loads.P = "12000"; }},
      {"light force", [](RunInputs& in) { in.loads.P = "500"; }},
  };
  // Set once some check does not decide, somewhere in the loops. This shows the "decides" flag was
  // exercised in at least one case.
  bool saw_one_that_does_not_decide = false;
  for (const RuleSet rules : {RuleSet::Classic, RuleSet::Gb50017_2017}) {
    for (const SectionKindDefinition& kind : SectionKinds()) {
      if (!kind.CheckedBy(rules)) continue;
      for (const auto& member : members) {
        MemberRequest request;
        request.rules = rules;
        request.inputs.kind = static_cast<int>(kind.kind);
        request.inputs.kind_text = kind.name;
        // Only kinds that read "section" are given a section text.
        if (kind.Reads("section")) request.inputs.section = "H400×400×13×21";
        member.change(request.inputs);
        const json j = json::parse(ReportJson(CheckMember(request)));
        const std::string where = std::string(RuleSetName(rules)) + " " +
                                  std::string(kind.name) + " " + member.name;
        ASSERT_FALSE(j["checks"].empty()) << where;
        bool every_deciding_satisfied = true;
        for (const json& c : j["checks"]) {
          ASSERT_TRUE(c["decides"].is_boolean()) << where << " " << c;
          if (c["decides"] == true && c["satisfied"] == false)
            every_deciding_satisfied = false;
          if (c["decides"] == false) saw_one_that_does_not_decide = true;
        }
        // A run with an error is never satisfied, even if all of its deciding checks pass.
        EXPECT_EQ(j["satisfied"], every_deciding_satisfied && j["error"].is_null())
            << where;
      }
    }
  }
  EXPECT_TRUE(saw_one_that_does_not_decide);
  // The 2017 defaults: the web fails and the effective section carries it.
  const json d = json::parse(ReportJson(Checked(RuleSet::Gb50017_2017)));
  EXPECT_EQ(d["satisfied"], true);
  for (const json& c : d["checks"])
    if (c["id"] == "web") {
      EXPECT_EQ(c["satisfied"], false);
      EXPECT_EQ(c["decides"], false);
    }
}

// Under 2017 rules, tf = 0 is refused before any checking. The error names the field, and the
// report, checks and status are all empty.
TEST(ReportJson, ARefusedMemberNamesTheInputAtFault) {
  const MemberOutcome run =
      Checked(RuleSet::Gb50017_2017, [](RunInputs& in) { in.tf = "0"; });
  const json j = json::parse(ReportJson(run));
  EXPECT_EQ(j["error"]["kind"], "InvalidMember");
  EXPECT_EQ(j["error"]["message"], "tf 必须大于 0");
  EXPECT_EQ(j["error"]["field"], "tf");
  EXPECT_FALSE(j["error"]["box"].get<std::string>().empty());
  EXPECT_EQ(j["report"], json::array());
  EXPECT_EQ(j["checks"], json::array());
  EXPECT_EQ(j["satisfied"], false);
  EXPECT_EQ(j["status"], "");
}

// Under classic rules the same tf = 0 is a division fault, not a refusal. The error has no field,
// and the report keeps the lines written before the fault.
TEST(ReportJson, AFaultKeepsTheLinesWrittenAndHasNoField) {
  const MemberOutcome run = Checked(RuleSet::Classic, [](RunInputs& in) { in.tf = "0"; });
  const json j = json::parse(ReportJson(run));
  EXPECT_EQ(j["error"]["kind"], "EZeroDivide");
  EXPECT_FALSE(j["error"].contains("field"));
  EXPECT_EQ(j["report"], json(run.report));
  EXPECT_FALSE(run.report.empty());
}

// The literal is split because a hex escape takes every hex digit that follows it: "\xff1" would
// be one escape. The byte 0xff is not UTF-8 and comes back as U+FFFD, with the characters around
// it in place.
TEST(ReportJson, TextsThatAreNotUtf8KeepTheirPlace) {
  const MemberOutcome run = Checked(RuleSet::Classic, [](RunInputs& in) {
    in.member_id =
        "L\xff"
        "1";
  });
  const json j = json::parse(ReportJson(run));
  EXPECT_EQ(j["record"]["member_id"],
            "L\xEF\xBF\xBD"
            "1");
  EXPECT_EQ(j["report"][0],
            "构件编号: L\xEF\xBF\xBD"
            "1");
}

// Floats print as their shortest float text, so 0.9f gives "0.9" and not its double expansion.
// Negative zero keeps its sign and a ".0". Infinity and NaN have no JSON number and become null.
// The double 1e10 prints in exponent form, while 25000 does not.
TEST(ReportJson, NumbersAreTheShortestTextsThatReadBack) {
  const float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float v;
    const char* text;
  } floats[] = {{0.9f, "0.9"},   {28.997671f, "28.997671"},
                {200.0f, "200"}, {-0.0f, "-0.0"},
                {kInf, "null"},  {std::nanf(""), "null"}};
  for (const auto& c : floats) EXPECT_EQ(ShortestJsonNumber(c.v), c.text) << c.text;
  const struct {
    double v;
    const char* text;
  } doubles[] = {{0.1, "0.1"}, {1e10, "1e+10"}, {-0.0, "-0.0"}, {25000.0, "25000"}};
  for (const auto& c : doubles) EXPECT_EQ(ShortestJsonNumber(c.v), c.text) << c.text;
}

}  // namespace
}  // namespace korvane
