// Sizing against single runs: the chosen section satisfies, every candidate
// before it in the order does not (each checked by a whole single run, not
// by the search's own path), the alternatives are the next that satisfy;
// an independent search written here, over grids made here, chooses the
// same; and the grids' texts.

#include "sizing/sizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/check_names.h"
#include "engine/member_check.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "text/number_text.h"

namespace korvane::sizing {
namespace {

// Builds a GB 50017-2017 request from the load and lengths as typed. The section boxes are left
// empty for RequestFor or WithSection to fill per candidate; the grade defaults to Q235 and as to
// 0.9.
MemberRequest Member(const char* P, const char* Lox, const char* Loy,
                     const char* grade = "Q235", const char* as = "0.9") {
  MemberRequest r;
  r.rules = RuleSet::Gb50017_2017;
  r.inputs.loads.P = P;
  r.inputs.Lox = Lox;
  r.inputs.Loy = Loy;
  r.inputs.as = as;
  r.grade = grade;
  return r;
}

// A candidate passes only if its whole single run completed and was satisfied, so a run that
// refuses the section or stops early counts as failing.
bool Satisfies(const MemberRequest& base, Family family, const Candidate& c) {
  const MemberOutcome out = CheckMember(RequestFor(base, family, c));
  return out.completed && out.satisfied;
}

// Tenths in the comma separator: 75 -> "7,5".
std::string Text(std::int64_t tenths) {
  // Division gives the whole millimetres and the remainder gives the tenth, so 95 becomes "9" +
  // "," + "5"; there is always exactly one decimal.
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// Compares every dimension and the catalogue pointer, so two rolled candidates match only when
// they point at the same catalogue row.
bool Same(const Candidate& a, const Candidate& b) {
  return a.H == b.H && a.B == b.B && a.tf == b.tf && a.tw == b.tw && a.rolled == b.rolled;
}

// Shrinks the grid so that every candidate can be checked by a single run in test time. Values are
// tenths of a millimetre: welded depths run from 200 to 800 mm in 100 mm steps and widths from 200
// to 600 mm.
Grid Small(Family family) {
  Grid g = DefaultGrid(family);
  if (family == Family::WeldedI || family == Family::WeldedBox) {
    g.H = {2000, 8000, 1000};
    g.B = {2000, 6000, 1000};
  } else if (family != Family::RolledH) {
    g.H = {1000, 6000, 200};
  }
  return g;
}

// The search's promise, checked by single runs over every candidate up to
// the last alternative.
// A beam-column's grid may hold sections the rules refuse (a web beyond S4),
// which are no candidates: `refused` of them at least.
void ExpectLightest(const MemberRequest& base, Family family, const Grid& grid,
                    std::uint64_t refused = 0) {
  const Result r = Size(base, family, grid);
  // The streamed message is evaluated only when the assertion fails, so error is dereferenced only
  // when it is set.
  ASSERT_FALSE(r.error) << r.error->message;
  // The search's own enumeration is taken as the lightest-first order here;
  // ChoosesAsAnIndependentSearchForASeededSample checks that order separately.
  const std::vector<Candidate> all = Candidates(family, grid);
  // Without refusals every enumerated candidate must be counted. With refusals, only an upper
  // bound is known.
  if (refused == 0)
    EXPECT_EQ(r.candidates, all.size());
  else
    EXPECT_LE(r.candidates, all.size() - refused);
  std::vector<std::size_t> passing;
  // Stops after five passing candidates, so every candidate up to the fifth passing one is checked
  // by a whole single run.
  for (std::size_t i = 0; i < all.size() && passing.size() < 5; ++i)
    if (Satisfies(base, family, all[i])) passing.push_back(i);
  // When nothing passes, nothing may be chosen, yet the lowest utilisation must still be reported.
  if (passing.empty()) {
    EXPECT_FALSE(r.chosen);
    EXPECT_TRUE(r.lowest);
    return;
  }
  ASSERT_TRUE(r.chosen);
  EXPECT_TRUE(Same(r.chosen->candidate, all[passing[0]]))
      << SectionText(family, r.chosen->candidate) << " against "
      << SectionText(family, all[passing[0]]);
  // With five passing, the search must keep exactly four alternatives; with fewer, it must keep
  // all the rest.
  ASSERT_EQ(r.alternatives.size(), passing.size() - 1);
  for (std::size_t i = 1; i < passing.size(); ++i)
    EXPECT_TRUE(Same(r.alternatives[i - 1].candidate, all[passing[i]]));
  // The search may run fewer checks than candidates (for example, by skipping on a bound), but
  // never checks past the last alternative.
  EXPECT_LE(r.checked, passing.back() + 1);
}

TEST(Sizing, TheLightestOfEveryFamilyAndOnlyIt) {
  const struct {
    Family family;
    MemberRequest member;
  } cases[] = {
      {Family::RolledH, Member("3000", "7000", "3500")},
      {Family::RolledH, Member("800", "12000", "6000", "Q345", "1")},
      {Family::RolledH, Member("15000", "6000", "6000", "Q390")},
      {Family::WeldedI, Member("4500", "7000", "3500")},
      {Family::WeldedI, Member("12000", "9000", "9000", "Q345", "1")},
      {Family::WeldedBox, Member("6000", "9000", "9000")},
      {Family::WeldedTube, Member("2000", "6000", "6000")},
      {Family::RolledTube, Member("2000", "6000", "6000", "Q460")},
      {Family::RolledTube, Member("50", "20000", "20000")},  // slenderness decides
  };
  for (const auto& c : cases) {
    // Labels any failure with the family and load, because the loop shares one test.
    SCOPED_TRACE(std::string(FamilyName(c.family)) + " P " + c.member.inputs.loads.P);
    ExpectLightest(c.member, c.family, Small(c.family));
  }
}

// Sets the four end-moment texts on a copy; My2 defaults to empty, as typed.
MemberRequest Bent(MemberRequest r, const char* Mx1, const char* Mx2, const char* My1,
                   const char* My2 = "") {
  r.inputs.loads.Mx1 = Mx1;
  r.inputs.loads.Mx2 = Mx2;
  r.inputs.loads.My1 = My1;
  r.inputs.loads.My2 = My2;
  return r;
}

// With moments every check of the beam-column decides, and the area bound
// from the moment (combined-strength) must skip no section that passes.
TEST(Sizing, TheLightestBeamColumnOfEveryFamily) {
  const struct {
    Family family;
    MemberRequest member;
    // A lower bound only, hence EXPECT_LE in ExpectLightest.
    std::uint64_t refused;  // at least, in the small grid
  } cases[] = {
      {Family::RolledH, Bent(Member("3000", "7000", "3500"), "300", "-100", ""), 1},
      {Family::RolledH,
       Bent(Member("800", "9000", "4500", "Q345", "1"), "450", "450", "60"), 0},
      {Family::RolledH, Bent(Member("200", "6000", "6000"), "", "", "-80", "80"), 1},
      {Family::WeldedI, Bent(Member("2500", "7000", "3500"), "600", "200", "50", "-50"),
       1},
      {Family::WeldedBox,
       Bent(Member("4000", "9000", "9000", "Q345"), "500", "-500", "300"), 1},
      {Family::WeldedTube, Bent(Member("1500", "6000", "6000"), "200", "100", "150"), 0},
      {Family::RolledTube, Bent(Member("300", "6000", "6000", "Q460"), "", "", "90", "0"),
       0},
  };
  for (const auto& c : cases) {
    const MemberRequest& m = c.member;
    SCOPED_TRACE(std::string(FamilyName(c.family)) + " P " + m.inputs.loads.P + " Mx " +
                 m.inputs.loads.Mx1 + "/" + m.inputs.loads.Mx2 + " My " +
                 m.inputs.loads.My1 + "/" + m.inputs.loads.My2);
    ExpectLightest(m, c.family, Small(c.family), c.refused);
    // Runs the search again to inspect the chosen section on its own single run: its governing
    // check must be a known definition, and combined-strength must be among its checks.
    const Result r = Size(m, c.family, Small(c.family));
    ASSERT_TRUE(r.chosen);
    const MemberOutcome chosen =
        CheckMember(RequestFor(m, c.family, r.chosen->candidate));
    EXPECT_NE(FindCheckDefinition(r.chosen->governing), nullptr);
    EXPECT_TRUE(std::any_of(chosen.checks.begin(), chosen.checks.end(),
                            [](const Check& k) { return k.id == "combined-strength"; }));
  }
}

// The moment bound takes W ≤ A·h/2; the catalogue's printed moduli hold it.
TEST(Sizing, EveryPrintedModulusIsBelowTheAreaTimesTheHalfDepth) {
  for (const RolledHSection& s : RolledHSections()) {
    // Strict in both axes: Wx is bounded by A·h/2 and Wy by A·b/2, over every catalogue row.
    EXPECT_LT(s.Wx, s.A * s.h / 2) << s.designation;
    EXPECT_LT(s.Wy, s.A * s.b / 2) << s.designation;
  }
}

// A section the rules refuse for its plates is no candidate; a member whose
// own inputs are refused (a factor ≤ 0, a moment that is no number) is
// refused, naming its input, and no section is chosen.
TEST(Sizing, ABeamColumnsOwnInputsAreRefusedItsSectionsSkipped) {
  const MemberRequest bent = Bent(Member("2500", "7000", "3500"), "600", "", "");
  // Three refusals: a factor of 0, a negative factor, and "6OO", whose letters O make it no
  // number. Each error message must contain the input's name.
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"bmx", "0"}, {"btx", "-0.5"}, {"Mx1", "6OO"}}) {
    MemberRequest m = bent;
    (name == "bmx"   ? m.inputs.loads.bmx
     : name == "btx" ? m.inputs.loads.btx
                     : m.inputs.loads.Mx1) = text;
    const Result r = Size(m, Family::WeldedI, Small(Family::WeldedI));
    ASSERT_TRUE(r.error) << name;
    EXPECT_NE(r.error->message.find(name), std::string::npos) << r.error->message;
    EXPECT_FALSE(r.chosen);
  }
  // The unmodified member is sized, and fewer candidates than the grid holds are counted, because
  // sections with refused plates are skipped.
  const Result r = Size(bent, Family::WeldedI, Small(Family::WeldedI));
  ASSERT_TRUE(r.chosen);
  EXPECT_LT(r.candidates, GridSize(Family::WeldedI, Small(Family::WeldedI)));
}

