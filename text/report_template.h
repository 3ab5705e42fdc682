#pragma once
// A report line's template split into its texts and specifiers when the
// program is compiled, for a writer of many lines: rendering it reads no
// template text, and gives exactly what FormatReportText gives for the same
// template and arguments.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/number_text.h"
#include "text/report_text.h"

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

}  // namespace number_text_detail

class ReportTemplate {
 public:
  // Text copied as it stands, then the specifier at `position` in the
  // template (type 0: none, the template's end or a "%%").
  struct Piece {
    std::string_view literal;
    number_text_detail::Specifier specifier;
    std::size_t position = 0;
  };
  // Enough for every report line; a template with more pieces does not
  // compile.
  static constexpr std::size_t kMaxPieces = 8;

  // Reads the template as FormatReportText does: "%%" is one "%", a "%"
  // that starts no specifier is copied.
  consteval ReportTemplate(const char* format)  // NOLINT(runtime/explicit)
      : format_(format) {
    std::size_t start = 0, i = 0;
    while (i < format_.size()) {
      const std::size_t percent = format_.find('%', i);
      if (percent == std::string_view::npos) break;
      if (percent + 1 < format_.size() && format_[percent + 1] == '%') {
        Add(format_.substr(start, percent + 1 - start), {}, percent);
        start = i = percent + 2;
        continue;
      }
      const number_text_detail::Specifier s =
          number_text_detail::ReadSpecifier(format_, percent);
      if (s.type == 0) {
        i = percent + 1;
        continue;
      }
      Add(format_.substr(start, percent - start), s, percent);
      start = i = percent + s.length;
    }
    Add(format_.substr(start), {}, format_.size());
  }

  std::string_view Text() const { return format_; }
  const Piece* begin() const { return pieces_.data(); }
  const Piece* end() const { return pieces_.data() + count_; }

  // FormatReportText(numbers, Text(), args), and the same written over `line`, which
  // keeps its capacity from line to line. Throw as FormatReportText does
  // (FormatInto leaving the text before the mismatch in `line`).
  std::string Format(NumberSettings numbers, std::initializer_list<ReportArg> args) const;
  void FormatInto(NumberSettings numbers, std::string& line,
                  std::initializer_list<ReportArg> args) const;
  // The same written into `out` when it fits there: the line, a view of
  // `out`; nothing when it is longer (FormatInto then renders it). Throws as
  // FormatReportText does.
  std::optional<std::string_view> FormatTo(NumberSettings numbers, std::span<char> out,
                                           std::initializer_list<ReportArg> args) const;

 private:
  consteval void Add(std::string_view literal, number_text_detail::Specifier specifier,
                     std::size_t position) {
    if (count_ == kMaxPieces) throw std::length_error("report template too long");
    pieces_[count_++] = {literal, specifier, position};
  }

  std::string_view format_;
  std::array<Piece, kMaxPieces> pieces_{};
  std::size_t count_ = 0;
};

}  // namespace korvane
