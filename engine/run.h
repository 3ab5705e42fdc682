#pragma once
// One calculation run: reads the inputs into the record, writes the report
// and, when every stage completed, the status text.

#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/member_data.h"
#include "engine/report_sink.h"
#include "text/number_settings.h"

namespace korvane {

// The loads on the member as typed: the axial force P, kN; under
// gb50017-2017 also the end moments about x and y, kN·m (empty: none), and
// the equivalent-moment factors that replace the computed ones (empty:
// computed).
struct LoadInputs {
  std::string P;
  std::string Mx1, Mx2, My1, My2;
  std::string bmx, btx, bmy, bty;
};

// The input values of the window: texts exactly as typed, list indices and
// the lists' displayed item texts.
struct RunInputs {
  std::string member_id;
  int kind = 0;
  std::string kind_text;
  std::string H, B, tw, tf;
  std::string fy, fa;
  LoadInputs loads;
  std::string Lox, Loy, as;
  int edge = 0;
  std::string edge_text;
  // A section named from a catalogue (the rolled H-section's designation),
  // as typed; read only by the kinds that take it, under gb50017-2017.
  std::string section;
};

// The window's defaults: L1, welded I-section, 500x540x20x10, fy 235, fa 205,
// P 4500 kN, Lox 7000, Loy 3500, as 0.9, flame-cut edges.
RunInputs DefaultRunInputs();

// Runs ReadInputs, WriteInputEcho, CalcSection, CalcStrengthAndStability and
// CalcLocalStability, then sets the status text
// "f_stress=%0.0f MPa, f_bulkling=%0.0f MPa". Every text is read and every
// number written with `numbers`, the caller's.
// Throws the error kind of the first failure and stops there: a rejected
// input leaves the report and status untouched, a later fault leaves the
// lines already appended; the status is set only by a complete run.
// A list index outside its list is the caller's fault: std::out_of_range,
// raised before anything is stored.
// Returns the checks of a complete run, in the order of the report's blocks
// (strength, stability, then the plates); every verdict line of the report
// is one of them, and a failing one is the line with stars.
std::vector<Check> RunCalculation(MemberData& m, const RunInputs& in,
                                  NumberSettings numbers, ReportSink& report,
                                  StatusSink& status);

}  // namespace korvane
