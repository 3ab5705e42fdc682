#pragma once
// The Chinese name of each check id of both rule sets, as the reports name
// them: what the calculation book, the workbook and the Chinese CSV headers
// show for a check.

#include <string_view>

#include "engine/member_check.h"

namespace korvane {

// "strength" -> "强度", "tube-wall" -> "径厚比", "effective-stability" ->
// "有效截面稳定"; an id of no rule set -> the id itself.
std::string_view CheckName(std::string_view id);

// What a check's value and limit are under a rule set: a stress in MPa, or a
// ratio (a width-to-thickness or slenderness ratio, or N/(φAf) against 1).
// The same id may be either: classic "stability" is N/(φA) ≤ fa, a stress;
// gb50017-2017 "stability" is N/(φAf) ≤ 1.0.
enum class CheckQuantity { Stress, Ratio };
CheckQuantity QuantityOf(RuleSet rules, std::string_view id);

}  // namespace korvane
