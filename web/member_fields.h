#pragma once
// The page's inputs as a member request: the fields of the form, named as
// korvane-report's options (id, kind, H, B, tw, tf, fy, fa, P, Lox, Loy,
// as, edge, grade, section), with rules and sep (its number settings).

#include <emscripten/val.h>

#include <string>

#include "engine/member_check.h"

namespace korvane {

// Missing fields keep the defaults; kind and edge are list indices or texts
// as --kind and --edge take them. Throws std::invalid_argument for a rule
// set, kind, edge or separator that the options would refuse: the page's
// lists offer no such value.
MemberRequest MemberRequestOf(const emscripten::val& fields);

}  // namespace korvane
