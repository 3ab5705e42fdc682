// Korvane: checks one welded steel column in axial compression.

#include "text/checked_float.h"
#include "text/number_text.h"
#include "ui/form201.h"
#include "ui/guarded_application.h"

int main(int argc, char* argv[]) {
  korvane::GuardedApplication app(argc, argv);
  // Both before the window exists: the arithmetic mode of every run, and the
  // decimal separator of the user's locale.
  korvane::LoadFloatingPointMode();
  korvane::SetDecimalSeparator(korvane::ReadLocaleDecimalSeparator());

  korvane::TForm201 Form201;
  Form201.show();
  app.exec();
  return 0;
}
