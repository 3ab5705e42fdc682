#include "batch/jsonl_table.h"

#include <utility>

namespace korvane {

JsonLinesTable::JsonLinesTable(std::ostream& out, OutcomeJson json)
    : StreamTable(out), json_(std::move(json)) {}

std::string JsonLinesTable::FormatRow(const MemberResult& result) const {
  const std::string object = json_(result.outcome);
  std::string line = "{\"row\":" + std::to_string(result.line);
  if (object.size() > 2) line += ',';
  line.append(object, 1);
  line += '\n';
  return line;
}

}  // namespace korvane
