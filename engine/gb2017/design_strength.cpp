/*
 * Turns the raw box texts into the design strength f shown beside the grade. It reads the grade,
 * takes the thicknesses from the catalogue or parses them, lets GoverningThickness pick the
 * governing one and looks up that row. Every step that fails gives an empty optional rather than
 * throwing.
 */
#include "engine/gb2017/design_strength.h"

#include "engine/gb2017/steel.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "engine/sections/section_kinds.h"
#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane {
namespace {

// Any parse failure of the Exception family becomes nothing, so text still being typed shows no
// strength.
std::optional<double> ReadThickness(std::string_view text, NumberSettings numbers) {
  try {
    return ParseNumberTextDouble(text, numbers);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The thicknesses the kind reads, as {tf, tw}; tw 0 when it reads none.
std::optional<std::pair<double, double>> Thicknesses(const SectionKindDefinition& kind,
                                                     std::string_view tf,
                                                     std::string_view tw,
                                                     std::string_view section,
                                                     NumberSettings numbers) {
  // Catalogue kinds ignore the tf and tw texts; the pair is (t2, t1), flange first, as in the
  // parsed case.
  if (kind.Reads("section")) {
    const RolledHSection* s = FindRolledH(section).section;
    if (s == nullptr) return std::nullopt;
    return std::pair(s->t2, s->t1);
  }
  const std::optional<double> flange = ReadThickness(tf, numbers);
  // A kind that reads no tw gets 0 here, so the pair is still complete.
  const std::optional<double> web =
      kind.Reads("tw") ? ReadThickness(tw, numbers) : std::optional<double>(0);
  if (!flange || !web) return std::nullopt;
  // A plate that is not there selects no row, however thick the other one.
  if (!(*flange > 0) || (kind.Reads("tw") && !(*web > 0))) return std::nullopt;
  return std::pair(*flange, *web);
}

}  // namespace

std::optional<double> DesignStrengthOfBoxes(std::string_view grade, SectionKind kind,
                                            std::string_view tf, std::string_view tw,
                                            std::string_view section,
                                            NumberSettings numbers) {
  const std::optional<gb2017::SteelGrade> steel = gb2017::ReadSteelGrade(grade);
  const auto plates = Thicknesses(SectionKindOf(kind), tf, tw, section, numbers);
  if (!steel || !plates) return std::nullopt;
  const double t = gb2017::GoverningThickness(kind, plates->first, plates->second);
  const auto row = gb2017::DesignStrengths(*steel, t);
  // A thickness outside every row of the grade's table selects none, as with 120 mm.
  if (!row) return std::nullopt;
  return row->f;
}

}  // namespace korvane
