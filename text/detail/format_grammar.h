#pragma once
// The grammar of a report line's template, read in one place: by
// FormatReportText as it writes a line, and by ReportTemplate when the
// program is compiled.
//
//   template  = { literal | "%%" | specifier } ;
//   specifier = "%" , [ count ] , [ "." , [ count ] ] , type ;
//   type      = "f" | "F" | "e" | "E" | "s" | "S" ;
//
// "%%" writes one "%"; a "%" that starts no specifier is copied as it
// stands.

#include <cstddef>
#include <string_view>

namespace korvane {

namespace number_text_detail {

// One specifier as FormatReportText reads it: "%" [width] ["." precision]
// type, the type letter in either case.
struct Specifier {
  int width = 0;
  int precision = -1;  // -1: none written
  char type = 0;       // 'f', 'e' or 's'; 0 when the text is no specifier
  std::size_t length = 0;
};

// The digits at format[*i], moving *i past them; counts stop growing at
// 100000 and more.
constexpr int ReadCount(std::string_view format, std::size_t* i) {
  int n = 0;
  while (*i < format.size() && format[*i] >= '0' && format[*i] <= '9') {
    if (n < 100000) n = n * 10 + (format[*i] - '0');
    ++*i;
  }
  return n;
}

// The specifier that the "%" at format[start] starts.
constexpr Specifier ReadSpecifier(std::string_view format, std::size_t start) {
  Specifier specifier;
  std::size_t i = start + 1;
  specifier.width = ReadCount(format, &i);
  if (i < format.size() && format[i] == '.') {
    ++i;
    specifier.precision = ReadCount(format, &i);
  }
  if (i < format.size()) {
    const char letter = static_cast<char>(format[i] | 0x20);
    if (letter == 'f' || letter == 'e' || letter == 's') {
      specifier.type = letter;
      specifier.length = i + 1 - start;
    }
  }
  return specifier;
}

// Reads `format` into its pieces, in order: visit(literal, specifier,
// position) for the text to copy, then the specifier at `position` (type 0:
// none, at the template's end or after the "%" of a "%%"). The text of a
// "%%" piece ends with its one "%".
template <typename Visit>
constexpr void ForEachPiece(std::string_view format, Visit visit) {
  // Views by pointer and length: the positions are within the text already.
  const auto text = [format](std::size_t from, std::size_t to) {
    return std::string_view(format.data() + from, to - from);
  };
  std::size_t start = 0, i = 0;
  while (i < format.size()) {
    const std::size_t percent = format.find('%', i);
    if (percent == std::string_view::npos) break;
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      visit(text(start, percent + 1), Specifier{}, percent);
      start = i = percent + 2;
      continue;
    }
    const Specifier s = ReadSpecifier(format, percent);
    if (s.type == 0) {
      i = percent + 1;
      continue;
    }
    visit(text(start, percent), s, percent);
    start = i = percent + s.length;
  }
  visit(text(start, format.size()), Specifier{}, format.size());
}

}  // namespace number_text_detail

}  // namespace korvane
