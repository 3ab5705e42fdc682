#pragma once
// The Chinese name of each check id of both rule sets, as the reports name
// them: what the calculation book, the workbook and the Chinese CSV headers
// show for a check.

#include <string_view>

namespace korvane {

// "strength" -> "强度", "tube-wall" -> "径厚比", "effective-stability" ->
// "有效截面稳定"; an id of no rule set -> the id itself.
std::string_view CheckName(std::string_view id);

}  // namespace korvane
