// The rolled kinds of GB 50017-2017: the GB/T 11263-2024 catalogue against
// its file and the standard's own formulas, the names a section is found by,
// and members of both kinds against an oracle written here from the code's
// rules (Tables 7.2.1-1 and 7.2.1-2 for rolled sections, Table 3.5.1 note 2
// for their plates), not from the engine's stages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/member_check.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "tests/engine/gb2017_test_support.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

using test_support::Near;
using test_support::Oracle;
using test_support::OracleCheck;
using test_support::Shortest;

using test_support::Steel;

// One row of the catalogue's file, its fields by column name.
using CsvRow = std::map<std::string, std::string>;

// The first line is the header and gives the column names. Each later line becomes a map from
// column name to field text.
std::vector<CsvRow> ReadCatalogueFile() {
  std::ifstream csv(KORVANE_SECTION_DATA "/gbt11263-2024-h.csv");
  std::vector<CsvRow> rows;
  std::string line;
  const auto next = [&csv, &line] {
    if (!std::getline(csv, line)) return false;
    // Without this the last column of every line would end in '\r' and fail to compare with the
    // catalogue's text.
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the file's CRLF
    return true;
  };
  next();
  std::vector<std::string> names;
  std::istringstream header(line);
  for (std::string name; std::getline(header, name, ',');) names.push_back(name);
  while (next()) {
    // The appended comma gives the last field a delimiter like the others. Columns past a short
    // line's end are left as empty strings.
    std::istringstream fields(line + ",");
    CsvRow row;
    for (const std::string& name : names) std::getline(fields, row[name], ',');
    rows.push_back(row);
  }
  return rows;
}

// row.at throws for an unknown column, and std::stod throws when the field is not a number.
double Number(const CsvRow& row, const std::string& name) {
  return std::stod(row.at(name));
}

// The catalogue must hold the file's 431 rows in the same order. Each field is compared at the
// same index.
TEST(RolledHCatalogue, IsTheFileRowForRow) {
  const std::vector<CsvRow> file = ReadCatalogueFile();
  const auto table = RolledHSections();
  ASSERT_EQ(file.size(), 431u);
  ASSERT_EQ(table.size(), file.size());
  for (std::size_t i = 0; i < file.size(); ++i) {
    const CsvRow& f = file[i];
    const RolledHSection& s = table[i];
    SCOPED_TRACE(f.at("designation"));
    EXPECT_EQ(s.designation, f.at("designation"));
    EXPECT_EQ(s.alias_2017, f.at("alias_2017"));
    EXPECT_EQ(s.h, Number(f, "h"));
    EXPECT_EQ(s.b, Number(f, "b"));
    EXPECT_EQ(s.t1, Number(f, "t1"));
    EXPECT_EQ(s.t2, Number(f, "t2"));
    EXPECT_EQ(s.r, Number(f, "r"));
    // cm² and cm⁴ to mm² and mm⁴, the printed digits kept.
    EXPECT_DOUBLE_EQ(s.A, Number(f, "A") * 100);
    EXPECT_DOUBLE_EQ(s.Ix, Number(f, "Ix") * 1e4);
    EXPECT_DOUBLE_EQ(s.Iy, Number(f, "Iy") * 1e4);
    EXPECT_EQ(s.printed.A, f.at("A"));
    EXPECT_EQ(s.printed.mass, f.at("mass"));
    EXPECT_EQ(s.printed.Ix, f.at("Ix"));
    EXPECT_EQ(s.printed.iy, f.at("iy"));
  }
}

