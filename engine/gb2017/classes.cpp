/*
 * Gives a buckling class its letter and leaves the classes to the member kind's own rule, telling
 * it whether t reaches 40 mm.
 */
#include "engine/gb2017/classes.h"

#include <stdexcept>

#include "engine/gb2017/kind_rules.h"

namespace korvane::gb2017 {
namespace {

constexpr double kThickPlate = 40;  // mm: Table 7.2.1-2 from here on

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
  // Reached only for a value outside the four enumerators.
  throw std::out_of_range("buckling class");
}

SectionClasses ClassifySection(const Member& m) {
  const bool thick = m.t >= kThickPlate;
  return RulesOf(m.in.kind).classes(m, thick);
}

}  // namespace korvane::gb2017
