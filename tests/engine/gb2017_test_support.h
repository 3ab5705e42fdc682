#pragma once
// Shared by the GB 50017-2017 tests: a request from overrides on the
// window's defaults, and a check or value of an outcome by name.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/member_check.h"
#include "tests/engine/engine_test_support.h"

namespace korvane::test_support {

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

// Appendix D as transcribed ({class letter: φ at λ/εk = 0, 1, 2, ...}), read
// from the reference file, not from the engine's compiled tables.
inline std::map<char, std::vector<double>> ReadPhiTables() {
  std::ifstream csv(KORVANE_ENGINE_TEST_DATA "/gb50017-2017-appendix-d-phi.csv");
  std::map<char, std::vector<double>> tables;
  std::string row;
  std::getline(csv, row);
  while (std::getline(csv, row)) {
    std::istringstream fields(row);
    std::string letter, lambda, phi;
    std::getline(fields, letter, ',');
    std::getline(fields, lambda, ',');
    std::getline(fields, phi);
    tables[letter.at(0)].push_back(std::stod(phi));
  }
  return tables;
}

}  // namespace korvane::test_support
