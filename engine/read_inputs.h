#pragma once
// The first stage of a run: the thirteen input values into the record.

#include "engine/member_data.h"
#include "engine/run.h"
#include "text/number_settings.h"

namespace korvane {

// Stores, in this order: member id, kind, H, B, tw, tf, fy, fa, P, Lox, Loy,
// as (each parsed by ParseNumberText with `numbers`, all four dimensions for every kind),
// edge. The first text that fails ends the stage: the fields before it hold
// their new values, it and the later ones keep the old ones.
// Throws EConvertError for a rejected text, EOverflow for a value beyond the
// 32-bit range ("1e39"). Throws std::out_of_range, before storing anything,
// for a list index outside its list: a caller's fault, never the user's.
void ReadInputs(MemberData& m, const RunInputs& in, NumberSettings numbers);

}  // namespace korvane
