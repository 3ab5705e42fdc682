#pragma once
// What a GB 50017-2017 run shows: the report, the status text and the named
// values, all rendered from the calculation's data.

#include <optional>
#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/gb2017/beam_column.h"
#include "engine/gb2017/checks.h"
#include "engine/gb2017/classes.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/phi.h"
#include "engine/gb2017/section.h"
#include "engine/report_sink.h"
#include "engine/run.h"

namespace korvane::gb2017 {

// Everything a complete run decided.
struct Calculation {
  Member member;
  Section section;
  SectionClasses classes;
  Coefficients φ;
  std::optional<BeamColumn> beam;  // a member with moments
  CheckResults results;
};

// Clears the report and writes it: the inputs with the grade as typed and
// the row it was read as ("Q355B, 按 Q355 取值"), and the row of the grade's
// table that gave f, fy and fu with its source; the section, its classes and φ; then
// blocks for strength, stability, slenderness, the plates and (when a plate
// is carried by it) the effective section, each check on one line with its
// clause, value, limit and ratio followed by its verdict line, a failing
// verdict with stars; last the member's verdict. Texts of `in` give the
// identifier and the list items; numbers are written with `numbers`.
void WriteReport(const RunInputs& in, const Calculation& c, NumberSettings numbers,
                 ReportSink& report);

// Sets the status: the governing check (the deciding one with the highest
// value/limit) with its name, clause and ratio, and the member's verdict,
// "控制验算: 整体稳定 (7.2.1) 0.935, 满足要求"; an empty text when no check
// decides.
void WriteStatus(const std::vector<Check>& checks, NumberSettings numbers,
                 StatusSink& status);

// A, An, Ix, Iy, ix, iy, λx, λy, t, grade (the text as typed, without the
// spaces around it: "Q355B"), grade_row (the grade it was read as: "Q355"),
// εk, f, fy, fu, x_class, y_class (the letters "a".."d"), φx, φy, φmin, α; then Ae, and
// ρ_web / ρ_flange of each plate the effective section reduced, when it was computed;
// for a beam-column Wx, Wy, α0, flange_class, web_class, section_class ("S1" ..
// "S5"), γx, γy, η, φbx, N'Ex, N'Ey (kN), βmx, βtx, βmy, βty, Mx, My (kN·m),
// a tube's W, section_class, γm, βx, βy, β, NE (kN), M (kN·m).
std::vector<NamedValue> CalculationValues(const Calculation& c);

}  // namespace korvane::gb2017
