// The input table against the runs: an input the table says the number rules
// read is refused as a number by every rule set the table says reads it, and
// no other input, nor one that rule set does not read, is.

#include "engine/member_inputs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/member_check.h"

namespace korvane {
namespace {

TEST(MemberInputs, TheNumberRuleIsTheRunsOwn) {
  for (const RuleSet rules : {RuleSet::Classic, RuleSet::Gb50017_2017}) {
    for (const InputDefinition& input : kInputDefinitions) {
      if (input.place != InputPlace::Text) continue;
      SCOPED_TRACE(std::string(RuleSetName(rules)) + " " + std::string(input.name));
      MemberRequest request;
      request.rules = rules;
      input.text(request.inputs) = "1,000";
      const MemberOutcome out = CheckMember(request);
      // Under gb50017-2017 the message names the input.
      const bool refused_as_number =
          out.error && out.error->kind == "EConvertError" &&
          out.error->message.ends_with(rules == RuleSet::Classic
                                           ? "'1,000' is not a valid floating point value"
                                           : ": '1,000' 不是数字");
      const bool reads = rules == RuleSet::Classic ? input.classic : input.gb2017;
      EXPECT_EQ(refused_as_number, reads && input.number);
    }
  }
}

}  // namespace
}  // namespace korvane
