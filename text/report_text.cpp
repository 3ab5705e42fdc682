// Rendering a report line: its template read by the one grammar
// (text/detail/format_grammar.h), each argument written under its specifier
// (a number by the double path, text/detail/double_digits.h, or the general
// one, text/detail/extended_digits.h) into a line sink
// (text/detail/line_sinks.h).

#include "text/report_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "text/detail/double_digits.h"
#include "text/detail/extended_digits.h"
#include "text/detail/format_grammar.h"
#include "text/detail/line_sinks.h"
#include "text/report_template.h"

namespace korvane {
namespace {

using namespace report_text_detail;
using number_text_detail::ReadSpecifier;
using number_text_detail::Specifier;

// A field right-aligned in `width` characters; a width never cuts.
template <typename Line>
void AppendField(Line* out, const char* text, std::size_t len, int width) {
  const auto field = static_cast<std::size_t>(width);
  if (field > len) out->AppendPadding(field - len);
  out->Append(text, len);
}

// Writes the field of one number into `field` (kFieldSize characters).
// The double path first: it takes no non-finite value, and most report
// numbers are doubles.
char* WriteNumber(char* field, const Specifier& specifier, const ReportArg& arg,
                  char separator) {
  const Extended& v = arg.Number();
  if (specifier.type == 'f') {
    const int decimals = specifier.precision < 0 ? 2 : specifier.precision;
    if (arg.IsDouble() && decimals <= kMaxFastDigits) {
      if (char* end = WriteFixedDouble(field, arg.DoubleNumber(), decimals, separator))
        return end;
    }
    if (!extended::IsFinite(v)) return WriteNonFinite(field, v);
    return WriteFixed(field, v, decimals < kMaxPrecision ? decimals : kMaxPrecision,
                      separator);
  }
  int precision = specifier.precision < 0 ? 15 : specifier.precision;
  if (precision < 1) precision = 1;
  if (precision > kMaxPrecision) precision = kMaxPrecision;
  if (arg.IsDouble() && precision <= kMaxFastDigits) {
    if (char* end =
            WriteExponentialDouble(field, arg.DoubleNumber(), precision, separator))
      return end;
  }
  if (!extended::IsFinite(v)) return WriteNonFinite(field, v);
  return WriteExponential(field, v, precision, separator);
}

template <typename Line>
void AppendNumber(Line* out, const Specifier& specifier, const ReportArg& arg,
                  char separator) {
  if (specifier.width == 0) {
    if (char* room = out->Room(kFieldSize)) {
      out->Commit(WriteNumber(room, specifier, arg, separator));
      return;
    }
  }
  char field[kFieldSize];
  const char* end = WriteNumber(field, specifier, arg, separator);
  AppendField(out, field, static_cast<std::size_t>(end - field), specifier.width);
}

// Out of line, so that the callers carry none of its strings.
[[noreturn]] [[gnu::noinline]] void ThrowMismatch(std::string_view format,
                                                  std::size_t percent,
                                                  const Specifier& specifier) {
  throw std::invalid_argument("FormatReportText: argument does not match \"" +
                              std::string(format.substr(percent, specifier.length)) +
                              "\" in \"" + std::string(format) + "\"");
}

// The next argument under the specifier at format[percent], *arg moved past it.
template <typename Line>
void AppendArgument(Line* out, std::string_view format, std::size_t percent,
                    const Specifier& specifier, std::initializer_list<ReportArg> args,
                    const ReportArg** arg, char separator) {
  if (*arg == args.end() || (*arg)->IsText() != (specifier.type == 's'))
    ThrowMismatch(format, percent, specifier);
  if (specifier.type == 's') {
    const std::string_view text = (*arg)->Text();
    AppendField(out, text.data(), text.size(), specifier.width);
  } else {
    AppendNumber(out, specifier, **arg, separator);
  }
  ++*arg;
}

void Render(std::string_view format, std::initializer_list<ReportArg> args,
            char separator, LineBuffer* out) {
  const ReportArg* arg = args.begin();
  number_text_detail::ForEachPiece(
      format,
      [&](std::string_view literal, const Specifier& specifier, std::size_t position) {
        if (!literal.empty()) out->Append(literal);
        if (specifier.type != 0)
          AppendArgument(out, format, position, specifier, args, &arg, separator);
      });
}

template <typename Line>
void RenderPieces(const ReportTemplate& t, std::initializer_list<ReportArg> args,
                  char separator, Line* out) {
  const ReportArg* arg = args.begin();
  for (const ReportTemplate::Piece& piece : t) {
    if (!piece.literal.empty()) out->Append(piece.literal);
    if (piece.specifier.type != 0)
      AppendArgument(out, t.Text(), piece.position, piece.specifier, args, &arg,
                     separator);
  }
}

}  // namespace

DecimalForm ToDecimalForm(Extended v, int precision, int decimals) {
  Decimal d;
  ToDecimal(v, precision, decimals, &d);
  DecimalForm form;
  form.PointPosition = static_cast<std::int16_t>(d.point);
  form.IsNegative = d.negative;
  form.Digits.assign(d.digits, static_cast<std::size_t>(d.count));
  return form;
}

// Flattened, as FormatTo is.
[[gnu::flatten]] char* WriteFixedNumber(char* out, double v, int decimals,
                                        NumberSettings numbers) {
  const Specifier fixed{0, decimals, 'f', 0};
  return WriteNumber(out, fixed, ReportArg(v), numbers.decimal_separator);
}

std::string FormatReportText(NumberSettings numbers, std::string_view format,
                             std::initializer_list<ReportArg> args) {
  LineBuffer out;
  Render(format, args, numbers.decimal_separator, &out);
  return out.Take();
}

std::string ReportTemplate::Format(NumberSettings numbers,
                                   std::initializer_list<ReportArg> args) const {
  LineBuffer out;
  RenderPieces(*this, args, numbers.decimal_separator, &out);
  return out.Take();
}

void ReportTemplate::FormatInto(NumberSettings numbers, std::string& line,
                                std::initializer_list<ReportArg> args) const {
  StringLine out(&line);
  RenderPieces(*this, args, numbers.decimal_separator, &out);
}

// Flattened: a long report renders every line and most of its numbers
// here, and the layouts inlined into it save a call at every step of each.
// The arithmetic is the same, in the same order.
[[gnu::flatten]] std::optional<std::string_view> ReportTemplate::FormatTo(
    NumberSettings numbers, std::span<char> out,
    std::initializer_list<ReportArg> args) const {
  CharLine line(out);
  RenderPieces(*this, args, numbers.decimal_separator, &line);
  return line.Line();
}

}  // namespace korvane
