#pragma once
// One check of a member, as a rule set decided it: the data that every
// report line, verdict, exit status and table is made from.

#include <string>
#include <variant>
#include <vector>

namespace korvane {

struct Check {
  std::string id;          // "strength", "stability", "flange", "web", "tube-wall", ...
  std::string clause;      // the code's clause ("7.2.1"); empty where none is cited
  double value = 0;        // the checked quantity, unrounded
  double limit = 0;        // what it must not exceed
  bool satisfied = false;  // value ≤ limit, as the rule set compares them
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
