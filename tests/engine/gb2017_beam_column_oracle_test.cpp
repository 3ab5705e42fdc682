// GB 50017-2017 beam-columns against an oracle written here from the
// formulas of Chapter 8, Table 3.5.1 and Appendix C as the issue writes them,
// not from the engine's stages: the second moments by the parallel axes, the
// rolled H from its catalogue file, φ from the transcribed Appendix D table,
// the platform's pow for the web limits.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/member_check.h"
#include "tests/engine/gb2017_test_support.h"

namespace korvane {
namespace {

using test_support::kSteels;
using test_support::Shortest;
using test_support::Steel;

// Marks a β left untyped: TypedOr then takes the computed value and TextOf leaves its box empty.
constexpr double kUntyped = std::numeric_limits<double>::quiet_NaN();
// Modulus in N/mm², matching N = P·1000 in newtons and lengths in millimetres in the Euler loads.
constexpr double E = 206000;

// These values are the section-kind indices handed to SetKind.
enum Kind {
  kWeldedI = 0,
  kWeldedBox = 1,
  kWeldedTube = 2,
  kRolledH = 3,
  kRolledTube = 4
};

// One test member: lengths in mm, P in kN, moments in kN·m; β fields default to NaN, meaning
// computed.
struct Member {
  const char* what;
  int kind;
  const char* grade;
  double H, B, tw, tf;  // welded and tubes (D as H, the wall as tf)
  const char* section;  // rolled H
  double P, Lox, Loy, as;
  double Mx1 = 0, Mx2 = 0, My1 = 0, My2 = 0;  // kN·m, 0 for none
  // Typed β values override those computed from the end moments.
  double bmx = kUntyped, btx = kUntyped, bmy = kUntyped, bty = kUntyped;
  int edge = 0;
};

// Everything the oracle expects of a run.
struct ExpectedCheck {
  std::string id;
  double value, limit;
  bool satisfied;
  bool compare_value = true;  // false where 1 − 0.8N/N'E ≤ 0
};

// All expectations of one member: numbers and texts keyed by their report names, and the checks in
// the order Compute adds them.
struct Expected {
  std::map<std::string, double> values;
  std::map<std::string, std::string> texts;
  std::vector<ExpectedCheck> checks;
};

// The catalogue's row of one designation, read from its file: h, b, t1, t2,
// r in mm; A in cm², Ix, Iy in cm⁴, Wx, Wy in cm³.
std::map<std::string, double> CatalogueRow(const std::string& designation) {
  // The file is located through a path the build supplies; its first column is the designation and
  // the next thirteen follow the order of names.
  std::ifstream csv(KORVANE_SECTION_DATA "/gbt11263-2024-h.csv");
  std::string line, header;
  std::getline(csv, header);
  const char* names[] = {"h",  "b",  "t1", "t2", "r",  "A", "mass",
                         "Ix", "Iy", "ix", "iy", "Wx", "Wy"};
  while (std::getline(csv, line)) {
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, field, ',');
    if (field != designation) continue;
    std::map<std::string, double> row;
    for (const char* name : names) {
      std::getline(fields, field, ',');
      row[name] = std::stod(field);
    }
    return row;
  }
  // With no row the failure is recorded and an empty map is returned, so each later row["…"]
  // lookup yields 0.
  ADD_FAILURE() << "no section " << designation;
  return {};
}

// An unknown grade throws std::invalid_argument and stops the member.
const Steel& SteelOf(const std::string& grade) {
  for (const Steel& s : kSteels)
    if (grade == s.name) return s;
  throw std::invalid_argument(grade);
}

// "S1" … "S5" of a plate ratio against its four limits; equal to a limit is
// that class.
std::string ClassOf(double ratio, const double (&limits)[4]) {
  // The first limit the ratio does not exceed gives the class: ratio 13 against 9, 11, 13, 15
  // returns "S3".
  for (int i = 0; i < 4; ++i)
    if (ratio <= limits[i]) return "S" + std::to_string(i + 1);
  return "S5";
}

// Class names have one digit, so string order is class order: Worse("S3", "S4") is "S4".
std::string Worse(const std::string& a, const std::string& b) { return a > b ? a : b; }

// M2/M1 of two end moments: M1 the larger in magnitude, Mx1 when equal.
double EndRatio(double M1st, double M2nd) {
  // For Mx1 = 100, Mx2 = −250 the second is larger, giving 100 / −250 = −0.4; both zero would give
  // 0/0, so callers call it only when a moment is present.
  return std::fabs(M2nd) > std::fabs(M1st) ? M1st / M2nd : M2nd / M1st;
}

double TypedOr(double typed, double computed) {
  return std::isnan(typed) ? computed : typed;
}

// A stability check with an amplified term: where 1 − 0.8N/N'E ≤ 0 for a
// moment it fails, its value not compared.
ExpectedCheck Stability(std::string id, double axial, double amplified_moment,
                        double amplification, double other) {
  // A nonzero moment with a non-positive amplification is an expected failure whose value is not
  // compared; with no moment the amplification is ignored.
  if (amplified_moment != 0 && amplification <= 0) return {id, 0, 1.0, false, false};
  const double v =
      axial + (amplified_moment == 0 ? 0 : amplified_moment / amplification) + other;
  return {id, v, 1.0, v <= 1.0};
}

// Recomputes every reported number and check from the member alone; the engine's stages play no
// part in it.
Expected Compute(const Member& m, const std::map<char, std::vector<double>>& tables) {
  Expected o;
  const Steel& steel = SteelOf(m.grade);
  // εk = √(235/fy): exactly 1 for Q235, so plate limits are the tabulated numbers.
  const double εk = std::sqrt(235 / steel.nominal);
  const bool tube = m.kind == kWeldedTube || m.kind == kRolledTube;
  double H = m.H, B = m.B, tw = m.tw, tf = m.tf, h0 = H - 2 * tf;
  double A, Ix, Iy, Wx, Wy, t;
  char x_class, y_class;
  // Rolled H takes its properties from the catalogue, converting cm² by ×100, cm⁴ by ×1e4 and cm³
  // by ×1000; h0 also subtracts both root radii. For H596×199×10×15, B/H ≈ 0.33 is narrow and t =
  // 15 < 40, so the classes are a and b.
  if (m.kind == kRolledH) {
    auto row = CatalogueRow(m.section);
    H = row["h"], B = row["b"], tw = row["t1"], tf = row["t2"];
    h0 = H - 2 * tf - 2 * row["r"];
    A = row["A"] * 100, Ix = row["Ix"] * 1e4, Iy = row["Iy"] * 1e4;
    Wx = row["Wx"] * 1000, Wy = row["Wy"] * 1000;
    t = std::max(tw, tf);
    const bool narrow = B / H <= 0.8;
    const bool ab = t < 40 && (narrow || steel.nominal != 235);
    x_class = t >= 80 ? 'c' : ab ? 'a' : 'b';
    y_class = t >= 80 ? 'd' : ab ? 'b' : 'c';
  } else if (tube) {
    // π·tf·(H − tf) is the ring area π/4·(D² − d²), and A/16·(D² + d²) equals the ring's π/64·(D⁴
    // − d⁴).
    const double d = H - 2 * tf;
    t = tf;
    A = std::numbers::pi * tf * (H - tf);
    Ix = Iy = A / 16 * (H * H + d * d);
    Wx = Wy = Ix / (H / 2);
    // Welded tubes are class b about both axes, seamless tubes class a.
    x_class = y_class = m.kind == kWeldedTube ? 'b' : 'a';
  } else {
    // Ix by parallel axes: two flanges at arm (H − tf)/2 plus one or two webs of height h0 about
    // their own centroid.
    const int webs = m.kind == kWeldedI ? 1 : 2;
    t = std::max(tf, tw);
    const double flange_arm = (H - tf) / 2;
    A = 2 * B * tf + webs * h0 * tw;
    Ix = 2 * (B * tf * tf * tf / 12 + B * tf * flange_arm * flange_arm) +
         webs * tw * h0 * h0 * h0 / 12;
    if (m.kind == kWeldedI) {
      Iy = 2 * tf * B * B * B / 12 + h0 * tw * tw * tw / 12;
      // Edge 0 gives class b about both axes; any other edge gives c about x and d about y from t
      // = 40 up, b and c below.
      x_class = m.edge == 0 ? 'b' : (t >= 40 ? 'c' : 'b');
      y_class = m.edge == 0 ? 'b' : (t >= 40 ? 'd' : 'c');
    } else {
      const double web_arm = (B - tw) / 2;
      Iy = 2 * tf * B * B * B / 12 +
           2 * (h0 * tw * tw * tw / 12 + h0 * tw * web_arm * web_arm);
      // A box is class b only when both b0/tf and h0/tw exceed 20, otherwise c.
      x_class = y_class = (B - 2 * tw) / tf > 20 && h0 / tw > 20 ? 'b' : 'c';
    }
    // Section moduli at the extreme fibres, H/2 and B/2 from the centroid.
    Wx = Ix / (H / 2), Wy = Iy / (B / 2);
  }
  // f is the strength of the first row whose thickness bound reaches t; beyond every row it stays
  // 0.
  double f = 0;
  for (const auto& row : steel.rows)
    if (t <= row[0]) {
      f = row[1];
      break;
    }
  // Slenderness is the effective length over the radius of gyration √(I/A).
  const double λx = m.Lox / std::sqrt(Ix / A), λy = m.Loy / std::sqrt(Iy / A);
  const double φx = test_support::Phi(tables, x_class, λx, εk, steel.nominal);
  const double φy = test_support::Phi(tables, y_class, λy, εk, steel.nominal);
  // The weaker axis governs: the smaller φ and the larger λ.
  const double φ = std::min(φx, φy), λ = std::max(λx, λy);
  // N in newtons, moments in N·mm, so the stresses below come out in N/mm².
  const double N = m.P * 1000;
  const double Mx = std::max(std::fabs(m.Mx1), std::fabs(m.Mx2)) * 1e6;
  const double My = std::max(std::fabs(m.My1), std::fabs(m.My2)) * 1e6;
  o.values = {{"A", A},   {"Ix", Ix}, {"Iy", Iy}, {"λx", λx}, {"λy", λy},
              {"φx", φx}, {"φy", φy}, {"f", f},   {"εk", εk}};

  if (tube) {
    const double D = H, W = Wx;
    // For the welded tube of 426 × 10 at Q235, D/tf = 42.6 ≤ 50 gives S1.
    const std::string cls =
        ClassOf(D / tf, {50 * εk * εk, 70 * εk * εk, 90 * εk * εk, 100 * εk * εk});
    // S1 to S3 take 1.15; S4 and S5 take 1.0.
    const double γm = cls <= "S3" ? 1.15 : 1.0;
    // The Euler load uses the governing λ; N'E divides it by 1.1 in the amplification 1 −
    // 0.8N/N'E.
    const double NE = std::numbers::pi * std::numbers::pi * E * A / (λ * λ);
    const double N_E = NE / 1.1;
    const double k = 0.35 * std::sqrt(N / NE);
    // β is 1 − k + k·M2/M1 with k = 0.35√(N/NE), 1.0 with no moment about that axis, and a typed β
    // wins over the computed one.
    const double βx = m.Mx1 == 0 && m.Mx2 == 0
                          ? 1.0
                          : TypedOr(m.bmx, 1 - k + k * EndRatio(m.Mx1, m.Mx2));
    const double βy = m.My1 == 0 && m.My2 == 0
                          ? 1.0
                          : TypedOr(m.bmy, 1 - k + k * EndRatio(m.My1, m.My2));
    // Each end's resultant is the hypotenuse of its x and y moments; the larger end governs
    // strength and stability.
    const double M1 = std::hypot(m.Mx1, m.My1) * 1e6, M2 = std::hypot(m.Mx2, m.My2) * 1e6;
    const double M = std::max(M1, M2);
    o.values.insert({{"W", W},
                     {"γm", γm},
                     {"βx", βx},
                     {"βy", βy},
                     {"β", βx * βy},
                     {"NE", NE / 1000},
                     {"M", M / 1e6}});
    o.texts["section_class"] = cls;
    // The larger resultant end moment sets the bending part of the strength check.
    const double strength = N / (m.as * A) + std::max(M1, M2) / (γm * m.as * W);
    o.checks.push_back({"combined-strength", strength, f, strength <= f});
    // The tube's amplified term carries the product βx·βy and no separate y term.
    o.checks.push_back(Stability("stability-tube", N / (φ * A * f),
                                 βx * βy * M / (γm * W * f), 1 - 0.8 * N / N_E, 0));
    o.checks.push_back({"tube-wall", D / tf, 100 * εk * εk, D / tf <= 100 * εk * εk});
  } else {
    const bool box = m.kind == kWeldedBox;
    // α0 = (σmax − σmin)/σmax at the web edges: 0 for pure compression and 2 for pure bending,
    // where σmin = −σmax; with no moment it is set to 0 rather than computed.
    const double σ_axial = N / A, σ_bending = Mx * (h0 / 2) / Ix;
    const double σmax = σ_axial + σ_bending, σmin = σ_axial - σ_bending;
    const double α0 = Mx == 0 ? 0 : (σmax - σmin) / σmax;
    const double web_ratio = h0 / tw;
    // With α0 = 0 and εk = 1 the limits are 33, 38, 40 and 45.
    const double web_limits[4] = {
        (33 + 13 * std::pow(α0, 1.3)) * εk, (38 + 13 * std::pow(α0, 1.39)) * εk,
        (40 + 18 * std::pow(α0, 1.5)) * εk, (45 + 25 * std::pow(α0, 1.66)) * εk};
    const double flange_ratio = box ? (B - 2 * tw) / tf : (B - tw) / 2 / tf;
    const double flange_limits[4] = {box ? 30 * εk : 9 * εk, box ? 35 * εk : 11 * εk,
                                     box ? 40 * εk : 13 * εk, box ? 45 * εk : 15 * εk};
    const std::string flange_class = ClassOf(flange_ratio, flange_limits);
    const std::string web_class = ClassOf(web_ratio, web_limits);
    // The section takes the worse of the two plate classes.
    const std::string cls = Worse(flange_class, web_class);
    const bool plastic = cls <= "S3";
    // Plastic factors apply only to S1–S3: 1.05 about x, and 1.05 (box) or 1.20 (I) about y.
    const double γx = plastic ? 1.05 : 1.0, γy = plastic ? (box ? 1.05 : 1.20) : 1.0;
    const double η = box ? 0.7 : 1.0;
    double φbx = 1.0;
    if (!box) {
      if (λy <= 120 * εk) {
        φbx = std::min(1.07 - λy * λy / (44000 * εk * εk), 1.0);
      } else {
        const double r = λy * tf / (4.4 * H);
        double φb = 4320 / (λy * λy) * (A * H / Wx) * std::sqrt(1 + r * r) * εk * εk;
        if (φb > 0.6) φb = 1.07 - 0.282 / φb;
        φbx = std::min(φb, 1.0);
      }
    }
    const double π2EA = std::numbers::pi * std::numbers::pi * E * A;
    // Per-axis N'E with the 1.1 divisor, used in each axis's amplification.
    const double N_Ex = π2EA / (1.1 * λx * λx), N_Ey = π2EA / (1.1 * λy * λy);
    const bool on_x = Mx != 0, on_y = My != 0;
    // End ratios only for a loaded axis, so a moment-free axis never forms 0/0.
    const double rx = on_x ? EndRatio(m.Mx1, m.Mx2) : 0,
                 ry = on_y ? EndRatio(m.My1, m.My2) : 0;
    // βm = 0.6 + 0.4r and βt = 0.65 + 0.35r: Mx1 = 300, Mx2 = 200 gives r ≈ 0.667, βmx ≈ 0.867 and
    // βtx ≈ 0.883; 1.0 on an unloaded axis.
    const double βmx = on_x ? TypedOr(m.bmx, 0.6 + 0.4 * rx) : 1.0;
    const double βtx = on_x ? TypedOr(m.btx, 0.65 + 0.35 * rx) : 1.0;
    const double βmy = on_y ? TypedOr(m.bmy, 0.6 + 0.4 * ry) : 1.0;
    const double βty = on_y ? TypedOr(m.bty, 0.65 + 0.35 * ry) : 1.0;
    // Euler loads and moments are reported in kN and kN·m, hence the divisions.
    o.values.insert({{"Wx", Wx},
                     {"Wy", Wy},
                     {"α0", α0},
                     {"γx", γx},
                     {"γy", γy},
                     {"η", η},
                     {"φbx", φbx},
                     {"N'Ex", N_Ex / 1000},
                     {"N'Ey", N_Ey / 1000},
                     {"βmx", βmx},
                     {"βtx", βtx},
                     {"βmy", βmy},
                     {"βty", βty},
                     {"Mx", Mx / 1e6},
                     {"My", My / 1e6}});
    o.texts = {
        {"flange_class", flange_class}, {"web_class", web_class}, {"section_class", cls}};
    // Combined stress at one end from the absolute end moments and net-area factor as.
    const auto end = [&](double Mx_end, double My_end) {
      return N / (m.as * A) + std::fabs(Mx_end) * 1e6 / (γx * m.as * Wx) +
             std::fabs(My_end) * 1e6 / (γy * m.as * Wy);
    };
    // Strength is checked at the worse of the two ends.
    const double strength = std::max(end(m.Mx1, m.My1), end(m.Mx2, m.My2));
    o.checks.push_back({"combined-strength", strength, f, strength <= f});
    // Each axis's check adds the other axis's moment through η and βt, with φbx dividing the x
    // moment in the y check.
    o.checks.push_back(Stability("stability-x", N / (φx * A * f),
                                 βmx * Mx / (γx * Wx * f), 1 - 0.8 * N / N_Ex,
                                 η * βty * My / (Wy * f)));
    o.checks.push_back(Stability("stability-y", N / (φy * A * f),
                                 βmy * My / (γy * Wy * f), 1 - 0.8 * N / N_Ey,
                                 η * βtx * Mx / (φbx * Wx * f)));
    // Flange and web are checked against their S4 limits, the last of the four.
    o.checks.push_back(
        {"flange", flange_ratio, flange_limits[3], flange_ratio <= flange_limits[3]});
    o.checks.push_back({"web", web_ratio, web_limits[3], web_ratio <= web_limits[3]});
  }
  // The slenderness limit is 200 when N ≤ 0.5φAf and 150 otherwise.
  const double slenderness_limit = N <= 0.5 * φ * A * f ? 200.0 : 150.0;
  o.checks.push_back({"slenderness", λ, slenderness_limit, λ <= slenderness_limit});
  return o;
}

// NaN or zero leaves the box empty, so untyped β and absent moments are not entered.
std::string TextOf(double v) { return std::isnan(v) || v == 0 ? "" : Shortest(v); }

// Tubes enter only the diameter as H and the wall as tf; B and tw stay at their defaults.
MemberRequest RequestFor(const Member& m) {
  MemberRequest r = test_support::Request2017({}, m.grade);
  test_support::SetKind(r.inputs, m.kind);
  test_support::SetEdge(r.inputs, m.edge);
  if (m.kind == kRolledH) {
    r.inputs.section = m.section;
  } else {
    r.inputs.H = Shortest(m.H);
    r.inputs.tf = Shortest(m.tf);
    if (m.kind != kWeldedTube && m.kind != kRolledTube) {
      r.inputs.B = Shortest(m.B);
      r.inputs.tw = Shortest(m.tw);
    }
  }
  r.inputs.loads.P = Shortest(m.P);
  r.inputs.Lox = Shortest(m.Lox);
  r.inputs.Loy = Shortest(m.Loy);
  r.inputs.as = Shortest(m.as);
  r.inputs.loads.Mx1 = TextOf(m.Mx1);
  r.inputs.loads.Mx2 = TextOf(m.Mx2);
  r.inputs.loads.My1 = TextOf(m.My1);
  r.inputs.loads.My2 = TextOf(m.My2);
  r.inputs.loads.bmx = TextOf(m.bmx);
  r.inputs.loads.btx = TextOf(m.btx);
  r.inputs.loads.bmy = TextOf(m.bmy);
  r.inputs.loads.bty = TextOf(m.bty);
  return r;
}

// Equal to 1e-12 of the expected value: the same formula, summed in another
// order.
bool Close(double got, double want) {
  // Relative tolerance of 1e-12; the 1e-300 floor keeps a zero expectation from needing a nonzero
  // bound.
  return std::fabs(got - want) <= 1e-12 * std::max(std::fabs(want), 1e-300);
}

// One row per behaviour. Plate ratios at Q235 are exact: εk = 1.
// what, kind, grade, H, B, tw, tf, section, P, Lox, Loy, as, Mx1, Mx2, My1, My2,
// then bmx, btx, bmy, bty, edge where given.
// clang-format off
const Member kMembers[] = {
    {"I about x, single curvature",
     kWeldedI, "Q235", 540, 500, 10, 20, "", 4500, 7000, 3500, 0.9,
     300, 200, 0, 0},
    {"I about x, reverse curvature, the second end larger",
     kWeldedI, "Q345", 540, 500, 12, 20, "", 3000, 7000, 3500, 1,
     100, -250, 0, 0},
    {"I about y alone",
     kWeldedI, "Q390", 500, 450, 16, 22, "", 2500, 6000, 6000, 0.95,
     0, 0, 80, 40},
    {"I biaxial, λy beyond 120εk, φb above 0.6 replaced",
     kWeldedI, "Q235", 600, 400, 10, 20, "", 800, 9000, 12000, 1,
     250, 120, 30, -20, kUntyped, kUntyped, kUntyped, kUntyped, 1},
    {"I about x, λy far beyond 120εk, φb at most 0.6",
     kWeldedI, "Q235", 700, 300, 8, 14, "", 150, 8000, 16000, 1,
     80, 80, 0, 0},
    {"I biaxial, every β typed, βmx above 1.0",
     kWeldedI, "Q345", 540, 500, 12, 20, "", 3000, 7000, 3500, 0.9,
     200, -100, 40, 40, 1.2, 0.85, 0.9, 1.0},
    {"I flange in S4: γ 1.0",
     kWeldedI, "Q235", 500, 500, 10, 17, "", 3000, 6000, 3000, 1,
     150, 150, 20, 0},
    {"I flange exactly 13εk: S3",
     kWeldedI, "Q235", 540, 532, 12, 20, "", 3000, 6000, 3000, 1,
     150, 0, 0, 0},
    {"I flange exactly 15εk: S4, satisfied",
     kWeldedI, "Q235", 540, 612, 12, 20, "", 3000, 6000, 3000, 1,
     150, 0, 0, 0},
    {"I flange beyond 15εk: S5, fails",
     kWeldedI, "Q345", 540, 600, 14, 20, "", 3000, 6000, 3000, 1,
     150, 0, 0, 0},
    {"I slender web under a large moment: α0 near 2",
     kWeldedI, "Q235", 900, 350, 9, 20, "", 500, 9000, 4000, 1,
     900, -300, 0, 0},
    {"I, 1 − 0.8N/N'Ex ≤ 0",
     kWeldedI, "Q235", 300, 300, 8, 12, "", 1200, 25000, 4000, 1,
     20, 10, 0, 0},
    {"box about x",
     kWeldedBox, "Q345", 600, 500, 14, 16, "", 6000, 9000, 9000, 0.9,
     400, 100, 0, 0},
    {"box biaxial, reverse about y",
     kWeldedBox, "Q235", 500, 500, 12, 12, "", 4000, 8000, 8000, 1,
     200, 150, 120, -120},
    {"box flange in S4",
     kWeldedBox, "Q390", 700, 568, 20, 16, "", 8000, 10000, 10000, 1,
     300, 300, 100, 0},
    {"welded tube about x",
     kWeldedTube, "Q235", 426, 0, 0, 10, "", 1500, 6000, 6000, 0.9,
     120, 60, 0, 0},
    {"welded tube biaxial, βx typed",
     kWeldedTube, "Q345", 630, 0, 0, 12, "", 4000, 9000, 7000, 1,
     300, -200, 100, 150, 0.9},
    {"welded tube, wall beyond 100εk²: S5",
     kWeldedTube, "Q390", 1000, 0, 0, 6, "", 2000, 8000, 8000, 1,
     200, 0, 0, 0},
    {"seamless tube biaxial, reverse",
     kRolledTube, "Q235", 273, 0, 0, 12, "", 800, 5000, 5000, 1,
     40, -30, -20, 25},
    {"rolled H narrow about x",
     kRolledH, "Q235", 0, 0, 0, 0, "H596×199×10×15", 1500, 8000, 3000, 1,
     300, 150},
    {"rolled H wide biaxial",
     kRolledH, "Q345", 0, 0, 0, 0, "H344×348×10×16", 2500, 6000, 6000, 0.9,
     150, -60, 40, 30},
    {"rolled H thick, λy beyond 120εk",
     kRolledH, "Q390", 0, 0, 0, 0, "H498×432×45×70", 4000, 9000, 14000, 1,
     600, 600, 0, 0},
};
// clang-format on

TEST(Gb2017BeamColumnOracle, MembersMatchTheFormulasOfChapter8) {
  // The φ tables are read once and shared by every member.
  const auto tables = test_support::ReadPhiTables();
  int satisfied = 0;
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.what);
    const MemberOutcome out = CheckMember(RequestFor(m));
    ASSERT_TRUE(out.completed) << out.error->kind << ": " << out.error->message;
    const Expected o = Compute(m, tables);
    // Every value the oracle computes must appear in the run's outcome.
    for (const auto& [name, want] : o.values) {
      if (!test_support::HasValue(out, name)) {
        ADD_FAILURE() << "no value " << name;
        continue;
      }
      const double got = test_support::Value(out, name);
      EXPECT_TRUE(Close(got, want)) << name << ": " << got << " against " << want;
    }
    for (const auto& [name, want] : o.texts)
      EXPECT_EQ(test_support::Text(out, name), want);
    // Equal counts plus a lookup of each expected id means the run makes no check the oracle
    // lacks.
    ASSERT_EQ(out.checks.size(), o.checks.size());
    for (const ExpectedCheck& want : o.checks) {
      const Check* got = test_support::FindCheck(out, want.id);
      if (got == nullptr) {
        ADD_FAILURE() << "no check " << want.id;
        continue;
      }
      EXPECT_TRUE(got->decides) << want.id;
      EXPECT_EQ(got->satisfied, want.satisfied) << want.id << " " << got->value;
      if (!want.compare_value) continue;
      EXPECT_TRUE(Close(got->value, want.value))
          << want.id << ": " << got->value << " against " << want.value;
      EXPECT_TRUE(Close(got->limit, want.limit))
          << want.id << ": limit " << got->limit << " against " << want.limit;
    }
    // The bool adds 1 for each satisfied member.
    satisfied += out.satisfied;
  }
  // The table reaches both verdicts.
  EXPECT_GT(satisfied, 3);
  // At least four members pass and at least four fail.
  EXPECT_LT(satisfied, static_cast<int>(std::size(kMembers)) - 3);
}

