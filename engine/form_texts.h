#pragma once
// The texts of the member form that the window and the page both show, in
// the window's words: its caption, groups, captions, buttons and the texts
// it puts in its boxes. The inputs' captions are the inputs'
// (engine/member_inputs.h), the dimensions' their kinds' (SectionInput).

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

inline constexpr std::string_view kOtherGroup = "其它参数";

}  // namespace korvane::form_texts