TEST(Sizing, NoSectionCarriesTooGreatAForce) {
  for (const Family family : {Family::RolledH, Family::WeldedI, Family::RolledTube}) {
    // A load of 500000 is beyond every section in the small grids of three families.
    const Result r = Size(Member("500000", "7000", "7000"), family, Small(family));
    EXPECT_FALSE(r.chosen);
    ASSERT_TRUE(r.lowest);  // the largest is checked, for its utilisation
    EXPECT_GT(r.lowest->utilisation, 1);
    // rfind with position 0 returns 0 only when the message starts with the prefix, so this tests
    // for the prefix alone.
    EXPECT_EQ(NothingPassesMessage(r).rfind("在给定范围内没有满足要求的截面: 截面族 " +
                                                std::string(FamilyName(family)) +
                                                ", 最低利用率 ",
                                            0),
              0u);
  }
}

TEST(Sizing, AMemberThatCannotBeCheckedIsAnErrorNotAnEmptyResult) {
  // A negative load is refused and the error names the field P.
  const Result refused =
      Size(Member("-1", "7000", "3500"), Family::WeldedI, Small(Family::WeldedI));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->field, "P");
  // "4x" cannot be read at all, so the error kind is the conversion error rather than a refusal.
  const Result unreadable =
      Size(Member("4x", "7000", "3500"), Family::RolledH, DefaultGrid(Family::RolledH));
  ASSERT_TRUE(unreadable.error);
  EXPECT_EQ(unreadable.error->kind, "EConvertError");
  // Grade texts outside the accepted names are refused under the field "grade".
  for (const char* text : {"Q999", "Q345GJ", "Q355NH"}) {
    MemberRequest grade = Member("100", "7000", "3500", text);
    const Result r = Size(grade, Family::RolledTube, Small(Family::RolledTube));
    ASSERT_TRUE(r.error) << text;
    EXPECT_EQ(r.error->field, "grade");
  }
}

