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
#include "engine/run.h"
#include "tests/engine/expected_reports.h"

namespace korvane::test_support {

struct NumericBox {
  std::string_view name;
  std::string RunInputs::*text;
  Single MemberData::*field;
};

inline constexpr std::array<NumericBox, 10> kNumericBoxes = {{
    {"H", &RunInputs::H, &MemberData::H},
    {"B", &RunInputs::B, &MemberData::B},
    {"tw", &RunInputs::tw, &MemberData::tw},
    {"tf", &RunInputs::tf, &MemberData::tf},
    {"fy", &RunInputs::fy, &MemberData::fy},
    {"fa", &RunInputs::fa, &MemberData::fa},
    {"P", &RunInputs::P, &MemberData::P},
    {"Lox", &RunInputs::Lox, &MemberData::Lox},
    {"Loy", &RunInputs::Loy, &MemberData::Loy},
    {"as", &RunInputs::as, &MemberData::as},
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
        in.*box.text = text;
        found = true;
      }
    }
    if (!found) throw std::invalid_argument("no input named " + std::string(o.field));
  }
  return in;
}

}  // namespace korvane::test_support
