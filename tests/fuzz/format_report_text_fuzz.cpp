// FormatReportText on every template of the report and the status text, with
// arbitrary 32-bit and 64-bit values (subnormals, zeros, the largest values
// and the non-finite ones included). A line is the template's own text with
// each specifier replaced by that value's rendering alone; it is valid UTF-8
// and shows INF or NAN only for a non-finite argument. A rendered 32-bit value
// parses again to a value that renders to the same text.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/list_items.h"
#include "engine/report_templates.h"
#include "tests/fuzz/fuzz_check.h"
#include "text/errors.h"
#include "text/number_text.h"
#include "text/report_text.h"

namespace {

// Every template of the report and the status text, as the engine lists them.
constexpr auto& kTemplates = korvane::kClassicReportTemplates;

using korvane::fuzz::Require;

struct Piece {
  std::string_view literal;    // the text before the specifier
  std::string_view specifier;  // "%0.0f", ..., or empty after the last one
};

std::vector<Piece> Split(std::string_view format) {
  std::vector<Piece> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    std::size_t end = i + 1;
    while (end < format.size() && format[end] != 'f' && format[end] != 'e' &&
           format[end] != 's')
      ++end;
    pieces.push_back({format.substr(start, i - start), format.substr(i, end + 1 - i)});
    start = end + 1;
    i = end;
  }
  pieces.push_back({format.substr(start), {}});
  return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const korvane::NumberSettings numbers{in.ConsumeBool() ? ',' : '.'};
  const std::string_view format =
      kTemplates[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kTemplates) - 1)];

  std::vector<korvane::ReportArg> args;
  std::string expected;
  bool non_finite = false;
  for (const Piece& piece : Split(format)) {
    expected += piece.literal;
    if (piece.specifier.empty()) break;
    if (piece.specifier.back() == 's') {
      const std::string_view text = korvane::kSectionKindItems[static_cast<std::size_t>(
          in.ConsumeIntegralInRange(0, 2))];
      args.emplace_back(text);
      expected += text;
      continue;
    }
    korvane::Extended value;
    std::string alone;
    if (in.ConsumeBool()) {
      const std::uint32_t bits = in.ConsumeIntegral<std::uint32_t>();
      float f;
      std::memcpy(&f, &bits, sizeof f);
      value = f;
      alone = korvane::FormatReportText(numbers, piece.specifier, {f});
      if (std::isfinite(f))
        korvane::fuzz::RequireStableRendering(piece.specifier, alone, numbers);
    } else {
      const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      value = d;
      alone = korvane::FormatReportText(numbers, piece.specifier, {d});
    }
    non_finite = non_finite || !korvane::extended::IsFinite(value);
    args.emplace_back(value);
    expected += alone;
  }

  std::string line;
  switch (args.size()) {
    case 0:
      line = korvane::FormatReportText(numbers, format, {});
      break;
    case 1:
      line = korvane::FormatReportText(numbers, format, {args[0]});
      break;
    case 2:
      line = korvane::FormatReportText(numbers, format, {args[0], args[1]});
      break;
    case 3:
      line = korvane::FormatReportText(numbers, format, {args[0], args[1], args[2]});
      break;
    default:
      line = korvane::FormatReportText(numbers, format,
                                       {args[0], args[1], args[2], args[3]});
  }
  Require(line == expected, "a line differs from its template and numbers",
          line + " / " + expected);
  Require(korvane::fuzz::IsValidUtf8(line), "line is not UTF-8", line);
  Require(non_finite || !korvane::fuzz::HoldsInfOrNan(line), "finite values show INF/NAN",
          line);
  return 0;
}