// An independent search: the grid made here, ordered by the exact areas
// here, each candidate checked by a single run.
struct Section {
  int H, B, tf, tw;  // mm; a tube's D and t as H and tf
  // Non-null marks a rolled section, whose dimensions are then left at zero; the pointer refers
  // into the catalogue.
  const RolledHSection* rolled;
};

// Keys each section by (area, h, b, f, w) and sorts lexicographically, so equal areas are ordered
// by dimensions. Rolled areas are rounded to whole units and their dimensions scaled to tenths.
std::vector<Section> IndependentOrder(Family family, const Grid& grid) {
  std::vector<std::tuple<long long, int, int, int, int, Section>> keyed;
  // Truncates tenths to whole millimetres, so 75 becomes 7.
  const auto mm = [](std::int64_t tenths) { return static_cast<int>(tenths / 10); };
  if (family == Family::RolledH) {
    for (const RolledHSection& s : RolledHSections()) {
      const long long A = std::llround(s.A);
      keyed.emplace_back(A, int(s.h * 10), int(s.b * 10), int(s.t2 * 10), int(s.t1 * 10),
                         Section{0, 0, 0, 0, &s});
    }
  } else if (family == Family::WeldedI || family == Family::WeldedBox) {
    const int webs = family == Family::WeldedBox ? 2 : 1;
    for (std::int64_t H = grid.H.lo; H <= grid.H.hi; H += grid.H.step)
      for (std::int64_t B = grid.B.lo; B <= grid.B.hi; B += grid.B.step)
        for (const std::int64_t tf : grid.thicknesses)
          for (const std::int64_t tw : grid.thicknesses) {
            // Only webs no thicker than the flange are formed.
            if (tw > tf) continue;
            const int h = mm(H), b = mm(B), f = mm(tf), w = mm(tw);
            const long long A = 1LL * webs * (h - 2 * f) * w + 2LL * f * b;
            keyed.emplace_back(A, h, b, f, w, Section{h, b, f, w, nullptr});
          }
  } else {
    for (std::int64_t D = grid.H.lo; D <= grid.H.hi; D += grid.H.step)
      for (const std::int64_t t : grid.thicknesses) {
        const int d = mm(D), w = mm(t);
        if (d <= 2 * w) continue;
        // The ring area π·t·(D−t) without its common factor π, which leaves the order unchanged: d
        // 200, w 10 gives 1900. Sections with d ≤ 2w are skipped, since they have no bore.
        keyed.emplace_back(1LL * w * (d - w), d, 0, w, 0, Section{d, 0, w, 0, nullptr});
      }
  }
  // Compares the five key fields only; the Section itself has no ordering.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a),
                    std::get<4>(a)) < std::tie(std::get<0>(b), std::get<1>(b),
                                               std::get<2>(b), std::get<3>(b),
                                               std::get<4>(b));
  });
  std::vector<Section> out;
  for (const auto& k : keyed) out.push_back(std::get<5>(k));
  return out;
}

