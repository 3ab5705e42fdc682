#pragma once
// The --json output of korvane-report.

#include <string>

#include "engine/member_check.h"

namespace korvane {

// One JSON object, on one line:
//   {"report": [lines], "status": "text or empty",
//    "error": null or {"kind": "EZeroDivide", "message": "...", "box": "..."}
//             (a refused member adds "field": the input it names),
//    "record": {"B": 500, ..., "λx": 28.997671, ..., "member_id": "L1",
//               "kind": 0, "edge": 0},
//    "rules": "classic", "checks": [{"id": "strength", "clause": null,
//    "value": 200, "limit": 205, "satisfied": true, "decides": true}, ...],
//    "satisfied": false}
// "satisfied" is true when the run completed and every check that decides
// is satisfied; a check that does not decide (a slender web taken by the
// effective section) is shown with its own verdict.
// gb50017-2017 has no "record" and adds "values": {"A": 25000, ...,
// "x_class": "b", ...}.
// Each classic number is the shortest text that reads back to the same 32-bit
// float (0.9f gives 0.9, the λx of the defaults 28.997671); each
// gb50017-2017 number the shortest that reads back to the same double. A
// negative zero is written -0.0, so that readers keep its sign. Bytes that
// are not UTF-8 in a text become U+FFFD.
std::string ReportJson(const MemberOutcome& run);

// The shortest text that reads back to the same value: 0.9f -> "0.9",
// 1e10 -> "1e+10", -0.0 -> "-0.0"; "inf", "-inf", "nan" are not JSON and
// are written null.
std::string ShortestJsonNumber(float v);
std::string ShortestJsonNumber(double v);

}  // namespace korvane
