#pragma once
// The inputs of a member as definitions: the name that the command line's
// option (--NAME), a member list's column and the page's field all take,
// where a request keeps its text, the rule that reads it, the rule sets that
// read it, the window's caption, the book's row and the option's help. The
// front ends go through this table and name no input of their own; a new
// input is a row here and its field in RunInputs.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/member_check.h"

namespace korvane {

// Where a request keeps an input's text.
enum class InputPlace {
  Text,   // a text of RunInputs, read by the run as typed
  Kind,   // the section kind: a list index or the item text (FindSectionKind)
  Edge,   // the flange edge: the same for kFlangeEdgeItems
  Grade,  // the steel grade of the request
};

// What a member list does with the column of an input under a rule set that
// does not read it (the command line refuses such an option whatever its
// text).
enum class UnreadColumn {
  Refused,      // the list is refused, naming the rule set that reads it
  Accepted,     // taken and ignored: one list serves both rule sets (the grade)
  Empty,        // a row that leaves it empty passes, others are refused (a factor)
  EmptyOrZero,  // empty or a number that reads as zero passes (a moment: none)
};

struct InputDefinition {
  std::string_view name;  // "P"
  InputPlace place = InputPlace::Text;
  // The text in the inputs, for Text places.
  std::string& (*text)(RunInputs& in) = nullptr;
  bool number = false;  // read by the number rules (ParseNumberText)
  bool classic = true;  // read by the classic rules
  bool gb2017 = true;   // read by the GB 50017-2017 rules
  // The window's caption, the book's row (caption, symbol, unit); empty for
  // the dimensions, which their kinds caption (SectionInput).
  std::string_view caption, book_caption, symbol, unit;
  std::string_view help;  // the option's, in --help
  UnreadColumn unread = UnreadColumn::Refused;

  bool ReadBy(RuleSet rules) const {
    return rules == RuleSet::Classic ? classic : gb2017;
  }

