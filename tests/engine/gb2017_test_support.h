#pragma once
// Shared by the GB 50017-2017 tests: a request from overrides on the
// window's defaults, and a check or value of an outcome by name.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/member_check.h"
#include "tests/engine/engine_test_support.h"

namespace korvane::testing {

inline MemberRequest Request2017(const std::vector<expected::Override>& overrides,
                                 std::string grade = "Q235") {
  MemberRequest r;
  r.rules = RuleSet::Gb50017_2017;
  r.inputs = WithOverrides(overrides);
  r.grade = std::move(grade);
  return r;
}

inline const Check* FindCheck(const MemberOutcome& out, std::string_view id) {
  for (const Check& c : out.checks)
    if (c.id == id) return &c;
  return nullptr;
}

inline double Value(const MemberOutcome& out, std::string_view name) {
  for (const NamedValue& v : out.values)
    if (v.name == name) return std::get<double>(v.value);
  ADD_FAILURE() << "no value " << name;
  return 0;
}

inline std::string Text(const MemberOutcome& out, std::string_view name) {
  for (const NamedValue& v : out.values)
    if (v.name == name) return std::get<std::string>(v.value);
  ADD_FAILURE() << "no value " << name;
  return {};
}

inline bool HasValue(const MemberOutcome& out, std::string_view name) {
  for (const NamedValue& v : out.values)
    if (v.name == name) return true;
  return false;
}

}  // namespace korvane::testing
