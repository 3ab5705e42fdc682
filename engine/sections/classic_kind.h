#pragma once
// What the classic rules do differently for each section kind: the size
// lines of the input echo, the section properties with the width-to-thickness
// ratio r, the buckling classes, and the plates' checks of block (4). Each
// kind's file defines its rules; the stages call them in their order, so
// that the arithmetic and the lines stay where the run has always had them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/check.h"
#include "engine/check_names.h"
#include "engine/member_data.h"
#include "engine/report_templates.h"
#include "engine/report_writer.h"
#include "engine/run.h"

namespace korvane {

// A way the classic rules depart from GB 50017-2017 for one member: the
// clause, what the classic calculation does, what the code asks.
struct ClassicDeparture {
  std::string clause, classic, code;
};
using DepartureList = std::vector<ClassicDeparture>;

struct ClassicKindRules {
  // The lines after the kind line of the echo (edge, size).
  void (*echo_size)(const MemberData& m, const RunInputs& in, ReportWriter& report);
  // Sets t, A, Ix, Iy and returns r, each store its own faulting step.
  Double (*properties)(MemberData& m);
  // Sets x_Type and y_Type from the kind, t and r.
  void (*classes)(MemberData& m, Double r);
  // The plates' lines and checks of block (4), after its header.
  void (*plates)(const MemberData& m, ReportWriter& report, std::vector<Check>& checks);
  // The departures of its classes (Table 7.2.1) and of its plates (7.3)
  // that apply to a completed run's record and checks, in clause order.
  void (*class_departures)(const MemberData& m, DepartureList& out);
  void (*plate_departures)(const MemberData& m, const std::vector<Check>& checks,
                           NumberSettings numbers, DepartureList& out);
};

// The rules of `kind`; std::out_of_range when the classic rules have no
// such kind (a caller's fault: its lists offer only theirs).
const ClassicKindRules& ClassicRulesOf(SectionKind kind);

namespace classic_kind {

inline Ext Square(Ext x) { return x * x; }
inline Ext Cube(Ext x) { return x * x * x; }
inline Ext FourthPower(Ext x) { return x * x * x * x; }

// The steel's factor on every plate limit.
inline Ext YieldFactor(const MemberData& m) { return Sqrt(235 / m.fy); }

// The larger of B/tf and H/tw, each quotient its own faulting step.
inline Double WidthToThickness(const MemberData& m) {
  const Ext flange = m.B / m.tf;
  const Ext web = m.H / m.tw;
  return Max(flange, web);
}

inline void AssignClasses(MemberData& m, const char* x, const char* y) {
  m.x_Type = x;
  m.y_Type = y;
}

// One plate's check: the ratio line below, at and above the limit, and the
// verdicts.
struct PlateTexts {
  const CheckDefinition* check;
  VerdictLines lines;
  std::string_view satisfied, not_satisfied;
};

struct PlateCheck {
  Single ratio, limit;
  const PlateTexts* texts;

  bool Fails() const { return ratio > limit; }

  Check AsCheck() const {
    return {texts->check->id, texts->check->classic.clause, ratio.value(), limit.value(),
            !Fails()};
  }

  // The ratio line and its verdict; the rule is "at most the limit".
  void AppendTo(ReportWriter& report) const;
};

// The departure with "%s" in the classic rule and in the code's filled.
ClassicDeparture Departure(std::string_view clause, std::string_view classic,
                           std::string_view code, const std::string& classic_value = {},
                           const std::string& code_value = {});
// v to one decimal in the report's separator: 82.46 -> "82.5".
std::string OneDecimal(double v, NumberSettings numbers);
// Whether the check `id` is there and not satisfied.
bool Fails(const std::vector<Check>& checks, std::string_view id);
// A plate over its limit fails here, where the code would carry it by the
// effective section (7.3.3, 7.3.4).
ClassicDeparture EffectiveSectionDeparture();
void NoDepartures(const MemberData& m, DepartureList& out);

// The size line of the echo: BxHxtfxtw, or the tube's Dxt.
void EchoRectangularSize(const MemberData& m, const RunInputs& in, ReportWriter& report);
void EchoTubeSize(const MemberData& m, const RunInputs& in, ReportWriter& report);

}  // namespace classic_kind
}  // namespace korvane
