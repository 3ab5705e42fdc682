#include "ui/design_strength.h"

#include "engine/gb2017/steel.h"
#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane {
namespace {

std::optional<double> ReadThickness(std::string_view text) {
  try {
    return ParseNumberTextDouble(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<double> DesignStrengthOfBoxes(std::string_view grade, SectionKind kind,
                                            std::string_view tf, std::string_view tw) {
  const std::optional<gb2017::SteelGrade> steel = gb2017::ReadSteelGrade(grade);
  const std::optional<double> flange = ReadThickness(tf);
  // The tube does not read tw.
  const std::optional<double> web =
      kind == SectionKind::WeldedTube ? std::optional<double>(0) : ReadThickness(tw);
  if (!steel || !flange || !web) return std::nullopt;
  // A plate that is not there selects no row, however thick the other one.
  if (!(*flange > 0) || (kind != SectionKind::WeldedTube && !(*web > 0)))
    return std::nullopt;
  const double t = gb2017::GoverningThickness(kind, *flange, *web);
  const auto row = gb2017::DesignStrengths(*steel, t);
  if (!row) return std::nullopt;
  return row->f;
}

}  // namespace korvane