// Rolled sections are typed by designation. Other families get their kind index and
// whole-millimetre integer texts, which read the same under either separator.
MemberRequest WithSection(MemberRequest r, Family family, const Section& s) {
  if (s.rolled != nullptr) {
    r.inputs.kind = 3;
    r.inputs.section = s.rolled->designation;
    return r;
  }
  r.inputs.kind = family == Family::WeldedI      ? 0
                  : family == Family::WeldedBox  ? 1
                  : family == Family::WeldedTube ? 2
                                                 : 4;
  r.inputs.H = std::to_string(s.H);
  r.inputs.B = std::to_string(s.B);
  r.inputs.tf = std::to_string(s.tf);
  r.inputs.tw = std::to_string(s.tw);
  return r;
}

TEST(Sizing, ChoosesAsAnIndependentSearchForASeededSample) {
  // A fixed seed makes the 25 members the same on every run, five per family.
  std::mt19937_64 rng(22);
  const auto pick = [&rng](std::initializer_list<const char*> values) {
    return *(values.begin() + rng() % values.size());
  };
  const Family families[] = {Family::RolledH, Family::WeldedI, Family::WeldedBox,
                             Family::WeldedTube, Family::RolledTube};
  int chosen = 0;
  for (int n = 0; n < 25; ++n) {
    const Family family = families[n % 5];
    MemberRequest base =
        Member(pick({"300", "1500", "4000", "9000"}), pick({"3000", "6000", "12000"}),
               pick({"3000", "6000"}), pick({"Q235", "Q345", "Q355B", "Q420"}),
               pick({"1", "0.85"}));
    Grid grid = DefaultGrid(family);
    // The welded grids are narrowed to 300–900 mm depths and 200–600 mm widths, so the independent
    // single runs stay few.
    if (family == Family::WeldedI || family == Family::WeldedBox) {
      grid.H = {3000, 9000, 1000};
      grid.B = {2000, 6000, 1000};
    }
    SCOPED_TRACE(std::string(FamilyName(family)) + " P " + base.inputs.loads.P + " " +
                 base.grade);
    const Result r = Size(base, family, grid);
    const std::vector<Section> order = IndependentOrder(family, grid);
    const Section* first = nullptr;
    for (const Section& s : order) {
      const MemberOutcome out = CheckMember(WithSection(base, family, s));
      if (out.completed && out.satisfied) {
        first = &s;
        break;
      }
    }
    // Both searches must agree on whether anything passes. Dimensions are then compared in tenths,
    // hence the factor 10.
    ASSERT_EQ(first != nullptr, r.chosen.has_value());
    if (first == nullptr) continue;
    ++chosen;
    if (first->rolled != nullptr) {
      EXPECT_EQ(r.chosen->candidate.rolled, first->rolled);
    } else {
      EXPECT_EQ(r.chosen->candidate.H, first->H * 10);
      EXPECT_EQ(r.chosen->candidate.tf, first->tf * 10);
      // Tubes carry only H and tf, since B and tw are zero in their Section.
      if (family == Family::WeldedI || family == Family::WeldedBox) {
        EXPECT_EQ(r.chosen->candidate.B, first->B * 10);
        EXPECT_EQ(r.chosen->candidate.tw, first->tw * 10);
      }
    }
  }
  // Requires at least 16 members to find a section, so the comparison is not mostly vacuous.
  EXPECT_GT(chosen, 15);
}