// GB/T 11263-2024 Appendix D, in mm, with the fillets' 0.858r², their
// centroid 0.223r from the plates, and 0.0302r⁴ of their own.
TEST(RolledHCatalogue, EveryRowAgreesWithTheStandardsFormulas) {
  int thick = 0, wide = 0, aliased = 0;
  for (const RolledHSection& s : RolledHSections()) {
    SCOPED_TRACE(std::string(s.designation));
    // Here h0 is the clear height between the flanges, not the web depth between fillets used by
    // the oracle.
    const double h = s.h, b = s.b, t1 = s.t1, t2 = s.t2, r = s.r, h0 = h - 2 * t2;
    const double fillets = 0.858 * r * r;
    const double A = 2 * b * t2 + h0 * t1 + fillets;
    const double Ix = b * h * h * h / 12 - (b - t1) * h0 * h0 * h0 / 12 +
                      fillets * std::pow(0.5 * h - t2 - 0.223 * r, 2) +
                      0.0302 * std::pow(r, 4);
    const double Iy = t2 * b * b * b / 6 + h0 * t1 * t1 * t1 / 12 +
                      fillets * std::pow(0.5 * t1 + 0.223 * r, 2) +
                      0.0302 * std::pow(r, 4);
    // Area must agree with the formula to 0.1% and the moments to 0.5%.
    EXPECT_NEAR(s.A / A, 1, 0.001);
    EXPECT_NEAR(s.Ix / Ix, 1, 0.005);
    EXPECT_NEAR(s.Iy / Iy, 1, 0.005);
    // The printed radii follow from the printed A, Ix and Iy to their three
    // digits, except in the one row that prints them wrong.
    const double ix = std::sqrt(s.Ix / s.A) / 10, iy = std::sqrt(s.Iy / s.A) / 10;
    const double printed_ix = std::stod(std::string(s.printed.ix));
    const double printed_iy = std::stod(std::string(s.printed.iy));
    // In this row the printed radii are more than 1% off the values computed from its own A, Ix
    // and Iy, so the test pins that difference instead.
    if (s.designation == "H654×301×14×22") {
      EXPECT_GT(std::abs(printed_ix / ix - 1), 0.01);
      EXPECT_GT(std::abs(printed_iy / iy - 1), 0.01);
    } else {
      EXPECT_NEAR(printed_ix / ix, 1, 0.01);
      EXPECT_NEAR(printed_iy / iy, 1, 0.01);
    }
    // In every section the web is no thicker than the flange.
    EXPECT_LE(t1, t2);
    thick += t2 >= 40;
    // 5b > 4h is b/h > 0.8 without a division. These counts pin how many rows fall on each side of
    // the class boundaries at t = 40 and b/h = 0.8.
    wide += 5 * b > 4 * h;
    aliased += !s.alias_2017.empty();
  }
  EXPECT_EQ(thick, 105);
  EXPECT_EQ(wide, 66);
  EXPECT_EQ(aliased, 130);
}

