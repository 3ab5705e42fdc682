#include "engine/gb2017/classes.h"

#include <stdexcept>

namespace korvane::gb2017 {
namespace {

constexpr double kThickPlate = 40;  // mm: Table 7.2.1-2 from here on
// A box wall at most this slender counts as thick-walled: class c.
constexpr double kBoxWallRatio = 20;

SectionClasses WeldedI(const Member& m, bool thick) {
  if (m.in.edge == FlangeEdge::FlameCut)
    return {BucklingClass::B, BucklingClass::B, thick};
  if (thick) return {BucklingClass::C, BucklingClass::D, thick};
  return {BucklingClass::B, BucklingClass::C, thick};
}

SectionClasses WeldedBox(const Member& m, bool thick) {
  const double flange = (m.in.B - 2 * m.in.tw) / m.in.tf;
  const double web = (m.in.H - 2 * m.in.tf) / m.in.tw;
  if (flange > kBoxWallRatio && web > kBoxWallRatio)
    return {BucklingClass::B, BucklingClass::B, thick};
  return {BucklingClass::C, BucklingClass::C, thick};
}

}  // namespace

std::string_view ClassLetter(BucklingClass c) {
  switch (c) {
    case BucklingClass::A:
      return "a";
    case BucklingClass::B:
      return "b";
    case BucklingClass::C:
      return "c";
    case BucklingClass::D:
      return "d";
  }
  throw std::out_of_range("buckling class");
}

SectionClasses ClassifySection(const Member& m) {
  const bool thick = m.t >= kThickPlate;
  switch (m.in.kind) {
    case SectionKind::WeldedI:
      return WeldedI(m, thick);
    case SectionKind::WeldedBox:
      return WeldedBox(m, thick);
    case SectionKind::WeldedTube:
      return {BucklingClass::B, BucklingClass::B, thick};
  }
  throw std::out_of_range("section kind");
}

}  // namespace korvane::gb2017
