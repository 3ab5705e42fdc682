#pragma once
// Shared by the GB 50017-2017 tests: a request from overrides on the
// window's defaults, and a check or value of an outcome by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/member_check.h"
#include "tests/engine/engine_test_support.h"

namespace korvane::test_support {

// The grades as printed (Table 4.4.1; Q355 as docs/rules-gb50017-2017.md
// reads GB 55006-2021): nominal yield, fu, and the rows {thickest plate, f, fy}.
struct Steel {
  const char* name;
  double nominal, fu;
  std::vector<std::array<double, 3>> rows;  // t_max, f, fy
};

inline const Steel kSteels[] = {
    {"Q235", 235, 370, {{16, 215, 235}, {40, 205, 225}, {100, 200, 215}}},
    {"Q345",
     345,
     470,
     {{16, 305, 345}, {40, 295, 335}, {63, 290, 325}, {80, 280, 315}, {100, 270, 305}}},
    {"Q355",
     355,
     470,
     {{16, 305, 355}, {40, 295, 345}, {63, 290, 335}, {80, 280, 325}, {100, 270, 315}}},
    {"Q390", 390, 490, {{16, 345, 390}, {40, 330, 370}, {63, 310, 350}, {100, 295, 330}}},
    {"Q420", 420, 520, {{16, 375, 420}, {40, 355, 400}, {63, 320, 380}, {100, 305, 360}}},
    {"Q460", 460, 550, {{16, 410, 460}, {40, 390, 440}, {63, 355, 420}, {100, 340, 400}}},
};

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

// φ of class `c` at λ/εk from the transcribed tables, interpolated, and
// beyond them by D.0.5 in its printed form.
inline double Phi(const std::map<char, std::vector<double>>& tables, char c, double λ,
                  double εk, double fy) {
  const std::vector<double>& t = tables.at(c);
  const double x = λ / εk;
  if (x <= static_cast<double>(t.size() - 1)) {
    const auto i = static_cast<std::size_t>(x);
    if (i + 1 == t.size()) return t[i];
    return t[i] + (t[i + 1] - t[i]) * (x - static_cast<double>(i));
  }
  const double λn = λ / std::numbers::pi * std::sqrt(fy / 206000);
  double a2 = 0.965, a3 = 0.3;
  if (c == 'a') a2 = 0.986, a3 = 0.152;
  if (c == 'c') a2 = λn <= 1.05 ? 0.906 : 1.216, a3 = λn <= 1.05 ? 0.595 : 0.302;
  if (c == 'd') a2 = λn <= 1.05 ? 0.868 : 1.375, a3 = λn <= 1.05 ? 0.915 : 0.432;
  const double s = a2 + a3 * λn + λn * λn;
  return (s - std::sqrt(s * s - 4 * λn * λn)) / (2 * λn * λn);
}

// ρ of 7.3.4 for a plate of width-to-thickness b/t.
inline double Rho(double bt, double εk, double λ) {
  if (bt <= 42 * εk) return 1;
  const double l = bt / (56.2 * εk);
  double ρ = 1 / l * (1 - 0.19 / l);
  if (λ > 52 * εk) ρ = std::max(ρ, (29 * εk + 0.25 * λ) / bt);
  return std::min(ρ, 1.0);
}

// What an oracle written in a test expects of a run: its named values, its
// classes and its checks in report order.
struct OracleCheck {
  std::string id;
  double value, limit;
  bool decides;
};

struct Oracle {
  std::map<std::string, double> values;
  std::string x_class, y_class;
  std::vector<OracleCheck> checks;
};

// The shortest text that reads back to `v`.
inline std::string Shortest(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Equal to 1e-9 of the expected value: the same formula, summed in another
// order.
inline bool Near(double got, double want) {
  return std::fabs(got - want) <= 1e-9 * std::max(std::fabs(want), 1e-12);
}

}  // namespace korvane::test_support