// The lookup accepts an optional H prefix in either case, x, X or * for ×, spaces around the
// parts, numbers written with a decimal, and the 2017 alias.
TEST(RolledHCatalogue, FindsASectionByEverySpellingOfItsName) {
  const struct {
    const char* text;
    const char* designation;
  } cases[] = {
      {"H400×400×13×21", "H400×400×13×21"},
      {"400×400×13×21", "H400×400×13×21"},
      {"H400x400x13x21", "H400×400×13×21"},
      {"h400X400*13x21", "H400×400×13×21"},
      {" H 400 × 400 × 13 × 21 ", "H400×400×13×21"},
      {"H95×48×3.2×4.5", "H95×48×3.2×4.5"},
      {"H400×400×13.0×21", "H400×400×13×21"},  // a number, not a text
      {"HM150×100", "H148×100×6×9"},           // a 2017 name of one section
      {"hm150x100", "H148×100×6×9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RolledHLookup found = FindRolledH(c.text);
    ASSERT_NE(found.section, nullptr);
    EXPECT_EQ(found.section->designation, c.designation);
  }
}

// The 2017 name HW400×400 belongs to several sections, so the lookup finds none, marks the result
// ambiguous and lists every section whose alias matches in the file.
TEST(RolledHCatalogue, RefusesANameOfNoneOrOfSeveralSections) {
  // The 2017 HW400×400: every section of that name, as the file has them.
  int named = 0;
  for (const CsvRow& row : ReadCatalogueFile())
    named += row.at("alias_2017") == "HW400×400";
  const RolledHLookup several = FindRolledH("HW400x400");
  EXPECT_EQ(several.section, nullptr);
  EXPECT_TRUE(several.ambiguous);
  EXPECT_EQ(static_cast<int>(several.candidates.size()), named);
  // rfind at position 0 is a prefix test. The message echoes the text as typed, gives the count,
  // and starts the list with H388×402×15×15.
  EXPECT_EQ(RolledHRefusal("HW400x400", several)
                .rfind("HW400x400 (GB/T 11263-2017 的名称) 对应 " +
                           std::to_string(named) + " 个截面, 请选其一: H388×402×15×15、",
                       0),
            0u);

  // An unknown one: the sections of the same h and b first.
  const RolledHLookup unknown = FindRolledH("H400×400×13×20");
  EXPECT_EQ(unknown.section, nullptr);
  EXPECT_FALSE(unknown.ambiguous);
  // An unknown but well-formed name gets five near sections, those of the same h and b first.
  ASSERT_EQ(unknown.candidates.size(), 5u);
  EXPECT_EQ(unknown.candidates[0]->designation, "H400×400×13×21");
  EXPECT_EQ(RolledHRefusal("H400×400×13×20", unknown),
            "GB/T 11263-2024 中没有截面 H400×400×13×20; 相近的截面: H400×400×13×21、"
            "H394×398×11×18、H400×408×21×21、H394×405×18×18、H388×402×15×15");

  // Empty text, blank text and text that does not parse as h×b×t1×t2 give no section and no
  // candidates.
  for (const char* text : {"", "  ", "abc", "H400×", "HX400×400"}) {
    SCOPED_TRACE(text);
    const RolledHLookup none = FindRolledH(text);
    EXPECT_EQ(none.section, nullptr);
    EXPECT_TRUE(none.candidates.empty());
  }
  // Empty text is asked for a designation, while unparseable text is shown the form h×b×t1×t2.
  EXPECT_EQ(RolledHRefusal("", FindRolledH("")),
            "section 必须给出 GB/T 11263-2024 的截面型号, 例如 H400×400×13×21");
  EXPECT_EQ(
      RolledHRefusal("abc", FindRolledH("abc")),
      "GB/T 11263-2024 中没有截面 abc; 截面型号写作 h×b×t1×t2, 例如 H400×400×13×21");
}

// An empty filter keeps all 431 sections. Matching ignores case and treats x as × in both the
// designation and the 2017 alias.
TEST(RolledHCatalogue, FiltersByAnyPartOfTheNames) {
  EXPECT_EQ(FilterRolledH("").size(), 431u);
  for (const RolledHSection* s : FilterRolledH("hn"))
    EXPECT_TRUE(s->alias_2017.starts_with("HN")) << s->designation;
  EXPECT_FALSE(FilterRolledH("HN").empty());
  for (const RolledHSection* s : FilterRolledH("400x400"))
    EXPECT_TRUE(std::string(s->designation).find("400×400") != std::string::npos ||
                std::string(s->alias_2017).find("400×400") != std::string::npos);
  EXPECT_TRUE(FilterRolledH("H1×1").empty());
}

// A member of a rolled kind as the test gives it: a catalogue section by
// its name, or (kind 4) the tube of D and t.
struct Rolled {
  // section is empty for a tube, and D > 0 is what marks a tube. steel points into kSteels. P is
  // in kN and is multiplied by 1000 to get N. as is the net-to-gross area ratio.
  std::string section;
  double D = 0, t = 0;
  const Steel* steel;
  double P, Lox, Loy, as;
};

// The file is read once and kept in a static. An unknown designation throws invalid_argument.
const CsvRow& FileRow(const std::string& designation) {
  static const std::vector<CsvRow> file = ReadCatalogueFile();
  for (const CsvRow& row : file)
    if (row.at("designation") == designation) return row;
  throw std::invalid_argument(designation);
}

// Computes every value and check from the file's printed properties and the transcribed φ tables,
// independently of the engine's stages.
Oracle Compute(const Rolled& m, const std::map<char, std::vector<double>>& tables) {
  Oracle o;
  const bool tube = m.D > 0;
  double A, Ix, Iy, t, h = 0, b = 0, t1 = 0, t2 = 0, r = 0;
  if (tube) {
    t = m.t;
    const double d = m.D - 2 * m.t;
    A = std::numbers::pi / 4 * (m.D * m.D - d * d);
    // A hollow circle: A = π/4·(D² − d²) and I = π/64·(D⁴ − d⁴), the same about both axes.
    Ix = Iy = std::numbers::pi / 64 * (std::pow(m.D, 4) - std::pow(d, 4));
  } else {
    const CsvRow& row = FileRow(m.section);
    h = Number(row, "h"), b = Number(row, "b"), t1 = Number(row, "t1");
    t2 = Number(row, "t2"), r = Number(row, "r");
    A = Number(row, "A") * 100, Ix = Number(row, "Ix") * 1e4,
    Iy = Number(row, "Iy") * 1e4;
    // The thicker plate picks the strength band and the buckling class.
    t = std::max(t1, t2);
  }
  const Steel& s = *m.steel;
  double f = 0, fy = 0;
  // The first row whose bound is at least t gives f and fy; the rows are in ascending order of
  // bound.
  for (const auto& row : s.rows)
    if (t <= row[0]) {
      f = row[1], fy = row[2];
      break;
    }
  // εk comes from the nominal yield. For Q345, √(235/345) ≈ 0.825.
  const double εk = std::sqrt(235 / s.nominal);
  const double ix = std::sqrt(Ix / A), iy = std::sqrt(Iy / A);
  const double λx = m.Lox / ix, λy = m.Loy / iy;
  // Tubes are class a about both axes. For H sections, t ≥ 80 gives c/d and t ≥ 40 gives b/c.
  // Below 40, a/b applies when b/h ≤ 0.8 or the grade is not Q235, and b/c otherwise.
  // H400×400×13×21 in Q235 has b/h = 1.0 and so gets b/c.
  if (tube) {
    o.x_class = o.y_class = "a";
  } else if (t >= 80) {
    o.x_class = "c", o.y_class = "d";
  } else if (t >= 40) {
    o.x_class = "b", o.y_class = "c";
  } else if (b / h <= 0.8 || std::string(s.name) != "Q235") {
    o.x_class = "a", o.y_class = "b";
  } else {
    o.x_class = "b", o.y_class = "c";
  }
  // The nominal yield, not the banded fy, goes into the D.0.5 formula beyond the tables.
  const double φx = test_support::Phi(tables, o.x_class[0], λx, εk, s.nominal);
  const double φy = test_support::Phi(tables, o.y_class[0], λy, εk, s.nominal);
  const double φ = std::min(φx, φy);
  const double N = m.P * 1000;
  const double λ = std::max(λx, λy);
  // When N is below the stability capacity φAf, α = √(φAf/N) relaxes the plate limits; for example
  // N = ¼·φAf gives α = 2. At or above capacity α is 1.
  const double α = N < φ * A * f ? std::sqrt(φ * A * f / N) : 1;
  o.values = {{"A", A},   {"Ix", Ix}, {"Iy", Iy},  {"ix", ix}, {"iy", iy},
              {"λx", λx}, {"λy", λy}, {"t", t},    {"f", f},   {"fy", fy},
              {"φx", φx}, {"φy", φy}, {"φmin", φ}, {"α", α}};
  o.checks.push_back({"strength-gross", N / A, f, true});
  // The net-section check appears only when as < 1 and is measured against 0.7·fu.
  if (m.as < 1) o.checks.push_back({"strength-net", N / (m.as * A), 0.7 * s.fu, true});
  o.checks.push_back({"stability", N / (φ * A * f), 1.0, true});
  // The slenderness limit is 200 when N is at most half of φAf, and 150 otherwise.
  o.checks.push_back({"slenderness", λ, N <= 0.5 * φ * A * f ? 200.0 : 150.0, true});
  if (tube) {
    // The tube's D/t limit is 100·εk², which is 100 for Q235. A tube has no plate checks, so it
    // returns here.
    o.checks.push_back({"tube-wall", m.D / m.t, 100 * εk * εk, true});
    return o;
  }
  o.values.insert({{"h", h}, {"b", b}, {"t1", t1}, {"t2", t2}, {"r", r}});
  // λ is clamped to [30, 100] before it enters the plate limits.
  const double lb = std::min(std::max(λ, 30.0), 100.0);
  // For H400×400×13×21 with r 22, h0 = 400 − 42 − 44 = 314 mm, the figure the report prints.
  const double h0 = h - 2 * t2 - 2 * r;  // between the fillets
  // The flange outstand is (b − t1)/2 over t2, for example 193.5/21 for H400×400×13×21.
  OracleCheck flange{"flange", (b - t1) / 2 / t2, (10 + 0.1 * lb) * εk * α, true};
  OracleCheck web{"web", h0 / t1, (25 + 0.5 * lb) * εk * α, true};
  // A web over its limit no longer decides the outcome. The two effective-section checks added
  // below take its place.
  const bool over = web.value > web.limit;
  web.decides = !over;
  o.checks.push_back(flange);
  o.checks.push_back(web);
  if (over) {
    const double ρ = test_support::Rho(web.value, εk, λ);
    // Ae removes the ineffective fraction 1 − ρ of the web's area h0·t1.
    const double Ae = A - (1 - ρ) * h0 * t1;
    o.values["ρ_web"] = ρ;
    o.values["Ae"] = Ae;
    o.checks.push_back({"effective-strength", N / (m.as * Ae), f, true});
    o.checks.push_back({"effective-stability", N / (φ * Ae * f), 1.0, true});
  }
  return o;
}

// Throws invalid_argument for a grade that is not in kSteels.
const Steel* Grade(const char* name) {
  for (const Steel& s : test_support::kSteels)
    if (std::string(s.name) == name) return &s;
  throw std::invalid_argument(name);
}

// Kind 3 is the rolled H section and kind 4 the rolled tube; a tube's D and t go into the H and tf
// boxes. Shortest writes each number so that it reads back to the same double the oracle used.
MemberRequest RequestFor(const Rolled& m) {
  MemberRequest r = test_support::Request2017({}, m.steel->name);
  const bool tube = m.D > 0;
  r.inputs.kind = tube ? 4 : 3;
  r.inputs.kind_text = tube ? "热轧无缝钢管" : "热轧H型钢";
  r.inputs.section = m.section;
  if (tube) {
    r.inputs.H = Shortest(m.D);
    r.inputs.tf = Shortest(m.t);
  }
  r.inputs.loads.P = Shortest(m.P);
  r.inputs.Lox = Shortest(m.Lox);
  r.inputs.Loy = Shortest(m.Loy);
  r.inputs.as = Shortest(m.as);
  return r;
}

// The run of `m` against the oracle, value by value and check by check.
void ExpectOracle(const Rolled& m, const std::map<char, std::vector<double>>& tables) {
  const MemberOutcome out = CheckMember(RequestFor(m));
  // The message is only read when the assertion fails, that is, when the run did not complete.
  ASSERT_TRUE(out.completed) << out.error->message;
  const Oracle o = Compute(m, tables);
  for (const auto& [name, want] : o.values)
    EXPECT_TRUE(Near(test_support::Value(out, name), want))
        << name << ": " << test_support::Value(out, name) << " against " << want;
  EXPECT_EQ(test_support::Text(out, "x_class"), o.x_class);
  EXPECT_EQ(test_support::Text(out, "y_class"), o.y_class);
  // The counts must match before the checks are compared by index, in report order.
  ASSERT_EQ(out.checks.size(), o.checks.size());
  for (std::size_t i = 0; i < o.checks.size(); ++i) {
    EXPECT_EQ(out.checks[i].id, o.checks[i].id);
    EXPECT_TRUE(Near(out.checks[i].value, o.checks[i].value)) << o.checks[i].id;
    EXPECT_TRUE(Near(out.checks[i].limit, o.checks[i].limit)) << o.checks[i].id;
    EXPECT_EQ(out.checks[i].decides, o.checks[i].decides) << o.checks[i].id;
  }
  // Only an H section echoes its designation; a tube has none.
  if (m.D == 0) {
    EXPECT_EQ(out.section, m.section);
  }
}

// Members on each boundary of the rules, with the classes they must get.
TEST(RolledMembers, OnEveryBoundaryOfTheRules) {
  const auto tables = test_support::ReadPhiTables();
  const struct {
    const char* why;
    Rolled member;
    const char *x, *y;
  } cases[] = {
      {"b/h 0.799 ≤ 0.8, t < 40",
       {"H522×417×30×35", 0, 0, Grade("Q235"), 6000, 8000, 4000, 0.9},
       "a",
       "b"},
      {"b/h 0.805 > 0.8, Q235: b / c",
       {"H512×412×25×30", 0, 0, Grade("Q235"), 6000, 8000, 4000, 0.9},
       "b",
       "c"},
      {"b/h 0.805 > 0.8, Q345: a / b",
       {"H512×412×25×30", 0, 0, Grade("Q345"), 6000, 8000, 4000, 0.9},
       "a",
       "b"},
      {"b/h 0.805 > 0.8, Q355: a / b",
       {"H512×412×25×30", 0, 0, Grade("Q355"), 6000, 8000, 4000, 0.9},
       "a",
       "b"},
      {"b/h 1.0, Q355: a* b*",
       {"H400×400×13×21", 0, 0, Grade("Q355"), 3000, 6000, 6000, 1},
       "a",
       "b"},
      {"t 70 < 80, Q355",
       {"H498×432×45×70", 0, 0, Grade("Q355"), 15000, 12000, 6000, 0.9},
       "b",
       "c"},
      {"b/h 1.0, Q235: a* b*",
       {"H400×400×13×21", 0, 0, Grade("Q235"), 3000, 6000, 6000, 1},
       "b",
       "c"},
      {"b/h 1.0, Q390: a* b*",
       {"H400×400×13×21", 0, 0, Grade("Q390"), 3000, 6000, 6000, 1},
       "a",
       "b"},
      {"t 35 < 40",
       {"H428×407×20×35", 0, 0, Grade("Q235"), 5000, 9000, 4500, 0.85},
       "b",
       "c"},
      {"t 40", {"H486×456×26×40", 0, 0, Grade("Q235"), 8000, 9000, 4500, 0.85}, "b", "c"},
      {"t 70 < 80",
       {"H498×432×45×70", 0, 0, Grade("Q345"), 15000, 12000, 6000, 0.9},
       "b",
       "c"},
      {"t 80",
       {"H518×437×50×80", 0, 0, Grade("Q345"), 15000, 12000, 6000, 0.9},
       "c",
       "d"},
      {"t 100, the last row of Q235",
       {"H558×452×65×100", 0, 0, Grade("Q235"), 20000, 10000, 5000, 1},
       "c",
       "d"},
      {"slender web carried by the effective section",
       {"H900×300×16×28", 0, 0, Grade("Q460"), 9000, 6000, 3000, 0.9},
       "a",
       "b"},
      {"rolled tube", {"", 219, 8, Grade("Q235"), 800, 7000, 3500, 0.9}, "a", "a"},
      {"rolled tube, thick wall",
       {"", 508, 45, Grade("Q345"), 20000, 9000, 9000, 1},
       "a",
       "a"},
  };
  // Each member is run once against the oracle and once more for the classes this case names.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ExpectOracle(c.member, tables);
    const MemberOutcome out = CheckMember(RequestFor(c.member));
    EXPECT_EQ(test_support::Text(out, "x_class"), c.x);
    EXPECT_EQ(test_support::Text(out, "y_class"), c.y);
  }
  // The slender web: over its limit, and carried.
  const MemberOutcome slender = CheckMember(RequestFor(cases[13].member));
  const Check* web = test_support::FindCheck(slender, "web");
  ASSERT_NE(web, nullptr);
  EXPECT_FALSE(web->satisfied);
  EXPECT_FALSE(web->decides);
  EXPECT_NE(test_support::FindCheck(slender, "effective-stability"), nullptr);
}

