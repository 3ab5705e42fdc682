/*
 * Resolves a typed section name to one row of the rolled-H table, or to a list of candidates.
 * FindRolledH normalizes the text and puts an H before a bare number. It then tries the exact
 * designation and then the 2017 alias, through an index built once on first use. If both fail, it
 * parses the series and the numbers and either matches h, b, t1 and t2 exactly or ranks up to five
 * nearest rows. RolledHRefusal builds the message for any lookup left without a single section,
 * and FilterRolledH matches the text as a substring of either name.
 */
#include "engine/sections/rolled_h_catalogue.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/sections/rolled_h_table.h"

namespace korvane {
namespace {

// The separator is a multi-byte UTF-8 sequence, so every scan below compares and skips it by its
// full byte size, never one char at a time.
constexpr std::string_view kTimes = "×";  // U+00D7, the catalogue's separator
// The cap on the rows that Nearest returns for an unknown name.
constexpr std::size_t kMostCandidates = 5;
// The sample designation quoted by the refusals that ask for a proper name.
constexpr std::string_view kExample = "H400×400×13×21";

// The text without blanks, each separator as "×", letters in upper case:
// " hw400 x 400" -> "HW400×400".
std::string Normalized(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    // A lower-case x also becomes the separator here, before the upper-casing branch could see it.
    if (c == 'x' || c == 'X' || c == '*') {
      out += kTimes;
    } else if (text.substr(i).starts_with(kTimes)) {
      out += kTimes;
      // The loop's own ++i covers the last byte, so only size − 1 more are skipped.
      i += kTimes.size() - 1;
    } else {
      // Only ASCII a–z are shifted; every other byte, including bytes of other multi-byte
      // characters, is copied unchanged.
      out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return out;
}

// A plain decimal, "13" or "3.2", as the double nearest it: the digits and
// the power of ten are exact, so their quotient is rounded once.
std::optional<double> Decimal(std::string_view text) {
  // At most 12 digits keeps digits below 2^53 and scale at most 10^11, so both stay exact doubles.
  if (text.empty() || text.size() > 12) return std::nullopt;
  double digits = 0, scale = 1;
  bool point = false, any = false;
  for (const char c : text) {
    // A second point falls through to the final branch and rejects the text.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      // "3.25" gives digits 325 and scale 100, so the result is 325 / 100 = 3.25.
      if (point) scale *= 10;
      any = true;
    } else {
      return std::nullopt;
    }
  }
  // "." alone has no digit and is refused.
  if (!any) return std::nullopt;
  return digits / scale;
}

// The series letters and the numbers of a normalized name: "HW400×400" ->
// {"HW", {400, 400}}; nothing when a part is not a number.
struct Name {
  std::string series;
  std::vector<double> parts;
};

std::optional<Name> ReadName(const std::string& text) {
  Name name;
  std::size_t i = 0;
  while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z') name.series += text[i++];
  std::string_view rest = std::string_view(text).substr(i);
  while (true) {
    const std::size_t at = rest.find(kTimes);
    // When no separator is left, at is npos and substr takes the rest, so the last part is read
    // before the loop breaks. An empty part, as in "400××400", a trailing "×" or a name with
    // letters only, fails Decimal and rejects the whole name.
    const std::optional<double> v = Decimal(rest.substr(0, at));
    if (!v) return std::nullopt;
    name.parts.push_back(*v);
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + kTimes.size());
  }
  return name;
}

// The comparison is exact, so a part matches only when it parses to the same double as the table's
// value. Only a four-part name can match.
bool SameDimensions(const RolledHSection& s, const std::vector<double>& parts) {
  return parts.size() == 4 && s.h == parts[0] && s.b == parts[1] && s.t1 == parts[2] &&
         s.t2 == parts[3];
}

// How far a section's dimensions from `first` to `last` (0 h, 1 b, 2 t1,
// 3 t2) are from those given, relative to them.
double Distance(const RolledHSection& s, const std::vector<double>& parts,
                std::size_t first, std::size_t last) {
  const double dims[] = {s.h, s.b, s.t1, s.t2};
  double d = 0;
  // The loop stops at parts.size(), so a missing plate adds nothing. For parts {400, 400} and a
  // row with h 394 and b 398, the sum is 6/400 + 2/400 = 0.02.
  for (std::size_t i = first; i < parts.size() && i <= last; ++i)
    d += std::abs(dims[i] - parts[i]) / parts[i];
  return d;
}

std::vector<const RolledHSection*> Nearest(const std::vector<double>& parts) {
  std::vector<const RolledHSection*> all;
  // One number, or more than four, gives no candidates.
  if (parts.size() < 2 || parts.size() > 4) return all;
  for (const RolledHSection& s : RolledHSections()) all.push_back(&s);
  const auto same_hb = [&parts](const RolledHSection* s) {
    return s->h == parts[0] && s->b == parts[1];
  };
  // The sort is stable, so ties keep the table's order. With only h and b given, the plate
  // distance is 0 for every row and the order falls back to the table's.
  std::stable_sort(all.begin(), all.end(),
                   [&](const RolledHSection* a, const RolledHSection* b) {
                     // The same h and b first, then the nearest h and b,
                     // then the nearest plates.
                     if (same_hb(a) != same_hb(b)) return same_hb(a);
                     const double a_hb = Distance(*a, parts, 0, 1);
                     const double b_hb = Distance(*b, parts, 0, 1);
                     if (a_hb != b_hb) return a_hb < b_hb;
                     return Distance(*a, parts, 2, 3) < Distance(*b, parts, 2, 3);
                   });
  // The list is cut to the first five ranked rows.
  all.resize(std::min(all.size(), kMostCandidates));
  return all;
}

// The designations are joined with "、", with no separator before the first.
std::string Joined(const std::vector<const RolledHSection*>& sections) {
  std::string out;
  for (const RolledHSection* s : sections)
    out += (out.empty() ? "" : "、") + std::string(s->designation);
  return out;
}

// The catalogue by its normalized names, made once: a member names its
// section by a look-up, not a walk through the table.
struct Index {
  std::unordered_map<std::string, const RolledHSection*> designations;
  std::unordered_map<std::string, std::vector<const RolledHSection*>> aliases;

