#pragma once
// The stability coefficient φ of a member in axial compression: the column
// curves of GB 50017 with E = 206000 MPa and π taken as 3.14.

#include <string_view>

#include "engine/member_data.h"

namespace korvane {

// λn = sqrt(fy / 206000) * (λ / 3.14), stored as a 32-bit float.
// (28.997671, 235) -> 0.311913; throws EInvalidOp for a negative fy,
// EOverflow when λn leaves the 32-bit range.
Single NormalisedSlenderness(Single λ, Single fy);

// φ for one axis from its normalised slenderness and class letter "A".."D":
// 1 - α1·λn² up to λn 0.215 (held in extended, so the 32-bit value nearest
// 0.215 is above it), otherwise (s - sqrt(s² - 4λn²)) / (2λn²) with
// s = α2 + α3·λn + λn²; classes "C" and "D" take their second row of
// coefficients above λn 1.05. Stored as a 32-bit float.
// ("B", 0.311913) -> 0.939438; throws std::invalid_argument for another letter.
Single StabilityCoefficient(Single λn, std::string_view letter);

// Sets m.φx from (λx, x_Type), then m.φy from (λy, y_Type), both with fy.
void CalcStabilityCoefficients(MemberData& m);

}  // namespace korvane