// Every section of the catalogue under a random grade and load.
TEST(RolledMembers, EveryCatalogueSectionMatchesTheOracle) {
  const auto tables = test_support::ReadPhiTables();
  // The fixed seed makes the grades, loads and lengths drawn for each section repeat from run to
  // run.
  std::mt19937_64 rng(112632024);
  const auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  int carried = 0;
  std::set<std::string> grades;
  for (const RolledHSection& s : RolledHSections()) {
    // Since P = 0.2·u·A kN with u from 0.1 to 1.2, the gross stress 1000·P/A runs from 20 to 240
    // N/mm². as is 1 in about a third of members and between 0.7 and 1 otherwise.
    const Rolled m{std::string(s.designation),
                   0,
                   0,
                   &test_support::kSteels[rng() % std::size(test_support::kSteels)],
                   uniform(0.1, 1.2) * s.A * 0.2,
                   uniform(1000, 15000),
                   uniform(1000, 8000),
                   rng() % 3 == 0 ? 1 : uniform(0.7, 1)};
    SCOPED_TRACE(std::string(s.designation) + " " + m.steel->name);
    ExpectOracle(m, tables);
    // A run that reports Ae went through the effective section.
    carried += test_support::HasValue(CheckMember(RequestFor(m)), "Ae");
    grades.insert(m.steel->name);
  }
  EXPECT_GT(carried, 10);  // the sample reaches the effective section
  EXPECT_EQ(grades.size(), std::size(test_support::kSteels));  // and every grade
}

