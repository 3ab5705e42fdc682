/*
 * Recognises well-formed UTF-8, chooses between UTF-8 and GBK for a list, replaces broken UTF-8,
 * and converts GBK to UTF-8. ShapeOf and FitAt judge a single sequence, and FirstInvalid walks the
 * sequences for both IsUtf8 and DetectEncoding. GBK goes through an iconv converter held per
 * object under glibc, and through the table conversion elsewhere.
 */
#include "batch/text_encoding.h"

#if defined(__GLIBC__)
#include <iconv.h>
#endif

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "batch/gbk_table.h"

namespace korvane {
namespace {

constexpr std::array<std::pair<InputEncoding, std::string_view>, 3> kEncodingNames = {{
    {InputEncoding::Auto, "auto"},
    {InputEncoding::Utf8, "utf-8"},
    {InputEncoding::Gbk, "gbk"},
}};

// How a sequence that starts with `lead` goes on: its length and the range
// of its second byte (the later ones are 80..BF), as the Unicode Standard's
// table of well-formed UTF-8 gives them. Length 0: no sequence starts so.
struct SequenceShape {
  std::size_t length;
  unsigned char low, high;
};

// Leads C0 and C1, and the raised second-byte floors after E0 and F0, exclude overlong forms: E0
// 9F 80 is Broken.
SequenceShape ShapeOf(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};  // up to U+10FFFF
  return {0, 0, 0};
}

enum class SequenceFit { Whole, Cut, Broken };

// Whether a well-formed sequence starts at s[i].
SequenceFit FitAt(std::string_view s, std::size_t i, std::size_t* length) {
  const SequenceShape shape = ShapeOf(static_cast<unsigned char>(s[i]));
  *length = shape.length;
  if (shape.length == 0) return SequenceFit::Broken;
  for (std::size_t k = 1; k < shape.length; ++k) {
    // Running past the end is reported apart from a bad byte, so DetectEncoding can excuse a
    // character cut by the end of a head: E6 A0 at the very end is Cut.
    if (i + k >= s.size()) return SequenceFit::Cut;
    const auto c = static_cast<unsigned char>(s[i + k]);
    const unsigned char low = k == 1 ? shape.low : 0x80;
    const unsigned char high = k == 1 ? shape.high : 0xBF;
    if (c < low || c > high) return SequenceFit::Broken;
  }
  return SequenceFit::Whole;
}

// The first byte that is not part of a whole sequence, and how it fails.
std::size_t FirstInvalid(std::string_view s, SequenceFit* fit) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    *fit = FitAt(s, i, &length);
    if (*fit != SequenceFit::Whole) return i;
    i += length;
  }
  *fit = SequenceFit::Whole;
  return s.size();
}

}  // namespace

std::string_view EncodingName(InputEncoding encoding) {
  for (const auto& [e, name] : kEncodingNames)
    if (e == encoding) return name;
  return {};
}

std::optional<InputEncoding> FindEncoding(std::string_view name) {
  for (const auto& [e, n] : kEncodingNames)
    if (n == name) return e;
  return std::nullopt;
}

bool IsUtf8(std::string_view bytes) {
  SequenceFit fit;
  return FirstInvalid(bytes, &fit) == bytes.size();
}

InputEncoding DetectEncoding(std::string_view head, bool complete) {
  SequenceFit fit;
  FirstInvalid(head, &fit);
  // A Cut in a complete text, or any Broken byte, means GBK; "abc" followed by a lone E6 with
  // complete false stays UTF-8.
  if (fit == SequenceFit::Whole || (fit == SequenceFit::Cut && !complete))
    return InputEncoding::Utf8;
  return InputEncoding::Gbk;
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t length;
    if (FitAt(bytes, i, &length) == SequenceFit::Whole) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      // Only one byte is replaced before looking again, so E6 A0 41 gives two U+FFFD and then "A".
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Two bytes hold up to 11 bits and three up to 16: 0x6784 gives E6 9E 84.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<std::string> GbkTableToUtf8(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size() * 2);
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    // A zero from the single-byte table sends the byte on to the two-byte lookup; a zero that
    // remains after it means the text fails.
    unsigned code = kGbkSingles[lead - 0x80];
    // A lead in the last position has no trail to read, so it stays zero and the whole text fails,
    // as a character cut by the end does for iconv.
    if (code == 0 && lead >= kGbkFirstLead && lead < 0xFF && i + 1 < gbk.size()) {
      const auto trail = static_cast<unsigned char>(gbk[i + 1]);
      if (trail >= kGbkFirstTrail && trail - kGbkFirstTrail < kGbkTrails) {
        // The two-byte table has one row per lead, kGbkTrails entries wide, indexed from the first
        // lead and the first trail.
        code = kGbkTable[(lead - kGbkFirstLead) * kGbkTrails + (trail - kGbkFirstTrail)];
        ++i;
      }
    }
    if (code == 0) return std::nullopt;
    AppendUtf8(out, code);
  }
  return out;
}

#if defined(__GLIBC__)

GbkDecoder::GbkDecoder() : cd_(iconv_open("UTF-8", "GBK")) {
  // iconv_open reports failure by returning (iconv_t)-1 rather than a null pointer.
  if (cd_ == reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)))
    throw std::runtime_error("glibc's iconv has no GBK converter");
}

GbkDecoder::~GbkDecoder() { iconv_close(static_cast<iconv_t>(cd_)); }

std::optional<std::string> GbkDecoder::ToUtf8(std::string_view gbk) {
  iconv_t cd = static_cast<iconv_t>(cd_);
  // The all-null call resets the converter's shift state, so a call that failed midway leaves
  // nothing behind for the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // A GBK character of two bytes becomes at most three bytes of UTF-8.
  std::string out(gbk.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(gbk.data());  // iconv does not write its input
  std::size_t in_left = gbk.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  // Any error gives nothing alike: an undefined sequence, one left incomplete at the end, or a
  // full buffer.
  if (iconv(cd, &in, &in_left, &to, &to_left) == static_cast<std::size_t>(-1))
    return std::nullopt;
  // to_left is what stayed unwritten, so this trims the string to the converted bytes.
  out.resize(out.size() - to_left);
  return out;
}

#else

// Without glibc (the page's module), glibc's GBK from its table.
GbkDecoder::GbkDecoder() : cd_(nullptr) {}
GbkDecoder::~GbkDecoder() = default;
std::optional<std::string> GbkDecoder::ToUtf8(std::string_view gbk) {
  return GbkTableToUtf8(gbk);
}

#endif

}  // namespace korvane
