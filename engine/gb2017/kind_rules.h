#pragma once
// What the GB 50017-2017 rules do differently for each section kind. Each
// kind's file (engine/sections/) defines one KindRules; the stages of a run
// (member, section, classes, checks, report) call its parts in their order
// and know no kind by name.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/check_names.h"
#include "engine/gb2017/checks.h"
#include "engine/gb2017/classes.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/report_writer.h"
#include "engine/gb2017/section.h"
#include "engine/run.h"
#include "engine/sections/section_kinds.h"

namespace korvane::gb2017 {

// The plate checks of 7.3.1 on a kind of flanges and webs, and the areas
// 7.3.3 works on: the plates it may reduce and the rest of the section,
// which stays whole.
struct Plates {
  Check flange, web;
  double whole_area = 0;                 // never reduced
  double flange_area = 0, web_area = 0;  // reduced when over the limit
  bool flange_carried = false;           // a flange over its limit is reduced too
};

// A plate of a beam-column by Table 3.5.1: its check of 8.4.1 against the
// S4 limit, and its class, 1 (S1) to 5 (S5), a ratio equal to a limit
// belonging to that class.
struct ClassedPlate {
  Check check;
  int plate_class = 1;
};

// The plates of a beam-column: the flange and the web of the I-sections and
// the box, or the tube's wall alone.
struct BeamPlates {
  std::optional<ClassedPlate> flange, web, wall;
};

struct KindRules {
  // Reads the kind's dimension texts into `m`, in their order.
  void (*read)(const RunInputs& in, NumberSettings numbers, MemberInputs& m);
  // Judges them before the force, the lengths and as: InvalidMember naming
  // the first dimension at fault. A kind named from a catalogue fills the
  // dimensions from its row here.
  void (*accept_dimensions)(MemberInputs& m);
  // Judges the plates against each other, after every input on its own.
  void (*accept_plates)(const MemberInputs& m);
  // The thickness that selects the row of Table 4.4.1, and the input named
  // when no row has it.
  double (*thickness)(const MemberInputs& m);
  std::string_view (*thickest_input)(const MemberInputs& m);
  void (*section)(const MemberInputs& m, Section& s);
  // The classes about x and y; `thick` is t ≥ 40 mm.
  SectionClasses (*classes)(const Member& m, bool thick);

  // The plates of 7.3.1 with 7.3.2's α; or, for a tube, its one wall check.
  Plates (*plates)(const Member& m, double λbar, double α);
  Check (*wall)(const Member& m);
  // The lines that open the plates' block (a rolled section's plate
  // widths), or nullptr. The limits of the plates take λ̄ (the
  // I-sections), α (every kind of plates).
  void (*write_plates)(const Member& m, ReportWriter& report);
  bool bounded_λ = false;
  bool amplified = false;

  // The report: the lines after the kind line (the edge, the size or the
  // designation), the thickness line, the lines after the class line (the
  // rule that chose them) and the texts of the kind's plate checks.
  void (*write_size)(const RunInputs& in, const Member& m, ReportWriter& report);
  ReportTemplate thickness_line;
  void (*write_classes)(const Member& m, ReportWriter& report);
  std::span<const CheckTexts> plate_texts;
  ReportTemplate web_factor_line, flange_factor_line;
  // Values of the kind beyond the common ones, and the JSON's "section".
  void (*add_values)(const Member& m, ValueList& values);

