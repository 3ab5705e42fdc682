#pragma once
// One classic run, with everything it decided as plain data, built twice:
// as korvane::RunClassic on the program's x87 back end and as
// korvane_soft::RunClassic on the software one (the same sources compiled
// with the namespace renamed, tests/support/CMakeLists.txt). A program that
// links both compares the two runs field by field.

#include <cstdint>
#include <string>
#include <vector>

namespace korvane_bridge {

// The inputs of one run, as the window holds them.
struct ClassicInputs {
  std::string member_id;
  int kind = 0;
  int edge = 0;
  std::string H, B, tw, tf, fy, fa, P, Lox, Loy, as;
  char separator = '.';
};

struct ClassicRun {
  std::vector<std::string> report;
  std::string status;
  std::string error_kind;  // empty when the run completed
  std::string error_message;
  // The record after the run: every 32-bit field's bits in declaration
  // order, then the texts (member_id, x_Type, y_Type).
  std::vector<std::uint32_t> record_bits;
  std::vector<std::string> record_texts;
  // Each check: id, the bits of value and limit, verdict.
  std::vector<std::string> checks;

  friend bool operator==(const ClassicRun&, const ClassicRun&) = default;
};

}  // namespace korvane_bridge

namespace korvane {
// The run on a fresh record, from a report and status that hold one line
// each ("previous"), so that what a failure leaves of them shows.
korvane_bridge::ClassicRun RunClassic(const korvane_bridge::ClassicInputs& in);
}  // namespace korvane

// The same function of the software copy, declared here for the programs
// that link both (its definition is the one above, compiled as korvane_soft).
#if !defined(korvane)
namespace korvane_soft {
korvane_bridge::ClassicRun RunClassic(const korvane_bridge::ClassicInputs& in);
}  // namespace korvane_soft
#endif
