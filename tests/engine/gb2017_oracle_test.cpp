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
#include <set>
#include <string>
#include <vector>

#include "engine/member_check.h"
#include "tests/engine/gb2017_test_support.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::Near;
using test_support::Oracle;
using test_support::OracleCheck;
using test_support::Shortest;

using test_support::kSteels;
using test_support::Steel;

// Fields as Compute reads them: kind 0 takes one web of h0·tw, kind 1 two webs (box), and any
// other kind the tube with H as its diameter and tf as its wall. edge 0 gives class b on both axes
// at any thickness. P is in kN and is multiplied by 1000 into N. as scales the gross area to the
// net one.
struct Member {
  int kind, edge;
  double H, B, tw, tf, P, Lox, Loy, as;
  const Steel* steel;
};

// Builds the oracle's values and checks straight from the printed formulas. The checks are pushed
// in the order the engine lists them, because the test compares them index by index.
Oracle Compute(const Member& m, const std::map<char, std::vector<double>>& tables) {
  Oracle o;
  // h0 is the web height between the flanges. For the tube, the same expression gives the inner
  // diameter d.
  const double H = m.H, B = m.B, tw = m.tw, tf = m.tf, h0 = H - 2 * tf;
  double A, Ix, Iy, t;
  if (m.kind == 0) {
    t = std::max(tf, tw);
    A = h0 * tw + 2 * tf * B;
    // Worked, for the default 540×500×10×20: h0 = 500, A = 500·10 + 2·20·500 = 25000, and Ix =
    // (500·540³ − 490·500³)/12 ≈ 1.457e9.
    Ix = (B * H * H * H - (B - tw) * h0 * h0 * h0) / 12;
    Iy = (2 * tf * B * B * B + h0 * tw * tw * tw) / 12;
  } else if (m.kind == 1) {
    t = std::max(tf, tw);
    A = 2 * h0 * tw + 2 * tf * B;
    Ix = (B * H * H * H - (B - 2 * tw) * h0 * h0 * h0) / 12;
    // The box's Iy is the outer rectangle H·B³ less the hollow h0·(B − 2tw)³.
    Iy = (H * B * B * B - h0 * std::pow(B - 2 * tw, 3)) / 12;
  } else {
    t = tf;
    const double d = H - 2 * tf;
    A = std::numbers::pi / 4 * (H * H - d * d);
    Ix = Iy = std::numbers::pi / 64 * (std::pow(H, 4) - std::pow(d, 4));
  }
  const Steel& s = *m.steel;
  double f = 0, fy = 0;
  // Takes the first row, in table order, whose thickness bound t does not exceed. f and fy stay 0
  // if no row matches. Q235 gives 215 at t 16 and 205 at t 17.
  for (const auto& row : s.rows)
    if (t <= row[0]) {
      f = row[1], fy = row[2];
      break;
    }
  // εk comes from the grade's nominal yield, not from the thickness row's fy. Q345 gives
  // sqrt(235/345) ≈ 0.825.
  const double εk = std::sqrt(235 / s.nominal);
  const double ix = std::sqrt(Ix / A), iy = std::sqrt(Iy / A);
  const double λx = m.Lox / ix, λy = m.Loy / iy;
  if (m.kind == 0) {
    // With edge ≠ 0 the class turns on t ≥ 40: 39.9 gives b/c, 40 gives c/d.
    o.x_class = m.edge == 0 ? "b" : (t >= 40 ? "c" : "b");
    o.y_class = m.edge == 0 ? "b" : (t >= 40 ? "d" : "c");
  } else if (m.kind == 1) {
    // Both wall ratios must strictly exceed 20 for class b. A box of B 440, tw 20, tf 20 has (440
    // − 40)/20 = 20 and stays c.
    const bool slender = (B - 2 * tw) / tf > 20 && h0 / tw > 20;
    o.x_class = o.y_class = slender ? "b" : "c";
  } else {
    o.x_class = o.y_class = "b";
  }
  const double φx = test_support::Phi(tables, o.x_class[0], λx, εk, s.nominal);
  const double φy = test_support::Phi(tables, o.y_class[0], λy, εk, s.nominal);
  // The smaller φ governs stability, and the larger λ governs slenderness and the plate limits.
  const double φ = std::min(φx, φy);
  const double N = m.P * 1000;
  const double λ = std::max(λx, λy);
  // α ≥ 1, and it is 1 once N reaches φAf. The worked member's stability ratio is 0.935, so α =
  // sqrt(1/0.935) ≈ 1.034.
  const double α = N < φ * A * f ? std::sqrt(φ * A * f / N) : 1;
  o.values = {{"A", A},    {"An", m.as * A}, {"Ix", Ix},   {"Iy", Iy}, {"ix", ix},
              {"iy", iy},  {"λx", λx},       {"λy", λy},   {"t", t},   {"εk", εk},
              {"f", f},    {"fy", fy},       {"fu", s.fu}, {"φx", φx}, {"φy", φy},
              {"φmin", φ}, {"α", α}};

  // The first three checks all use the gross A.
  o.checks.push_back({"strength-gross", N / A, f, true});
  // The net-section check exists only when as < 1, with limit 0.7·fu on as·A.
  if (m.as < 1) o.checks.push_back({"strength-net", N / (m.as * A), 0.7 * s.fu, true});
  o.checks.push_back({"stability", N / (φ * A * f), 1.0, true});
  // The limit is 200 while N is at most half of φAf, and 150 beyond that.
  o.checks.push_back({"slenderness", λ, N <= 0.5 * φ * A * f ? 200.0 : 150.0, true});
  // The tube ends here with D/t against 100·εk², without α. It has no plate or effective-section
  // checks.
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
    // ρ takes the unclamped λ, not lb.
    const double ρ = test_support::Rho(web.value, εk, λ);
    o.values["ρ_web"] = ρ;
    // The worked web gives ρ ≈ 0.884, so Ae = 25000 − 0.116·5000 ≈ 24420.
    Ae -= (1 - ρ) * (m.kind == 0 ? h0 * tw : 2 * h0 * tw);
    // A carried plate no longer decides the verdict. Its strength goes into the effective-section
    // checks instead.
    web.decides = false;
  }
  if (flange_over) {
    const double ρ = test_support::Rho(flange.value, εk, λ);
    o.values["ρ_flange"] = ρ;
    // Both box flanges lose (1 − ρ) of their width between the webs.
    Ae -= (1 - ρ) * 2 * (B - 2 * tw) * tf;
    flange.decides = false;
  }
  o.checks.push_back(flange);
  o.checks.push_back(web);
  if (web_over || flange_over) {
    o.values["Ae"] = Ae;
    // Worked: 4.5e6/(0.9·24420) ≈ 204.7 against f 205, a ratio of 0.999. Stability becomes
    // 0.935·25000/24420 ≈ 0.957.
    o.checks.push_back({"effective-strength", N / (m.as * Ae), f, true});
    o.checks.push_back({"effective-stability", N / (φ * Ae * f), 1.0, true});
  }
  return o;
}

