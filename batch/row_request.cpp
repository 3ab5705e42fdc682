#include "batch/row_request.h"

#include <array>
#include <optional>

#include "batch/message_text.h"
#include "engine/list_items.h"
#include "engine/member_inputs.h"
#include "engine/sections/section_kinds.h"
#include "text/blanks.h"
#include "text/errors.h"
#include "text/number_text_double.h"

namespace korvane {
namespace {

// The columns are the inputs, in their table's order.
constexpr const auto& kColumns = kInputDefinitions;
// The end moments, whose columns give a list's tables the beam-column's checks
// (the factors alone load no member).
constexpr std::array<std::string_view, 4> kMomentColumns = {
    InputOf("Mx1").name, InputOf("Mx2").name, InputOf("My1").name, InputOf("My2").name};

// The columns a list for `rules` may name in full: those it reads, and those
// taken as they are (the grade: one list serves both rule sets).
bool TakesColumn(const InputDefinition& c, RuleSet rules) {
  return c.ReadBy(rules) || c.unread == UnreadColumn::Accepted;
}

// The other rule set, which reads what `rules` does not.
std::string ReaderOf(RuleSet rules) {
  return std::string(
      RuleSetName(rules == RuleSet::Classic ? RuleSet::Gb50017_2017 : RuleSet::Classic));
}

constexpr std::string_view kUnknownColumn = "未知的列名 \"%s\"; 可用的列名: %s";
constexpr std::string_view kEmptyColumn = "第 %s 列没有列名";
constexpr std::string_view kDuplicateColumn = "列名 \"%s\" 出现了两次";
constexpr std::string_view kUnreadColumn = "列 \"%s\" 只用于 %s 规则";
constexpr std::string_view kFieldCount = "本行有 %s 个字段, 表头有 %s 个";
constexpr std::string_view kUnknownKind = "截面类型 \"%s\" 无法识别: 应为 %s";
constexpr std::string_view kUnknownEdge =
    "翼缘边缘 \"%s\" 无法识别: 应为 0、1 或 焰切边、轧制或剪切边";

// Control characters of a name shown in a message, as \xNN.
std::string Shown(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string AllColumnNames(RuleSet rules) {
  std::string out;
  for (const InputDefinition& c : kColumns)
    if (TakesColumn(c, rules)) out += (out.empty() ? "" : ", ") + std::string(c.name);
  return out;
}

// Whether a row's `field` of a column its rule set does not read gives that
// input no value, as the rule set that reads it would take it: an empty
// factor is the computed one, an empty or zero moment none.
bool GivesNothing(const InputDefinition& column, const std::string& field,
                  NumberSettings numbers) {
  switch (column.unread) {
    case UnreadColumn::Accepted:
    case UnreadColumn::Refused:  // neither reaches a row
      return false;
    case UnreadColumn::Empty:
      return field.empty();
    case UnreadColumn::EmptyOrZero:
      if (field.empty()) return true;
      try {
        return ParseNumberTextDouble(field, numbers) == 0;
      } catch (const Exception&) {
        return false;
      }
  }
  return false;
}

}  // namespace

std::vector<std::string_view> ColumnNames() {
  std::vector<std::string_view> names;
  for (const InputDefinition& c : kColumns) names.push_back(c.name);
  return names;
}

ColumnMap::ColumnMap(const std::vector<std::string>& header, RuleSet rules) {
  for (std::size_t position = 0; position < header.size(); ++position) {
    const std::string& name = header[position];
    if (name.empty())
      throw ListError(FillMessage(kEmptyColumn, {std::to_string(position + 1)}));
    std::size_t index = 0;
    while (index < kColumns.size() && kColumns[index].name != name) ++index;
    if (index == kColumns.size())
      throw ListError(FillMessage(kUnknownColumn, {Shown(name), AllColumnNames(rules)}));
    for (const std::size_t seen : columns_)
      if (seen == index) throw ListError(FillMessage(kDuplicateColumn, {name}));
    if (!kColumns[index].ReadBy(rules) && kColumns[index].unread == UnreadColumn::Refused)
      throw ListError(FillMessage(kUnreadColumn, {name, ReaderOf(rules)}));
    columns_.push_back(index);
  }
  id_column_ = columns_.size();
  for (std::size_t position = 0; position < columns_.size(); ++position) {
    const std::string_view name = kColumns[columns_[position]].name;
    if (name == "id") id_column_ = position;
    for (const std::string_view moment : kMomentColumns)
      if (name == moment) moments_ = true;
  }
}

std::variant<MemberRequest, RowFault> ReadRowRequest(const ColumnMap& columns,
                                                     const ListRow& row,
                                                     const MemberRequest& defaults) {
  MemberRequest request = defaults;
  if (std::optional<RowFault> fault = FillRowRequest(columns, row, request))
    return std::move(*fault);
  return request;
}

std::optional<RowFault> FillRowRequest(const ColumnMap& columns, const ListRow& row,
                                       MemberRequest& request) {
  if (row.field_count != columns.size())
    return RowFault{"", FillMessage(kFieldCount, {std::to_string(row.field_count),
                                                  std::to_string(columns.size())})};
  if (!row.fault.empty()) return RowFault{"", row.fault};
  RunInputs& in = request.inputs;
  for (std::size_t position = 0; position < columns.size(); ++position) {
    const InputDefinition& column = kColumns[columns.ColumnAt(position)];
    const std::string& field = row.fields[position];
    if (!column.ReadBy(request.rules) && column.unread != UnreadColumn::Accepted) {
      if (!GivesNothing(column, field, request.numbers))
        return RowFault{std::string(column.name),
                        FillMessage(kUnreadColumn,
                                    {std::string(column.name), ReaderOf(request.rules)})};
      continue;  // left at its default: the rule set reads none
    }
    switch (column.place) {
      case InputPlace::Text:
        column.text(in) = field;
        break;
      case InputPlace::Grade:
        request.grade = field;
        break;
      case InputPlace::Kind: {
        const std::optional<int> kind =
            FindSectionKind(Trim(field, kFieldBlanks), request.rules);
        if (!kind)
          return RowFault{"kind",
                          FillMessage(kUnknownKind,
                                      {Shown(field), SectionKindChoices(request.rules)})};
        in.kind = *kind;
        in.kind_text = FindSectionKind(*kind)->name;
        break;
      }
      case InputPlace::Edge: {
        const std::optional<int> edge =
            FindListItem(Trim(field, kFieldBlanks), kFlangeEdgeItems);
        if (!edge) return RowFault{"edge", FillMessage(kUnknownEdge, {Shown(field)})};
        in.edge = *edge;
        in.edge_text = kFlangeEdgeItems[static_cast<std::size_t>(*edge)];
        break;
      }
    }
  }
  return std::nullopt;
}

std::string RowId(const ColumnMap& columns, const ListRow& row,
                  const MemberRequest& defaults) {
  const std::size_t id = columns.IdColumn();
  return id < row.fields.size() ? row.fields[id] : defaults.inputs.member_id;
}

}  // namespace korvane
