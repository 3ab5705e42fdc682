// Every check a run makes is a row of the check definitions, made by that
// rule set and citing its clause; and every row a rule set makes is made by
// some member of it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/check_names.h"
#include "engine/member_check.h"
#include "engine/sections/section_kinds.h"
#include "tests/engine/engine_test_support.h"

namespace korvane {
namespace {

TEST(CheckDefinitions, EveryCheckOfEveryKindIsItsRuleSetsRow) {
  for (const RuleSet rules : {RuleSet::Classic, RuleSet::Gb50017_2017}) {
    SCOPED_TRACE(std::string(RuleSetName(rules)));
    std::set<std::string_view> made;
    for (const SectionKindDefinition& kind : SectionKinds()) {
      if (!kind.CheckedBy(rules)) continue;
      // The defaults: net area below gross, a web over its limit (under
      // gb50017-2017 carried by the effective section); under gb50017-2017
      // also with moments about x, and about both axes.
      std::vector<std::pair<std::string, std::string>> moments = {{"", ""}};
      if (rules == RuleSet::Gb50017_2017)
        moments = {{"", ""}, {"1000", ""}, {"1000", "50"}};
      for (const auto& [mx, my] : moments) {
        MemberRequest request;
        request.rules = rules;
        test_support::SetKind(request.inputs, static_cast<int>(kind.kind));
        request.inputs.section = "H400×400×13×21";
        request.inputs.loads.Mx1 = mx;
        request.inputs.loads.My1 = my;
        const MemberOutcome out = CheckMember(request);
        ASSERT_TRUE(out.completed) << kind.name << " " << out.error->message;
        const Loading loading = my.empty()
                                    ? mx.empty() ? Loading::Axial : Loading::BentAboutX
                                    : Loading::BentAboutY;
        for (const Check& c : out.checks) {
          const CheckDefinition* d = FindCheckDefinition(c.id);
          ASSERT_NE(d, nullptr) << c.id;
          EXPECT_TRUE(d->Under(rules).made) << c.id;
          const std::string_view clause = d->Under(rules).ClauseFor(loading);
          EXPECT_FALSE(clause.empty() && rules == RuleSet::Gb50017_2017) << c.id;
          // Views of the row itself, not copies.
          EXPECT_EQ(c.clause.data(), clause.data()) << c.id;
          EXPECT_EQ(c.id.data(), d->id.data()) << c.id;
          made.insert(c.id);
        }
      }
    }
    for (const CheckDefinition& d : CheckDefinitions())
      EXPECT_EQ(made.count(d.id), d.Under(rules).made ? 1u : 0u) << d.id;
  }
}

TEST(CheckDefinitions, NamesAndQuantities) {
  EXPECT_EQ(CheckName("tube-wall"), "径厚比");
  EXPECT_EQ(CheckName("no-such-check"), "no-such-check");
  EXPECT_EQ(QuantityOf(RuleSet::Classic, "stability"), CheckQuantity::Stress);
  EXPECT_EQ(QuantityOf(RuleSet::Gb50017_2017, "stability"), CheckQuantity::Ratio);
  EXPECT_EQ(QuantityOf(RuleSet::Gb50017_2017, "slenderness"), CheckQuantity::Slenderness);
  EXPECT_EQ(QuantityOf(RuleSet::Classic, "web"), CheckQuantity::WidthToThickness);
}

}  // namespace
}  // namespace korvane