TEST(RolledMembers, ReportsTheCatalogueValuesAndTheRuleThatChoseTheClasses) {
  // Every member here takes the same load and lengths, so only the section and grade change the
  // report.
  const auto lines = [](const char* section, const char* grade) {
    Rolled m{section, 0, 0, Grade(grade), 3000, 6000, 3000, 0.9};
    return CheckMember(RequestFor(m)).report;
  };
  const auto has = [](const std::vector<std::string>& report, const std::string& line) {
    return std::find(report.begin(), report.end(), line) != report.end();
  };
  const std::vector<std::string> wide = lines("H400×400×13×21", "Q235");
  EXPECT_TRUE(has(wide, "截面型号: H400×400×13×21 (GB/T 11263-2024)"));
  EXPECT_TRUE(
      has(wide, "型钢尺寸: h = 400 mm, b = 400 mm, t1 = 13 mm, t2 = 21 mm, r = 22 mm"));
  EXPECT_TRUE(
      has(wide, "型钢特性: A = 218.7 cm2, Ix = 66600 cm4, Iy = 22400 cm4 (表 A.1)"));
  EXPECT_TRUE(has(wide, "较厚板厚: t = max(t1, t2) = 21 mm"));
  EXPECT_TRUE(has(wide,
                  "分类依据: 轧制 H 型钢, t < 40 mm, b/h = 1.00 > 0.8, Q235: a* 取 b 类, "
                  "b* 取 c 类"));
  // The web height printed here is the 314 mm worked out in the oracle, measured between the
  // fillets.
  EXPECT_TRUE(has(wide,
                  "板件宽度: 翼缘外伸 b = (b - t1)/2 = 193.5 mm, 腹板 h0 = h - 2·t2 - "
                  "2·r = 314 mm (表 3.5.1 注 2)"));
  EXPECT_TRUE(has(lines("H400×400×13×21", "Q345"),
                  "分类依据: 轧制 H 型钢, t < 40 mm, b/h = 1.00 > 0.8, Q345: a* 取 a 类, "
                  "b* 取 b 类"));
  EXPECT_TRUE(has(lines("H400×400×13×21", "Q355"),
                  "分类依据: 轧制 H 型钢, t < 40 mm, b/h = 1.00 > 0.8, Q355: a* 取 a 类, "
                  "b* 取 b 类"));
  EXPECT_TRUE(
      has(lines("H600×200×11×17", "Q235"),
          "分类依据: 轧制 H 型钢, t < 40 mm, b/h = 0.33 ≤ 0.8: x 轴 a 类, y 轴 b 类"));
  EXPECT_TRUE(
      has(lines("H486×456×26×40", "Q235"),
          "分类依据: 轧制 H 型钢, 40 mm ≤ t = 40 mm < 80 mm: x 轴 b 类, y 轴 c 类"));
  EXPECT_TRUE(has(lines("H518×437×50×80", "Q235"),
                  "分类依据: 轧制 H 型钢, t = 80 mm ≥ 80 mm: x 轴 c 类, y 轴 d 类"));
}

