// 热轧无缝钢管: a seamless hot-rolled circular tube, typed as the welded tube
// is (D as H, the wall t as tf) and checked as it is by GB 50017-2017, but
// class a about both axes (Table 7.2.1-1, rolled tube). The classic rules do
// not have it.

#include "engine/sections/kinds.h"

namespace korvane::sections {
namespace {

gb2017::SectionClasses Classify(const gb2017::Member&, bool thick) {
  return {gb2017::BucklingClass::A, gb2017::BucklingClass::A, thick};
}

}  // namespace

const gb2017::KindRules kRolledTube2017 = gb2017::kind_parts::TubeRules(Classify);

}  // namespace korvane::sections
