#pragma once
// The window program's command line, read before Qt starts, so that --help
// and --version answer on the terminal without a display.

#include <string>
#include <variant>
#include <vector>

#include "engine/member_check.h"

namespace korvane {

struct WindowOptions {
  RuleSet rules = RuleSet::Classic;
  // Everything that is not ours, in order, for Qt ("-platform offscreen", ...),
  // the program's own name first.
  std::vector<std::string> qt_args;
};

// The command line asked for no window (--help, --version) or could not be
// used: what to print and the exit status.
struct WindowCommandLineExit {
  int status;            // 0 for --help and --version, 64 for unusable options
  std::string out, err;  // for standard output and standard error
};

// {"korvane", "--rules", "gb50017-2017", "-platform", "offscreen"}
//   -> WindowOptions{Gb50017_2017, {"korvane", "-platform", "offscreen"}};
// {"korvane", "--rules=x"} -> WindowCommandLineExit{64, "", "<reason>"}.
std::variant<WindowOptions, WindowCommandLineExit> ParseWindowOptions(
    int argc, const char* const* argv);

}  // namespace korvane
