#pragma once
// The checks of both rule sets as definitions: each check's id, its Chinese
// name as the reports name it, what its value is under each rule set, and the
// order in which the tables list a rule set's checks. The calculation book,
// the tables' columns, the workbook's number formats and the Chinese titles
// all read it, so that a new check is a row here beside the stage that
// makes it.

#include <span>
#include <string_view>

#include "engine/member_check.h"

namespace korvane {

// What a check's value and limit are under a rule set: a stress in MPa, or a
// ratio (a width-to-thickness or slenderness ratio, or N/(φAf) against 1).
// The same id may be either: classic "stability" is N/(φA) ≤ fa, a stress;
// gb50017-2017 "stability" is N/(φAf) ≤ 1.0.
enum class CheckQuantity { Stress, Ratio };

struct CheckDefinition {
  std::string_view id;
  std::string_view name;  // "翼缘宽厚比"
  // The rule sets that make it, and what its value is under each.
  bool classic = false, gb2017 = false;
  CheckQuantity classic_quantity = CheckQuantity::Ratio;
  CheckQuantity gb2017_quantity = CheckQuantity::Ratio;
};

// Every check of both rule sets, in table order: filtered by a rule set, the
// order of its tables' columns.
std::span<const CheckDefinition> CheckDefinitions();

// "strength" -> "强度", "tube-wall" -> "径厚比", "effective-stability" ->
// "有效截面稳定"; an id of no rule set -> the id itself.
std::string_view CheckName(std::string_view id);

// The quantity of the check `id` under `rules`; Ratio for an unknown id.
CheckQuantity QuantityOf(RuleSet rules, std::string_view id);

}  // namespace korvane
