#include "engine/gb2017/run_2017.h"

#include "text/errors.h"

namespace korvane::gb2017 {

// Not built yet: every member is refused.
Outcome RunCalculation(const RunInputs&, std::string_view, ReportSink&, StatusSink&) {
  throw InvalidMember("rules", "gb50017-2017 is not available yet");
}

}  // namespace korvane::gb2017
