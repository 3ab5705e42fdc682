/*
 * Reduces a member's checks to its verdict and to the check that governs it, skipping every check
 * whose decides flag is false.
 */
#include "engine/check.h"

#include <algorithm>
#include <cmath>

namespace korvane {

bool AllSatisfied(const std::vector<Check>& checks) {
  return std::all_of(checks.begin(), checks.end(),
                     [](const Check& c) { return c.satisfied || !c.decides; });
}

const Check* GoverningCheck(const std::vector<Check>& checks) {
  const Check* governing = nullptr;
  for (const Check& c : checks) {
    if (!c.decides) continue;
    if (governing == nullptr) {
      governing = &c;
      continue;
    }
    const double ratio = c.Ratio(), best = governing->Ratio();
    // The strict > keeps the first of equal ratios. A NaN never compares greater, so a NaN can
    // only govern until the first real ratio: NaN, then 0.8 gives 0.8.
    if (ratio > best || (std::isnan(best) && !std::isnan(ratio))) governing = &c;
  }
  return governing;
}

}  // namespace korvane
