#pragma once
// The design strength f that the 2017 window shows beside the steel grade.

#include <optional>
#include <string_view>

#include "engine/member_data.h"

namespace korvane {

// f of Table 4.4.1 for the grade text (a name in any letter case, or the
// nominal yield) and the section's thicker plate (the tube: its wall tf),
// read from the box texts as the run reads them; nothing while the texts
// select no row (an unknown grade, an unreadable or non-positive thickness
// of either plate, a plate thicker than 100 mm).
// ("Q235", WeldedI, "20", "10") -> 205; ("q345", WeldedI, "50", "10") -> 290;
// ("Q235", WeldedI, "120", "10") -> nothing.
std::optional<double> DesignStrengthOfBoxes(std::string_view grade, SectionKind kind,
                                            std::string_view tf, std::string_view tw);

}  // namespace korvane