// Members across the ranges real columns take, every kind, grade and edge.
Member RandomMember(std::mt19937_64& rng) {
  // Each call draws afresh from the shared generator, so the order of the draws fixes each member.
  const auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  Member m;
  // Kinds 0 to 2: I, box and tube. The grade is drawn uniformly from kSteels.
  m.kind = static_cast<int>(rng() % 3);
  m.edge = static_cast<int>(rng() % 2);
  m.steel = &kSteels[rng() % std::size(kSteels)];
  m.tf = uniform(4, 70);
  m.tw = uniform(4, 50);
  // B exceeds 2tw and H exceeds 2tf by at least 20, which keeps every member inside the engine's
  // plate rules.
  m.B = 2 * m.tw + uniform(20, 900);
  m.H = 2 * m.tf + uniform(20, 1500);
  m.P = uniform(10, 30000);
  m.Lox = uniform(500, 40000);
  m.Loy = uniform(500, 30000);
  // One draw in four sets as to 1, so the net-section check is left out for a share of the sample.
  m.as = rng() % 4 == 0 ? 1 : uniform(0.6, 1);
  return m;
}

// Sends the member as text through the same request builder the run tests use, each figure written
// by Shortest.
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
  r.inputs.loads.P = Shortest(m.P);
  r.inputs.Lox = Shortest(m.Lox);
  r.inputs.Loy = Shortest(m.Loy);
  r.inputs.as = Shortest(m.as);
  return r;
}

TEST(Gb2017Oracle, RandomMembersMatchTheFormulasAsPrinted) {
  const auto tables = test_support::ReadPhiTables();
  // A fixed seed makes the 3000 members the same on every run.
  std::mt19937_64 rng(20170101);
  int compared = 0, satisfied = 0, carried = 0;
  std::set<std::string> grades;
  for (int n = 0; n < 3000; ++n) {
    const Member m = RandomMember(rng);
    const MemberRequest request = RequestFor(m);
    if (std::max(m.tf, m.kind == 2 ? 0 : m.tw) > 100) continue;
    SCOPED_TRACE("kind " + std::to_string(m.kind) + " H " + request.inputs.H + " B " +
                 request.inputs.B + " tw " + request.inputs.tw + " tf " +
                 request.inputs.tf + " P " + request.inputs.loads.P + " " +
                 m.steel->name);
    const MemberOutcome out = CheckMember(request);
    // A refusal ends the test here, because the oracle has no refusal branch.
    ASSERT_TRUE(out.completed) << out.error->message;
    const Oracle o = Compute(m, tables);
    // Each oracle value is looked up by name in the outcome and compared with Near.
    for (const auto& [name, want] : o.values)
      EXPECT_TRUE(Near(test_support::Value(out, name), want))
          << name << ": " << test_support::Value(out, name) << " against " << want;
    EXPECT_EQ(test_support::Text(out, "x_class"), o.x_class);
    EXPECT_EQ(test_support::Text(out, "y_class"), o.y_class);
    // The counts must match before the checks are compared pairwise by index.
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
      // Counts non-deciding (carried) checks, to show the effective-section path was reached.
      carried += !got.decides;
    }
    satisfied += out.satisfied;
    ++compared;
    grades.insert(m.steel->name);
  }
  // The sample reaches both verdicts and the effective section.
  EXPECT_GT(compared, 2500);
  EXPECT_GT(satisfied, 50);
  EXPECT_LT(satisfied, compared - 50);
  EXPECT_GT(carried, 100);
  EXPECT_EQ(grades.size(), std::size(kSteels));
}

}  // namespace
}  // namespace korvane
