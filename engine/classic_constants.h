#pragma once
// The decimal constants of the classic rules, each the extended value that
// its correctly rounded decimal long double literal gives (the comment shows
// the literal). The bits are written by `python3 scripts/make_extended_constants`
// from exact rational arithmetic, so that the software back end never takes
// them from the host's long double; the tests compare each with the literal.

#include "text/extended.h"

namespace korvane::classic_constants {

inline constexpr Extended kOneTwelfth =
    ExtendedFromBits(0x3FFB, 0xAAAAAAAAAAAAAAAB);  // 1.0L / 12
// π/4 and π/64, as the tube's formulas fix them.
inline constexpr Extended kQuarterPi =
    ExtendedFromBits(0x3FFE, 0xC8F5C28F5C28F5C3);  // 0.785L
inline constexpr Extended kPiOver64 =
    ExtendedFromBits(0x3FFA, 0xC91D14E3BCD35A86);                              // 0.0491L
inline constexpr Extended kPi = ExtendedFromBits(0x4000, 0xC8F5C28F5C28F5C3);  // 3.14L
inline constexpr Extended kTenth = ExtendedFromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);  // 0.1L
// Classes "C" and "D" change their coefficients above this λn.
inline constexpr Extended kClassSplit =
    ExtendedFromBits(0x3FFF, 0x8666666666666666);  // 1.05L
// The stocky (parabolic) branch ends at this λn.
inline constexpr Extended kStockyLimit =
    ExtendedFromBits(0x3FFC, 0xDC28F5C28F5C28F6);  // 0.215L

}  // namespace korvane::classic_constants
