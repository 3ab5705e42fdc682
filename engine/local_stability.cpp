/*
 * Writes the heading of block (4) and then passes the plate checks to the classic rules of the
 * member's section kind.
 */
#include "engine/local_stability.h"

#include <string_view>

#include "engine/sections/classic_kind.h"

namespace korvane {
namespace {

constexpr std::string_view kHeader = "(4). 局部稳定验算：";

}  // namespace

void CalcLocalStability(const MemberData& m, ReportWriter& report,
                        std::vector<Check>& checks) {
  report.Text(kHeader);
  ClassicRulesOf(m.kind).plates(m, report, checks);
}

}  // namespace korvane
