/*
 * Maps each sizing family to its name and section kind through one table, reads user lengths into
 * whole tenths of a millimetre, and expands a grid into candidate sections with an exact integer
 * area key. ReadRange's positive STEP and ReadThicknesses' ascending, duplicate-free list are what
 * GridSize's counts and GridCandidates' loops rely on. Precedes fixes the order in which
 * candidates are searched.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sizing/sizing.h"
#include "text/blanks.h"

namespace korvane::sizing {
namespace {

struct FamilyRow {
  Family family;
  std::string_view name;
  SectionKind kind;
};

constexpr FamilyRow kFamilies[] = {
    {Family::RolledH, "rolled-h", SectionKind::RolledH},
    {Family::WeldedI, "welded-i", SectionKind::WeldedI},
    {Family::WeldedBox, "welded-box", SectionKind::WeldedBox},
    {Family::WeldedTube, "welded-tube", SectionKind::WeldedTube},
    {Family::RolledTube, "rolled-tube", SectionKind::RolledTube},
};

const FamilyRow& RowOf(Family family) {
  for (const FamilyRow& row : kFamilies)
    if (row.family == family) return row;
  throw std::out_of_range("sizing family");
}

bool IsTube(Family family) {
  return family == Family::WeldedTube || family == Family::RolledTube;
}

// A positive length of at most one decimal, in tenths: "50" -> 500,
// "12.5" -> 125; blanks around it ignored.
std::optional<std::int64_t> Tenths(std::string_view text) {
  // Only digits and one point pass, so signs and exponents fail. "12." and ".5" also fail, because
  // the tenth must be one digit and the whole part must not be empty. Seven whole digits cap the
  // value at 99999999 tenths, and "0" parses to 0, which callers refuse.
  text = Trim(text, kNumberBlanks);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view tenth =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || whole.size() > 7 ||
      (point != std::string_view::npos && tenth.size() != 1))
    return std::nullopt;
  std::int64_t value = 0;
  for (const char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  value *= 10;
  if (!tenth.empty()) {
    if (tenth[0] < '0' || tenth[0] > '9') return std::nullopt;
    value += tenth[0] - '0';
  }
  return value;
}

// Table 4.4.1 ends at 100 mm for every grade.
constexpr std::int64_t kThickestPlate = 1000;

constexpr std::string_view kNotALength =
    "must be a length in mm with at most one decimal, such as 50 or 12.5";

// The values of a range, LO, LO + STEP, ... up to HI.
std::vector<std::int64_t> Values(const Range& r) {
  std::vector<std::int64_t> out;
  // A step of zero or less would never end this loop; ReadRange refuses such a step and the
  // default grids use positive ones.
  for (std::int64_t v = r.lo; v <= r.hi; v += r.step) out.push_back(v);
  return out;
}

std::uint64_t Count(const Range& r) {
  // An empty range counts 0; {2000, 10000, 500} counts 8000/500 + 1 = 17.
  return r.hi < r.lo ? 0 : static_cast<std::uint64_t>((r.hi - r.lo) / r.step) + 1;
}

}  // namespace

std::string LengthText(std::int64_t tenths, char point) {
  std::string out = std::to_string(tenths / 10);
  // Only a nonzero tenth adds the point: 120 gives "12", while 125 gives "12", the point, then
  // "5".
  if (tenths % 10 != 0) (out += point) += static_cast<char>('0' + tenths % 10);
  return out;
}

double Millimetres(std::int64_t tenths) { return static_cast<double>(tenths) / 10; }

std::string_view FamilyName(Family family) { return RowOf(family).name; }

std::vector<std::string> FamilyNames() {
  std::vector<std::string> names;
  for (const FamilyRow& row : kFamilies) names.emplace_back(row.name);
  return names;
}

std::optional<Family> FindFamily(std::string_view name) {
  for (const FamilyRow& row : kFamilies)
    if (row.name == name) return row.family;
  return std::nullopt;
}

SectionKind KindOf(Family family) { return RowOf(family).kind; }

Family FamilyOf(SectionKind kind) {
  for (const FamilyRow& row : kFamilies)
    if (row.kind == kind) return row.family;
  throw std::out_of_range("no family of that kind");
}

std::vector<std::int64_t> StandardThicknesses() {
  return {60,  80,  100, 120, 140, 160, 180, 200, 220, 250,
          280, 300, 320, 360, 400, 450, 500, 560, 600};
}

Grid DefaultGrid(Family family) {
  Grid grid;
  // Tubes replace H with D from 100 to 1000 mm in 10 mm steps and leave B unused; plate families
  // keep Grid's own H and B.
  if (IsTube(family)) grid.H = {1000, 10000, 100};
  grid.thicknesses = StandardThicknesses();
  return grid;
}

std::optional<std::string> ReadLength(std::string_view text, std::int64_t& tenths) {
  const std::optional<std::int64_t> v = Tenths(text);
  if (!v || *v <= 0) return std::string(kNotALength);
  tenths = *v;
  return std::nullopt;
}

std::optional<std::string> ReadRange(std::string_view text, Range& range) {
  const std::size_t first = text.find(':');
  const std::size_t second =
      first == std::string_view::npos ? first : text.find(':', first + 1);
  // Exactly two colons are required: "1:2" and "1:2:3:4" are refused before any number is read.
  if (second == std::string_view::npos ||
      text.find(':', second + 1) != std::string_view::npos)
    return std::string("must be LO:HI:STEP, such as 200:1000:50");
  const std::optional<std::int64_t> lo = Tenths(text.substr(0, first));
  const std::optional<std::int64_t> hi =
      Tenths(text.substr(first + 1, second - first - 1));
  const std::optional<std::int64_t> step = Tenths(text.substr(second + 1));
  if (!lo || !hi || !step) return "LO, HI and STEP " + std::string(kNotALength);
  if (*lo <= 0) return std::string("LO must be above 0");
  // LO equal to HI is allowed and gives one value; `range` is written only after every test
  // passes.
  if (*lo > *hi) return std::string("LO must not be above HI");
  if (*step <= 0) return std::string("STEP must be above 0");
  range = {*lo, *hi, *step};
  return std::nullopt;
}

std::optional<std::string> ReadThicknesses(std::string_view text,
                                           std::vector<std::int64_t>& thicknesses) {
  std::vector<std::int64_t> out;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::optional<std::int64_t> t = Tenths(text.substr(0, comma));
    // An empty list, an empty item such as one after a trailing comma, or a zero fails the whole
    // list and leaves `thicknesses` unchanged.
    if (!t || *t <= 0) return "each thickness " + std::string(kNotALength);
    out.push_back(*t);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Sorting and dropping duplicates keeps the ascending, each-once rule that the early break in
  // GridCandidates and the pair count in GridSize depend on: "10,6,10" gives {60, 100}.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  thicknesses = std::move(out);
  return std::nullopt;
}

std::uint64_t GridSize(Family family, const Grid& grid) {
  const std::uint64_t t = grid.thicknesses.size();
  switch (family) {
    case Family::RolledH:
      return RolledHSections().size();
    case Family::WeldedI:
    case Family::WeldedBox:
      // tw ≤ tf: t·(t + 1)/2 pairs.
      return Count(grid.H) * Count(grid.B) * (t * (t + 1) / 2);
    case Family::WeldedTube:
    case Family::RolledTube:
      return Count(grid.H) * t;
  }
  return 0;
}

std::vector<Candidate> GridCandidates(Family family, const Grid& grid) {
  std::vector<Candidate> out;
  // One allocation: growing a vector of many candidates step by step costs
  // more in fresh pages than the candidates cost to make.
  out.reserve(static_cast<std::size_t>(GridSize(family, grid)));
  switch (family) {
    case Family::RolledH:
      for (const RolledHSection& s : RolledHSections()) {
        Candidate c{std::llround(s.h * 10), std::llround(s.b * 10),
                    std::llround(s.t2 * 10), std::llround(s.t1 * 10),
                    // The printed A, in mm² a whole number (cm² to two decimals).
                    std::llround(s.A * 100), &s};
        if (grid.max_h && c.H > *grid.max_h) continue;
        if (grid.max_b && c.B > *grid.max_b) continue;
        out.push_back(c);
      }
      break;
    case Family::WeldedI:
    case Family::WeldedBox: {
      // The plates the rules refuse are no candidates: a web of no height
      // (H ≤ 2·tf), flanges no wider than the web or webs (B ≤ tw for the
      // I-section, B ≤ 2·tw for the box), a plate beyond Table 4.4.1.
      const std::int64_t webs = family == Family::WeldedBox ? 2 : 1;
      for (const std::int64_t H : Values(grid.H))
        for (const std::int64_t B : Values(grid.B))
          for (const std::int64_t tf : grid.thicknesses)
            for (const std::int64_t tw : grid.thicknesses) {
              // Thicknesses ascend, so once tw exceeds tf every later tw does too.
              if (tw > tf) break;
              if (H <= 2 * tf || B <= webs * tw || tf > kThickestPlate) continue;
              // The key is in hundredths of mm². An I-section with H 200, B 200, tf 10 and tw 6 mm
              // gives 1800·60 + 2·100·2000 = 508,000, that is 5,080 mm².
              out.push_back(
                  {H, B, tf, tw, webs * (H - 2 * tf) * tw + 2 * tf * B, nullptr});
            }
      break;
    }
    case Family::WeldedTube:
    case Family::RolledTube:
      for (const std::int64_t D : Values(grid.H))
        for (const std::int64_t t : grid.thicknesses) {
          if (D <= 2 * t || t > kThickestPlate) continue;  // no bore; beyond Table 4.4.1
          // t·(D − t) is the ring's area without its factor π, which is common to all tubes and so
          // keeps their order. D 100 with t 6 mm gives 60·940 = 56,400, and 56,400·π/100 ≈ 1,771.9
          // mm².
          out.push_back({D, 0, t, 0, t * (D - t), nullptr});
        }
      break;
  }
  return out;
}

bool Precedes(const Candidate& a, const Candidate& b) {
  // Ties in area fall to H, B, tf and tw in turn, so the order never depends on where a candidate
  // sat in the grid.
  if (a.area != b.area) return a.area < b.area;
  if (a.H != b.H) return a.H < b.H;
  if (a.B != b.B) return a.B < b.B;
  if (a.tf != b.tf) return a.tf < b.tf;
  return a.tw < b.tw;
}

std::vector<Candidate> Candidates(Family family, const Grid& grid) {
  std::vector<Candidate> out = GridCandidates(family, grid);
  std::sort(out.begin(), out.end(), Precedes);
  return out;
}

}  // namespace korvane::sizing
