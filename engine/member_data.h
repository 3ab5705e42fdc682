#pragma once
// The member record: inputs and results of one calculation run. One instance
// lives for the whole program, owned by the caller, overwritten field by
// field by every run and never reset as a whole.

#include <string>

#include "text/checked_float.h"

namespace korvane {

// Item index of the section-kind list (engine/sections/section_kinds.h).
enum class SectionKind : int {
  WeldedI = 0,
  WeldedBox = 1,
  WeldedTube = 2,
  RolledH = 3,     // gb50017-2017 only
  RolledTube = 4,  // gb50017-2017 only
};

// Item index of the flange-edge list.
enum class FlangeEdge : int { FlameCut = 0, RolledOrSheared = 1 };

// Units: N, mm, MPa; the axial force P in kN.
struct MemberData {
  std::string member_id;  // the identifier as typed, not trimmed
  SectionKind kind = SectionKind::WeldedI;
  Single B;    // flange width (not used for the tube)
  Single H;    // section height; for the tube the outside diameter D
  Single tf;   // flange thickness; for the tube the wall thickness
  Single tw;   // web thickness (not used for the tube)
  Single P;    // axial force, kN
  Single Lox;  // effective length about x
  Single Loy;  // effective length about y
  Single fy;   // yield strength
  Single fa;   // design compressive strength
  Single as;   // net area over gross area
  FlangeEdge edge = FlangeEdge::FlameCut;

  Single A;                    // gross area
  Single An;                   // net area as*A
  Single Ix, Iy;               // second moments of area
  Single ix, iy;               // radii of gyration
  Single λx, λy;               // slenderness ratios
  Single t;                    // governing plate thickness
  std::string x_Type, y_Type;  // buckling class letters "A".."D"
  Single φx, φy;               // stability coefficients
  Single φmin;
  Single f_stress;  // N/An
  // N/(φA). The spelling is the record's established name, kept on purpose:
  // the status text prints it and scripts read it from the JSON record.
  Single f_bulkling;
};

}  // namespace korvane
