#pragma once
// The texts of the member form that the window and the page both show, in
// the window's words: its caption, groups, captions, buttons and the texts
// it puts in its boxes. The inputs' captions are the inputs'
// (engine/member_inputs.h), the dimensions' their kinds' (SectionInput).

#include <array>
#include <string_view>

namespace korvane::form_texts {

inline constexpr std::string_view kCaption = "钢柱受压计算(VARDELO)v 2014-03-28";
// Under gb50017-2017: the caption's ending.
inline constexpr std::string_view kGb2017CaptionSuffix = " — GB 50017-2017";
inline constexpr std::string_view kStatusPanel = "计算结果";
inline constexpr std::string_view kRunButton = "计算输出";
inline constexpr std::string_view kSizeButton = "选择最轻截面";

inline constexpr std::string_view kMemberGroup = "钢构件属性";
// Under gb50017-2017 the two strength boxes hold the grade and the design
// strength it selects, read-only; "—" while the boxes select none.
inline constexpr std::string_view kDesignStrength = "设计强度f";
inline constexpr std::string_view kNoDesignStrength = "—";

inline constexpr std::string_view kSectionGroup = "截面尺寸";
// A section named from the catalogue: the designation list's caption and
// first entry, and the catalogue values shown read-only (%1 … %8: h, b, t1,
// t2, r, A, Ix, Iy as printed).
inline constexpr std::string_view kDesignation = "截面型号";
inline constexpr std::string_view kDefaultDesignation = "H400×400×13×21";
inline constexpr std::string_view kUnknownDesignation = "型号不在 GB/T 11263-2024 中";
inline constexpr std::string_view kCatalogueValues =
    "h = %1 mm, b = %2 mm\nt1 = %3 mm, t2 = %4 mm\nr = %5 mm, A = %6 cm²\n"
    "Ix = %7 cm⁴\nIy = %8 cm⁴";

inline constexpr std::string_view kLoadGroup = "钢构件受力";

// Under gb50017-2017 only, for every kind: the group of the end moments and
// the equivalent-moment factors that replace the computed ones (an empty box:
// computed by 8.2.1). Its boxes stand in a grid of four rows and two
// columns, the moments on the left and the factors on the right; each box
// is an input of the input table, captioned by its row. The window and the
// page lay the group out from this one list.
inline constexpr std::string_view kMomentGroup = "弯矩";
struct MomentBox {
  std::string_view input;  // "Mx1"
  int row, column;
};
inline constexpr std::array<MomentBox, 8> kMomentBoxes = {{
    {"Mx1", 0, 0},
    {"Mx2", 1, 0},
    {"My1", 2, 0},
    {"My2", 3, 0},
    {"bmx", 0, 1},
    {"btx", 1, 1},
    {"bmy", 2, 1},
    {"bty", 3, 1},
}};
// The factors' boxes show this while empty.
inline constexpr std::string_view kComputedFactor = "计算";
// Where the group stands, in the window's pixels: beside the section box,
// where the report box began; the report box, the buttons, the status bar
// and the 其它参数 group move down by `shift`, and the sketch's frame grows
// by as much. Its boxes (in the group's own pixels) stand at `column_left`,
// in rows `row_pitch` apart from `row_top`, each caption ending
// `caption_gap` before its box.
struct MomentGroupLayout {
  int left, top, width, height;
  int shift;
  int row_top, row_pitch;
  std::array<int, 2> column_left;
  int box_width, box_height, caption_gap;
};
inline constexpr MomentGroupLayout kMomentGroupLayout = {
    264, 112, 553, 121, 128, 16, 24, {160, 553 - 8 - 73}, 73, 22, 6};

inline constexpr std::string_view kOtherGroup = "其它参数";

}  // namespace korvane::form_texts
