/*
 * StreamTable passes each preformatted row straight to its stream and reports any stream failure
 * as OutputError.
 */
#include "batch/table_writer.h"

namespace korvane {
namespace {

constexpr std::string_view kWriteFailed = "无法写出结果表";

}  // namespace

void StreamTable::WriteRow(const MemberResult&, std::string_view formatted) {
  out_.write(formatted.data(), static_cast<std::streamsize>(formatted.size()));
  if (!out_) throw OutputError(std::string(kWriteFailed));
}

void StreamTable::Finish(const BatchSummary&) {
  // Buffered bytes may fail only when flushed, so the check follows the flush.
  out_.flush();
  if (!out_) throw OutputError(std::string(kWriteFailed));
}

}  // namespace korvane
