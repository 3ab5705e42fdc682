// The program's start-up, as main() does it, ending at the first paint of
// the window. Run it where images/ is, so that no error box waits.

#include "bench/first_paint_exit.h"
#include "text/checked_float.h"
#include "ui/form201.h"
#include "ui/guarded_application.h"

int main(int argc, char* argv[]) {
  korvane::GuardedApplication app(argc, argv);
  korvane::LoadFloatingPointMode();
  korvane::TForm201 Form201;
  FirstPaintExit exit_after(&Form201);
  Form201.show();
  app.exec();
  return 0;
}
