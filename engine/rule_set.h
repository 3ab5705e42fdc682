#pragma once
// The rule sets a member is checked by.

namespace korvane {

// "classic": the established calculation, exact to the last digit of its
// report; "gb50017-2017": the member checked as GB 50017-2017 says.
enum class RuleSet { Classic, Gb50017_2017 };

}  // namespace korvane
