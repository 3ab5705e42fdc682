/*
 * Parses the window program's command line with CLI11 before Qt exists. It returns either the
 * chosen rule set with the arguments to hand Qt, or an exit status with the text for standard
 * output or standard error. Help and version become status-0 exits, and any other parse error
 * becomes status 64.
 */
#include "ui/window_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace korvane {
namespace {

constexpr int kUsageError = 64;  // EX_USAGE

constexpr const char* kDescription =
    "korvane: the window that checks one welded steel column in axial compression "
    "against GB 50017 and shows the Chinese report.";

constexpr const char* kFooter =
    "Started without options, the window checks by the classic rules. It reads its "
    "section sketches from images/ in the working directory, or where that has none "
    "from ../share/korvane/images beside the program. Options that are not "
    "korvane's own (-platform offscreen, -style ...) are passed to Qt.";

}  // namespace

std::variant<WindowOptions, WindowCommandLineExit> ParseWindowOptions(
    int argc, const char* const* argv) {
  std::string rules(RuleSetName(RuleSet::Classic));
  CLI::App app{kDescription, "korvane"};
  app.footer(kFooter);
  app.set_version_flag("--version", "korvane " KORVANE_VERSION);
  // IsMember rejects any name outside RuleSetNames during the parse, and the later
  // *FindRuleSet(rules) depends on that.
  app.add_option("--rules", rules,
                 "rule set: classic (the established calculation, the default) or "
                 "gb50017-2017 (GB 50017-2017: the steel grade in place of fy and fa)")
      ->type_name("classic|gb50017-2017")
      ->check(CLI::IsMember(RuleSetNames()).description(""));
  // With extras allowed, unknown options such as -platform collect in remaining() instead of
  // failing the parse.
  app.allow_extras();

  // argv[0] is left out of the parse. std::min covers an argc of 0, which gives an empty list.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    return WindowCommandLineExit{0, app.help(), ""};
  } catch (const CLI::CallForVersion& e) {
    return WindowCommandLineExit{0, std::string(e.what()) + "\n", ""};
  } catch (const CLI::ParseError& e) {
    return WindowCommandLineExit{kUsageError, "",
                                 std::string("korvane: ") + e.what() +
                                     "\nRun with --help for more information.\n"};
  }

  WindowOptions o;
  o.rules = *FindRuleSet(rules);
  // Qt receives the program name first, or "korvane" when argc is 0, followed by the extras in
  // their original order.
  o.qt_args.emplace_back(argc > 0 ? argv[0] : "korvane");
  for (const std::string& extra : app.remaining()) o.qt_args.push_back(extra);
  return o;
}

}  // namespace korvane
