// The member list reader on arbitrary bytes, in either encoding and with
// any separator: it either refuses the input with a ListError (no header,
// not a text, a row beyond any size) or yields rows whose fields are UTF-8,
// whose lines never go back, and each of which checks to a result that
// belongs to its row, however bad the row.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/member_list.h"
#include "batch/member_result.h"
#include "batch/row_request.h"
#include "tests/fuzz/fuzz_check.h"
#include "text/number_text.h"

namespace {

using korvane::fuzz::Require;

void CheckRows(korvane::MemberListReader& list, korvane::RuleSet rules,
               korvane::NumberSettings numbers) {
  std::uint64_t line = list.HeaderLine();
  std::optional<korvane::ColumnMap> columns;
  try {
    columns.emplace(list.Header(), rules);
  } catch (const korvane::ListError&) {
  }
  korvane::ListRow row;
  for (int checked = 0; list.Next(row);) {
    Require(row.line > line, "a row's line does not follow the one before");
    line = row.line;
    Require(row.fields.size() <= korvane::MemberListReader::kMaxFields,
            "more fields kept than the bound");
    Require(row.fields.size() == std::min(row.field_count, row.fields.size()),
            "field count below the fields kept");
    for (const std::string& field : row.fields)
      Require(korvane::fuzz::IsValidUtf8(field), "a field is not UTF-8", field);
    if (columns && checked++ < 4) {
      korvane::MemberRequest defaults;
      defaults.numbers = numbers;
      const korvane::MemberResult r = korvane::CheckRow(*columns, row, defaults, false);
      Require(r.line == row.line, "a result lost its row");
      Require((r.status == korvane::RowStatus::Failed ||
               r.status == korvane::RowStatus::Refused) == r.outcome.error.has_value(),
              "a status disagrees with the outcome");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const korvane::NumberSettings numbers{in.ConsumeBool() ? ',' : '.'};
  korvane::ListFormat format;
  format.encoding =
      in.PickValueInArray({korvane::InputEncoding::Auto, korvane::InputEncoding::Utf8,
                           korvane::InputEncoding::Gbk});
  format.separator = in.PickValueInArray({',', ';', '\t', '|'});
  const korvane::RuleSet rules =
      in.ConsumeBool() ? korvane::RuleSet::Classic : korvane::RuleSet::Gb50017_2017;
  korvane::StringSource source(in.ConsumeRemainingBytesAsString());
  try {
    korvane::MemberListReader list(source, format);
    Require(list.HeaderLine() >= 1, "the header has no line");
    for (const std::string& name : list.Header())
      Require(korvane::fuzz::IsValidUtf8(name), "a column name is not UTF-8", name);
    CheckRows(list, rules, numbers);
  } catch (const korvane::ListError&) {
  }
  return 0;
}
