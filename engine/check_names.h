#pragma once
// The checks of both rule sets as definitions: each check's id, its Chinese
// name as the reports name it, for each rule set whether it makes the check,
// what its value is and the clause it cites, and the lines each report
// writes for it. A Check's id and clause are views of its row here;
// the calculation book, the tables' columns, the workbook's number formats,
// the JSON and the Chinese titles all read it, so that a new check is a row
// here beside the stage that makes it.

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/report_templates.h"
#include "engine/rule_set.h"
#include "text/report_template.h"

namespace korvane {

// What a check's value and limit are under a rule set. The same id may be
// either: classic "stability" is N/(φA) ≤ fa, a stress; gb50017-2017
// "stability" is N/(φAf) ≤ 1.0, a ratio against 1.
enum class CheckQuantity {
  Stress,            // MPa against a strength
  Ratio,             // a force over a resistance, against 1
  Slenderness,       // λ against its limit
  WidthToThickness,  // a plate's b/t or a tube's D/t against its limit
};

// The block of the GB 50017-2017 report that shows a check.
enum class ReportBlock { Strength, Stability, Slenderness, Local, Effective };

// What a member carries, as far as the clause of a check depends on it: the
// axial force alone; with end moments about x alone; with a moment about y
// (with or without one about x: 8.2.5).
enum class Loading { Axial, BentAboutX, BentAboutY };

// How one rule set makes a check: not at all, or with this value and the
// clause it cites (empty where it cites none, as the classic rules). A
// check that a beam-column takes from Chapter 8 cites its own clause there:
// `bent` for a member with moments, `bent_y` for one with a moment about y
// (each empty where it is the one before: slenderness cites 7.4.6 whatever
// the member carries; the plates 7.3.1 axially and 8.4.1 bent; stability-x
// 8.2.1-1, or 8.2.5-1 with a moment about y). A check made only for
// beam-columns has an empty `clause`.
struct RuleCheck {
  bool made = false;
  CheckQuantity quantity = CheckQuantity::Ratio;
  std::string_view clause;
  std::string_view bent = {};
  std::string_view bent_y = {};

  // The clause cited for a member that carries `loading`: a view of this row.
  constexpr std::string_view ClauseFor(Loading loading) const {
    if (loading == Loading::Axial || bent.empty()) return clause;
    if (loading == Loading::BentAboutX || bent_y.empty()) return bent;
    return bent_y;
  }
};

struct CheckDefinition {
  std::string_view id;
  std::string_view name;  // "翼缘宽厚比"
  RuleCheck classic, gb2017;
  // The GB 50017-2017 report's line, its arguments the clause, the name, the
  // value, "≤" or ">", the limit and the ratio; empty for the plates, whose
  // line each section kind writes with its own ratio (b/tf, b0/tf, D/t ...).
  ReportTemplate gb2017_line = "";
  ReportBlock gb2017_block = ReportBlock::Local;
  // The classic report's line below, at and above the limit
  // (engine/report_templates.h); nullptr for the plates, whose lines the
  // kinds write.
  const VerdictLines* classic_lines = nullptr;

  const RuleCheck& Under(RuleSet rules) const {
    return rules == RuleSet::Classic ? classic : gb2017;
  }
};

namespace check_rows {
constexpr CheckQuantity kStress = CheckQuantity::Stress;
constexpr CheckQuantity kRatio = CheckQuantity::Ratio;
constexpr CheckQuantity kSlender = CheckQuantity::Slenderness;
constexpr CheckQuantity kPlate = CheckQuantity::WidthToThickness;
constexpr RuleCheck kNotMade{};
}  // namespace check_rows

// Every check of both rule sets, in table order: filtered by a rule set, the
// order of its tables' columns.
inline constexpr std::array<CheckDefinition, 14> kCheckDefinitions = [] {
  using namespace check_rows;
  return std::array<CheckDefinition, 14>{{
      {"strength",
       "强度",
       {true, kStress, ""},
       kNotMade,
       "",
       ReportBlock::Local,
       &kStrengthLines},
      {"strength-gross",
       "毛截面强度",
       kNotMade,
       {true, kStress, "7.1.1-1"},
       "[%s] %s: N/A = %0.1f MPa %s f = %0.1f MPa, 比值 %0.3f",
       ReportBlock::Strength},
      {"strength-net",
       "净截面强度",
       kNotMade,
       {true, kStress, "7.1.1-2"},
       "[%s] %s: N/An = %0.1f MPa %s 0.7fu = %0.1f MPa, 比值 %0.3f",
       ReportBlock::Strength},
      {"stability",
       "整体稳定",
       {true, kStress, ""},
       {true, kRatio, "7.2.1"},
       "[%s] %s: N/(φAf) = %0.3f %s %0.1f, 比值 %0.3f",
       ReportBlock::Stability,
       &kStabilityLines},
      {"slenderness",
       "长细比",
       kNotMade,
       {true, kSlender, "7.4.6"},
       "[%s] %s: max(λx, λy) = %0.1f %s [λ] = %0.0f, 比值 %0.3f",
       ReportBlock::Slenderness},
      {"flange", "翼缘宽厚比", {true, kPlate, ""}, {true, kPlate, "7.3.1", "8.4.1"}},
      {"web", "腹板高厚比", {true, kPlate, ""}, {true, kPlate, "7.3.1", "8.4.1"}},
      {"tube-wall", "径厚比", {true, kPlate, ""}, {true, kPlate, "7.3.1", "8.4.1"}},
      {"effective-strength",
       "有效截面强度",
       kNotMade,
       {true, kStress, "7.3.3-1"},
       "[%s] %s: N/Ane = %0.1f MPa %s f = %0.1f MPa, 比值 %0.3f",
       ReportBlock::Effective},
      {"effective-stability",
       "有效截面稳定",
       kNotMade,
       {true, kRatio, "7.3.3-2"},
       "[%s] %s: N/(φAef) = %0.3f %s %0.1f, 比值 %0.3f",
       ReportBlock::Effective},
      // The beam-column's (Chapter 8): their lines, which show each term,
      // are the beam-column report's own.
      {"combined-strength",
       "压弯强度",
       kNotMade,
       {true, kStress, "", "8.1.1"},
       "",
       ReportBlock::Strength},
      {"stability-x",
       "x 轴压弯稳定",
       kNotMade,
       {true, kRatio, "", "8.2.1-1", "8.2.5-1"},
       "",
       ReportBlock::Stability},
      {"stability-y",
       "y 轴压弯稳定",
       kNotMade,
       {true, kRatio, "", "8.2.1-3", "8.2.5-2"},
       "",
       ReportBlock::Stability},
      {"stability-tube",
       "圆管压弯稳定",
       kNotMade,
       {true, kRatio, "", "8.2.4"},
       "",
       ReportBlock::Stability},
  }};
}();

// The row of `id`, when the program is compiled: an unknown id does not
// compile.
consteval const CheckDefinition& DefinitionOf(std::string_view id) {
  for (const CheckDefinition& c : kCheckDefinitions)
    if (c.id == id) return c;
  throw std::invalid_argument("no check of that id");
}

std::span<const CheckDefinition> CheckDefinitions();

// The row of `id`, or nullptr for an id of no rule set.
const CheckDefinition* FindCheckDefinition(std::string_view id);

// "strength" -> "强度", "tube-wall" -> "径厚比", "effective-stability" ->
// "有效截面稳定"; an id of no rule set -> the id itself.
std::string_view CheckName(std::string_view id);

// The quantity of the check `id` under `rules`; Ratio for an unknown id.
CheckQuantity QuantityOf(RuleSet rules, std::string_view id);

}  // namespace korvane