  Index() {
    for (const RolledHSection& s : rolled_h_table::kSections) {
      // emplace keeps the first row when two designations normalize alike. Alias lists keep the
      // table's order.
      designations.emplace(Normalized(s.designation), &s);
      if (!s.alias_2017.empty()) aliases[Normalized(s.alias_2017)].push_back(&s);
    }
  }
};

const Index& CatalogueIndex() {
  // The index is built on the first call and reused by every later call.
  static const Index index;
  return index;
}

}  // namespace

std::span<const RolledHSection> RolledHSections() { return rolled_h_table::kSections; }

RolledHLookup FindRolledH(std::string_view text) {
  RolledHLookup lookup;
  std::string name = Normalized(text);
  if (name.empty()) return lookup;
  // "400×400×13×21" becomes "H400×400×13×21" here.
  if (name.front() >= '0' && name.front() <= '9') name.insert(0, "H");
  const Index& index = CatalogueIndex();
  // An exact designation wins before any alias is tried.
  if (const auto found = index.designations.find(name);
      found != index.designations.end()) {
    lookup.section = found->second;
    return lookup;
  }
  // A 2017 name, which may name several sections.
  if (const auto found = index.aliases.find(name); found != index.aliases.end())
    lookup.candidates = found->second;
  // An alias naming exactly one row resolves like a designation, and its candidates are emptied.
  if (lookup.candidates.size() == 1) {
    lookup.section = lookup.candidates.front();
    lookup.candidates.clear();
    return lookup;
  }
  if (!lookup.candidates.empty()) {
    lookup.ambiguous = true;
    return lookup;
  }
  const std::optional<Name> read = ReadName(name);
  // An unparsable name returns no candidates. A parsed name whose series is not H (HW, HN and so
  // on, when not an alias) skips the exact match below and gets only ranked candidates.
  if (!read || (!read->series.empty() && read->series != "H")) {
    if (read) lookup.candidates = Nearest(read->parts);
    return lookup;
  }
  // The first row equal in all four dimensions is taken.
  for (const RolledHSection& s : RolledHSections())
    if (SameDimensions(s, read->parts)) {
      lookup.section = &s;
      return lookup;
    }
  lookup.candidates = Nearest(read->parts);
  return lookup;
}

std::vector<const RolledHSection*> FilterRolledH(std::string_view text) {
  // An empty needle is found in every string, so every section is returned.
  const std::string needle = Normalized(text);
  std::vector<const RolledHSection*> out;
  for (const RolledHSection& s : RolledHSections())
    if (Normalized(s.designation).find(needle) != std::string::npos ||
        (!s.alias_2017.empty() &&
         Normalized(s.alias_2017).find(needle) != std::string::npos))
      out.push_back(&s);
  return out;
}

std::string RolledHRefusal(std::string_view text, const RolledHLookup& lookup) {
  const std::string shown(text);
  // Blank text asks for a designation rather than reporting an unknown one.
  if (Normalized(text).empty())
    return "section 必须给出 GB/T 11263-2024 的截面型号, 例如 " + std::string(kExample);
  if (lookup.ambiguous)
    return shown + " (GB/T 11263-2017 的名称) 对应 " +
           std::to_string(lookup.candidates.size()) +
           " 个截面, 请选其一: " + Joined(lookup.candidates);
  // With no candidates at all, the message explains the h×b×t1×t2 form instead of listing rows.
  if (lookup.candidates.empty())
    return "GB/T 11263-2024 中没有截面 " + shown + "; 截面型号写作 h×b×t1×t2, 例如 " +
           std::string(kExample);
  return "GB/T 11263-2024 中没有截面 " + shown +
         "; 相近的截面: " + Joined(lookup.candidates);
}

std::string PrintedValue(std::string_view printed, NumberSettings numbers) {
  std::string out(printed);
  // Every '.' is replaced, not only the first.
  std::replace(out.begin(), out.end(), '.', numbers.decimal_separator);
  return out;
}

}  // namespace korvane
