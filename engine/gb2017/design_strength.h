#pragma once
// The design strength f that the 2017 window and page show beside the grade.

#include <optional>
#include <string_view>

#include "engine/member_data.h"
#include "text/number_settings.h"

namespace korvane {

// f of the grade's table for the grade text (as ReadSteelGrade reads it: "Q235",
// "q345", "Q355B", ...) and the section's thicker plate, read from the box texts as
// the run reads them (with `numbers`): of tf and tw for the welded plates, of the tube's
// wall tf, of t1 and t2 of a section named from the catalogue by `section`. Nothing while
// the texts select no row (an unknown grade, an unreadable or non-positive thickness of
// either plate, an unknown designation, a plate thicker than 100 mm). With '.': ("Q235",
// WeldedI, "20", "10", "") -> 205; ("q345", WeldedI, "50", "10", "") -> 290; ("Q235",
// WeldedI, "120", "10", "") -> nothing;
// ("Q355ND", WeldedI, "17", "10", "") -> 295;
// ("Q235", RolledH, "", "", "H400×400×13×21") -> 205.
std::optional<double> DesignStrengthOfBoxes(std::string_view grade, SectionKind kind,
                                            std::string_view tf, std::string_view tw,
                                            std::string_view section,
                                            NumberSettings numbers);

}  // namespace korvane
