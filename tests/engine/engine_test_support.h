#pragma once
// Shared by the engine tests: the ten numeric boxes in the order the run
// parses them, and inputs built from overrides on the window's defaults.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/list_items.h"
#include "engine/member_data.h"
#include "engine/member_inputs.h"
#include "engine/run.h"
#include "tests/engine/expected_reports.h"

namespace korvane::test_support {

// A numeric input box: its text (through the input table) and the record's
// field it is stored in.
struct NumericBox {
  std::string_view name;
  Single MemberData::*field;
  std::string& Text(RunInputs& in) const { return FindInput(name)->text(in); }
};

inline constexpr std::array<NumericBox, 10> kNumericBoxes = {{
    {"H", &MemberData::H},
    {"B", &MemberData::B},
    {"tw", &MemberData::tw},
    {"tf", &MemberData::tf},
    {"fy", &MemberData::fy},
    {"fa", &MemberData::fa},
    {"P", &MemberData::P},
    {"Lox", &MemberData::Lox},
    {"Loy", &MemberData::Loy},
    {"as", &MemberData::as},
}};

inline void SetKind(RunInputs& in, int kind) {
  in.kind = kind;
  in.kind_text = kSectionKindItems.at(static_cast<std::size_t>(kind));
}

inline void SetEdge(RunInputs& in, int edge) {
  in.edge = edge;
  in.edge_text = kFlangeEdgeItems.at(static_cast<std::size_t>(edge));
}

inline RunInputs WithOverrides(const std::vector<expected::Override>& overrides) {
  RunInputs in = DefaultRunInputs();
  for (const expected::Override& o : overrides) {
    const std::string text(o.text);
    if (o.field == "kind") {
      SetKind(in, std::stoi(text));
      continue;
    }
    if (o.field == "edge") {
      SetEdge(in, std::stoi(text));
      continue;
    }
    bool found = false;
    for (const NumericBox& box : kNumericBoxes) {
      if (box.name == o.field) {
        box.Text(in) = text;
        found = true;
      }
    }
    // The inputs beyond the window's ten boxes (the moments), by the table.
    const InputDefinition* input = FindInput(o.field);
    if (!found && input != nullptr && input->place == InputPlace::Text) {
      input->text(in) = text;
      found = true;
    }
    if (!found) throw std::invalid_argument("no input named " + std::string(o.field));
  }
  return in;
}

}  // namespace korvane::test_support
