#pragma once
// The page's inputs as a member request: the fields of the form, named as
// korvane-report's options (id, kind, H, B, tw, tf, fy, fa, P, Lox, Loy,
// as, edge, grade, section), with rules and sep.

#include <emscripten/val.h>

#include <string>

#include "engine/member_check.h"

namespace korvane {

struct MemberFields {
  MemberRequest request;
  char decimal_separator = '.';
};

// Missing fields keep the defaults; kind and edge are list indices or texts
// as --kind and --edge take them. Throws std::invalid_argument for a rule
// set, kind, edge or separator that the options would refuse: the page's
// lists offer no such value.
MemberFields MemberFieldsOf(const emscripten::val& fields);

}  // namespace korvane
