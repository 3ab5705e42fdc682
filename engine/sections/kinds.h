#pragma once
// The rules each kind's file defines, for the table in section_kinds.cpp.

#include "engine/gb2017/kind_rules.h"
#include "engine/sections/classic_kind.h"

namespace korvane::sections {

extern const ClassicKindRules kWeldedIClassic;
extern const ClassicKindRules kWeldedBoxClassic;
extern const ClassicKindRules kWeldedTubeClassic;

extern const gb2017::KindRules kWeldedI2017;
extern const gb2017::KindRules kWeldedBox2017;
extern const gb2017::KindRules kWeldedTube2017;
extern const gb2017::KindRules kRolledH2017;
extern const gb2017::KindRules kRolledTube2017;

}  // namespace korvane::sections
