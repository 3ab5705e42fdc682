#include "batch/jsonl_table.h"

#include <utility>

namespace korvane {

JsonLinesTable::JsonLinesTable(std::ostream& out, OutcomeJson json)
    : StreamTable(out), json_(std::move(json)) {}

void JsonLinesTable::FormatRow(const MemberResult& result, std::string& line) const {
  const std::string object = json_(result.outcome);
  line.assign("{\"row\":").append(std::to_string(result.line));
  if (object.size() > 2) line += ',';
  line.append(object, 1);
  line += '\n';
}

}  // namespace korvane
