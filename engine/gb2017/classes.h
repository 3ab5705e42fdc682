#pragma once
// The buckling classes of the section about each axis, GB 50017-2017
// Tables 7.2.1-1 (plates thinner than 40 mm) and 7.2.1-2 (40 mm and more).

#include <string_view>

#include "engine/gb2017/member.h"

namespace korvane::gb2017 {

enum class BucklingClass { A, B, C, D };

// "a", "b", "c", "d".
std::string_view ClassLetter(BucklingClass c);

struct SectionClasses {
  BucklingClass x = BucklingClass::B, y = BucklingClass::B;
  bool thick_table = false;  // t ≥ 40 mm: Table 7.2.1-2
};

// By the rules of the member's kind (engine/sections/) and its thickness t,
// 40 mm belonging to the thick table. For example the welded I-section:
// flame-cut flange edges b / b in both tables; rolled or sheared edges b / c,
// or c / d when t ≥ 40.
SectionClasses ClassifySection(const Member& m);

}  // namespace korvane::gb2017
