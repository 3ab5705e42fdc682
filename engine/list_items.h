#pragma once
// The item texts of the two lists. The window shows them and the run echoes
// the selected one into the report, so both read them from here.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace korvane {

// Indexed by SectionKind; the classic rules have the first three.
inline constexpr std::array<std::string_view, 5> kSectionKindItems = {
    "焊接工字钢", "焊接箱形", "焊接圆管", "热轧H型钢", "热轧无缝钢管"};

// Indexed by FlangeEdge.
inline constexpr std::array<std::string_view, 2> kFlangeEdgeItems = {"焰切边",
                                                                     "轧制或剪切边"};

// The item a text names, by its list index or by its own text: "1" or
// "轧制或剪切边" -> 1 of kFlangeEdgeItems; "2", "01", " 1", "轧制", "" ->
// nothing. The command line's --edge and the member list's edge column
// (whose fields lose their blanks first) read their texts so, and the kinds
// theirs the same way (FindSectionKind).
template <std::size_t N>
constexpr std::optional<int> FindListItem(std::string_view text,
                                          const std::array<std::string_view, N>& items) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == items[i] || (text.size() == 1 && text[0] == static_cast<char>('0' + i)))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace korvane
