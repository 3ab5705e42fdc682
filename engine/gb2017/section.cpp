/*
 * Takes the area and second moments that the section kind's rules fill in, then derives the radii
 * of gyration and the slenderness about both axes.
 */
#include "engine/gb2017/section.h"

#include <cmath>

#include "engine/gb2017/kind_rules.h"

namespace korvane::gb2017 {

Section CalcSection(const Member& m) {
  Section s;
  RulesOf(m.in.kind).section(m.in, s);
  s.ix = std::sqrt(s.Ix / s.A);
  s.iy = std::sqrt(s.Iy / s.A);
  s.λx = m.in.Lox / s.ix;
  s.λy = m.in.Loy / s.iy;
  return s;
}

}  // namespace korvane::gb2017
