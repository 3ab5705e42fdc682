#include "batch/jsonl_table.h"

#include <utility>

#include "batch/csv_table.h"
#include "batch/text_encoding.h"

namespace korvane {
namespace {

// `text` as a JSON string.
std::string JsonText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      (out += '\\') += c;
    } else if (u < 0x20) {
      ((out += "\\u00") += kHex[u >> 4]) += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace

JsonLinesTable::JsonLinesTable(std::ostream& out, OutcomeJson json)
    : StreamTable(out), json_(std::move(json)) {}

void JsonLinesTable::FormatRow(const MemberResult& result, std::string& line) const {
  // The id as the table lists it; a row that could not be read may hold bytes
  // that are not UTF-8, which the object's texts replace alike.
  line.assign("{\"row\":")
      .append(std::to_string(result.line))
      .append(",\"id\":")
      .append(JsonText(ReplaceInvalidUtf8(result.id)));
  if (result.status == RowStatus::NoSection) {
    // A sized row where no section passes has no run to show.
    line.append(",\"status\":\"no section\",\"message\":")
        .append(JsonText(result.message))
        .append("}\n");
    return;
  }
  if (result.sized)
    line.append(",\"size\":{\"section\":")
        .append(JsonText(result.sized->section))
        .append(",\"A\":")
        .append(ShortestNumberText(result.sized->A, false))
        .append(",\"mass\":")
        .append(ShortestNumberText(result.sized->mass, false))
        .append("}");
  const std::string object = json_(result.outcome);
  if (object.size() > 2) line += ',';
  line.append(object, 1);
  line += '\n';
}

}  // namespace korvane
