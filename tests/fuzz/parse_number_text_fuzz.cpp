// ParseNumberText on arbitrary bytes, with either separator. A parsed value
// rendered by any fixed or exponent specifier must parse again to a value
// that renders to the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"
#include "text/errors.h"
#include "text/number_text.h"
#include "text/report_text.h"

namespace {

constexpr const char* kSpecifiers[] = {"%0.0f", "%0.1f", "%0.3f", "%0.4e"};

void CheckRendersStably(float value, korvane::NumberSettings numbers) {
  for (const char* specifier : kSpecifiers)
    korvane::fuzz::RequireStableRendering(
        specifier, korvane::FormatReportText(numbers, specifier, {value}), numbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const korvane::NumberSettings numbers{(data[0] & 1) ? ',' : '.'};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  float value;
  try {
    value = korvane::ParseNumberText(text, numbers);
  } catch (const korvane::EConvertError& e) {
    korvane::fuzz::Require(
        e.Message() == "'" + std::string(text) + "' is not a valid floating point value",
        "conversion error without the text as typed", text);
    return 0;
  } catch (const korvane::EOverflow&) {
    return 0;
  }
  CheckRendersStably(value, numbers);
  return 0;
}
