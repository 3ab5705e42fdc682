#pragma once
// The hot-rolled H-sections of GB/T 11263-2024 (Table A.1): every section
// with its printed properties, found by its designation or by the name the
// 2017 edition gave it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_settings.h"

namespace korvane {

// The printed texts of a row, in the order of the table's columns.
struct RolledHTexts {
  std::string_view h, b, t1, t2, r, A, mass, Ix, Iy, ix, iy, Wx, Wy;
};

struct RolledHSection {
  std::string_view designation;  // "H400×400×13×21": h×b×t1×t2
  std::string_view alias_2017;   // "HW400×400", or empty
  double h, b, t1, t2, r;        // mm; t1 the web, t2 the flanges
  double A;                      // mm², the printed cm² shifted
  double Ix, Iy;                 // mm⁴, the printed cm⁴ shifted
  double Wx, Wy;                 // mm³, the printed cm³ shifted
  RolledHTexts printed;
};

// Every section, in the table's order.
std::span<const RolledHSection> RolledHSections();

// What a text names: one section, several (a 2017 name or dimensions that
// fit more than one), or none, with the nearest designations.
struct RolledHLookup {
  const RolledHSection* section = nullptr;
  std::vector<const RolledHSection*> candidates;  // when ambiguous or unknown
  bool ambiguous = false;
};

// The section named by its designation ("H400×400×13×21"; "×", "x", "X" or
// "*" between the parts, with or without the leading "H", blanks around the
// parts) or by its 2017 name when that names exactly one ("HN600×200").
// A 2017 name of several sections (HW400×400 names seven) is ambiguous, with
// them all as candidates; an unknown text has up to five candidates, those
// of the same h and b first, then those of the nearest h and b (relative
// differences summed), ties by the nearest plates.
RolledHLookup FindRolledH(std::string_view text);

// The sections whose designation or 2017 name holds `text` ("400", "HN",
// "400x400"; separators as above, letters in either case); every section
// for an empty text.
std::vector<const RolledHSection*> FilterRolledH(std::string_view text);

// The refusal of a text that names no single section, for the report's
// error box: "HW400×400 (GB/T 11263-2017 名称) 对应 7 个截面, 请选其一: …".
std::string RolledHRefusal(std::string_view text, const RolledHLookup& lookup);

// A value as the catalogue prints it ("13.5"), in the separator of `numbers`
// ("13,5"): as reports and books show it.
std::string PrintedValue(std::string_view printed, NumberSettings numbers);

}  // namespace korvane
