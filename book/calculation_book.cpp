#include "book/calculation_book.h"

#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace korvane {
namespace {

constexpr std::string_view kClassicEdition =
    "既有计算方法，依据 GB 50017；与规范的差异见 README（Engineering notes）";
constexpr std::string_view kGb2017Edition = "GB 50017-2017《钢结构设计标准》";

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

void AddSectionRows(std::vector<BookInput>& rows, const RunInputs& in) {
  rows.push_back({"截面类型", "", in.kind_text, ""});
  if (in.kind == static_cast<int>(SectionKind::WeldedTube)) {
    rows.push_back({"圆管外径", "D", in.H, "mm"});
    rows.push_back({"圆管壁厚", "t", in.tf, "mm"});
    return;
  }
  if (in.kind == static_cast<int>(SectionKind::WeldedI))
    rows.push_back({"翼缘边缘", "", in.edge_text, ""});
  rows.push_back({"翼缘宽度", "B", in.B, "mm"});
  rows.push_back({"截面高度", "H", in.H, "mm"});
  rows.push_back({"翼缘厚度", "tf", in.tf, "mm"});
  rows.push_back({"腹板厚度", "tw", in.tw, "mm"});
}

std::vector<BookInput> InputRows(const MemberRequest& request) {
  const RunInputs& in = request.inputs;
  std::vector<BookInput> rows;
  rows.push_back({"构件编号", "", in.member_id, ""});
  AddSectionRows(rows, in);
  if (request.rules == RuleSet::Classic) {
    rows.push_back({"钢材屈服强度", "fy", in.fy, "MPa"});
    rows.push_back({"抗压强度设计值", "fa", in.fa, "MPa"});
  } else {
    rows.push_back({"钢材牌号", "", request.grade, ""});
  }
  rows.push_back({"轴心压力", "P", in.P, "kN"});
  rows.push_back({"主轴计算长度", "Lox", in.Lox, "mm"});
  rows.push_back({"次轴计算长度", "Loy", in.Loy, "mm"});
  rows.push_back({"净截面与毛截面面积比", "as", in.as, ""});
  return rows;
}

// SOURCE_DATE_EPOCH as reproducible builds define it: decimal seconds.
std::optional<long long> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  const std::string_view s(text);
  long long seconds = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return seconds;
}

}  // namespace

std::string RuleSetEdition(RuleSet rules) {
  switch (rules) {
    case RuleSet::Classic:
      return std::string(kClassicEdition);
    case RuleSet::Gb50017_2017:
      return std::string(kGb2017Edition);
  }
  return std::string(RuleSetName(rules));
}

std::string BookDate() {
  QDate date = QDate::currentDate();
  if (const auto seconds = SourceDateEpoch())
    date = QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC).date();
  return date.toString(Qt::ISODate).toStdString();
}

CalculationBook MakeCalculationBook(const MemberRequest& request,
                                    const MemberOutcome& outcome) {
  if (!outcome.completed)
    throw std::invalid_argument("a calculation book needs a completed run");
  const RunInputs& in = request.inputs;
  CalculationBook book;
  book.member_id = in.member_id;
  book.rules = RuleSetName(outcome.rules);
  book.rules_edition = RuleSetEdition(outcome.rules);
  book.date = BookDate();
  book.inputs = InputRows(request);
  book.section = {static_cast<SectionKind>(in.kind),
                  in.kind_text,
                  Trimmed(in.B),
                  Trimmed(in.H),
                  Trimmed(in.tf),
                  Trimmed(in.tw)};
  book.report = outcome.report;
  book.checks = outcome.checks;
  book.satisfied = outcome.satisfied;
  return book;
}

}  // namespace korvane
