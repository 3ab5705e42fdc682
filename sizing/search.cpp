#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gb2017/kind_rules.h"
#include "engine/gb2017/member.h"
#include "engine/gb2017/run_2017.h"
#include "engine/gb2017/steel.h"
#include "engine/sections/section_kinds.h"
#include "sizing/sizing.h"
#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane::sizing {
namespace {

constexpr int kAlternatives = 4;
constexpr double kSteelDensity = 7850;  // kg/m³

// The dimension inputs a candidate gives: the input names of its kind.
bool IsDimension(const std::string& field) {
  return field == "H" || field == "B" || field == "tw" || field == "tf" ||
         field == "section";
}

// The highest design strength of the grade, that of its thinnest plates:
// no section of that grade has a higher f.
double HighestStrength(std::string_view grade) {
  const std::optional<gb2017::SteelGrade> steel = gb2017::ReadSteelGrade(grade);
  if (!steel) return 0;
  return gb2017::DesignStrengths(*steel, 1)->f;
}

// The member's inputs with the candidate's section.
gb2017::MemberInputs InputsOf(const gb2017::MemberInputs& member, const Candidate& c) {
  gb2017::MemberInputs in = member;
  if (c.rolled != nullptr) {
    in.section = c.rolled->designation;
  } else {
    in.H = Millimetres(c.H);
    in.B = Millimetres(c.B);
    in.tf = Millimetres(c.tf);
    in.tw = Millimetres(c.tw);
  }
  return in;
}

// The catalogue's mass per metre as printed ("129.0"), read by the number
// rules with the catalogue's point, whatever the process's locale says.
double PrintedMass(const RolledHSection& s) {
  return ParseNumberTextDouble(s.printed.mass, NumberSettings{'.'});
}

Assessed AssessedOf(const Candidate& c, const gb2017::Assessment& a) {
  const Check* governing = GoverningCheck(a.checks);
  return {c,
          AllSatisfied(a.checks),
          governing != nullptr ? std::string(governing->id) : std::string(),
          governing != nullptr ? std::string(governing->clause) : std::string(),
          governing != nullptr ? governing->Ratio() : 0,
          a.A,
          c.rolled != nullptr ? PrintedMass(*c.rolled) : a.A * 1e-6 * kSteelDensity};
}

// A beam-column's bound on the gross area, 0 for the axial member. Its
// combined-strength takes N/An + M/(γ·Wn) ≤ f at the end of the larger
// moment, An = as·A and Wn = as·W, and W = I/(h/2) ≤ A·h/2 for a section
// symmetric about the axis (no fibre lies beyond h/2); γ ≤ 1.2 and f ≤
// f_highest for every candidate. So a candidate passes only where
//   A ≥ (N + 2·M/(1.2·h_max)) / (as·f_highest),
// with M the larger of the moments about x over the largest H and about y
// over the largest B (for a tube its D), and the tube's resultant at least
// either. The catalogue's printed Wx, Wy keep below A·h/2 and A·b/2 (tested).
double BentLeastArea(const gb2017::MemberInputs& member,
                     const std::vector<Candidate>& candidates, double f_highest) {
  constexpr double kLargestγ = 1.2;  // γy of the I and H (Table 8.1.1)
  const gb2017::Loads& l = member.loads;
  const double Mx = 1e6 * std::max(std::fabs(l.Mx1), std::fabs(l.Mx2));
  const double My = 1e6 * std::max(std::fabs(l.My1), std::fabs(l.My2));
  if (!(Mx > 0 || My > 0) || !(member.as > 0)) return 0;
  std::int64_t H = 0, B = 0;
  for (const Candidate& c : candidates) H = std::max(H, c.H), B = std::max(B, c.B);
  const bool tube =
      member.kind == SectionKind::WeldedTube || member.kind == SectionKind::RolledTube;
  const double across_x = Millimetres(H), across_y = tube ? across_x : Millimetres(B);
  const double moment_term =
      2 / kLargestγ * std::max(Mx / across_x, across_y > 0 ? My / across_y : 0.0);
  const double least = (1000 * l.P + moment_term) / (member.as * f_highest);
  return std::isfinite(least) ? least : 0;
}

}  // namespace

std::string SectionText(Family family, const Candidate& c) {
  if (c.rolled != nullptr) return std::string(c.rolled->designation);
  // As the report's size line names it.
  return gb2017::kind_parts::SectionName(SectionKindOf(KindOf(family)).shape,
                                         LengthText(c.H, '.'), LengthText(c.B, '.'),
                                         LengthText(c.tw, '.'), LengthText(c.tf, '.'));
}

