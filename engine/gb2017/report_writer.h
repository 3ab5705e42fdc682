#pragma once
// The pieces a GB 50017-2017 report is written with, beside the line writer
// of engine/report_writer.h: the compact number text, a check's texts and
// the named values. The report stage and the section kinds' own lines share
// them.

#include <cstring>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/check.h"
#include "engine/check_names.h"
#include "engine/report_writer.h"
#include "text/report_template.h"
#include "text/report_text.h"

namespace korvane::gb2017 {

inline constexpr std::string_view kSatisfied = "满足要求";
inline constexpr std::string_view kNotSatisfied = "不满足要求";
inline constexpr std::string_view kStars = "★★★★★";
inline constexpr std::string_view kCarried = "超过限值, 由有效截面验算 (7.3.3)";

// The blocks of the report that hold checks, in report order.
using Block = ReportBlock;

// A verdict line, its texts joined when the program is compiled.
class JoinedText {
 public:
  consteval JoinedText(std::string_view a, std::string_view b, std::string_view c = {}) {
    if (a.size() + b.size() + c.size() > sizeof text_)
      throw std::length_error("verdict line too long");
    for (std::string_view part : {a, b, c})
      for (char ch : part) text_[size_++] = ch;
  }
  std::string_view Text() const { return {text_, size_}; }

 private:
  char text_[96]{};
  std::size_t size_ = 0;
};

// One check's texts in the report: its definition's id, name and block, its
// line (clause, name, value, "≤" or ">", limit, ratio: the definition's, or
// for a plate the kind's own) and its verdict lines: satisfied, failing but
// carried by the effective section, failing.
struct CheckTexts {
  consteval explicit CheckTexts(const CheckDefinition& d)
      : CheckTexts(d, d.gb2017_line) {}
  consteval CheckTexts(const CheckDefinition& d, ReportTemplate line_)
      : id(d.id),
        name(d.name),
        line(line_),
        block(d.gb2017_block),
        satisfied(d.name, kSatisfied),
        carried(d.name, kCarried),
        failed(d.name, kNotSatisfied, kStars) {}

  std::string_view id, name;
  ReportTemplate line;
  Block block;
  JoinedText satisfied, carried, failed;
};

// A dimension or force as typed, in the report's separator: up to three
// decimals, without trailing zeros. 20 -> "20", 16.5 -> "16.5". The text is
// held in place: a line of four of them takes no heap.
class Compact {
 public:
  Compact(double v, NumberSettings numbers) {
    const char* end = WriteFixedNumber(text_, v, 3, numbers);
    size_ = static_cast<std::size_t>(end - text_);
    const void* point = std::memchr(text_, numbers.decimal_separator, size_);
    if (point == nullptr) return;
    while (text_[size_ - 1] == '0') --size_;
    if (text_ + size_ == static_cast<const char*>(point) + 1) --size_;
  }
  std::string_view Text() const { return {text_, size_}; }

 private:
  char text_[kNumberFieldSize];
  std::size_t size_ = 0;
};

// The 21 values of every run, then either Ae and both ρ or a beam-column's
// 18 (engine/gb2017/report.cpp, AddBeamColumnValues), and a rolled
// section's five dimensions.
inline constexpr std::size_t kMostValues = 21 + 18 + 5;

// The named values, each written in place: a NamedValue built and then moved
// into the list costs several times its fields' own writes.
class ValueList {
 public:
  ValueList() { values_.reserve(kMostValues); }
  void Add(std::string_view name, double value) {
    NamedValue& v = values_.emplace_back();
    v.name.append(name);
    v.value.emplace<double>(value);
  }
  void Add(std::string_view name, std::string_view text) {
    NamedValue& v = values_.emplace_back();
    v.name.append(name);
    v.value.emplace<std::string>(text);
  }
  std::vector<NamedValue> Take() { return std::move(values_); }

 private:
  std::vector<NamedValue> values_;
};

}  // namespace korvane::gb2017
