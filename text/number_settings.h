#pragma once
// The number rules that depend on where the program runs: the decimal
// separator, shared by reading an input box (text/number_text.h) and writing
// a report line (text/report_text.h). A value that each front end owns and
// hands to every parse and render: the window its user's, the command line
// its --decimal-separator, a member list the command's. Nothing of it is held
// by the process.

namespace korvane {

struct NumberSettings {
  char decimal_separator = '.';
};

// The user's: the decimal point of the locale the environment names
// (ReadLocaleDecimalSeparator in text/number_text.h).
NumberSettings LocaleNumberSettings();

}  // namespace korvane
