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
};

// GB 50017-2017 Table 4.4.1.
constexpr std::array<GradeRow, 5> kTable441 = {{
    {SteelGrade::Q235,
     "Q235",
     "235",
     235,
     370,
     {{{16, 215, 235}, {40, 205, 225}, {100, 200, 215}}},
     3},
    {SteelGrade::Q345,
     "Q345",
     "345",
     345,
     470,
     {{{16, 305, 345}, {40, 295, 335}, {63, 290, 325}, {80, 280, 315}, {100, 270, 305}}},
     5},
    {SteelGrade::Q390,
     "Q390",
     "390",
     390,
     490,
     {{{16, 345, 390}, {40, 330, 370}, {63, 310, 350}, {100, 295, 330}}},
     4},
    {SteelGrade::Q420,
     "Q420",
     "420",
     420,
     520,
     {{{16, 375, 420}, {40, 355, 400}, {63, 320, 380}, {100, 305, 360}}},
     4},
    {SteelGrade::Q460,
     "Q460",
     "460",
     460,
     550,
     {{{16, 410, 460}, {40, 390, 440}, {63, 355, 420}, {100, 340, 400}}},
     4},
}};

const GradeRow& RowOf(SteelGrade grade) {
  for (const GradeRow& row : kTable441)
    if (row.grade == grade) return row;
  throw std::out_of_range("steel grade");
}

}  // namespace

std::optional<SteelGrade> ReadSteelGrade(std::string_view text) {
  text = Trim(text, kNumberBlanks);
  const bool lettered = !text.empty() && (text.front() == 'Q' || text.front() == 'q');
  if (lettered) text.remove_prefix(1);
  for (const GradeRow& row : kTable441)
    if (text == row.yield_text) return row.grade;
  return std::nullopt;
}

std::string_view GradeName(SteelGrade grade) { return RowOf(grade).name; }

double NominalYield(SteelGrade grade) { return RowOf(grade).nominal_yield; }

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
