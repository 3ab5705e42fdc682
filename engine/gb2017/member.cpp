/*
 * Turns the run's input texts into a MemberInputs, then judges them into a Member the GB
 * 50017-2017 stages can check. ReadMemberInputs finds the kind from its index and reads the flange
 * edge only where the kind reads one. It then calls the kind's own reader for the dimensions,
 * followed by the loads and the lengths. AcceptMember judges in a fixed order so that the refusal
 * always names the first input at fault: grade, dimensions, P, moments, lengths, then the plates
 * against each other. Only then does the thicker plate select the grade's strength row.
 */
#include "engine/gb2017/member.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/gb2017/beam_column.h"
#include "engine/gb2017/kind_rules.h"
#include "engine/sections/section_kinds.h"
#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane::gb2017 {
namespace {

using kind_parts::NamedInput;
using kind_parts::Refuse;

constexpr std::string_view kUnknownGrade = "未知钢材牌号: ";
constexpr std::string_view kHighPerformanceSteel =
    ", GB/T 19879 建筑结构用钢板另有设计强度";
constexpr std::string_view kWeatheringSteel = ", 耐候钢另有设计强度";
constexpr std::string_view kKnownGrades =
    " (可选 Q235、Q345、Q355、Q390、Q420、Q460, 可带质量等级, 如 Q355B)";
constexpr std::string_view kNoStrength = " 钢材无厚度大于 100 mm 的设计强度";

// Every kind's inputs after its dimensions and the loads.
constexpr NamedInput kLengthInputs[] = {
    {"Lox", &MemberInputs::Lox},
    {"Loy", &MemberInputs::Loy},
    {"as", &MemberInputs::as},
};

// Never returns: Refuse throws. A grade that RefusalOf recognises as a GB/T 19879 plate or a
// weathering steel gets its reason between the typed text and the list of known grades.
[[noreturn]] void RefuseGrade(const std::string& text) {
  std::string message = std::string(kUnknownGrade) + text;
  switch (RefusalOf(text)) {
    case RefusedSteel::HighPerformance:
      message += kHighPerformanceSteel;
      break;
    case RefusedSteel::Weathering:
      message += kWeatheringSteel;
      break;
    case RefusedSteel::Unknown:
      break;
  }
  Refuse("grade", message + std::string(kKnownGrades));
}

}  // namespace

// Kinds whose definition carries no gb2017 rules are refused on field "kind" rather than by an
// exception.
const KindRules& RulesOf(SectionKind kind) {
  const SectionKindDefinition& d = SectionKindOf(kind);
  if (d.gb2017 == nullptr)
    Refuse("kind",
           "截面类型 " + std::string(d.name) + " 不在 GB 50017-2017 的验算范围内");
  return *d.gb2017;
}

MemberInputs ReadMemberInputs(const RunInputs& in, std::string_view grade,
                              NumberSettings numbers) {
  const SectionKindDefinition* kind = FindSectionKind(in.kind);
  // A bad index is a std::out_of_range, not an InvalidMember: it never reaches the member's own
  // refusals.
  if (kind == nullptr) throw std::out_of_range("section kind index");
  MemberInputs m;
  m.kind = kind->kind;
  // Only kinds with reads_edge take an edge, and only 0 or 1 maps to a FlangeEdge; other kinds
  // keep the FlameCut default.
  if (kind->reads_edge) {
    if (in.edge < 0 || in.edge > 1) throw std::out_of_range("flange edge index");
    m.edge = static_cast<FlangeEdge>(in.edge);
  }
  RulesOf(m.kind).read(in, numbers, m);
  m.loads.P = kind_parts::ReadNumber("P", in.loads.P, numbers);
  // An empty moment is none, an empty factor the computed one.
  const auto read_moment = [&](std::string_view name, const std::string& text) {
    return text.empty() ? 0.0 : kind_parts::ReadNumber(name, text, numbers);
  };
  // An empty factor stays nullopt, which leaves the computed equivalent-moment factor in use.
  const auto read_factor = [&](std::string_view name, const std::string& text) {
    return text.empty() ? std::nullopt
                        : std::optional(kind_parts::ReadNumber(name, text, numbers));
  };
  m.loads.Mx1 = read_moment("Mx1", in.loads.Mx1);
  m.loads.Mx2 = read_moment("Mx2", in.loads.Mx2);
  m.loads.My1 = read_moment("My1", in.loads.My1);
  m.loads.My2 = read_moment("My2", in.loads.My2);
  m.loads.bmx = read_factor("bmx", in.loads.bmx);
  m.loads.btx = read_factor("btx", in.loads.btx);
  m.loads.bmy = read_factor("bmy", in.loads.bmy);
  m.loads.bty = read_factor("bty", in.loads.bty);
  m.Lox = kind_parts::ReadNumber("Lox", in.Lox, numbers);
  m.Loy = kind_parts::ReadNumber("Loy", in.Loy, numbers);
  m.as = kind_parts::ReadNumber("as", in.as, numbers);
  m.grade = grade;
  return m;
}

Member AcceptMember(const MemberInputs& in) {
  // The grade is judged first, so an unknown grade is reported even when the dimensions are also
  // wrong.
  const std::optional<SteelGrade> grade = ReadSteelGrade(in.grade);
  if (!grade) RefuseGrade(in.grade);
  const KindRules& kind = RulesOf(in.kind);
  Member m;
  m.in = in;
  // This works on the copy m.in because a catalogue kind fills H, B, tw and tf from its row here;
  // every later step sees the filled dimensions.
  kind.accept_dimensions(m.in);
  kind_parts::RequireUsable("P", m.in.loads.P);
  AcceptMoments(m.in.loads);
  kind_parts::RequireUsable(kLengthInputs, m.in);
  // Plates are compared only after each input has passed on its own, so H > 2·tf never compares a
  // non-finite or non-positive value.
  kind.accept_plates(m.in);

  m.grade = *grade;
  m.t = kind.thickness(m.in);
  const std::optional<SteelStrengths> strength = DesignStrengths(m.grade, m.t);
  // DesignStrengths gives no row beyond 100 mm; the refusal names whichever input the kind reports
  // as the thicker one.
  if (!strength)
    Refuse(kind.thickest_input(m.in),
           std::string(GradeName(m.grade)) + std::string(kNoStrength));
  m.strength = *strength;
  // For example, a nominal yield of 345 MPa gives εk = sqrt(235/345) ≈ 0.825.
  m.εk = std::sqrt(235 / NominalYield(m.grade));
  m.N = 1000 * in.loads.P;
  return m;
}

}  // namespace korvane::gb2017
