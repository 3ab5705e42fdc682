#pragma once
// korvane-report --pdf: the calculation book of the run, without a display.

#include <ostream>
#include <string>

#include "engine/member_check.h"

namespace korvane {

// Writes the book of `run` (made from `request`) to `path`, on Qt's offscreen
// platform: a QGuiApplication is created for the call when none exists, so
// neither DISPLAY nor QT_QPA_PLATFORM matters.
// Returns true when the book was written; otherwise writes the reason to
// `err` ("korvane-report: 无法写出计算书 \"/x/L1.pdf\": Permission denied";
// for a run that did not complete, that it has no book) and
// returns false, leaving nothing at `path` but what was there before.
bool WriteReportBook(const MemberRequest& request, const MemberOutcome& run,
                     const std::string& path, std::ostream& err);

}  // namespace korvane
