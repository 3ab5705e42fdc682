#include "book/calculation_book.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/check_names.h"
#include "engine/gb2017/beam_column.h"
#include "engine/gb2017/kind_rules.h"
#include "engine/member_inputs.h"
#include "engine/sections/classic_kind.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "engine/sections/section_kinds.h"
#include "text/report_text.h"

namespace korvane {
namespace {

struct BookDepartureText {
  std::string_view clause, classic, code;
};

constexpr std::string_view kClassicEdition =
    "既有计算方法，依据 GB 50017；与 GB 50017-2017 的差异见本计算书第四节";

// The departures of the classic rules, each {clause, the classic rule, the code}.
constexpr BookDepartureText kStrength = {
    "7.1.1", "强度只验算净截面 N/An ≤ fa（2003 版 5.1.1 的规则）",
    "验算毛截面 N/A ≤ f 与净截面 N/An ≤ 0.7fu"};
constexpr BookDepartureText kStrengths = {"4.4.1", "fy、fa 按输入取用，不检查其范围",
                                          "f、fy、fu 按钢材牌号与板厚取表 4.4.1 的值"};
constexpr BookDepartureText kCoefficient = {
    "7.2.1, 附录 D", "φ 按附录 D 的公式在实际长细比处计算，π 取 3.14，E 取 206000 MPa",
    "φ 按 λ/εk 查表 D.0.1 至 D.0.4 并线性插值"};
constexpr BookDepartureText kSlenderness = {"7.4.6", "不验算长细比",
                                            "λ ≤ 150（N ≤ 0.5φAf 时 ≤ 200）"};
constexpr std::string_view kGb2017Edition = "GB 50017-2017《钢结构设计标准》";

constexpr std::string_view kCheckSatisfied = "满足";
constexpr std::string_view kCheckNotSatisfied = "不满足";
constexpr std::string_view kCheckCarried = "不满足，按有效截面";
constexpr std::string_view kAllSatisfiedVerdict = "结论：各项验算均满足要求。";
constexpr std::string_view kFailedVerdict = "结论：不满足要求。控制项为%1，比值 %2。";
// A beam-column's stability whose 1 − 0.8N/N'E is 0 or less has no ratio.
constexpr std::string_view kNoStabilityVerdict =
    "结论：不满足要求。控制项为%1，1 - 0.8N/N'E ≤ 0。";
constexpr std::string_view kDeparturesIntro =
    "既有计算方法沿用其既定规则。对本构件，下列各条与 GB 50017-2017 "
    "不同，阅读验算结论时请一并考虑：";
constexpr std::string_view kDepartureClassic = "%1　既有计算方法：%2";
constexpr std::string_view kDepartureCode = "　　GB 50017-2017：%1";

// `text` with %1 and %2 replaced by `first` and `second`, each once.
std::string Filled(std::string_view text, std::string_view first,
                   std::string_view second = {}) {
  std::string s(text);
  for (const auto& [marker, value] : {std::pair{std::string_view("%1"), first},
                                      std::pair{std::string_view("%2"), second}})
    if (const std::size_t at = s.find(marker); at != std::string::npos)
      s.replace(at, marker.size(), value);
  return s;
}

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The row of an input (engine/member_inputs.h) with its text.
BookInput Row(const InputDefinition& input, const std::string& value) {
  return {std::string(input.book_caption), std::string(input.symbol), value,
          std::string(input.unit)};
}

// A catalogue section's designation and its dimensions as printed.
// In the run's separator, as the report writes them.
void AddCatalogueRows(std::vector<BookInput>& rows, const RolledHSection& s,
                      NumberSettings numbers) {
  const RolledHTexts& p = s.printed;
  rows.push_back({"截面高度", "h", PrintedValue(p.h, numbers), "mm"});
  rows.push_back({"翼缘宽度", "b", PrintedValue(p.b, numbers), "mm"});
  rows.push_back({"腹板厚度", "t1", PrintedValue(p.t1, numbers), "mm"});
  rows.push_back({"翼缘厚度", "t2", PrintedValue(p.t2, numbers), "mm"});
  rows.push_back({"圆角半径", "r", PrintedValue(p.r, numbers), "mm"});
}

void AddSectionRows(std::vector<BookInput>& rows, const RunInputs& in,
                    NumberSettings numbers) {
  rows.push_back(Row(InputOf("kind"), in.kind_text));
  const SectionKindDefinition& kind = SectionKindOf(static_cast<SectionKind>(in.kind));
  if (kind.reads_edge) rows.push_back(Row(InputOf("edge"), in.edge_text));
  for (const SectionInput& input : kind.dimensions) {
    const RolledHSection* s =
        input.name == "section" ? FindRolledH(in.section).section : nullptr;
    rows.push_back(
        {std::string(input.caption), std::string(input.symbol),
         s != nullptr ? std::string(s->designation) : FindInput(input.name)->Text(in),
         std::string(input.unit)});
    if (s != nullptr) AddCatalogueRows(rows, *s, numbers);
  }
}

BookSection SectionOf(const RunInputs& in, RuleSet rules, NumberSettings numbers) {
  BookSection section{static_cast<SectionKind>(in.kind),
                      in.kind_text,
                      Trimmed(in.B),
                      Trimmed(in.H),
                      Trimmed(in.tf),
                      Trimmed(in.tw),
                      {},
                      {},
                      numbers,
                      {}};
  const SectionKindDefinition& kind = SectionKindOf(section.kind);
  if (!kind.Reads("section")) {
    if (rules == RuleSet::Gb50017_2017)
      section.name = gb2017::kind_parts::SectionName(kind.shape, section.H, section.B,
                                                     section.tw, section.tf);
    return section;
  }
  if (const RolledHSection* s = FindRolledH(in.section).section) {
    // In the run's separator, as the report writes them and the sketch reads
    // them.
    const RolledHTexts& p = s->printed;
    section.B = PrintedValue(p.b, numbers);
    section.H = PrintedValue(p.h, numbers);
    section.tf = PrintedValue(p.t2, numbers);
    section.tw = PrintedValue(p.t1, numbers);
    section.r = PrintedValue(p.r, numbers);
    section.designation = s->designation;
  }
  return section;
}

std::vector<BookInput> InputRows(const MemberRequest& request) {
  const RunInputs& in = request.inputs;
  std::vector<BookInput> rows;
  rows.push_back(Row(InputOf("id"), in.member_id));
  AddSectionRows(rows, in, request.numbers);
  const auto text_row = [&rows, &in](std::string_view name) {
    const InputDefinition& input = *FindInput(name);
    rows.push_back(Row(input, input.Text(in)));
  };
  // The steel as the rule set reads it, then the loads and lengths.
  if (request.rules == RuleSet::Classic) {
    for (const char* name : {"fy", "fa"}) text_row(name);
  } else {
    rows.push_back(Row(InputOf("grade"), request.grade));
  }
  for (const char* name : {"P", "Lox", "Loy", "as"}) text_row(name);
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

BookDeparture Departure(const BookDepartureText& t, const std::string& classic_value = {},
                        const std::string& code_value = {}) {
  const auto fill = [](std::string_view text, const std::string& value) {
    std::string s(text);
    if (const std::size_t at = s.find("%s"); at != std::string::npos)
      s.replace(at, 2, value);
    return s;
  };
  return {std::string(t.clause), fill(t.classic, classic_value),
          fill(t.code, code_value)};
}

}  // namespace

std::vector<BookDeparture> ClassicDepartures(const MemberOutcome& outcome,
                                             NumberSettings numbers) {
  const MemberData& m = outcome.record;
  const ClassicKindRules& kind = ClassicRulesOf(m.kind);
  std::vector<BookDeparture> d;
  d.push_back(Departure(kStrengths));
  d.push_back(Departure(kStrength));
  DepartureList of_kind;
  kind.class_departures(m, of_kind);
  const auto take = [&d, &of_kind] {
    for (ClassicDeparture& x : of_kind)
      d.push_back({std::move(x.clause), std::move(x.classic), std::move(x.code)});
    of_kind.clear();
  };
  take();
  d.push_back(Departure(kCoefficient));
  kind.plate_departures(m, outcome.checks, numbers, of_kind);
  take();
  d.push_back(Departure(kSlenderness));
  return d;
}

std::string BookCheckNumber(double v, NumberSettings numbers) {
  if (v == gb2017::kNoStability) return std::string(kBookNone);
  return FormatReportText(numbers, std::abs(v) < 10 ? "%0.3f" : "%0.2f", {v});
}

std::string BookRatioText(const Check& check, NumberSettings numbers) {
  const double r = check.Ratio();
  return std::isfinite(r) && check.value != gb2017::kNoStability
             ? FormatReportText(numbers, "%0.3f", {r})
             : std::string(kBookNone);
}

std::string_view BookCheckVerdict(const Check& check) {
  if (check.satisfied) return kCheckSatisfied;
  return check.decides ? kCheckNotSatisfied : kCheckCarried;
}

std::string BookConclusion(const CalculationBook& book) {
  if (book.satisfied) return std::string(kAllSatisfiedVerdict);
  const Check* governing = GoverningCheck(book.checks);
  if (governing == nullptr) return std::string(kBookNotSatisfied);
  if (governing->value == gb2017::kNoStability)
    return Filled(kNoStabilityVerdict, CheckName(governing->id));
  return Filled(kFailedVerdict, CheckName(governing->id),
                BookRatioText(*governing, book.numbers));
}

std::vector<std::string> BookDepartureLines(const CalculationBook& book) {
  std::vector<std::string> lines;
  if (book.departures.empty()) return lines;
  lines.emplace_back(kDeparturesIntro);
  for (const BookDeparture& d : book.departures) {
    lines.push_back(Filled(kDepartureClassic, d.clause, d.classic));
    lines.push_back(Filled(kDepartureCode, d.code));
  }
  return lines;
}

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
  std::tm day{};
  if (const auto seconds = SourceDateEpoch()) {
    const auto t = static_cast<std::time_t>(*seconds);
    gmtime_r(&t, &day);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &day);
  }
  char text[16];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &day));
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
  book.section = SectionOf(in, request.rules, request.numbers);
  book.numbers = request.numbers;
  book.report = outcome.report;
  book.checks = outcome.checks;
  book.satisfied = outcome.satisfied;
  if (outcome.rules == RuleSet::Classic)
    book.departures = ClassicDepartures(outcome, request.numbers);
  return book;
}

}  // namespace korvane
