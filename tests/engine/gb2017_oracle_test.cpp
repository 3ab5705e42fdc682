// The GB 50017-2017 figures of random members against an oracle written here
// from the code's formulas as printed, not from the engine's stages: the
// differences B·H³ − (B − tw)·h0³ for the second moments, π/4·(D² − d²) for
// the tube, the Appendix D table read from its transcription, D.0.5 in its
// printed form, and Ae = A − Σ(1 − ρ)·area.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/member_check.h"
#include "tests/engine/gb2017_test_support.h"
#include "text/number_text.h"

namespace korvane {
namespace {

struct Steel {
  const char* name;
  double nominal, fu;
  std::vector<std::array<double, 3>> rows;  // t_max, f, fy
};

const Steel kSteels[] = {
    {"Q235", 235, 370, {{16, 215, 235}, {40, 205, 225}, {100, 200, 215}}},
    {"Q345",
     345,
     470,
     {{16, 305, 345}, {40, 295, 335}, {63, 290, 325}, {80, 280, 315}, {100, 270, 305}}},
    {"Q390", 390, 490, {{16, 345, 390}, {40, 330, 370}, {63, 310, 350}, {100, 295, 330}}},
    {"Q420", 420, 520, {{16, 375, 420}, {40, 355, 400}, {63, 320, 380}, {100, 305, 360}}},
    {"Q460", 460, 550, {{16, 410, 460}, {40, 390, 440}, {63, 355, 420}, {100, 340, 400}}},
};

struct Member {
  int kind, edge;
  double H, B, tw, tf, P, Lox, Loy, as;
  const Steel* steel;
};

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

double Phi(const std::map<char, std::vector<double>>& tables, char c, double λ, double εk,
           double fy) {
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

double Rho(double bt, double εk, double λ) {
  if (bt <= 42 * εk) return 1;
  const double l = bt / (56.2 * εk);
  double ρ = 1 / l * (1 - 0.19 / l);
  if (λ > 52 * εk) ρ = std::max(ρ, (29 * εk + 0.25 * λ) / bt);
  return std::min(ρ, 1.0);
}

Oracle Compute(const Member& m, const std::map<char, std::vector<double>>& tables) {
  Oracle o;
  const double H = m.H, B = m.B, tw = m.tw, tf = m.tf, h0 = H - 2 * tf;
  double A, Ix, Iy, t;
  if (m.kind == 0) {
    t = std::max(tf, tw);
    A = h0 * tw + 2 * tf * B;
    Ix = (B * H * H * H - (B - tw) * h0 * h0 * h0) / 12;
    Iy = (2 * tf * B * B * B + h0 * tw * tw * tw) / 12;
  } else if (m.kind == 1) {
    t = std::max(tf, tw);
    A = 2 * h0 * tw + 2 * tf * B;
    Ix = (B * H * H * H - (B - 2 * tw) * h0 * h0 * h0) / 12;
    Iy = (H * B * B * B - h0 * std::pow(B - 2 * tw, 3)) / 12;
  } else {
    t = tf;
    const double d = H - 2 * tf;
    A = std::numbers::pi / 4 * (H * H - d * d);
    Ix = Iy = std::numbers::pi / 64 * (std::pow(H, 4) - std::pow(d, 4));
  }
  const Steel& s = *m.steel;
  double f = 0, fy = 0;
  for (const auto& row : s.rows)
    if (t <= row[0]) {
      f = row[1], fy = row[2];
      break;
    }
  const double εk = std::sqrt(235 / s.nominal);
  const double ix = std::sqrt(Ix / A), iy = std::sqrt(Iy / A);
  const double λx = m.Lox / ix, λy = m.Loy / iy;
  if (m.kind == 0) {
    o.x_class = m.edge == 0 ? "b" : (t >= 40 ? "c" : "b");
    o.y_class = m.edge == 0 ? "b" : (t >= 40 ? "d" : "c");
  } else if (m.kind == 1) {
    const bool slender = (B - 2 * tw) / tf > 20 && h0 / tw > 20;
    o.x_class = o.y_class = slender ? "b" : "c";
  } else {
    o.x_class = o.y_class = "b";
  }
  const double φx = Phi(tables, o.x_class[0], λx, εk, s.nominal);
  const double φy = Phi(tables, o.y_class[0], λy, εk, s.nominal);
  const double φ = std::min(φx, φy);
  const double N = m.P * 1000;
  const double λ = std::max(λx, λy);
  const double α = N < φ * A * f ? std::sqrt(φ * A * f / N) : 1;
  o.values = {{"A", A},    {"An", m.as * A}, {"Ix", Ix},   {"Iy", Iy}, {"ix", ix},
              {"iy", iy},  {"λx", λx},       {"λy", λy},   {"t", t},   {"εk", εk},
              {"f", f},    {"fy", fy},       {"fu", s.fu}, {"φx", φx}, {"φy", φy},
              {"φmin", φ}, {"α", α}};

  o.checks.push_back({"strength-gross", N / A, f, true});
  if (m.as < 1) o.checks.push_back({"strength-net", N / (m.as * A), 0.7 * s.fu, true});
  o.checks.push_back({"stability", N / (φ * A * f), 1.0, true});
  o.checks.push_back({"slenderness", λ, N <= 0.5 * φ * A * f ? 200.0 : 150.0, true});
  if (m.kind == 2) {
    o.checks.push_back({"tube-wall", H / tf, 100 * εk * εk, true});
    return o;
  }
  const double lb = std::min(std::max(λ, 30.0), 100.0);
  OracleCheck flange{"flange", m.kind == 0 ? (B - tw) / 2 / tf : (B - 2 * tw) / tf,
                     m.kind == 0 ? (10 + 0.1 * lb) * εk * α : 40 * εk * α, true};
  OracleCheck web{"web", h0 / tw, m.kind == 0 ? (25 + 0.5 * lb) * εk * α : 40 * εk * α,
                  true};
  const bool web_over = web.value > web.limit;
  const bool flange_over = m.kind == 1 && flange.value > flange.limit;
  double Ae = A;
  if (web_over) {
    const double ρ = Rho(web.value, εk, λ);
    o.values["ρ_web"] = ρ;
    Ae -= (1 - ρ) * (m.kind == 0 ? h0 * tw : 2 * h0 * tw);
    web.decides = false;
  }
  if (flange_over) {
    const double ρ = Rho(flange.value, εk, λ);
    o.values["ρ_flange"] = ρ;
    Ae -= (1 - ρ) * 2 * (B - 2 * tw) * tf;
    flange.decides = false;
  }
  o.checks.push_back(flange);
  o.checks.push_back(web);
  if (web_over || flange_over) {
    o.values["Ae"] = Ae;
    o.checks.push_back({"effective-strength", N / (m.as * Ae), f, true});
    o.checks.push_back({"effective-stability", N / (φ * Ae * f), 1.0, true});
  }
  return o;
}

std::string Shortest(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Members across the ranges real columns take, every kind, grade and edge.
Member RandomMember(std::mt19937_64& rng) {
  const auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  Member m;
  m.kind = static_cast<int>(rng() % 3);
  m.edge = static_cast<int>(rng() % 2);
  m.steel = &kSteels[rng() % 5];
  m.tf = uniform(4, 70);
  m.tw = uniform(4, 50);
  m.B = 2 * m.tw + uniform(20, 900);
  m.H = 2 * m.tf + uniform(20, 1500);
  m.P = uniform(10, 30000);
  m.Lox = uniform(500, 40000);
  m.Loy = uniform(500, 30000);
  m.as = rng() % 4 == 0 ? 1 : uniform(0.6, 1);
  return m;
}

MemberRequest RequestFor(const Member& m) {
  MemberRequest r = test_support::Request2017({{"kind", m.kind == 0   ? "0"
                                                        : m.kind == 1 ? "1"
                                                                      : "2"},
                                               {"edge", m.edge == 0 ? "0" : "1"}},
                                              m.steel->name);
  r.inputs.H = Shortest(m.H);
  r.inputs.B = Shortest(m.B);
  r.inputs.tw = Shortest(m.tw);
  r.inputs.tf = Shortest(m.tf);
  r.inputs.P = Shortest(m.P);
  r.inputs.Lox = Shortest(m.Lox);
  r.inputs.Loy = Shortest(m.Loy);
  r.inputs.as = Shortest(m.as);
  return r;
}

bool Near(double got, double want) {
  return std::fabs(got - want) <= 1e-9 * std::max(std::fabs(want), 1e-12);
}

TEST(Gb2017Oracle, RandomMembersMatchTheFormulasAsPrinted) {
  SetDecimalSeparator('.');
  const auto tables = test_support::ReadPhiTables();
  std::mt19937_64 rng(20170101);
  int compared = 0, satisfied = 0, carried = 0;
  for (int n = 0; n < 3000; ++n) {
    const Member m = RandomMember(rng);
    const MemberRequest request = RequestFor(m);
    if (std::max(m.tf, m.kind == 2 ? 0 : m.tw) > 100) continue;
    SCOPED_TRACE("kind " + std::to_string(m.kind) + " H " + request.inputs.H + " B " +
                 request.inputs.B + " tw " + request.inputs.tw + " tf " +
                 request.inputs.tf + " P " + request.inputs.P + " " + m.steel->name);
    const MemberOutcome out = CheckMember(request);
    ASSERT_TRUE(out.completed) << out.error->message;
    const Oracle o = Compute(m, tables);
    for (const auto& [name, want] : o.values)
      EXPECT_TRUE(Near(test_support::Value(out, name), want))
          << name << ": " << test_support::Value(out, name) << " against " << want;
    EXPECT_EQ(test_support::Text(out, "x_class"), o.x_class);
    EXPECT_EQ(test_support::Text(out, "y_class"), o.y_class);
    ASSERT_EQ(out.checks.size(), o.checks.size());
    for (std::size_t i = 0; i < o.checks.size(); ++i) {
      const Check& got = out.checks[i];
      const OracleCheck& want = o.checks[i];
      EXPECT_EQ(got.id, want.id);
      EXPECT_TRUE(Near(got.value, want.value)) << got.id << " " << got.value;
      EXPECT_TRUE(Near(got.limit, want.limit)) << got.id << " " << got.limit;
      EXPECT_EQ(got.decides, want.decides) << got.id;
      // The verdict, unless the two sit within rounding of the limit.
      if (!Near(want.value, want.limit)) {
        EXPECT_EQ(got.satisfied, want.value <= want.limit) << got.id;
      }
      carried += !got.decides;
    }
    satisfied += out.satisfied;
    ++compared;
  }
  // The sample reaches both verdicts and the effective section.
  EXPECT_GT(compared, 2500);
  EXPECT_GT(satisfied, 50);
  EXPECT_LT(satisfied, compared - 50);
  EXPECT_GT(carried, 100);
}

}  // namespace
}  // namespace korvane
