#pragma once
// The first stage of a GB 50017-2017 run: the texts of the inputs read into
// the member, and the member refused when the code cannot check it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/gb2017/steel.h"
#include "engine/member_data.h"
#include "engine/run.h"
#include "engine/sections/rolled_h_catalogue.h"

namespace korvane::gb2017 {

// The loads as numbers: the axial force P, kN; the end moments about x and
// y, kN·m, 0 where none is typed; the equivalent-moment factors typed in
// place of the computed ones, nothing where none is.
struct Loads {
  double P = 0;
  double Mx1 = 0, Mx2 = 0, My1 = 0, My2 = 0;
  std::optional<double> bmx, btx, bmy, bty;
};

// The inputs as numbers, before any of them is judged. Units: N, mm, MPa;
// P in kN. The tube reads neither B nor tw (they stay 0).
struct MemberInputs {
  SectionKind kind = SectionKind::WeldedI;
  FlangeEdge edge = FlangeEdge::FlameCut;
  double H = 0, B = 0, tw = 0, tf = 0;
  Loads loads;
  double Lox = 0, Loy = 0, as = 0;
  std::string grade;  // as typed
  // A section named from the catalogue: the name as typed, and once
  // accepted its row, with H, B, tw, tf its h, b, t1, t2 and r its root
  // radius.
  std::string section;
  const RolledHSection* rolled = nullptr;
  double r = 0;
};

// A member the code can check, with its steel.
struct Member {
  MemberInputs in;
  SteelGrade grade = SteelGrade::Q235;
  double t = 0;             // the thickness that selected the row of the grade's table
  SteelStrengths strength;  // that row
  double εk = 1;            // sqrt(235 / nominal yield)
  double N = 0;             // 1000·P, N
};

// Reads H, B, tw, tf, P, the moments Mx1, Mx2, My1, My2 and the factors
// bmx, btx, bmy, bty (those typed), Lox, Loy, as (the tube skips B and tw)
// in this order with kind_parts::ReadNumber; fy and fa are not read.
// Throws, at the first text that fails, EConvertError or EOverflow with the
// messages of the classic run; std::out_of_range for a section-kind index
// (or, for the I-section, a flange-edge index) outside its list.
MemberInputs ReadMemberInputs(const RunInputs& in, std::string_view grade,
                              NumberSettings numbers);

// The member with its steel, or InvalidMember naming the first input at
// fault, in this order:
//   the grade ("未知钢材牌号: Q999 (可选 Q235、...)", field "grade"; for
//   GB/T 19879 plates and weathering steels with the reason, see RefusalOf);
//   each of H, B, tw, tf, P, Lox, Loy, as that the kind reads: a finite
//   number ("tf 必须是有限的数值"), above 0 ("tf 必须大于 0"; "P 必须是大于 0
//   的轴心压力"), within what double arithmetic checks soundly, 1e-20 to 1e20
//   ("H 超出可计算的范围 [1e-20, 1e20]"); as at most 1 ("as 必须在 (0, 1]
//   之内"); after P, for a member with moments, the moments and the typed
//   factors (AcceptMoments, engine/gb2017/beam_column.h);
//   the plates: H > 2·tf ("H 必须大于 2·tf", for the tube its inside
//   diameter), for the I-section B > tw, for the box B > 2·tw;
//   the thickness that selects the row of Table 4.4.1 at most 100 mm ("Q235
//   钢材无厚度大于 100 mm 的设计强度", field "tf" or "tw", the thicker one).
Member AcceptMember(const MemberInputs& in);

}  // namespace korvane::gb2017
