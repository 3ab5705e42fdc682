#include "batch/csv_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/check_names.h"
#include "text/float_chars.h"

namespace korvane {

namespace {

// The shortest text of `value` (of float(value) when `as_float`) at `out`,
// which has room for 32 characters; returns its end. A whole number below
// 10^5 in magnitude is its digits: no shorter text reads back to it, and
// the E form is never shorter, so to_chars would write the same; a table
// holds many (205, 40, 100), and they skip the general path.
char* WriteShortest(char* out, double value, bool as_float) {
  constexpr double kPlainWholeBelow = 1e5;
  const double v = as_float ? static_cast<double>(static_cast<float>(value)) : value;
  if (std::fabs(v) < kPlainWholeBelow && v == std::trunc(v) &&
      !(v == 0 && std::signbit(v)))
    return std::to_chars(out, out + 32, static_cast<int>(v)).ptr;
  return as_float ? ShortestChars(out, out + 32, static_cast<float>(value))
                  : ShortestChars(out, out + 32, value);
}

// WriteShortest with `decimal_separator` for the point.
char* WriteNumber(char* out, double value, bool as_float, char decimal_separator) {
  char* const end = WriteShortest(out, value, as_float);
  if (decimal_separator != '.') std::replace(out, end, '.', decimal_separator);
  return end;
}

}  // namespace

std::string ShortestNumberText(double value, bool as_float, char decimal_separator) {
  char buffer[32];
  return std::string(buffer, WriteNumber(buffer, value, as_float, decimal_separator));
}

std::string ShortestNumberText(double value, bool as_float) {
  char buffer[32];
  return std::string(buffer, WriteShortest(buffer, value, as_float));
}

CsvTable::CsvTable(std::ostream& out, RuleSet rules, char separator,
                   char decimal_separator, TableHeaders headers, bool sized, bool moments)
    : StreamTable(out),
      rules_(rules),
      separator_(separator),
      decimal_separator_(decimal_separator),
      headers_(headers),
      sized_(sized),
      moments_(moments) {
  for (const char c : {separator, '"', '\r', '\n'})
    quoted_[static_cast<unsigned char>(c)] = true;
  std::string header = "\xEF\xBB\xBF";
  for (const std::string& title : TableTitles(rules, headers, sized, moments))
    Field(header, title);
  header.back() = '\n';
  out_ << header;
}

void CsvTable::FormatRow(const MemberResult& r, std::string& line) const {
  line.clear();
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, r.line);
  Field(line, std::string_view(digits, static_cast<std::size_t>(end - digits)));
  Field(line, r.id);
  Field(line, StatusText(r.status, headers_));
  const Check* governing = GoverningCheck(r.outcome.checks);
  // Under Chinese titles the check by its name, as the workbook writes it.
  if (governing == nullptr)
    Field(line, "");
  else
    Field(line,
          headers_ == TableHeaders::Chinese ? CheckName(governing->id) : governing->id);
  if (governing != nullptr)
    Number(line, governing->Ratio(), false);
  else
    Field(line, "");
  if (sized_ && r.sized) {
    Field(line, r.sized->section);
    Number(line, r.sized->A, false);
    Number(line, r.sized->mass, false);
  } else if (sized_) {
    for (int i = 0; i < 3; ++i) Field(line, "");
  }
  const bool as_float = rules_ == RuleSet::Classic;
  for (const std::string_view id : TableCheckIds(rules_, moments_)) {
    if (const Check* c = FindCheck(r.outcome, id)) {
      Number(line, c->value, as_float);
      Number(line, c->limit, as_float);
    } else {
      Field(line, "");
      Field(line, "");
    }
  }
  Field(line, r.message);
  line.back() = '\n';
}

// Appends the field and the separator after it.
void CsvTable::Field(std::string& line, std::string_view text) const {
  const bool quoted = std::any_of(text.begin(), text.end(), [this](char c) {
    return quoted_[static_cast<unsigned char>(c)];
  });
  if (!quoted) {
    line += text;
  } else {
    line += '"';
    for (const char c : text) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  line += separator_;
}

// Numbers never need quotes unless the separator is one of their
// characters; to_chars writes straight into the line.
void CsvTable::Number(std::string& line, double value, bool as_float) const {
  char buffer[32];
  Field(line, std::string_view(
                  buffer, static_cast<std::size_t>(
                              WriteNumber(buffer, value, as_float, decimal_separator_) -
                              buffer)));
}

}  // namespace korvane
