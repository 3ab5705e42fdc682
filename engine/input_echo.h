#pragma once
// The second stage of a run: the echo of the inputs at the top of the report.

#include "engine/member_data.h"
#include "engine/report_writer.h"
#include "engine/run.h"

namespace korvane {

// Clears the report and appends the member id, the section kind's list text,
// for the I-section the flange-edge list text, the dimensions (B x H x tf x tw;
// for the tube H x tf), fy and fa, Lox and Loy, Pmax, as, and an empty line.
// Stores the section-kind index into m.kind again after the kind line (the
// same value ReadInputs stored).
// Defaults -> "构件编号: L1", "截面类型: 焊接工字钢",
// "翼缘腹板连接: 焰切边(适用焊接工字钢)", "截面尺寸: 500x540x20x10", ...
void WriteInputEcho(MemberData& m, const RunInputs& in, ReportWriter& report);

}  // namespace korvane
