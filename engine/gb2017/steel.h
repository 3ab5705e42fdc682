#pragma once
// The steels of the 2017 rule set: the six grades, their design strengths by
// plate thickness (Table 4.4.1; Q355 from GB 55006-2021's commentary), the
// grade texts engineers write and the thickness that selects the row.

#include <array>
#include <optional>
#include <string_view>

#include "engine/member_data.h"

namespace korvane::gb2017 {

enum class SteelGrade { Q235, Q345, Q355, Q390, Q420, Q460 };

// Every grade of the table, in its order.
inline constexpr std::array<SteelGrade, 6> kSteelGrades = {
    SteelGrade::Q235, SteelGrade::Q345, SteelGrade::Q355,
    SteelGrade::Q390, SteelGrade::Q420, SteelGrade::Q460};

// The grade a text names. Spaces around it are ignored; then an optional Q
// (either case), the nominal yield, and in either case an optional quality
// letter: A–D for Q235, A–E for Q345, B–F for Q355, Q390, Q420 and Q460;
// the grades of GB/T 1591-2018 (Q355, Q390, Q420, Q460) may put a delivery
// letter N or M before it.
// "Q355", " q355c ", "Q355ND", "Q355MC", "Q355N", "Q235B", "345" -> the grade;
// "Q345GJ", "Q355NH", "Q235E", "Q345N", "Q355A", "Q999", "Q 345", "" -> nothing.
std::optional<SteelGrade> ReadSteelGrade(std::string_view text);

// Why a text that names no grade is refused, when it is a steel that has a
// table of its own rather than a mistyped grade.
enum class RefusedSteel {
  Unknown,
  HighPerformance,  // "Q345GJ", "Q390GJC": GB/T 19879 plates
  Weathering,       // "Q355NH", "Q355NHD": GB/T 4171 steels
};
RefusedSteel RefusalOf(std::string_view text);

// "Q235", "Q345", ...
std::string_view GradeName(SteelGrade grade);

// The grade text as the engineer wrote it, the spaces around it removed:
// " Q355B " -> "Q355B"; "q345" -> "q345".
std::string_view GradeAsTyped(std::string_view text);

// The yield strength that names the grade, MPa (Q345 -> 345): the fy of εk
// and of Appendix D's formula, whatever the plate thickness.
double NominalYield(SteelGrade grade);

// Where the grade's strengths come from: Table 4.4.1, or for Q355 the
// commentary of GB 55006-2021 (with fy by thickness from GB/T 1591-2018).
enum class StrengthSource { Table441, Gb55006Commentary };
StrengthSource SourceOf(SteelGrade grade);

// One row of the grade's table, MPa: design strength f (compression,
// tension, bending), yield strength fy and tensile strength fu.
struct SteelStrengths {
  double f = 0, fy = 0, fu = 0;
};

// The row of `grade` for plates `t` mm thick, each row's upper bound
// inclusive; nothing when t ≤ 0, t > 100 or t is not a number.
// (Q235, 20) -> {205, 225, 370}; (Q235, 16) -> {215, 235, 370};
// (Q345, 63) -> {290, 325, 470}; (Q355, 17) -> {295, 345, 470};
// (Q235, 100.5) -> nothing.
std::optional<SteelStrengths> DesignStrengths(SteelGrade grade, double t);

// The thickness that selects the row: the thicker plate max(tf, tw); for the
// tube its wall tf. (WeldedI, 20, 10) -> 20; (WeldedTube, 12, 40) -> 12.
double GoverningThickness(SectionKind kind, double tf, double tw);

}  // namespace korvane::gb2017