// Tenths of a millimetre reach the single run in its own separator.
TEST(Sizing, AChosenSectionIsTypedInTheRunsSeparator) {
  Grid grid = DefaultGrid(Family::WeldedTube);
  // Diameters from 200 to 400 mm in 10 mm steps, with walls of 7.5 and 9.5 mm, so any chosen tf
  // ends in 5 tenths.
  grid.H = {2000, 4000, 100};
  grid.thicknesses = {75, 95};
  MemberRequest member = Member("900", "7000", "3500", "Q235", "0,9");
  member.numbers.decimal_separator = ',';
  const Result r = Size(member, Family::WeldedTube, grid);
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.chosen->candidate.tf % 10, 5);
  const MemberRequest chosen =
      RequestFor(member, Family::WeldedTube, r.chosen->candidate);
  // With the comma separator, a tf of 75 must reach the run as "7,5", and that run must still be
  // satisfied.
  EXPECT_EQ(chosen.inputs.tf, Text(r.chosen->candidate.tf));
  EXPECT_TRUE(CheckMember(chosen).satisfied);
  // The section's display text uses no comma, whatever separator the run uses.
  EXPECT_EQ(SectionText(Family::WeldedTube, r.chosen->candidate).find(','),
            std::string::npos);
}

// The C library's locale, set for a test and restored after it, as the
// window's QApplication sets the user's.
class ScopedLocale {
 public:
  // saved_ is declared before set_, so the current locale name is copied before the new locale
  // replaces it. The copy is needed because setlocale's returned pointer can be overwritten by the
  // next call.
  explicit ScopedLocale(const char* name)
      : saved_(std::setlocale(LC_ALL, nullptr)),
        set_(std::setlocale(LC_ALL, name) != nullptr) {}
  // Restores the saved name even when the requested locale was missing.
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  bool Set() const { return set_; }