  // A member with end moments (Chapter 8). Its gross section moduli Wx and
  // Wy, mm³ (the tube's W both); the web depth h0 that α0 is taken over
  // (nullptr: the tube, which has none); its plates by Table 3.5.1 at α0,
  // InvalidMember where one needs the effective section of 8.4.2; γx and γy
  // of Table 8.1.1 for a section of class S1 to S3 (the tube's γm both); η
  // of 8.2.1; φbx of Appendix C (nullptr: 1.0); the texts of its plate
  // checks.
  void (*moduli)(const Member& m, const Section& s, double& Wx, double& Wy);
  double (*web_depth)(const MemberInputs& m);
  BeamPlates (*beam_plates)(const Member& m, double α0);
  double γx = 1, γy = 1, η = 1;
  double (*φbx)(const Member& m, const Section& s, double Wx);
  std::span<const CheckTexts> beam_plate_texts;
};

// The rules of the member's kind; InvalidMember when the rule set does not
// check that kind.
const KindRules& RulesOf(SectionKind kind);

// Parts the kinds share.
namespace kind_parts {

inline double Square(double x) { return x * x; }
inline double Cube(double x) { return x * x * x; }

// A number input of a kind, by its option name.
struct NamedInput {
  const char* name;
  double MemberInputs::*value;
};

[[noreturn]] void Refuse(std::string_view field, std::string message);

// The text of the input `name` (a row of the input table: "P", "Mx1", or a
// dimension "H" of `kind`) read by the number rules with `numbers`: every
// input of a GB 50017-2017 run is read through here. Throws EConvertError or
// EOverflow where ParseNumberTextDouble does, in Chinese and naming the input
// by its caption in the window:
// ("P", "12a") -> EConvertError "轴力 P: '12a' 不是数字";
// ("H", "1e40", the tube) -> EOverflow "圆管直径 D: '1e40' 超出数值范围".
double ReadNumber(std::string_view name, std::string_view text, NumberSettings numbers,
                  const SectionKindDefinition* kind = nullptr);

// InvalidMember unless `v` is a usable value of the input `name`: finite,
// above 0, within the band double arithmetic checks soundly (and for as at
// most 1).
void RequireUsable(std::string_view name, double v);
void RequireUsable(std::span<const NamedInput> inputs, const MemberInputs& m);

// H > 2·tf: the web's height, or the tube's inside diameter.
void RequireWebHeight(const MemberInputs& m);

// The check as it stands, value ≤ limit, citing its clause for an axial
// member or for one that carries `loading`.
Check Checked(const CheckDefinition& check, double value, double limit);
Check Checked(const CheckDefinition& check, Loading loading, double value, double limit);

// Kinds welded from plates: H, B, tw, tf read and judged in this order; t
// the thicker plate max(tf, tw), named "tw" when the web is the thicker.
void ReadPlates(const RunInputs& in, NumberSettings numbers, MemberInputs& m);
void AcceptPlateDimensions(MemberInputs& m);
double PlateThickness(const MemberInputs& m);
std::string_view ThickestPlate(const MemberInputs& m);
// A welded section as engineers write it, from its dimensions' texts, height
// first as the catalogue names a rolled one: the I-section "H540×500×10×20"
// (H×B×tw×tf after H), the box "□540×500×10×20", a tube "D325×8" (D×t; B and
// tw unused).
std::string SectionName(SectionShape shape, std::string_view H, std::string_view B,
                        std::string_view tw, std::string_view tf);
// "截面尺寸: " and the SectionName of its shape: "截面尺寸: H540×500×10×20".
void WritePlateSize(const Member& m, SectionShape shape, ReportWriter& report);
inline constexpr ReportTemplate kPlateThicknessLine = "较厚板厚: t = max(tf, tw) = %s mm";

// Two flanges B x tf about the axis at mid-height H, with their own parts.
double FlangePairIx(double B, double tf, double H);

// The I-sections' flange outstand (B − tw)/2 over tf and their web
// `web_depth` over tw, against (10 + 0.1λ̄)εkα and (25 + 0.5λ̄)εkα; the web
// area web_depth·tw may be reduced, `whole_area` (the rest of A) stays whole.
Plates IPlates(const Member& m, double web_depth, double whole_area, double λbar,
               double α);
extern const CheckTexts kIPlateTexts[2];

inline constexpr ReportTemplate kWebFactorLine =
    "腹板有效截面系数: h0/tw = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";
inline constexpr ReportTemplate kFlangeFactorLine =
    "翼缘有效截面系数: b0/tf = %0.2f, λn,p = %0.3f, ρ = %0.3f (7.3.4)";

// Beam-columns of the kinds welded from plates and the rolled H-section.
// A plate's class by Table 3.5.1 from its ratio and the S1 to S4 limits:
// beyond S4 it is S5. "S1" .. "S5".
int PlateClass(double ratio, const std::array<double, 4>& limits);
std::string_view ClassName(int plate_class);
// The flange outstand of the I-sections, 9, 11, 13, 15 εk; the web of the
// I-sections and the box, (33 + 13α0^1.3), (38 + 13α0^1.39),
// (40 + 18α0^1.5), (45 + 25α0^1.66) εk.
std::array<double, 4> OutstandLimits(double εk);
std::array<double, 4> WebLimits(double α0, double εk);
// The plate `check` of a beam-column at `ratio` (8.4.1: against the S4
// limit) with its class.
ClassedPlate ClassedBeamPlate(const CheckDefinition& check, double ratio,
                              const std::array<double, 4>& limits);
// The web h0/tw of the I-sections and the box: beyond S4 InvalidMember on
// "tw" naming 8.4.2.
ClassedPlate BeamWeb(const Member& m, double web_depth, double α0);
// The I-sections: flange (B − tw)/2/tf (beyond S4 it fails: no outstand
// keeps post-buckling strength), web by BeamWeb.
BeamPlates IBeamPlates(const Member& m, double web_depth, double α0);
// Wx = Ix/(H/2), Wy = Iy/(B/2).
void PlateModuli(const Member& m, const Section& s, double& Wx, double& Wy);
// φbx of an I-section (Appendix C, βb = 1, ηb = 0) of gross modulus Wx:
// 1.07 − λy²/(44000εk²) up to λy = 120εk (C.0.5), beyond it C.0.1's
// 4320/λy²·(A·h/Wx)·sqrt(1 + (λy·t1/(4.4h))²)·εk², above 0.6 replaced by
// 1.07 − 0.282/φb; at most 1.0 either way. h = H, t1 = tf.
double IφbX(const Member& m, const Section& s, double Wx);
extern const CheckTexts kIBeamPlateTexts[2];

// Circular tubes, D as H and the wall t as tf: read and judged in this
// order, t = tf, the ring's properties with the true π, the wall D/t against
// 100εk².
void ReadTube(const RunInputs& in, NumberSettings numbers, MemberInputs& m);
void AcceptTubeDimensions(MemberInputs& m);
double TubeThickness(const MemberInputs& m);
std::string_view TubeThickestInput(const MemberInputs& m);
void TubeSection(const MemberInputs& m, Section& s);
Check TubeWall(const Member& m);
// "截面尺寸: D×t": "截面尺寸: D540×20".
void WriteTubeSize(const RunInputs& in, const Member& m, ReportWriter& report);
inline constexpr ReportTemplate kTubeThicknessLine = "较厚板厚: t = tf = %s mm";
extern const CheckTexts kTubeWallTexts[1];
// A beam-column tube: W = I/(D/2); the wall D/t of classes 50, 70, 90, 100
// εk² (Table 3.5.1), its 8.4.1 check against 100εk².
void TubeModuli(const Member& m, const Section& s, double& Wx, double& Wy);
BeamPlates TubeBeamPlates(const Member& m, double α0);
extern const CheckTexts kTubeBeamTexts[1];

// The rules of a circular tube, welded or rolled: all the above, with the
// kind's own classes.
constexpr KindRules TubeRules(SectionClasses (*classes)(const Member& m, bool thick)) {
  return {
      .read = ReadTube,
      .accept_dimensions = AcceptTubeDimensions,
      .accept_plates = RequireWebHeight,
      .thickness = TubeThickness,
      .thickest_input = TubeThickestInput,
      .section = TubeSection,
      .classes = classes,
      .plates = nullptr,
      .wall = TubeWall,
      .write_plates = nullptr,
      .bounded_λ = false,
      .amplified = false,
      .write_size = WriteTubeSize,
      .thickness_line = kTubeThicknessLine,
      .write_classes = nullptr,
      .plate_texts = kTubeWallTexts,
      .web_factor_line = kWebFactorLine,
      .flange_factor_line = kFlangeFactorLine,
      .add_values = nullptr,
      .moduli = TubeModuli,
      .web_depth = nullptr,
      .beam_plates = TubeBeamPlates,
      .γx = 1.15,
      .γy = 1.15,
      .η = 1,
      .φbx = nullptr,
      .beam_plate_texts = kTubeBeamTexts,
  };
}

}  // namespace kind_parts
}  // namespace korvane::gb2017
