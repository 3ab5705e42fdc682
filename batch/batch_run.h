#pragma once
// The ordered parallel run of a member list: rows are read as a stream,
// checked on several threads, and written in input order, with a bounded
// window of rows in flight so that memory stays flat however long the list.

#include <array>
#include <atomic>
#include <cstdint>

#include "batch/member_list.h"
#include "batch/progress.h"
#include "batch/report_files.h"
#include "batch/row_request.h"
#include "batch/table_writer.h"

namespace korvane {

struct BatchSettings {
  unsigned jobs = 1;  // threads that check rows, from 1, the calling one among them
  const std::atomic<bool>* stop = nullptr;  // polled between rows
  const ReportFiles* reports = nullptr;     // each member's report, when set
  bool keep_reports = false;  // the table needs the report lines (JSON Lines)
  Progress* progress = nullptr;
  const RowSizing* sizing = nullptr;  // each row sized, when set (--size)
};

struct BatchCounts {
  std::array<std::uint64_t, kRowStatusCount> counts{};  // indexed by RowStatus
  bool interrupted = false;  // `stop` was set: the table is not complete
};

// Checks every row of `list` after its header (CheckRow) and writes each
// result to `table` in input order; the results do not depend on `jobs`.
// Does not call table.Finish. Stops between rows when `stop` is set.
// Throws ListError from the list and OutputError from the table or the
// reports, after every thread has ended.
BatchCounts RunBatch(MemberListReader& list, const ColumnMap& columns,
                     const MemberRequest& defaults, TableWriter& table,
                     const BatchSettings& settings);

}  // namespace korvane
