#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/gb2017/kind_rules.h"
#include "engine/gb2017/portable_pow.h"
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

constexpr std::string_view kWebBeyondS4 =
    "腹板高厚比超过 S4 级限值 (表 3.5.1), 须按 8.4.2 计算有效截面, "
    "不在本程序的验算范围内";

constexpr std::string_view kClassNames[] = {"S1", "S2", "S3", "S4", "S5"};

constexpr ReportTemplate kSizeLine = "截面尺寸: %s";

// Judged in this order, so H is named before B, tw and tf.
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
  // The kind's own definition wins over the shared input table; with neither, the bare name is
  // returned.
  if (const SectionInput* d = kind != nullptr ? kind->Input(name) : nullptr) {
    caption = d->window_caption;
    book_caption = d->caption;
    symbol = d->symbol;
  } else if (const InputDefinition* input = FindInput(name)) {
    caption = input->caption;
    book_caption = input->book_caption;
    symbol = input->symbol;
  }
  if (caption.empty()) return std::string(name);
  // Trace: "轴力P (kN)" is cut at the last '(', trimmed to "轴力P", loses its suffix "P" below and
  // becomes "轴力 P".
  if (caption.ends_with(')')) {
    caption = caption.substr(0, caption.rfind('('));
    while (caption.ends_with(' ')) caption.remove_suffix(1);
  }
  // The symbol is tried before the raw name; an empty remainder means the caption was the symbol
  // alone, so the book's words stand in.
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

// Only the two parse errors are caught, and each is rethrown as the same type with the input's
// words and text; other exceptions pass through.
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

// The order chooses the message: finiteness first, then the specific as and P messages, then the
// generic positive test, then the band. Examples: as 1.5 fails (0, 1]; as 1e-25 passes it but
// falls below 1e-20; P −3 gets the compressive message.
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

// The negated test also refuses NaN; H 40 with tf 20 is refused because no web height remains.
void RequireWebHeight(const MemberInputs& m) {
  if (!(m.H > 2 * m.tf)) Refuse("H", std::string(kWebHeight));
}

Check Checked(const CheckDefinition& check, double value, double limit) {
  return Checked(check, Loading::Axial, value, limit);
}

// The check holds when value ≤ limit, and its clause is the definition's clause for that loading.
Check Checked(const CheckDefinition& check, Loading loading, double value, double limit) {
  return Check{check.id, check.gb2017.ClauseFor(loading), value, limit, value <= limit,
               true};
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
  // On a tie tf is named, matching PlateThickness, which returns the same value either way.
  return m.tw > m.tf ? "tw" : "tf";
}

// Example: H "400", B "200", tw "8", tf "12" give "H400×200×8×12", and a box takes "□" instead;
// the tube uses only H and tf.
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

// Both flanges by the parallel-axis rule about mid-depth. Example: B 200, tf 10, H 400 gives 2·(16
// 666.7 + 2000·195²) ≈ 1.521e8 mm⁴.
double FlangePairIx(double B, double tf, double H) {
  return 2 * (B * Cube(tf) / 12 + B * tf * Square((H - tf) / 2));
}

// The limits rise with λbar and α. Example: λbar 30, α 1, εk 1 give a flange limit of 13 and a web
// limit of 40; web_depth·tw is the web area a reduced web scales.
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

// Class i is the first limit the ratio does not exceed, and 5 lies beyond all four. Example:
// outstand limits 9, 11, 13, 15 with ratio 12 give 3.
int PlateClass(double ratio, const std::array<double, 4>& limits) {
  for (std::size_t i = 0; i < limits.size(); ++i)
    if (ratio <= limits[i]) return static_cast<int>(i) + 1;
  return 5;
}

// plate_class must lie in 1 … 5 to index the table.
std::string_view ClassName(int plate_class) { return kClassNames[plate_class - 1]; }

std::array<double, 4> OutstandLimits(double εk) {
  return {9 * εk, 11 * εk, 13 * εk, 15 * εk};
}

// At α0 0 the limits are 33, 38, 40 and 45 times εk; α0·sqrt(α0) is α0^1.5.
std::array<double, 4> WebLimits(double α0, double εk) {
  return {(33 + 13 * PortablePow(α0, 1.3)) * εk, (38 + 13 * PortablePow(α0, 1.39)) * εk,
          (40 + 18 * α0 * std::sqrt(α0)) * εk, (45 + 25 * PortablePow(α0, 1.66)) * εk};
}

