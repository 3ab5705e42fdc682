// Korvane: checks one welded steel column in axial compression.

#include <iostream>
#include <variant>
#include <vector>

#include "text/checked_float.h"
#include "ui/form201.h"
#include "ui/guarded_application.h"
#include "ui/qt_translations.h"
#include "ui/window_options.h"

int main(int argc, char* argv[]) {
  // Read before Qt starts: --help and --version need no display.
  auto parsed = korvane::ParseWindowOptions(argc, argv);
  if (auto* exit = std::get_if<korvane::WindowCommandLineExit>(&parsed)) {
    std::cout << exit->out;
    std::cerr << exit->err;
    return exit->status;
  }
  korvane::WindowOptions& options = std::get<korvane::WindowOptions>(parsed);
  std::vector<char*> qt_argv;
  for (std::string& arg : options.qt_args) qt_argv.push_back(arg.data());
  qt_argv.push_back(nullptr);
  int qt_argc = static_cast<int>(options.qt_args.size());

  korvane::GuardedApplication app(qt_argc, qt_argv.data());
  // Under gb50017-2017 Qt's own texts read as the rest of the window does;
  // the classic window keeps Qt's English ones.
  if (options.rules == korvane::RuleSet::Gb50017_2017)
    korvane::InstallQtChineseTranslations(app);
  // Before the window exists, which reads the user's number settings as it
  // is made: the arithmetic mode of every run.
  korvane::LoadFloatingPointMode();

  korvane::TForm201 Form201(options.rules);
  Form201.show();
  app.exec();
  return 0;
}
