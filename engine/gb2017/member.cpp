#include "engine/gb2017/member.h"

#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane::gb2017 {
namespace {

constexpr std::string_view kUnknownGrade = "未知钢材牌号: ";
constexpr std::string_view kKnownGrades = " (可选 Q235、Q345、Q390、Q420、Q460)";
constexpr std::string_view kNotFinite = " 必须是有限的数值";
constexpr std::string_view kNotPositive = " 必须大于 0";
constexpr std::string_view kNotCompressive = "P 必须是大于 0 的轴心压力";
constexpr std::string_view kOutOfRange = " 超出可计算的范围 [1e-20, 1e20]";
constexpr std::string_view kRatioTooSmall = "as 超出可计算的范围 [1e-20, 1]";
constexpr std::string_view kRatioOutOfRange = "as 必须在 (0, 1] 之内";
constexpr std::string_view kWebHeight = "H 必须大于 2·tf";
constexpr std::string_view kIOutstand = "B 必须大于 tw";
constexpr std::string_view kBoxWidth = "B 必须大于 2·tw";
constexpr std::string_view kNoStrength = " 钢材无厚度大于 100 mm 的设计强度";

// Within this band every intermediate of the checks (the fourth powers of the
// second moments, N/(φ·A·f) of the most slender section the band allows)
// stays a finite, non-zero double; no real member comes near its ends.
constexpr double kSmallest = 1e-20;
constexpr double kLargest = 1e20;

struct NamedInput {
  const char* name;
  double MemberInputs::*value;
};

constexpr NamedInput kRectangularInputs[] = {
    {"H", &MemberInputs::H},     {"B", &MemberInputs::B},   {"tw", &MemberInputs::tw},
    {"tf", &MemberInputs::tf},   {"P", &MemberInputs::P},   {"Lox", &MemberInputs::Lox},
    {"Loy", &MemberInputs::Loy}, {"as", &MemberInputs::as},
};
constexpr NamedInput kTubeInputs[] = {
    {"H", &MemberInputs::H},     {"tf", &MemberInputs::tf},   {"P", &MemberInputs::P},
    {"Lox", &MemberInputs::Lox}, {"Loy", &MemberInputs::Loy}, {"as", &MemberInputs::as},
};

std::span<const NamedInput> InputsOf(SectionKind kind) {
  if (kind == SectionKind::WeldedTube) return kTubeInputs;
  return kRectangularInputs;
}

[[noreturn]] void Refuse(std::string_view field, std::string message) {
  throw InvalidMember(std::string(field), std::move(message));
}

void RequireUsable(std::string_view name, double v) {
  const std::string n(name);
  if (std::isnan(v) || std::isinf(v)) Refuse(name, n + std::string(kNotFinite));
  if (name == "as" && !(v > 0 && v <= 1)) Refuse(name, std::string(kRatioOutOfRange));
  if (name == "P" && !(v > 0)) Refuse(name, std::string(kNotCompressive));
  if (!(v > 0)) Refuse(name, n + std::string(kNotPositive));
  if (v < kSmallest || v > kLargest)
    Refuse(name,
           name == "as" ? std::string(kRatioTooSmall) : n + std::string(kOutOfRange));
}

void RequirePlates(const MemberInputs& in) {
  if (!(in.H > 2 * in.tf)) Refuse("H", std::string(kWebHeight));
  if (in.kind == SectionKind::WeldedI && !(in.B > in.tw))
    Refuse("B", std::string(kIOutstand));
  if (in.kind == SectionKind::WeldedBox && !(in.B > 2 * in.tw))
    Refuse("B", std::string(kBoxWidth));
}

}  // namespace

MemberInputs ReadMemberInputs(const RunInputs& in, std::string_view grade) {
  if (in.kind < 0 || in.kind > 2) throw std::out_of_range("section kind index");
  MemberInputs m;
  m.kind = static_cast<SectionKind>(in.kind);
  if (m.kind == SectionKind::WeldedI) {
    if (in.edge < 0 || in.edge > 1) throw std::out_of_range("flange edge index");
    m.edge = static_cast<FlangeEdge>(in.edge);
  }
  const bool tube = m.kind == SectionKind::WeldedTube;
  m.H = ParseNumberTextDouble(in.H);
  if (!tube) m.B = ParseNumberTextDouble(in.B);
  if (!tube) m.tw = ParseNumberTextDouble(in.tw);
  m.tf = ParseNumberTextDouble(in.tf);
  m.P = ParseNumberTextDouble(in.P);
  m.Lox = ParseNumberTextDouble(in.Lox);
  m.Loy = ParseNumberTextDouble(in.Loy);
  m.as = ParseNumberTextDouble(in.as);
  m.grade = grade;
  return m;
}

Member AcceptMember(const MemberInputs& in) {
  const std::optional<SteelGrade> grade = ReadSteelGrade(in.grade);
  if (!grade)
    Refuse("grade", std::string(kUnknownGrade) + in.grade + std::string(kKnownGrades));
  for (const NamedInput& input : InputsOf(in.kind))
    RequireUsable(input.name, in.*input.value);
  RequirePlates(in);

  Member m;
  m.in = in;
  m.grade = *grade;
  m.t = GoverningThickness(in.kind, in.tf, in.tw);
  const std::optional<SteelStrengths> strength = DesignStrengths(m.grade, m.t);
  if (!strength)
    Refuse(in.kind != SectionKind::WeldedTube && in.tw > in.tf ? "tw" : "tf",
           std::string(GradeName(m.grade)) + std::string(kNoStrength));
  m.strength = *strength;
  m.εk = std::sqrt(235 / NominalYield(m.grade));
  m.N = 1000 * in.P;
  return m;
}

}  // namespace korvane::gb2017
