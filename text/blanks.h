#pragma once
// The blanks a reader ignores around a text, in one place: which characters
// count as blanks depends on what the text is read as, so each caller names
// its set.

#include <string_view>

namespace korvane {

// The blank of the number rules (ParseNumberText): the space alone. Texts
// read as an input box's are, a steel grade and a sizing length, take it.
inline constexpr std::string_view kNumberBlanks = " ";

// The blanks around a member list's field that a CSV reader trims (libcsv's
// CSV_SPACE and CSV_TAB): a column name, a kind, an edge.
inline constexpr std::string_view kFieldBlanks = " \t";

// `text` without the characters of `blanks` at either end.
// Trim("  Q345 ", kNumberBlanks) -> "Q345"; Trim("\t1 ", kNumberBlanks) ->
// "\t1"; Trim("\t1 ", kFieldBlanks) -> "1"; Trim(" \t", kFieldBlanks) -> "".
constexpr std::string_view Trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace korvane