  // The text of a Text input.
  const std::string& Text(const RunInputs& in) const {
    // The accessor hands out a reference and changes nothing.
    return text(const_cast<RunInputs&>(in));
  }
};

// In a member list's column order (what its messages list); the moments and
// their factors, which only gb50017-2017 reads, last.
inline constexpr std::array<InputDefinition, 23> kInputDefinitions = {{
    {"id", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.member_id; },
     false, true, true, "构件编号", "构件编号", "", "",
     "member identifier, echoed as typed (default \"L1\")"},
    // Its help lists the kinds of the table (the command line's KindHelp).
    {"kind", InputPlace::Kind, nullptr, false, true, true, "截面类型", "截面类型", "", "",
     ""},
    {"H", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.H; }, true,
     true, true, "", "", "", "",
     "section height H, mm; for the tube the outside diameter D (default 540)"},
    {"B", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.B; }, true,
     true, true, "", "", "", "",
     "flange width B, mm; read but not used for the tube (default 500)"},
    {"tw", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.tw; }, true,
     true, true, "", "", "", "",
     "web thickness tw, mm; read but not used for the tube (default 10)"},
    {"tf", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.tf; }, true,
     true, true, "", "", "", "",
     "flange thickness tf, mm; for the tube the wall thickness (default 20)"},
    {"fy", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.fy; }, true,
     true, false, "构件强度fy", "钢材屈服强度", "fy", "MPa",
     "classic only: yield strength of the steel fy, MPa (default 235)"},
    {"fa", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.fa; }, true,
     true, false, "抗压强度fa", "抗压强度设计值", "fa", "MPa",
     "classic only: design compressive strength fa, MPa (default 205)"},
    {"P", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.P; },
     true, true, true, "轴力P (kN)", "轴心压力", "P", "kN",
     "axial force P, kN (default 4500)"},
    {"Lox", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.Lox; }, true,
     true, true, "主轴计算长度Lox(mm)", "主轴计算长度", "Lox", "mm",
     "effective length about the major axis x, mm (default 7000)"},
    {"Loy", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.Loy; }, true,
     true, true, "次轴计算长度Loy(mm)", "次轴计算长度", "Loy", "mm",
     "effective length about the minor axis y, mm (default 3500)"},
    {"as", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.as; }, true,
     true, true, "毛截面率", "净截面与毛截面面积比", "as", "",
     "net area over gross area, a ratio (default 0.9)"},
    {"edge", InputPlace::Edge, nullptr, false, true, true, "工字钢翼缘", "翼缘边缘", "",
     "",
     "flange edges of the I-section: 0 flame-cut (焰切边), 1 rolled or sheared "
     "(轧制或剪切边), by its number or its text; read for every kind (default 0)"},
    {"grade", InputPlace::Grade, nullptr, false, false, true, "钢材牌号", "钢材牌号", "",
     "",
     "steel grade for gb50017-2017: Q235, Q345, Q355, Q390, Q420 or Q460, the Q in "
     "either case, with an optional quality letter (A-D for Q235, A-E for Q345, B-F for "
     "the others), before which Q355, Q390, Q420 and Q460 may take a delivery letter N "
     "or M (Q355B, q355c, Q355ND); f, fy and fu follow from Table 4.4.1, for Q355 from "
     "GB "
     "55006-2021's commentary (default Q235)",
     UnreadColumn::Accepted},
    {"section", InputPlace::Text,
     [](RunInputs& in) -> std::string& { return in.section; }, false, false, true, "", "",
     "", "",
     "the rolled H-section (--kind 3) by its GB/T 11263-2024 designation, "
     "H400×400×13×21 (x, X or * for ×; the leading H may be left out), or by its 2017 "
     "name when that names one section (HN600×200); it then takes no --H, --B, --tw, "
     "--tf "
     "or --edge"},
    {"Mx1", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.Mx1; },
     true, false, true, "弯矩Mx1 (kN·m)", "x 轴端弯矩", "Mx1", "kN·m",
     "gb50017-2017 only: end moment about the strong axis x at end 1, kN·m; the same "
     "sign "
     "at both ends is single curvature (default none)",
     UnreadColumn::EmptyOrZero},
    {"Mx2", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.Mx2; },
     true, false, true, "弯矩Mx2 (kN·m)", "x 轴端弯矩", "Mx2", "kN·m",
     "gb50017-2017 only: end moment about x at end 2, kN·m (default none)",
     UnreadColumn::EmptyOrZero},
    {"My1", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.My1; },
     true, false, true, "弯矩My1 (kN·m)", "y 轴端弯矩", "My1", "kN·m",
     "gb50017-2017 only: end moment about the minor axis y at end 1, kN·m (default "
     "none)",
     UnreadColumn::EmptyOrZero},
    {"My2", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.My2; },
     true, false, true, "弯矩My2 (kN·m)", "y 轴端弯矩", "My2", "kN·m",
     "gb50017-2017 only: end moment about y at end 2, kN·m (default none)",
     UnreadColumn::EmptyOrZero},
    {"bmx", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.bmx; },
     true, false, true, "βmx", "等效弯矩系数", "βmx", "",
     "gb50017-2017 only: the equivalent-moment factor βmx (tubes: βx) in place of the "
     "computed one (default computed)",
     UnreadColumn::Empty},
    {"btx", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.btx; },
     true, false, true, "βtx", "等效弯矩系数", "βtx", "",
     "gb50017-2017 only: the equivalent-moment factor βtx in place of the computed one "
     "(default computed)",
     UnreadColumn::Empty},
    {"bmy", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.bmy; },
     true, false, true, "βmy", "等效弯矩系数", "βmy", "",
     "gb50017-2017 only: the equivalent-moment factor βmy (tubes: βy) in place of the "
     "computed one (default computed)",
     UnreadColumn::Empty},
    {"bty", InputPlace::Text, [](RunInputs& in) -> std::string& { return in.loads.bty; },
     true, false, true, "βty", "等效弯矩系数", "βty", "",
     "gb50017-2017 only: the equivalent-moment factor βty in place of the computed one "
     "(default computed)",
     UnreadColumn::Empty},
}};

// The row of `name` when the program is compiled: an unknown name does not
// compile.
consteval const InputDefinition& InputOf(std::string_view name) {
  for (const InputDefinition& d : kInputDefinitions)
    if (d.name == name) return d;
  throw std::invalid_argument("no input of that name");
}

// The row of `name`, or nullptr.
const InputDefinition* FindInput(std::string_view name);

}  // namespace korvane
