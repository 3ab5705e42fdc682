#pragma once
// The --json output of korvane-report.

#include <string>
#include <vector>

#include "engine/member_data.h"
#include "text/errors.h"

namespace korvane {

// One JSON object, on one line:
//   {"report": [lines], "status": "text or empty",
//    "error": null or {"kind": "EZeroDivide", "message": "...", "box": "..."},
//    "record": {"B": 500, ..., "λx": 28.997671, ..., "member_id": "L1",
//               "kind": 0, "edge": 0}}
// Each number of the record is the shortest text that reads back to the same
// 32-bit float (std::to_chars): 0.9f gives 0.9, the λx of the defaults
// 28.997671. Bytes that are not UTF-8 in a text become U+FFFD.
std::string ReportJson(const std::vector<std::string>& report, const std::string& status,
                       const Exception* error, const MemberData& m);

}  // namespace korvane
