#pragma once
// The steels of GB 50017-2017: the five grades, their design strengths by
// plate thickness (Table 4.4.1) and the thickness that selects the row.

#include <optional>
#include <string_view>

#include "engine/member_data.h"

namespace korvane::gb2017 {

enum class SteelGrade { Q235, Q345, Q390, Q420, Q460 };

// The grade a text names: "Q345", "q345" or the nominal yield "345"; blanks
// around it are ignored. "Q999", "", "Q 345", "345.0" -> nothing.
std::optional<SteelGrade> ReadSteelGrade(std::string_view text);

// "Q235", "Q345", ...
std::string_view GradeName(SteelGrade grade);

// The yield strength that names the grade, MPa (Q345 -> 345): the fy of εk
// and of Appendix D's formula, whatever the plate thickness.
double NominalYield(SteelGrade grade);

// One row of Table 4.4.1, MPa: design strength f (compression, tension,
// bending), yield strength fy and tensile strength fu.
struct SteelStrengths {
  double f = 0, fy = 0, fu = 0;
};

// The row of `grade` for plates `t` mm thick, each row's upper bound
// inclusive; nothing when t ≤ 0, t > 100 or t is not a number.
// (Q235, 20) -> {205, 225, 370}; (Q235, 16) -> {215, 235, 370};
// (Q345, 63) -> {290, 325, 470}; (Q235, 100.5) -> nothing.
std::optional<SteelStrengths> DesignStrengths(SteelGrade grade, double t);

// The thickness that selects the row: the thicker plate max(tf, tw); for the
// tube its wall tf. (WeldedI, 20, 10) -> 20; (WeldedTube, 12, 40) -> 12.
double GoverningThickness(SectionKind kind, double tf, double tw);

}  // namespace korvane::gb2017