// The check is against the S4 limit, while the class is taken from all four limits.
ClassedPlate ClassedBeamPlate(const CheckDefinition& check, double ratio,
                              const std::array<double, 4>& limits) {
  return {Checked(check, Loading::BentAboutX, ratio, limits[3]),
          PlateClass(ratio, limits)};
}

ClassedPlate BeamWeb(const Member& m, double web_depth, double α0) {
  ClassedPlate web =
      ClassedBeamPlate(DefinitionOf("web"), web_depth / m.in.tw, WebLimits(α0, m.εk));
  // A class-5 web needs the effective section of 8.4.2, so the run is refused here.
  if (web.plate_class == 5) Refuse("tw", std::string(kWebBeyondS4));
  return web;
}

BeamPlates IBeamPlates(const Member& m, double web_depth, double α0) {
  const MemberInputs& in = m.in;
  BeamPlates p;
  // The web is judged first, so a refused web stops the run before the flange is classed.
  p.web = BeamWeb(m, web_depth, α0);
  p.flange = ClassedBeamPlate(DefinitionOf("flange"), (in.B - in.tw) / 2 / in.tf,
                              OutstandLimits(m.εk));
  return p;
}

// Elastic moduli with the centroid at mid-depth and mid-width.
void PlateModuli(const Member& m, const Section& s, double& Wx, double& Wy) {
  Wx = s.Ix / (m.in.H / 2);
  Wy = s.Iy / (m.in.B / 2);
}

double IφbX(const Member& m, const Section& s, double Wx) {
  const double εk2 = m.εk * m.εk, λy = s.λy;
  // Example: λy 60 with εk 1 gives 1.07 − 3600/44000 ≈ 0.988.
  if (λy <= 120 * m.εk) return std::min(1.07 - λy * λy / (44000 * εk2), 1.0);
  const double h = m.in.H, t1 = m.in.tf;
  double φb = 4320 / (λy * λy) * (s.A * h / Wx) *
              std::sqrt(1 + Square(λy * t1 / (4.4 * h))) * εk2;
  // Above 0.6 the value is replaced by 1.07 − 0.282/φb, then capped at 1.
  if (φb > 0.6) φb = 1.07 - 0.282 / φb;
  return std::min(φb, 1.0);
}

const CheckTexts kIBeamPlateTexts[2] = {
    {DefinitionOf("flange"),
     "[%s] %s: b/tf = %0.2f %s 15εk = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
    {DefinitionOf("web"),
     "[%s] %s: h0/tw = %0.2f %s (45+25α0^1.66)εk = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
};

// Only H (the outer diameter) and tf are read; B and tw are left as they were.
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
  // Uses D⁴ − d⁴ = (D² − d²)(D² + d²). Example: D 100, t 5 give ring 1900, A ≈ 1492 mm² and Ix ≈
  // 1.688e6 mm⁴.
  s.Ix = s.Iy = std::numbers::pi / 64 * ring * (Square(D) + Square(d));
}

Check TubeWall(const Member& m) {
  // Example: εk 1 gives a D/t limit of 100.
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

void TubeModuli(const Member& m, const Section& s, double& Wx, double& Wy) {
  // The ring is symmetric, so one modulus serves both axes.
  Wx = Wy = s.Ix / (m.in.H / 2);
}

// α0 is ignored; the class limits are 50, 70, 90 and 100 times εk², and the check is against the
// last.
BeamPlates TubeBeamPlates(const Member& m, double) {
  const double εk2 = m.εk * m.εk;
  BeamPlates p;
  p.wall = ClassedBeamPlate(DefinitionOf("tube-wall"), m.in.H / m.in.tf,
                            {50 * εk2, 70 * εk2, 90 * εk2, 100 * εk2});
  return p;
}

const CheckTexts kTubeBeamTexts[1] = {
    {DefinitionOf("tube-wall"),
     "[%s] %s: D/t = %0.2f %s 100εk² = %0.2f (表 3.5.1 S4 级), 比值 %0.3f"},
};

}  // namespace korvane::gb2017::kind_parts
