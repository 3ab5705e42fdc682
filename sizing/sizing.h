#pragma once
// Sizing: the lightest section of a family that satisfies every deciding
// check of the GB 50017-2017 rules for a member's force, lengths, grade and
// the rest, found by checking the family's candidates in the order of their
// gross area.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/member_check.h"
#include "engine/sections/rolled_h_catalogue.h"

namespace korvane::sizing {

// The families a member may be sized from, and the kind each checks as.
enum class Family { RolledH, WeldedI, WeldedBox, WeldedTube, RolledTube };

// "rolled-h", "welded-i", "welded-box", "welded-tube", "rolled-tube".
std::string_view FamilyName(Family family);
std::vector<std::string> FamilyNames();
std::optional<Family> FindFamily(std::string_view name);
SectionKind KindOf(Family family);
// The family of a section kind (the window sizes the kind it shows).
Family FamilyOf(SectionKind kind);

// A range LO:HI:STEP of whole or tenth millimetres, kept in tenths.
struct Range {
  std::int64_t lo = 0, hi = 0, step = 0;
};

// The grid of a family: its bounds and thicknesses, in tenths of a mm.
struct Grid {
  Range H{2000, 10000, 500};  // H, or for a tube D
  Range B{2000, 8000, 500};
  std::vector<std::int64_t> thicknesses;     // ascending, each once
  std::optional<std::int64_t> max_h, max_b;  // rolled-h only
};

// The plate thicknesses of the grids: 6 to 60 mm.
std::vector<std::int64_t> StandardThicknesses();
// The default grid of a family: H 200:1000:50 and B 200:800:50 for the
// plates, D 100:1000:10 for the tubes, the standard thicknesses.
Grid DefaultGrid(Family family);

// A length in tenths as its text, `point` before a tenth: (125, ',') ->
// "12,5", (120, '.') -> "12"; and as millimetres, 125 -> 12.5.
std::string LengthText(std::int64_t tenths, char point);
double Millimetres(std::int64_t tenths);

// "200:1000:50" -> {2000, 10000, 500}; an error text naming what is wrong
// (LO > HI, STEP ≤ 0, not a number, more than one decimal).
std::optional<std::string> ReadRange(std::string_view text, Range& range);
// "6,8,10" -> {60, 80, 100}; an error text for an empty list or a value
// that is not a positive number of at most one decimal.
std::optional<std::string> ReadThicknesses(std::string_view text,
                                           std::vector<std::int64_t>& thicknesses);
// "400" -> 4000.
std::optional<std::string> ReadLength(std::string_view text, std::int64_t& tenths);

// The candidates of a grid before any is checked; more than this is refused.
inline constexpr std::uint64_t kMostCandidates = 10'000'000;
// The number of candidates a grid makes, before the rule set refuses any.
std::uint64_t GridSize(Family family, const Grid& grid);

// One section of a family: its dimensions in tenths of a mm (for a rolled
// section its h, b, t1, t2), the exact key it is ordered by, and for a
// rolled section its catalogue row.
struct Candidate {
  std::int64_t H = 0, B = 0, tf = 0, tw = 0;
  // (H − 2tf)·tw + 2·tf·B for the I-section, 2·(H − 2tf)·tw + 2·tf·B for the
  // box, t·(D − t) for a tube, in hundredths of mm²; the printed A in mm²
  // ×100 for a rolled section.
  std::int64_t area = 0;
  const RolledHSection* rolled = nullptr;
};

// The order of the search: ascending area, ties by the smaller H, then B,
// then tf, then tw.
bool Precedes(const Candidate& a, const Candidate& b);
// Every candidate of the grid, in no order.
std::vector<Candidate> GridCandidates(Family family, const Grid& grid);
// Every candidate of the grid in the order of the search.
std::vector<Candidate> Candidates(Family family, const Grid& grid);

// The request of a single run of `base` with the candidate's section, its
// dimensions as number texts in the decimal separator of the run.
MemberRequest RequestFor(const MemberRequest& base, Family family, const Candidate& c);

// What one candidate's check decided.
struct Assessed {
  Candidate candidate;
  bool satisfied = false;
  std::string governing;  // the governing check's id and clause
  std::string clause;
  double utilisation = 0;  // its value/limit
  double area = 0;         // A as the rules computed it, mm²
  double mass = 0;         // kg/m: the printed mass, or A × 7850 kg/m³
};

struct Result {
  Family family = Family::RolledH;
  Grid grid;
  std::uint64_t candidates = 0;  // the grid's, less those the rules refuse
  std::uint64_t checked = 0;     // checked until the alternatives were found
  std::optional<Assessed> chosen;
  std::vector<Assessed> alternatives;  // up to four
  std::optional<Assessed> lowest;      // the lowest utilisation checked
  // A fault of the member itself (a force or length that is refused or not
  // a number): no candidate can be checked.
  std::optional<RunFailure> error;
  NumberSettings numbers;  // the request's, for the selection's texts
};

// Sizes `base` (its force, lengths, as, grade, edge; its section ignored)
// from `family` over `grid`, on one thread.
Result Size(const MemberRequest& base, Family family, const Grid& grid);

// The text of a candidate's section as the report's size line names it:
// the designation, H540×500×10×20 (H×B×tw×tf), □540×500×10×20 for the box,
// D273×8 for a tube, with "." before a tenth (the JSON's; the report's
// block uses its own separator).
std::string SectionText(Family family, const Candidate& c);

// The block "截面选择" that opens the report of a sizing, one line each.
std::vector<std::string> SelectionLines(const Result& result);

// "在给定范围内没有满足要求的截面", with the family and the lowest
// utilisation found.
std::string NothingPassesMessage(const Result& result);

}  // namespace korvane::sizing
