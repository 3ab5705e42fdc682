/*
 * Holds the one table of section kinds and the lookups over it. A kind's position in kKinds is its
 * list index and the digit that text may give for it. SectionKindOf casts the SectionKind value
 * straight to that index. Lookups and the choices message skip kinds whose rules pointer is null
 * under the chosen rule set, but they still number the rest by table index.
 */
#include "engine/sections/section_kinds.h"

#include <array>
#include <stdexcept>

#include "engine/list_items.h"
#include "engine/sections/kinds.h"

namespace korvane {
namespace {

constexpr SectionInput kPlateDimensions[] = {
    {"B", "翼缘宽度B", "翼缘宽度", "B", "mm"},
    {"H", "截面高度H", "截面高度", "H", "mm"},
    {"tf", "翼缘厚度tf", "翼缘厚度", "tf", "mm"},
    {"tw", "腹板厚度tw", "腹板厚度", "tw", "mm"},
};
// The tube's diameter and wall are stored under the plate names "H" and "tf", so tubes reuse those
// member fields.
constexpr SectionInput kTubeDimensions[] = {
    {"H", "圆管直径D", "圆管外径", "D", "mm"},
    {"tf", "圆管厚度tf", "圆管壁厚", "t", "mm"},
};
// A rolled H reads only a designation, so symbol and unit are empty.
constexpr SectionInput kDesignation[] = {
    {"section", "截面型号", "截面型号", "", ""},
};

// {kind, item text, English, dimensions, edge list, classic, gb50017-2017,
// shape, window sketch}.
constexpr std::array<SectionKindDefinition, 5> kKinds = {{
    {SectionKind::WeldedI, kSectionKindItems[0], "welded I-section", kPlateDimensions,
     true, &sections::kWeldedIClassic, &sections::kWeldedI2017, SectionShape::I, "hsec"},
    {SectionKind::WeldedBox, kSectionKindItems[1], "welded box", kPlateDimensions, false,
     &sections::kWeldedBoxClassic, &sections::kWeldedBox2017, SectionShape::Box, "bsec"},
    {SectionKind::WeldedTube, kSectionKindItems[2], "welded circular tube",
     kTubeDimensions, false, &sections::kWeldedTubeClassic, &sections::kWeldedTube2017,
     SectionShape::Tube, "psec"},
    {SectionKind::RolledH, kSectionKindItems[3], "hot-rolled H-section", kDesignation,
     false, nullptr, &sections::kRolledH2017, SectionShape::I, "rsec"},
    {SectionKind::RolledTube, kSectionKindItems[4], "seamless circular tube",
     kTubeDimensions, false, nullptr, &sections::kRolledTube2017, SectionShape::Tube,
     "tsec"},
}};

// This check keeps the kind table and the list item texts the same length.
static_assert(kKinds.size() == kSectionKindItems.size());

}  // namespace

const SectionInput* SectionKindDefinition::Input(std::string_view input_name) const {
  for (const SectionInput& input : dimensions)
    if (input.name == input_name) return &input;
  return nullptr;
}

std::span<const SectionKindDefinition> SectionKinds() { return kKinds; }

// A negative index or one past the end gives nullptr, not an exception.
const SectionKindDefinition* FindSectionKind(int index) {
  if (index < 0 || index >= static_cast<int>(kKinds.size())) return nullptr;
  return &kKinds[static_cast<std::size_t>(index)];
}

const SectionKindDefinition& SectionKindOf(SectionKind kind) {
  const SectionKindDefinition* d = FindSectionKind(static_cast<int>(kind));
  // Throws when an enum value has no row in the table.
  if (d == nullptr) throw std::out_of_range("section kind");
  return *d;
}

std::optional<int> FindSectionKind(std::string_view text, RuleSet rules) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (!kKinds[i].CheckedBy(rules)) continue;
    // Only a single digit '0' + i matches, so "01" and " 1" fail. Names must match exactly. A kind
    // not checked by the rule set is skipped even when its digit is given.
    if (text == kKinds[i].name ||
        (text.size() == 1 && text[0] == static_cast<char>('0' + i)))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// Numbers and names are built in parallel, each joined with "、", and then put together with " 或 ".
std::string SectionKindChoices(RuleSet rules) {
  std::string numbers, names;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (!kKinds[i].CheckedBy(rules)) continue;
    numbers += (numbers.empty() ? "" : "、") + std::to_string(i);
    names += (names.empty() ? "" : "、") + std::string(kKinds[i].name);
  }
  return numbers + " 或 " + names;
}

}  // namespace korvane
