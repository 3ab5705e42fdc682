#pragma once
// A row of a member list as a MemberRequest: the header's columns name the
// inputs they set; every input without a column keeps its default.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/member_list.h"
#include "engine/member_check.h"

namespace korvane {

// The column names a member list may use: the options of a single run, the
// inputs of the input table (engine/member_inputs.h) in its order.
std::vector<std::string_view> ColumnNames();

class ColumnMap {
 public:
  // The columns of `header`, in its order. Throws ListError naming the first
  // column that is unknown, empty or given twice, or of an input that `rules`
  // does not read and whose column it refuses (UnreadColumn::Refused: fy
  // under gb50017-2017, section under classic): "列 "fy" 只用于 classic 规则".
  ColumnMap(const std::vector<std::string>& header, RuleSet rules);

  std::size_t size() const { return columns_.size(); }
  // The position of the id column, or size() when there is none.
  std::size_t IdColumn() const { return id_column_; }
  // Whether the list has a column of an end moment (Mx1, Mx2, My1, My2):
  // its tables then have the beam-column's checks (TableCheckIds).
  bool CarriesMoments() const { return moments_; }
  // Index into ColumnNames() of the column at `position`.
  std::size_t ColumnAt(std::size_t position) const { return columns_[position]; }

 private:
  std::vector<std::size_t> columns_;
  std::size_t id_column_;
  bool moments_ = false;
};

// Why a row could not be made a request, and the column at fault (empty
// when the row as a whole is).
struct RowFault {
  std::string column;
  std::string message;
};

// The member of `row`: `defaults` with each field put in its column's
// input, numeric texts exactly as typed. kind and edge take the list index
// ("0", "1", "2") or the list's own text ("焊接箱形", "轧制或剪切边"),
// blanks around it ignored.
// A row with another number of fields than the header, bytes that are not
// text, a kind or edge that is neither, or a value in a column that the rule
// set does not read (a moment that is not zero, a factor typed under
// classic: "列 "Mx1" 只用于 gb50017-2017 规则") gives a RowFault. Such a
// column left empty (a moment also zero) leaves its input at the default.
std::variant<MemberRequest, RowFault> ReadRowRequest(const ColumnMap& columns,
                                                     const ListRow& row,
                                                     const MemberRequest& defaults);

// The same, in place: `request` holds the defaults and takes the row's
// fields; a fault leaves it part-filled.
std::optional<RowFault> FillRowRequest(const ColumnMap& columns, const ListRow& row,
                                       MemberRequest& request);

// The identifier the row's results are listed under: its id field when the
// row has one, else the default.
std::string RowId(const ColumnMap& columns, const ListRow& row,
                  const MemberRequest& defaults);

}  // namespace korvane
