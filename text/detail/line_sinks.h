#pragma once
// Where a report line is built: on the stack (LineBuffer), in a caller's
// string kept from line to line (StringLine), in a caller's characters
// (CharLine). Each appends texts, gives room for a number written in place
// and pads a field.
// A part of text/report_text.cpp, the one translation unit that includes it:
// its functions are inline there, so that the renderer's flattened entry
// points take them in whole.

#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvane::report_text_detail {

// The line being built: on the stack while it fits, which is every report
// line, so that the only allocation is that of the returned text.
class LineBuffer {
 public:
  void Append(const char* text, std::size_t len) {
    if (spilled_ || len > sizeof stack_ - len_) {
      Spill();
      heap_.append(text, len);
      return;
    }
    std::memcpy(stack_ + len_, text, len);
    len_ += len;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  // Room for `len` characters on the stack, or nullptr; Commit says how
  // many were written there.
  char* Room(std::size_t len) {
    return !spilled_ && len <= sizeof stack_ - len_ ? stack_ + len_ : nullptr;
  }
  void Commit(const char* end) { len_ = static_cast<std::size_t>(end - stack_); }
  void AppendPadding(std::size_t count) {
    for (; count > 0; --count) Append(" ", 1);
  }
  std::string Take() { return spilled_ ? std::move(heap_) : std::string(stack_, len_); }

 private:
  void Spill() {
    if (spilled_) return;
    spilled_ = true;
    heap_.reserve(2 * sizeof stack_);
    heap_.assign(stack_, len_);
  }

  char stack_[512];
  std::size_t len_ = 0;
  bool spilled_ = false;
  std::string heap_;
};

// The line being built in a caller's string, whose whole capacity is used as
// the buffer, so that a string kept from line to line is written once and
// allocates only while the lines grow.
class StringLine {
 public:
  explicit StringLine(std::string* line) : line_(line) {
    line_->resize(line_->capacity());
  }
  ~StringLine() { line_->resize(len_); }
  StringLine(const StringLine&) = delete;
  StringLine& operator=(const StringLine&) = delete;

  void Append(const char* text, std::size_t len) {
    if (len > line_->size() - len_) line_->resize(2 * (len_ + len));
    std::memcpy(line_->data() + len_, text, len);
    len_ += len;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  char* Room(std::size_t len) {
    return len <= line_->size() - len_ ? line_->data() + len_ : nullptr;
  }
  void Commit(const char* end) { len_ = static_cast<std::size_t>(end - line_->data()); }
  void AppendPadding(std::size_t count) {
    for (; count > 0; --count) Append(" ", 1);
  }

 private:
  std::string* line_;
  std::size_t len_ = 0;
};

// The line written into a caller's characters as far as they reach; a line
// that does not fit is marked as too long and left unfinished.
class CharLine {
 public:
  explicit CharLine(std::span<char> out) : out_(out) {}

  void Append(const char* text, std::size_t len) {
    if (len > out_.size() - len_) {
      too_long_ = true;
      return;
    }
    // An empty span or text may have a null pointer, which memcpy takes
    // from no caller, even for nothing.
    if (len == 0) return;
    std::memcpy(out_.data() + len_, text, len);
    len_ += len;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  char* Room(std::size_t len) {
    return len <= out_.size() - len_ ? out_.data() + len_ : nullptr;
  }
  void Commit(const char* end) { len_ = static_cast<std::size_t>(end - out_.data()); }
  void AppendPadding(std::size_t count) {
    for (; count > 0; --count) Append(" ", 1);
  }
  std::optional<std::string_view> Line() const {
    if (too_long_) return std::nullopt;
    return std::string_view(out_.data(), len_);
  }

 private:
  std::span<char> out_;
  std::size_t len_ = 0;
  bool too_long_ = false;
};

}  // namespace korvane::report_text_detail
