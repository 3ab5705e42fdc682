#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/gb2017/kind_rules.h"
#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane::gb2017::kind_parts {
namespace {

constexpr std::string_view kNotFinite = " 必须是有限的数值";
constexpr std::string_view kNotPositive = " 必须大于 0";
constexpr std::string_view kNotCompressive = "P 必须是大于 0 的轴心压力";
constexpr std::string_view kOutOfRange = " 超出可计算的范围 [1e-20, 1e20]";
constexpr std::string_view kRatioTooSmall = "as 超出可计算的范围 [1e-20, 1]";
constexpr std::string_view kRatioOutOfRange = "as 必须在 (0, 1] 之内";
constexpr std::string_view kWebHeight = "H 必须大于 2·tf";

// Within this band every intermediate of the checks (the fourth powers of the
// second moments, N/(φ·A·f) of the most slender section the band allows)
// stays a finite, non-zero double; no real member comes near its ends.
constexpr double kSmallest = 1e-20;
constexpr double kLargest = 1e20;

constexpr ReportTemplate kSizeLine = "截面尺寸: %s";

constexpr NamedInput kPlateInputs[] = {
    {"H", &MemberInputs::H},
    {"B", &MemberInputs::B},
    {"tw", &MemberInputs::tw},
    {"tf", &MemberInputs::tf},
};
constexpr NamedInput kTubeInputs[] = {
    {"H", &MemberInputs::H},
    {"tf", &MemberInputs::tf},
};

}  // namespace

void Refuse(std::string_view field, std::string message) {
  throw InvalidMember(std::string(field), std::move(message));
}

double ReadNumber(std::string_view, std::string_view text, NumberSettings numbers) {
  return ParseNumberTextDouble(text, numbers);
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

void RequireUsable(std::span<const NamedInput> inputs, const MemberInputs& m) {
  for (const NamedInput& input : inputs) RequireUsable(input.name, m.*input.value);
}

void RequireWebHeight(const MemberInputs& m) {
  if (!(m.H > 2 * m.tf)) Refuse("H", std::string(kWebHeight));
}

Check Checked(const CheckDefinition& check, double value, double limit) {
  return Check{check.id, check.gb2017.clause, value, limit, value <= limit, true};
}

void ReadPlates(const RunInputs& in, NumberSettings numbers, MemberInputs& m) {
  m.H = ReadNumber("H", in.H, numbers);
  m.B = ReadNumber("B", in.B, numbers);
  m.tw = ReadNumber("tw", in.tw, numbers);
  m.tf = ReadNumber("tf", in.tf, numbers);
}

void AcceptPlateDimensions(MemberInputs& m) { RequireUsable(kPlateInputs, m); }

double PlateThickness(const MemberInputs& m) { return std::max(m.tf, m.tw); }

std::string_view ThickestPlate(const MemberInputs& m) {
  return m.tw > m.tf ? "tw" : "tf";
}

std::string SectionName(SectionShape shape, std::string_view H, std::string_view B,
                        std::string_view tw, std::string_view tf) {
  std::string name;
  const auto add = [&name](std::string_view text) { name.append(text); };
  if (shape == SectionShape::Tube) {
    add("D"), add(H), add("×"), add(tf);
    return name;
  }
  add(shape == SectionShape::Box ? "□" : "H");
  add(H), add("×"), add(B), add("×"), add(tw), add("×"), add(tf);
  return name;
}

void WritePlateSize(const Member& m, SectionShape shape, ReportWriter& report) {
  const NumberSettings n = report.Numbers();
  report.Line(kSizeLine,
              {SectionName(shape, Compact(m.in.H, n).Text(), Compact(m.in.B, n).Text(),
                           Compact(m.in.tw, n).Text(), Compact(m.in.tf, n).Text())});
}

double FlangePairIx(double B, double tf, double H) {
  return 2 * (B * Cube(tf) / 12 + B * tf * Square((H - tf) / 2));
}

Plates IPlates(const Member& m, double web_depth, double whole_area, double λbar,
               double α) {
  const MemberInputs& in = m.in;
  return {Checked(DefinitionOf("flange"), (in.B - in.tw) / 2 / in.tf,
                  (10 + 0.1 * λbar) * m.εk * α),
          Checked(DefinitionOf("web"), web_depth / in.tw, (25 + 0.5 * λbar) * m.εk * α),
          whole_area,
          0,
          web_depth * in.tw,
          false};
}

const CheckTexts kIPlateTexts[2] = {
    {DefinitionOf("flange"), "[%s] %s: b/tf = %0.2f %s (10+0.1λ̄)εkα = %0.2f, 比值 %0.3f"},
    {DefinitionOf("web"), "[%s] %s: h0/tw = %0.2f %s (25+0.5λ̄)εkα = %0.2f, 比值 %0.3f"},
};

void ReadTube(const RunInputs& in, NumberSettings numbers, MemberInputs& m) {
  m.H = ReadNumber("H", in.H, numbers);
  m.tf = ReadNumber("tf", in.tf, numbers);
}

void AcceptTubeDimensions(MemberInputs& m) { RequireUsable(kTubeInputs, m); }

double TubeThickness(const MemberInputs& m) { return m.tf; }

std::string_view TubeThickestInput(const MemberInputs&) { return "tf"; }

void TubeSection(const MemberInputs& in, Section& s) {
  const double D = in.H, t = in.tf, d = D - 2 * t;
  // D² − d² = 4·t·(D − t), without the difference of two squares.
  const double ring = 4 * t * (D - t);
  s.A = std::numbers::pi / 4 * ring;
  s.Ix = s.Iy = std::numbers::pi / 64 * ring * (Square(D) + Square(d));
}

Check TubeWall(const Member& m) {
  return Checked(DefinitionOf("tube-wall"), m.in.H / m.in.tf, 100 * m.εk * m.εk);
}

void WriteTubeSize(const RunInputs&, const Member& m, ReportWriter& report) {
  const NumberSettings n = report.Numbers();
  report.Line(kSizeLine, {SectionName(SectionShape::Tube, Compact(m.in.H, n).Text(), {},
                                      {}, Compact(m.in.tf, n).Text())});
}

const CheckTexts kTubeWallTexts[1] = {
    {DefinitionOf("tube-wall"), "[%s] %s: D/t = %0.2f %s 100εk² = %0.2f, 比值 %0.3f"},
};

}  // namespace korvane::gb2017::kind_parts
