#pragma once
// The item texts of the two lists. The window shows them and the run echoes
// the selected one into the report, so both read them from here.

#include <array>
#include <string_view>

namespace korvane {

// Indexed by SectionKind.
inline constexpr std::array<std::string_view, 3> kSectionKindItems = {
    "焊接工字钢", "焊接箱形", "焊接圆管"};

// Indexed by FlangeEdge.
inline constexpr std::array<std::string_view, 2> kFlangeEdgeItems = {"焰切边",
                                                                     "轧制或剪切边"};

}  // namespace korvane
