#pragma once
// korvane-report's exit statuses.

namespace korvane {

constexpr int kAllSatisfied = 0;
constexpr int kSomeNotSatisfied = 1;  // a run completed with a check not satisfied
constexpr int kRunFailed = 2;         // the run ended in an error, or was refused
constexpr int kUsageError = 64;       // EX_USAGE
constexpr int kInternalError = 70;    // EX_SOFTWARE

}  // namespace korvane