// A refused name ends the run as InvalidMember on the section input, with the refusal text and an
// empty report.
TEST(RolledMembers, ARefusedNameIsAnInvalidMemberOfTheSectionInput) {
  for (const char* text : {"", "HW400×400", "H400×400×13×20"}) {
    SCOPED_TRACE(text);
    Rolled m{text, 0, 0, Grade("Q235"), 3000, 6000, 3000, 0.9};
    MemberRequest request = RequestFor(m);
    const MemberOutcome out = CheckMember(request);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->kind, "InvalidMember");
    EXPECT_EQ(out.error->field, "section");
    EXPECT_EQ(out.error->message, RolledHRefusal(text, FindRolledH(text)));
    EXPECT_TRUE(out.report.empty());
  }
  // The grade is judged first, the force after the section.
  Rolled bad{"HW400×400", 0, 0, Grade("Q235"), -1, 6000, 3000, 0.9};
  MemberRequest request = RequestFor(bad);
  request.grade = "Q999";
  EXPECT_EQ(CheckMember(request).error->field, "grade");
  bad.section = "H400×400×13×21";
  EXPECT_EQ(CheckMember(RequestFor(bad)).error->field, "P");
}

// A Classic request of kind 3 or 4 throws out_of_range instead of returning an error outcome.
TEST(RolledMembers, TheClassicRulesHaveNoRolledKinds) {
  for (const int kind : {3, 4}) {
    MemberRequest request;
    request.inputs.kind = kind;
    EXPECT_THROW(CheckMember(request), std::out_of_range) << kind;
  }
}

}  // namespace
}  // namespace korvane