MemberRequest RequestFor(const MemberRequest& base, Family family, const Candidate& c) {
  MemberRequest r = base;
  r.rules = RuleSet::Gb50017_2017;
  const SectionKindDefinition& kind = SectionKindOf(KindOf(family));
  r.inputs.kind = static_cast<int>(kind.kind);
  r.inputs.kind_text = kind.name;
  if (c.rolled != nullptr) {
    r.inputs.section = c.rolled->designation;
    return r;
  }
  r.inputs.section.clear();
  // The number texts a single run reads, in its separator.
  const char point = base.numbers.decimal_separator;
  r.inputs.H = LengthText(c.H, point);
  r.inputs.tf = LengthText(c.tf, point);
  if (kind.Reads("B")) r.inputs.B = LengthText(c.B, point);
  if (kind.Reads("tw")) r.inputs.tw = LengthText(c.tw, point);
  return r;
}

Result Size(const MemberRequest& base, Family family, const Grid& grid) {
  Result result;
  result.family = family;
  result.grid = grid;
  result.numbers = base.numbers;
  std::vector<Candidate> candidates = GridCandidates(family, grid);
  if (candidates.empty()) return result;

  // The member's own inputs, read once as a single run reads them; a text
  // that fails fails the sizing.
  gb2017::MemberInputs member;
  try {
    member = gb2017::ReadMemberInputs(RequestFor(base, family, candidates.front()).inputs,
                                      base.grade, base.numbers);
  } catch (const Exception& e) {
    result.error = RunFailure{e.KindName(), e.Message(), {}};
    return result;
  }
  // Every candidate of the grade is judged by its own f, which depends on
  // its thickness: a bound for all of them is the highest f the grade has.
  // A candidate of area A < N/f_highest has N/A > f_highest ≥ its f and
  // fails strength-gross, and so does every candidate before it in the
  // order; the search starts after them. (A bound on the candidate's own f
  // would not do: a thicker, larger neighbour has a lower f.)
  const double N = 1000 * member.loads.P;
  const double f_highest = HighestStrength(base.grade);
  // The keys are hundredths of mm²; a tube's A is π times its key.
  const double per_key =
      (family == Family::WeldedTube || family == Family::RolledTube ? std::numbers::pi
                                                                    : 1.0) /
      100;
  auto first = candidates.begin();
  if (f_highest > 0 && N > 0) {
    // A little below the bound, so that rounding never skips a candidate
    // that could pass.
    const double least =
        std::max(N / f_highest, BentLeastArea(member, candidates, f_highest)) *
        (1 - 1e-9);
    first = std::partition(candidates.begin(), candidates.end(), [&](const Candidate& c) {
      return static_cast<double>(c.area) * per_key < least;
    });
  }
  const bool all_below = first == candidates.end();

  // The rest in the order of the search, a batch at a time: the smallest
  // of them selected and sorted, then checked, until the chosen section and
  // its alternatives are found. The order is Precedes' throughout, as if the
  // whole grid were sorted, without sorting what is never reached.
  std::uint64_t refused = 0;
  std::ptrdiff_t batch = 512;
  while (
      first != candidates.end() &&
      !(result.chosen && static_cast<int>(result.alternatives.size()) == kAlternatives)) {
    const auto last = candidates.end() - first > batch ? first + batch : candidates.end();
    std::nth_element(first, last - 1, candidates.end(), Precedes);
    std::sort(first, last, Precedes);
    for (; first != last; ++first) {
      if (result.chosen && static_cast<int>(result.alternatives.size()) == kAlternatives)
        break;
      const Candidate& c = *first;
      gb2017::Assessment a;
      try {
        a = gb2017::Assess(InputsOf(member, c));
      } catch (const InvalidMember& e) {
        if (!IsDimension(e.Field())) {
          result.error = RunFailure{e.KindName(), e.Message(), e.Field()};
          return result;
        }
        ++refused;
        continue;
      }
      ++result.checked;
      Assessed assessed = AssessedOf(c, a);
      if (!result.lowest || assessed.utilisation < result.lowest->utilisation)
        result.lowest = assessed;
      if (!assessed.satisfied) continue;
      if (!result.chosen)
        result.chosen = std::move(assessed);
      else
        result.alternatives.push_back(std::move(assessed));
    }
    batch *= 2;
  }
  // Nothing passed, and every candidate lay below the bound: the largest
  // is checked, for the lowest utilisation the grid reaches.
  if (!result.lowest && all_below) {
    const Candidate& largest =
        *std::max_element(candidates.begin(), candidates.end(), Precedes);
    try {
      result.lowest = AssessedOf(largest, gb2017::Assess(InputsOf(member, largest)));
      ++result.checked;
    } catch (const InvalidMember&) {
      ++refused;
    }
  }
  result.candidates = candidates.size() - refused;
  return result;
}

}  // namespace korvane::sizing
