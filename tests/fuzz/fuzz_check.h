#pragma once
// Shared checks of the fuzz targets. A broken invariant aborts, which both
// libFuzzer and the corpus replay report as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/errors.h"
#include "text/number_text.h"
#include "text/report_text.h"

namespace korvane::fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "invariant broken: %s: [%.*s]\n", what,
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Require(bool ok, const char* what, std::string_view detail = "") {
  if (!ok) Fail(what, detail);
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
inline bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    unsigned cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else
      return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

inline bool HoldsInfOrNan(std::string_view s) {
  return s.find("INF") != std::string_view::npos ||
         s.find("NAN") != std::string_view::npos;
}

// `text`, the rendering of a finite 32-bit value under `specifier`, parses
// again (with the same `numbers`) to a value that renders to the same text. A parse
// that overflows is let pass: the largest floats render rounded past the
// 32-bit range.
inline void RequireStableRendering(std::string_view specifier, const std::string& text,
                                   NumberSettings numbers) {
  float again;
  try {
    again = ParseNumberText(text, numbers);
  } catch (const EOverflow&) {
    return;
  } catch (const Exception&) {
    Fail("a rendered number does not parse", text);
  }
  const std::string second = FormatReportText(numbers, specifier, {again});
  Require(second == text, "render-parse-render changed the text", text + " / " + second);
}

}  // namespace korvane::fuzz
