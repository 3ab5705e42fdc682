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

#include "text/detail/format_grammar.h"
#include "text/number_settings.h"
#include "text/report_text.h"

namespace korvane {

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
    number_text_detail::ForEachPiece(
        format_, [this](std::string_view literal, const number_text_detail::Specifier& s,
                        std::size_t position) { Add(literal, s, position); });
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
  constexpr void Add(std::string_view literal, number_text_detail::Specifier specifier,
                     std::size_t position) {
    if (count_ == kMaxPieces) throw std::length_error("report template too long");
    pieces_[count_++] = {literal, specifier, position};
  }

  std::string_view format_;
  std::array<Piece, kMaxPieces> pieces_{};
  std::size_t count_ = 0;
};

}  // namespace korvane
