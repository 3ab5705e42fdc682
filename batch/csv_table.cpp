#include "batch/csv_table.h"

#include <charconv>
#include <system_error>

namespace korvane {

std::string ShortestNumberText(double value, bool as_float) {
  char buffer[32];
  const auto [end, ec] =
      as_float ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
               : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) throw std::system_error(std::make_error_code(ec));
  return std::string(buffer, end);
}

CsvTable::CsvTable(std::ostream& out, RuleSet rules, char separator,
                   char decimal_separator)
    : StreamTable(out),
      rules_(rules),
      separator_(separator),
      decimal_separator_(decimal_separator) {
  std::string header = "\xEF\xBB\xBF";
  for (const char* name : {"row", "id", "status", "governing", "utilisation"}) {
    Field(header, name);
  }
  for (const std::string_view id : TableCheckIds(rules)) {
    Field(header, std::string(id) + " value");
    Field(header, std::string(id) + " limit");
  }
  Field(header, "message");
  header.back() = '\n';
  out_ << header;
}

std::string CsvTable::FormatRow(const MemberResult& r) const {
  std::string line;
  line.reserve(256);
  Field(line, std::to_string(r.line));
  Field(line, r.id);
  Field(line, StatusName(r.status));
  const Check* governing = GoverningCheck(r.outcome.checks);
  Field(line, governing != nullptr ? governing->id : "");
  if (governing != nullptr)
    Number(line, governing->Ratio(), false);
  else
    Field(line, "");
  const bool as_float = rules_ == RuleSet::Classic;
  for (const std::string_view id : TableCheckIds(rules_)) {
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
  return line;
}

// Appends the field and the separator after it.
void CsvTable::Field(std::string& line, std::string_view text) const {
  bool quoted = false;
  for (const char c : text)
    quoted = quoted || c == separator_ || c == '"' || c == '\r' || c == '\n';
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
  const auto [end, ec] =
      as_float ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
               : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) throw std::system_error(std::make_error_code(ec));
  for (char* c = buffer; c != end; ++c)
    if (*c == '.') *c = decimal_separator_;
  Field(line, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

}  // namespace korvane