// A β typed with no moment at all is not read: the member is the axial one.
TEST(Gb2017BeamColumnOracle, BetaWithoutMomentLeavesTheAxialMember) {
  // The first row with its moments removed is the plain axial member.
  Member m = kMembers[0];
  m.Mx1 = m.Mx2 = 0;
  const MemberOutcome axial = CheckMember(RequestFor(m));
  // With no moment, the typed βmx and βty must change nothing: the same checks, values and report.
  m.bmx = 1.2, m.bty = 0.5;
  const MemberOutcome typed = CheckMember(RequestFor(m));
  ASSERT_TRUE(typed.completed) << typed.error->message;
  ASSERT_EQ(typed.checks.size(), axial.checks.size());
  for (std::size_t i = 0; i < axial.checks.size(); ++i) {
    EXPECT_EQ(typed.checks[i].id, axial.checks[i].id);
    EXPECT_EQ(typed.checks[i].value, axial.checks[i].value);
  }
  // The axial member's check is the one named "stability", not the per-axis ones.
  EXPECT_NE(test_support::FindCheck(typed, "stability"), nullptr);
  EXPECT_EQ(typed.report, axial.report);
}

// Each case must end with no result, the expected error kind, the field when one is named, and the
// message containing message_part; an empty part is always found.
TEST(Gb2017BeamColumnOracle, RefusesWhatItCannotCheck) {
  struct Case {
    const char* what;
    Member member;
    std::vector<std::pair<std::string, std::string>> texts;  // input, text
    std::string kind, field, message_part;
  };
  // Row 12 is the box about x.
  const Member i = kMembers[0], box = kMembers[12];
  Member slender_web = i;
  // h0/tw = 960/6 = 160, beyond the largest S4 web limit 45 + 25·2^1.66 ≈ 124 at εk = 1.
  slender_web.H = 1000, slender_web.tw = 6;
  Member slender_both = slender_web;
  slender_both.B = 700;  // outstand 29.6 beyond 15εk as well
  Member wide_box = box;
  wide_box.B = 1200;  // b0/tf = 73 beyond 45εk
  Member box_both = wide_box;
  // Both box plates beyond S4; the web is the one expected to be reported.
  box_both.H = 1200, box_both.tw = 6;
  const Case cases[] = {
      {"I web beyond S4", slender_web, {}, "InvalidMember", "tw", "8.4.2"},
      {"I web and flange beyond S4: the web",
       slender_both,
       {},
       "InvalidMember",
       "tw",
       "8.4.2"},
      {"box flange beyond S4", wide_box, {}, "InvalidMember", "tf", "8.4.2"},
      {"box web and flange beyond S4: the web",
       box_both,
       {},
       "InvalidMember",
       "tw",
       "8.4.2"},
      {"βmx zero", i, {{"bmx", "0"}}, "InvalidMember", "bmx", ""},
      {"βty negative", i, {{"bty", "-0.5"}}, "InvalidMember", "bty", ""},
      {"βmy not a number", i, {{"My1", "10"}, {"bmy", "x"}}, "EConvertError", "", ""},
      {"moment not a number", i, {{"Mx1", "abc"}}, "EConvertError", "", ""},
      {"moment beyond the double range", i, {{"My2", "1e400"}}, "EOverflow", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemberRequest r = RequestFor(c.member);
    // Texts are written through the input table, so any named input can be overridden.
    for (const auto& [name, text] : c.texts) FindInput(name)->text(r.inputs) = text;
    const MemberOutcome out = CheckMember(r);
    ASSERT_FALSE(out.completed);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->kind, c.kind) << out.error->message;
    // The field is compared only where a case names one.
    if (!c.field.empty()) {
      EXPECT_EQ(out.error->field, c.field) << out.error->message;
    }
    EXPECT_NE(out.error->message.find(c.message_part), std::string::npos)
        << out.error->message;
  }
}

}  // namespace
}  // namespace korvane
