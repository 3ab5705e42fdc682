#pragma once
// One check of a member, as a rule set decided it: the data that every
// report line, verdict, exit status and table is made from.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane {

// Made by the stages from the check's definition (engine/check_names.h):
// its id and clause are views of the definition's texts, which live as long
// as the program.
struct Check {
  std::string_view id;      // "strength", "stability", "flange", "web", "tube-wall", ...
  std::string_view clause;  // the code's clause ("7.2.1"); empty where none is cited
  double value = 0;         // the checked quantity, unrounded
  double limit = 0;         // what it must not exceed
  bool satisfied = false;   // value ≤ limit, as the rule set compares them
  // False for a check whose failure another check carries (a slender web
  // taken by the effective section): it is reported but does not decide.
  bool decides = true;

  // value / limit; +inf for a positive value against a zero limit.
  double Ratio() const { return value / limit; }
};

// One value a rule set computed on the way to its checks (A, φx, the
// buckling class letter "b", ...), for scripts that want more than the report.
struct NamedValue {
  std::string name;
  std::variant<double, std::string> value;
};

// True when every deciding check is satisfied.
bool AllSatisfied(const std::vector<Check>& checks);

// The deciding check with the highest value/limit, or nullptr when none
// decides. A check whose ratio is not a number (0/0) never governs over one
// that has a ratio.
const Check* GoverningCheck(const std::vector<Check>& checks);

}  // namespace korvane
