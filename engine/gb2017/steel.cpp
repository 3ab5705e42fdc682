#include "engine/gb2017/steel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

#include "engine/gb2017/kind_rules.h"
#include "text/blanks.h"

namespace korvane::gb2017 {
namespace {

// One thickness band: plates up to `t_max` mm take f and fy.
struct Band {
  double t_max, f, fy;
};

struct GradeRow {
  SteelGrade grade;
  std::string_view name, yield_text;
  double nominal_yield, fu;
  std::array<Band, 5> bands;  // thinnest first; unused bands have t_max 0
  std::size_t band_count;
  std::string_view qualities;  // the quality letters the grade is made in
  bool delivery_letter;        // a GB/T 1591-2018 grade: N or M may precede them
  StrengthSource source;
};

constexpr std::string_view kQ235Qualities = "ABCD";
constexpr std::string_view kQ345Qualities = "ABCDE";
constexpr std::string_view kGbt1591Qualities = "BCDEF";

// GB 50017-2017 Table 4.4.1, and Q355 between Q345 and Q390: GB 55006-2021's
// commentary gives its thinnest band (f 305, fy 355, fu 470); the thicker
// bands keep Q345's f, with fy the minimum yield of GB/T 1591-2018 by thickness.
constexpr std::array<GradeRow, 6> kSteelTable = {{
    {SteelGrade::Q235,
     "Q235",
     "235",
     235,
     370,
     {{{16, 215, 235}, {40, 205, 225}, {100, 200, 215}}},
     3,
     kQ235Qualities,
     false,
     StrengthSource::Table441},
    {SteelGrade::Q345,
     "Q345",
     "345",
     345,
     470,
     {{{16, 305, 345}, {40, 295, 335}, {63, 290, 325}, {80, 280, 315}, {100, 270, 305}}},
     5,
     kQ345Qualities,
     false,
     StrengthSource::Table441},
    {SteelGrade::Q355,
     "Q355",
     "355",
     355,
     470,
     {{{16, 305, 355}, {40, 295, 345}, {63, 290, 335}, {80, 280, 325}, {100, 270, 315}}},
     5,
     kGbt1591Qualities,
     true,
     StrengthSource::Gb55006Commentary},
    {SteelGrade::Q390,
     "Q390",
     "390",
     390,
     490,
     {{{16, 345, 390}, {40, 330, 370}, {63, 310, 350}, {100, 295, 330}}},
     4,
     kGbt1591Qualities,
     true,
     StrengthSource::Table441},
    {SteelGrade::Q420,
     "Q420",
     "420",
     420,
     520,
     {{{16, 375, 420}, {40, 355, 400}, {63, 320, 380}, {100, 305, 360}}},
     4,
     kGbt1591Qualities,
     true,
     StrengthSource::Table441},
    {SteelGrade::Q460,
     "Q460",
     "460",
     460,
     550,
     {{{16, 410, 460}, {40, 390, 440}, {63, 355, 420}, {100, 340, 400}}},
     4,
     kGbt1591Qualities,
     true,
     StrengthSource::Table441},
}};

static_assert(kSteelTable.size() == kSteelGrades.size());

const GradeRow& RowOf(SteelGrade grade) {
  for (const GradeRow& row : kSteelTable)
    if (row.grade == grade) return row;
  throw std::out_of_range("steel grade");
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A grade text split after the optional Q: the yield's digits and what follows.
struct GradeParts {
  std::string_view yield, suffix;
};

GradeParts Split(std::string_view text) {
  text = Trim(text, kNumberBlanks);
  if (!text.empty() && Upper(text.front()) == 'Q') text.remove_prefix(1);
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  return {text.substr(0, digits), text.substr(digits)};
}

// Whether `suffix` (after the yield) is one the row takes: nothing, a
// quality letter, or for a GB/T 1591-2018 grade N or M with or without one.
bool TakesSuffix(const GradeRow& row, std::string_view suffix) {
  if (row.delivery_letter && !suffix.empty() &&
      (Upper(suffix.front()) == 'N' || Upper(suffix.front()) == 'M'))
    suffix.remove_prefix(1);
  if (suffix.empty()) return true;
  return suffix.size() == 1 &&
         row.qualities.find(Upper(suffix.front())) != std::string_view::npos;
}

// Whether the suffix starts with the two letters, in either case.
bool StartsWith(std::string_view suffix, std::string_view letters) {
  if (suffix.size() < letters.size()) return false;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (Upper(suffix[i]) != letters[i]) return false;
  return true;
}

}  // namespace

std::optional<SteelGrade> ReadSteelGrade(std::string_view text) {
  const GradeParts parts = Split(text);
  for (const GradeRow& row : kSteelTable)
    if (parts.yield == row.yield_text && TakesSuffix(row, parts.suffix)) return row.grade;
  return std::nullopt;
}

RefusedSteel RefusalOf(std::string_view text) {
  const GradeParts parts = Split(text);
  if (parts.yield.empty()) return RefusedSteel::Unknown;
  if (StartsWith(parts.suffix, "GJ")) return RefusedSteel::HighPerformance;
  if (StartsWith(parts.suffix, "NH")) return RefusedSteel::Weathering;
  return RefusedSteel::Unknown;
}

std::string_view GradeName(SteelGrade grade) { return RowOf(grade).name; }

std::string_view GradeAsTyped(std::string_view text) { return Trim(text, kNumberBlanks); }

double NominalYield(SteelGrade grade) { return RowOf(grade).nominal_yield; }

StrengthSource SourceOf(SteelGrade grade) { return RowOf(grade).source; }

std::optional<SteelStrengths> DesignStrengths(SteelGrade grade, double t) {
  if (!(t > 0)) return std::nullopt;
  const GradeRow& row = RowOf(grade);
  for (std::size_t i = 0; i < row.band_count; ++i) {
    const Band& band = row.bands[i];
    if (t <= band.t_max) return SteelStrengths{band.f, band.fy, row.fu};
  }
  return std::nullopt;
}

double GoverningThickness(SectionKind kind, double tf, double tw) {
  MemberInputs m;
  m.kind = kind;
  m.tf = tf;
  m.tw = tw;
  return RulesOf(kind).thickness(m);
}

}  // namespace korvane::gb2017