 private:
  std::string saved_;
  bool set_;
};

// A catalogue section's mass is its printed text read with the point,
// under a locale whose decimal separator is the comma too.
TEST(Sizing, TheCataloguesMassDoesNotDependOnTheLocale) {
  const ScopedLocale german("de_DE.UTF-8");
  ASSERT_TRUE(german.Set()) << "de_DE.UTF-8 is not installed";
  std::vector<Assessed> sections;
  // Collects the chosen and alternative rolled sections over four loads, to gather catalogue rows
  // with varied masses.
  for (const char* P : {"300", "1500", "3000", "8000"}) {
    const Result r =
        Size(Member(P, "7000", "3500"), Family::RolledH, Small(Family::RolledH));
    ASSERT_TRUE(r.chosen) << P;
    sections.insert(sections.end(), r.alternatives.begin(), r.alternatives.end());
    sections.push_back(*r.chosen);
  }
  bool fraction = false;
  for (const Assessed& a : sections) {
    const std::string_view printed = a.candidate.rolled->printed.mass;
    double want = 0;
    // from_chars ignores the C locale and reads the point, so want is the catalogue's intended
    // value.
    std::from_chars(printed.data(), printed.data() + printed.size(), want);
    EXPECT_EQ(a.mass, want) << a.candidate.rolled->designation << " " << printed;
    fraction = fraction || want != std::floor(want);
  }
  EXPECT_TRUE(fraction);  // else the comma's reading would not show
}

TEST(Sizing, ReadsItsGridTexts) {
  Range r;
  // ReadRange returns true on failure. Values come back in tenths: "200:1000:50" gives 2000, 10000
  // and 500.
  EXPECT_FALSE(ReadRange("200:1000:50", r));
  EXPECT_EQ(std::tie(r.lo, r.hi, r.step), std::make_tuple(2000, 10000, 500));
  EXPECT_FALSE(ReadRange("100.5:200:2.5", r));
  EXPECT_EQ(std::tie(r.lo, r.hi, r.step), std::make_tuple(1005, 2000, 25));
  // Rejected: a reversed range, a zero or negative step, too few or too many fields, letters, a
  // lower end of 0, and more than one decimal.
  for (const char* bad : {"1000:200:50", "200:1000:0", "200:1000:-5", "200:1000", "a:b:c",
                          "200:1000:50:5", "0:100:10", "1.25:2:1"})
    EXPECT_TRUE(ReadRange(bad, r)) << bad;
  std::vector<std::int64_t> t;
  // Spaces are allowed, and duplicates are dropped and the rest sorted: "10, 8,8,12.5" gives 80,
  // 100 and 125.
  EXPECT_FALSE(ReadThicknesses("10, 8,8,12.5", t));
  EXPECT_EQ(t, (std::vector<std::int64_t>{80, 100, 125}));
  for (const char* bad : {"", "0", "8,,10", "-6", "6,x"})
    EXPECT_TRUE(ReadThicknesses(bad, t)) << bad;
  EXPECT_EQ(GridSize(Family::WeldedI, DefaultGrid(Family::WeldedI)), 17u * 13 * 190);
  EXPECT_EQ(GridSize(Family::RolledTube, DefaultGrid(Family::RolledTube)), 91u * 19);
  // The plates the rules refuse are no candidates.
  Grid g = DefaultGrid(Family::WeldedTube);
  // With diameters of 100 and 120 mm, every wall kept must be less than half the diameter.
  g.H = {1000, 1200, 200};
  for (const Candidate& c : Candidates(Family::WeldedTube, g)) EXPECT_LT(2 * c.tf, c.H);
}

}  // namespace
}  // namespace korvane::sizing
