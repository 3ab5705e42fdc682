#pragma once
// The results as JSON Lines: one object per member, the object a single run
// prints, with "row" and "id" in front.

#include <functional>
#include <ostream>
#include <string>

#include "batch/table_writer.h"

namespace korvane {

// The one-line JSON object of an outcome (the command line's --json); it
// must be safe to call on several threads at once.
using OutcomeJson = std::function<std::string(const MemberOutcome&)>;

// {"row":12, "id":"C1", ...the members of `json`(outcome)...}, one per line:
// the input line the row begins on and the member's id as the table's id
// column holds it.
class JsonLinesTable : public StreamTable {
 public:
  JsonLinesTable(std::ostream& out, OutcomeJson json);
  void FormatRow(const MemberResult& result, std::string& line) const override;

 private:
  OutcomeJson json_;
};

}  // namespace korvane
