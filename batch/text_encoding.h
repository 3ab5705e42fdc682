#pragma once
// The two encodings a member list comes in: UTF-8 (what the program writes
// and reads everywhere else) and GBK, code page 936, what spreadsheet
// programs on Chinese Windows save.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

enum class InputEncoding { Auto, Utf8, Gbk };

// "utf-8", "gbk"; Auto gives "auto".
std::string_view EncodingName(InputEncoding encoding);
// "utf-8" -> Utf8, "gbk" -> Gbk, "auto" -> Auto, anything else -> {}.
std::optional<InputEncoding> FindEncoding(std::string_view name);

// True when every byte belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The encoding of a list that begins with `head`: UTF-8 when the bytes are
// well-formed UTF-8, GBK otherwise. When `complete` is false `head` is only
// the start of the list, and a sequence cut by its end still counts as UTF-8.
// "构件" -> Utf8; the GBK bytes of "构件" -> Gbk; "abc" -> Utf8.
InputEncoding DetectEncoding(std::string_view head, bool complete);

// `bytes` with every byte that starts no well-formed sequence replaced by
// U+FFFD: "\xffL1" -> "\uFFFDL1".
std::string ReplaceInvalidUtf8(std::string_view bytes);

// The UTF-8 text of `gbk` by the table of glibc's GBK (batch/gbk_table.h),
// or nothing where GbkDecoder gives nothing: what the decoder does where
// there is no glibc.
std::optional<std::string> GbkTableToUtf8(std::string_view gbk);

// Converts GBK texts to UTF-8 through glibc's iconv (or its table). One converter per
// thread: iconv keeps state between calls.
class GbkDecoder {
 public:
  GbkDecoder();  // throws std::runtime_error when glibc has no GBK converter
  ~GbkDecoder();
  GbkDecoder(const GbkDecoder&) = delete;
  GbkDecoder& operator=(const GbkDecoder&) = delete;

  // The UTF-8 text of `gbk`, or nothing when it holds a byte sequence that
  // GBK does not define (or ends inside a character).
  std::optional<std::string> ToUtf8(std::string_view gbk);

 private:
  // iconv_t; unused where the table stands in for iconv (WebAssembly).
  [[maybe_unused]] void* cd_;
};

}  // namespace korvane
