#pragma once
// The section kinds, one definition each, in the order of the kind list:
// what the command line, the member list, the window and the book show of a
// kind, the inputs it reads, and the rules each rule set checks it by. A new
// kind is a file of its own beside the others and a row of this table.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/member_data.h"
#include "engine/rule_set.h"

namespace korvane {

struct ClassicKindRules;
namespace gb2017 {
struct KindRules;
}

// One input that gives a kind's size: its option and column name, its
// captions in the window and in the book, the symbol the book and the
// sketch show, its unit.
struct SectionInput {
  std::string_view name;            // "H", "B", "tw", "tf", "section"
  std::string_view window_caption;  // "截面高度H"
  std::string_view caption;         // "截面高度"
  std::string_view symbol;          // "H"; "" for a designation
  std::string_view unit;            // "mm"; "" for a designation
};

// The outline a sketch draws: flanges and a web, a closed box, a ring.
enum class SectionShape { I, Box, Tube };

struct SectionKindDefinition {
  SectionKind kind;
  std::string_view name;     // the list's item text, echoed by the reports
  std::string_view english;  // for the command line's help
  // The inputs that give its size, in the book's order.
  std::span<const SectionInput> dimensions;
  bool reads_edge = false;  // the flange-edge list applies to it
  // Its rules under each rule set; nullptr where that rule set has no such
  // kind.
  const ClassicKindRules* classic = nullptr;
  const gb2017::KindRules* gb2017 = nullptr;

  bool CheckedBy(RuleSet rules) const {
    return rules == RuleSet::Classic ? classic != nullptr : gb2017 != nullptr;
  }
  // Its input of the name `input`, or nullptr.
  const SectionInput* Input(std::string_view input) const;
  bool Reads(std::string_view input) const { return Input(input) != nullptr; }
  SectionShape shape = SectionShape::I;
  // The window's sketch, images/NAME.jpg: "hsec", "bsec", "psec", "rsec",
  // "tsec".
  std::string_view window_sketch;
};

// Every kind, by list index.
std::span<const SectionKindDefinition> SectionKinds();

// The kind of list index `index`, or nullptr outside the list.
const SectionKindDefinition* FindSectionKind(int index);
const SectionKindDefinition& SectionKindOf(SectionKind kind);

// The kind a text names among those `rules` checks, by its list index or
// its own text: "1" or "焊接箱形" -> 1; "3" under classic, "01", " 1",
// "箱形", "" -> nothing. The command line's --kind and the member list's
// kind column (whose fields lose their blanks first) read their texts so.
std::optional<int> FindSectionKind(std::string_view text, RuleSet rules);

// The kinds of `rules` for messages: "0、1、2 或 焊接工字钢、焊接箱形、焊接圆管".
std::string SectionKindChoices(RuleSet rules);

}  // namespace korvane
