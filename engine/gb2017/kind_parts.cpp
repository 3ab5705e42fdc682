#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/gb2017/kind_rules.h"
#include "engine/member_inputs.h"
#include "engine/sections/section_kinds.h"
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
constexpr std::string_view kNotANumber = " 不是数字";
constexpr std::string_view kBeyondRange = " 超出数值范围";

// Within this band every intermediate of the checks (the fourth powers of the
// second moments, N/(φ·A·f) of the most slender section the band allows)
// stays a finite, non-zero double; no real member comes near its ends.
constexpr double kSmallest = 1e-20;
constexpr double kLargest = 1e20;

constexpr ReportTemplate kPlateSizeLine = "截面尺寸: %sx%sx%sx%s";
constexpr ReportTemplate kTubeSizeLine = "截面尺寸: %sx%s";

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

// An input as the window captions it, its unit left out and its symbol set
// apart: "轴力P (kN)" -> "轴力 P", "圆管厚度tf" -> "圆管厚度 tf"; a caption
// that is the symbol alone takes the book's words ("βmx" -> "等效弯矩系数
// βmx"), one without the symbol is followed by it ("毛截面率" -> "毛截面率 as").
std::string InputWords(std::string_view name, const SectionKindDefinition* kind) {
  std::string_view caption, book_caption, symbol;
  if (const SectionInput* d = kind != nullptr ? kind->Input(name) : nullptr) {
    caption = d->window_caption;
    book_caption = d->caption;
    symbol = d->symbol;
  } else if (const InputDefinition* d = FindInput(name)) {
    caption = d->caption;
    book_caption = d->book_caption;
    symbol = d->symbol;
  }
  if (caption.empty()) return std::string(name);
  if (caption.ends_with(')')) {
    caption = caption.substr(0, caption.rfind('('));
    while (caption.ends_with(' ')) caption.remove_suffix(1);
  }
  for (const std::string_view written : {symbol, name}) {
    if (written.empty() || !caption.ends_with(written)) continue;
    caption.remove_suffix(written.size());
    return std::string(caption.empty() ? book_caption : caption) + " " +
           std::string(written);
  }
  return std::string(caption) + " " + std::string(symbol.empty() ? name : symbol);
}

}  // namespace

void Refuse(std::string_view field, std::string message) {
  throw InvalidMember(std::string(field), std::move(message));
}

double ReadNumber(std::string_view name, std::string_view text, NumberSettings numbers,
                  const SectionKindDefinition* kind) {
  try {
    return ParseNumberTextDouble(text, numbers);
  } catch (const EConvertError&) {
    throw EConvertError(OwnMessage{InputWords(name, kind) + ": '" + std::string(text) +
                                   "'" + std::string(kNotANumber)});
  } catch (const EOverflow&) {
    throw EOverflow(OwnMessage{InputWords(name, kind) + ": '" + std::string(text) + "'" +
                               std::string(kBeyondRange)});
  }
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
  const SectionKindDefinition* kind = FindSectionKind(in.kind);
  m.H = ReadNumber("H", in.H, numbers, kind);
  m.B = ReadNumber("B", in.B, numbers, kind);
  m.tw = ReadNumber("tw", in.tw, numbers, kind);
  m.tf = ReadNumber("tf", in.tf, numbers, kind);
}

void AcceptPlateDimensions(MemberInputs& m) { RequireUsable(kPlateInputs, m); }

double PlateThickness(const MemberInputs& m) { return std::max(m.tf, m.tw); }

std::string_view ThickestPlate(const MemberInputs& m) {
  return m.tw > m.tf ? "tw" : "tf";
}

void WritePlateSize(const Member& m, ReportWriter& report) {
  report.Line(kPlateSizeLine, {Compact(m.in.B, report.Numbers()).Text(),
                               Compact(m.in.H, report.Numbers()).Text(),
                               Compact(m.in.tf, report.Numbers()).Text(),
                               Compact(m.in.tw, report.Numbers()).Text()});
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
  const SectionKindDefinition* kind = FindSectionKind(in.kind);
  m.H = ReadNumber("H", in.H, numbers, kind);
  m.tf = ReadNumber("tf", in.tf, numbers, kind);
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
  report.Line(kTubeSizeLine, {Compact(m.in.H, report.Numbers()).Text(),
                              Compact(m.in.tf, report.Numbers()).Text()});
}

const CheckTexts kTubeWallTexts[1] = {
    {DefinitionOf("tube-wall"), "[%s] %s: D/t = %0.2f %s 100εk² = %0.2f, 比值 %0.3f"},
};

}  // namespace korvane::gb2017::kind_parts
