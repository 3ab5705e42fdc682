/*
 * Builds a CalculationBook from a completed run and turns its parts into the lines the pages
 * print. MakeCalculationBook gathers the input rows, the section for the sketch, the report and
 * the checks. For a member with moments it adds the beam-column's value rows and worked checks,
 * and under the classic rules it adds the list of departures from GB 50017-2017. Constant tables
 * drive the text: the departure texts, kBeamValueRows and kWorkedChecks. A run counts as a
 * beam-column when it has a combined-strength check, and as a tube when it has a γm value; texts
 * with %1…%9 markers are completed by Filled.
 */
#include "book/calculation_book.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

// Departure replaces the first %s in the classic or the code text with a value; a text without %s
// is used as it stands.
struct BookDepartureText {
  std::string_view clause, classic, code;
};

// The edition line for the classic rules in the title block, returned by RuleSetEdition.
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
// For a failing check that does not decide the verdict (check.decides false); BookCheckVerdict
// picks it.
constexpr std::string_view kCheckCarried = "不满足，按有效截面";
constexpr std::string_view kAllSatisfiedVerdict = "结论：各项验算均满足要求。";
// %1 is the governing check's name and %2 its ratio as BookRatioText writes it.
constexpr std::string_view kFailedVerdict = "结论：不满足要求。控制项为%1，比值 %2。";
// Used when the governing check's value is gb2017::kNoStability, which has no ratio to print.
constexpr std::string_view kNoStabilityVerdict =
    "结论：不满足要求。控制项为%1，1 − 0.8N/N'E ≤ 0。";
constexpr std::string_view kDeparturesIntro =
    "既有计算方法沿用其既定规则。对本构件，下列各条与 GB 50017-2017 "
    "不同，阅读验算结论时请一并考虑：";
// %1 is the clause and %2 the classic rule; the code's rule follows on its own line through
// kDepartureCode.
constexpr std::string_view kDepartureClassic = "%1　既有计算方法：%2";
constexpr std::string_view kDepartureCode = "　　GB 50017-2017：%1";

// `text` with each marker %1 … %9 replaced by that value, in one pass: a
// value's own text is never read as a marker. A marker with no value stays.
std::string Filled(std::string_view text,
                   std::initializer_list<std::string_view> values) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // n is the marker's index 0…8 when text[i] starts %1…%9, and values.size() otherwise, which
    // means copy the character. For example, Filled("%1 ≤ %2", {"a"}) gives "a ≤ %2", because %2
    // has no value.
    const std::size_t n =
        i + 1 < text.size() && text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9'
            ? static_cast<std::size_t>(text[i + 1] - '1')
            : values.size();
    if (n < values.size()) {
      s += values.begin()[n];
      // Skips the marker's digit. The value has been appended whole and is never rescanned, so a
      // value that contains "%1" stays literal.
      ++i;
    } else {
      s += text[i];
    }
  }
  return s;
}

std::string Trimmed(std::string_view text) {
  // Only spaces and tabs are stripped, at both ends; other whitespace stays, so " 400\t" gives
  // "400".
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
  // In the catalogue's texts t1 is the web thickness and t2 the flange thickness, as the captions
  // show.
  rows.push_back({"腹板厚度", "t1", PrintedValue(p.t1, numbers), "mm"});
  rows.push_back({"翼缘厚度", "t2", PrintedValue(p.t2, numbers), "mm"});
  rows.push_back({"圆角半径", "r", PrintedValue(p.r, numbers), "mm"});
}

void AddSectionRows(std::vector<BookInput>& rows, const RunInputs& in,
                    NumberSettings numbers) {
  // The rows are the kind, then the edge only for a kind that reads one, then one row per
  // dimension of the kind, in the kind's order.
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
  // A kind without a catalogue section keeps the typed, trimmed dimensions. Under GB 50017-2017 it
  // also gets a name built from its shape and the dimensions; under the classic rules it gets no
  // name.
  if (!kind.Reads("section")) {
    if (rules == RuleSet::Gb50017_2017)
      section.name = gb2017::kind_parts::SectionName(kind.shape, section.H, section.B,
                                                     section.tw, section.tf);
    return section;
  }
  // A found catalogue section replaces the typed dimensions with the printed ones (t2 as tf, t1 as
  // tw) and adds r and the designation. An unknown designation leaves the typed values.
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

// The steel goes before the loads and lengths, whichever rule set reads it.
constexpr std::string_view kSteelInputs[] = {"fy", "fa", "grade"};

// (std::find and std::any_of, not their std::ranges forms, which the page's
// libc++ lacks.)
bool IsSteel(const InputDefinition& input) {
  return std::find(std::begin(kSteelInputs), std::end(kSteelInputs), input.name) !=
         std::end(kSteelInputs);
}

// A text of only spaces and tabs counts as not typed.
bool Typed(std::string_view text) { return !Trimmed(text).empty(); }

// An input a member may leave empty: its default is (a moment, a factor).
bool MayBeEmpty(const InputDefinition& input) {
  // Built once, on the first call. An input counts as optional when its text in the defaults is
  // empty.
  static const RunInputs defaults = DefaultRunInputs();
  return input.Text(defaults).empty();
}

// The id and the section, the steel, then the other inputs the rule set
// reads that the book captions, in the table's order; one that may be left
// empty only where typed on a member with moments.
std::vector<BookInput> InputRows(const MemberRequest& request, bool beam) {
  const RunInputs& in = request.inputs;
  std::vector<BookInput> rows;
  rows.push_back(Row(InputOf("id"), in.member_id));
  AddSectionRows(rows, in, request.numbers);
  for (const InputDefinition& input : kInputDefinitions) {
    // First pass: the steel inputs the rule set reads, in kInputDefinitions' order. The grade
    // shows the request's grade, not an input text.
    if (!IsSteel(input) || !input.ReadBy(request.rules)) continue;
    rows.push_back(
        Row(input, input.place == InputPlace::Grade ? request.grade : input.Text(in)));
  }
  for (const InputDefinition& input : kInputDefinitions) {
    // Second pass: skips the steel, the id already placed, inputs the rule set does not read,
    // inputs that are not text, and inputs without a book caption.
    if (IsSteel(input) || &input == &InputOf("id") || !input.ReadBy(request.rules) ||
        input.place != InputPlace::Text || input.book_caption.empty())
      continue;
    // An optional input gets a row only on a beam-column, and only when typed. A moment left empty
    // gets no row on any member, and neither does a moment typed on a member without moments.
    if (MayBeEmpty(input) && !(beam && Typed(input.Text(in)))) continue;
    rows.push_back(Row(input, input.Text(in)));
  }
  return rows;
}

// SOURCE_DATE_EPOCH as reproducible builds define it: decimal seconds.
std::optional<long long> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  const std::string_view s(text);
  long long seconds = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
  // Text that is not wholly a decimal number, such as "12a" or " 12", or one outside long long,
  // gives nothing, and BookDate then uses the local clock.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return seconds;
}

BookDeparture Departure(const BookDepartureText& t, const std::string& classic_value = {},
                        const std::string& code_value = {}) {
  // Replaces only the first %s. With the defaulted empty values, a text holding %s would lose the
  // marker, while one without it stays unchanged.
  const auto fill = [](std::string_view text, const std::string& value) {
    std::string s(text);
    if (const std::size_t at = s.find("%s"); at != std::string::npos)
      s.replace(at, 2, value);
    return s;
  };
  return {std::string(t.clause), fill(t.classic, classic_value),
          fill(t.code, code_value)};
}

// A member with moments: its checks are the beam-column's.
bool IsBeamColumn(const MemberOutcome& outcome) {
  // A member counts as a beam-column exactly when the run has a combined-strength check.
  return std::any_of(outcome.checks.begin(), outcome.checks.end(), [](const Check& c) {
    return c.id == DefinitionOf("combined-strength").id;
  });
}

// A named value of the run, written with `format` as its report writes it;
// nothing where the run did not compute it.
std::optional<std::string> ValueText(const MemberOutcome& outcome, std::string_view name,
                                     std::string_view format, NumberSettings numbers) {
  // The first value with that name wins. A text value is returned as it stands; `format` applies
  // only to a number.
  for (const NamedValue& v : outcome.values) {
    if (v.name != name) continue;
    if (const auto* text = std::get_if<std::string>(&v.value)) return *text;
    return FormatReportText(numbers, format, {std::get<double>(v.value)});
  }
  return std::nullopt;
}

// A beam-column's classes and coefficients in the book's order: {book name,
// the value's name, its format, unit}; those the kind has no value for are
// left out (a tube has W, γm, M, NE, βx, βy, β in place of the others). The
// symbol is the value's name, but for the classes, which have none.
struct BeamValueRow {
  std::string_view name, value, format, unit;
  bool symbol = true;
};
// Rows print in this order, one book name often shared by the x and y forms. A kind computes only
// some of these values, so only those rows appear.
constexpr BeamValueRow kBeamValueRows[] = {
    {"x 轴弯矩 max(|Mx1|, |Mx2|)", "Mx", "%0.2f", "kN·m"},
    {"y 轴弯矩 max(|My1|, |My2|)", "My", "%0.2f", "kN·m"},
    {"弯矩设计值", "M", "%0.2f", "kN·m"},
    {"等效弯矩系数", "βmx", "%0.3f", ""},
    {"等效弯矩系数", "βtx", "%0.3f", ""},
    {"等效弯矩系数", "βmy", "%0.3f", ""},
    {"等效弯矩系数", "βty", "%0.3f", ""},
    {"等效弯矩系数", "βx", "%0.3f", ""},
    {"等效弯矩系数", "βy", "%0.3f", ""},
    {"等效弯矩系数 βx·βy", "β", "%0.3f", ""},
    {"腹板应力梯度", "α0", "%0.3f", ""},
    {"翼缘宽厚比等级", "flange_class", "", "", false},
    {"腹板高厚比等级", "web_class", "", "", false},
    {"截面宽厚比等级", "section_class", "", "", false},
    {"截面塑性发展系数", "γx", "%0.2f", ""},
    {"截面塑性发展系数", "γy", "%0.2f", ""},
    {"截面塑性发展系数", "γm", "%0.2f", ""},
    {"截面影响系数", "η", "%0.1f", ""},
    {"受弯整体稳定系数", "φbx", "%0.3f", ""},
    {"欧拉临界力", "N'Ex", "%0.1f", "kN"},
    {"欧拉临界力", "N'Ey", "%0.1f", "kN"},
    {"欧拉临界力 π²EA/λ²", "NE", "%0.1f", "kN"},
    {"截面模量", "Wx", "%0.4e", "mm³"},
    {"截面模量", "Wy", "%0.4e", "mm³"},
    {"截面模量", "W", "%0.4e", "mm³"},
};

// The factor's input, where one replaces it (a tube's βx and βy: bmx, bmy).
constexpr std::pair<std::string_view, std::string_view> kFactorInputs[] = {
    {"βmx", "bmx"}, {"βtx", "btx"}, {"βmy", "bmy"},
    {"βty", "bty"}, {"βx", "bmx"},  {"βy", "bmy"}};
// Appended to a coefficient whose input was typed, so a typed bmx turns a tube's βx of 0.850 into
// "0.850（输入）".
constexpr std::string_view kTypedFactor = "（输入）";

std::vector<BookInput> BeamValueRows(const MemberRequest& request,
                                     const MemberOutcome& outcome) {
  std::vector<BookInput> rows;
  for (const BeamValueRow& r : kBeamValueRows) {
    std::optional<std::string> text =
        ValueText(outcome, r.value, r.format, request.numbers);
    if (!text) continue;
    // Each factor appears once in kFactorInputs, so a value gets the mark at most once. βmx and βx
    // share bmx, and βmy and βy share bmy.
    for (const auto& [factor, input] : kFactorInputs)
      if (factor == r.value && Typed(FindInput(input)->Text(request.inputs)))
        *text += kTypedFactor;
    rows.push_back({std::string(r.name), r.symbol ? std::string(r.value) : std::string(),
                    *text, std::string(r.unit)});
  }
  return rows;
}

// A beam-column check's formula and the values it takes: {symbol, the
// value's name (an input's, "=P" for N as typed, "=Mx1"…, or a constant
// after "#"), format, unit}.
struct Term {
  std::string_view symbol, value, format, unit;
};
// Which kinds a worked check's text is for.
enum class KindsOf { PlateSections, Tubes, Every };
struct WorkedCheckText {
  std::string_view id;
  KindsOf kinds;
  std::string_view formula;
  std::vector<Term> terms;
};

// "=P" reads the input P as typed, so N prints in the user's own text with no formatting; the same
// holds for "as" and the end moments.
constexpr Term kN = {"N", "=P", "", "kN"};
constexpr Term kA = {"A", "A", "%0.4e", "mm²"};
constexpr Term kAn = {"An", "An", "%0.4e", "mm²"};
constexpr Term kf = {"f", "f", "%0.1f", "MPa"};
constexpr Term kas = {"as", "=as", "", ""};
constexpr Term kEnds[] = {{"Mx1", "=Mx1", "", "kN·m"},
                          {"Mx2", "=Mx2", "", "kN·m"},
                          {"My1", "=My1", "", "kN·m"},
                          {"My2", "=My2", "", "kN·m"}};
constexpr Term kεk = {"εk", "εk", "%0.3f", ""};
constexpr Term kγx = {"γx", "γx", "%0.2f", ""};
constexpr Term kγy = {"γy", "γy", "%0.2f", ""};
constexpr Term kγm = {"γm", "γm", "%0.2f", ""};
constexpr Term kWx = {"Wx", "Wx", "%0.4e", "mm³"};
constexpr Term kWy = {"Wy", "Wy", "%0.4e", "mm³"};
constexpr Term kW = {"W", "W", "%0.4e", "mm³"};
constexpr Term kMx = {"Mx", "Mx", "%0.2f", "kN·m"};
constexpr Term kMy = {"My", "My", "%0.2f", "kN·m"};
constexpr Term kη = {"η", "η", "%0.1f", ""};

// Each check id has at most one entry per kind, so a check gets at most one worked text. φby
// prints as the constant 1.0 through "#", and the tube's φ takes the run's φmin value.
const std::vector<WorkedCheckText> kWorkedChecks = {
    {"combined-strength",
     KindsOf::PlateSections,
     "两端较大值 N/An + |Mx|/(γx·Wnx) + |My|/(γy·Wny) ≤ f，Wn = as·W",
     {kN, kAn, kEnds[0], kEnds[1], kEnds[2], kEnds[3], kγx, kγy, kas, kWx, kWy, kf}},
    {"combined-strength",
     KindsOf::Tubes,
     "两端较大值 N/An + √(Mx² + My²)/(γm·Wn) ≤ f，Wn = as·W",
     {kN, kAn, kEnds[0], kEnds[1], kEnds[2], kEnds[3], kγm, kas, kW, kf}},
    {"stability-x",
     KindsOf::PlateSections,
     "N/(φx·A·f) + βmx·Mx/(γx·Wx·(1 − 0.8N/N'Ex)·f) + η·βty·My/(φby·Wy·f) ≤ 1.0",
     {kN,
      {"φx", "φx", "%0.3f", ""},
      kA,
      kf,
      {"βmx", "βmx", "%0.3f", ""},
      kMx,
      kγx,
      kWx,
      {"N'Ex", "N'Ex", "%0.1f", "kN"},
      kη,
      {"βty", "βty", "%0.3f", ""},
      kMy,
      {"φby", "#1.0", "", ""},
      kWy}},
    {"stability-y",
     KindsOf::PlateSections,
     "N/(φy·A·f) + η·βtx·Mx/(φbx·Wx·f) + βmy·My/(γy·Wy·(1 − 0.8N/N'Ey)·f) ≤ 1.0",
     {kN,
      {"φy", "φy", "%0.3f", ""},
      kA,
      kf,
      kη,
      {"βtx", "βtx", "%0.3f", ""},
      kMx,
      {"φbx", "φbx", "%0.3f", ""},
      kWx,
      {"βmy", "βmy", "%0.3f", ""},
      kMy,
      kγy,
      kWy,
      {"N'Ey", "N'Ey", "%0.1f", "kN"}}},
    {"stability-tube",
     KindsOf::Tubes,
     "N/(φ·A·f) + β·M/(γm·W·(1 − 0.8N/N'E)·f) ≤ 1.0，N'E = NE/1.1",
     {kN,
      {"φ", "φmin", "%0.3f", ""},
      kA,
      kf,
      {"β", "β", "%0.3f", ""},
      {"M", "M", "%0.2f", "kN·m"},
      kγm,
      kW,
      {"NE", "NE", "%0.1f", "kN"}}},
    {"slenderness",
     KindsOf::Every,
     "λ = max(λx, λy) ≤ [λ]",
     {{"λx", "λx", "%0.1f", ""}, {"λy", "λy", "%0.1f", ""}}},
    {"flange",
     KindsOf::PlateSections,
     "翼缘宽厚比 ≤ 表 3.5.1 的 S4 级限值",
     {kεk, {"翼缘", "flange_class", "", "级"}}},
    {"web",
     KindsOf::PlateSections,
     "腹板高厚比 ≤ 表 3.5.1 的 S4 级限值，随 α0 变化",
     {{"α0", "α0", "%0.3f", ""}, kεk, {"腹板", "web_class", "", "级"}}},
    {"tube-wall",
     KindsOf::Tubes,
     "径厚比 D/t ≤ 100εk²（表 3.5.1 的 S4 级限值）",
     {kεk, {"截面", "section_class", "", "级"}}},
};

// A class's "unit": "翼缘 S3 级".
constexpr std::string_view kClassUnit = "级";

// "N = 4500 kN" for one term.
std::string TermText(const Term& t, const MemberRequest& request,
                     const MemberOutcome& outcome) {
  std::string value;
  // Three sources: "=" gives the named input's trimmed text; "#" gives the literal that follows;
  // anything else gives the run's value in `format`, or "—" when the run has no such value.
  if (t.value.starts_with('='))
    value = Trimmed(FindInput(t.value.substr(1))->Text(request.inputs));
  else if (t.value.starts_with('#'))
    value = std::string(t.value.substr(1));
  else
    value = ValueText(outcome, t.value, t.format, request.numbers).value_or("—");
  if (value.empty()) value = "0";  // a moment left empty: none
  // A class term reads "翼缘 S3 级", without an equals sign. Any other term reads "symbol = value
  // unit", so N with P typed as " 4500 " gives "N = 4500 kN".
  if (t.unit == kClassUnit)
    return std::string(t.symbol) + " " + value + " " + std::string(t.unit);
  std::string text = std::string(t.symbol) + " = " + value;
  if (!t.unit.empty()) text += " " + std::string(t.unit);
  return text;
}

std::vector<BookWorkedCheck> WorkedChecks(const MemberRequest& request,
                                          const MemberOutcome& outcome) {
  // The kind is judged from the run's values: any γm value means a tube.
  const KindsOf kinds = ValueText(outcome, "γm", "%0.2f", request.numbers)
                            ? KindsOf::Tubes
                            : KindsOf::PlateSections;
  std::vector<BookWorkedCheck> worked;
  for (const Check& check : outcome.checks) {
    for (const WorkedCheckText& w : kWorkedChecks) {
      // Skips texts for other checks and for the other kind. The worked checks follow
      // outcome.checks' order, not the table's.
      if (w.id != check.id || (w.kinds != kinds && w.kinds != KindsOf::Every)) continue;
      std::string values;
      // The terms are joined by a full-width comma, with no comma before the first.
      for (const Term& t : w.terms)
        values += (values.empty() ? "" : "，") + TermText(t, request, outcome);
      worked.push_back({check, std::string(w.formula), std::move(values)});
    }
  }
  return worked;
}

}  // namespace

std::vector<BookDeparture> ClassicDepartures(const MemberOutcome& outcome,
                                             NumberSettings numbers) {
  const MemberData& m = outcome.record;
  const ClassicKindRules& kind = ClassicRulesOf(m.kind);
  std::vector<BookDeparture> d;
  // The order is: strengths, strength, the kind's class departures, the stability coefficient, the
  // kind's plate departures (which see the checks and number settings), then slenderness.
  d.push_back(Departure(kStrengths));
  d.push_back(Departure(kStrength));
  DepartureList of_kind;
  kind.class_departures(m, of_kind);
  // Moves the kind's entries into d and clears of_kind, so the second call into the kind starts
  // from an empty list.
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

std::string BookSketchCaption(const BookSection& section) {
  // The catalogue designation comes first, then the GB 2017 name; with neither, the caption stands
  // alone. Otherwise two spaces separate the name from the caption.
  const std::string& name =
      section.designation.empty() ? section.name : section.designation;
  return name.empty() ? std::string(kBookSketchCaption)
                      : name + "  " + std::string(kBookSketchCaption);
}

std::string_view BookTitle(const CalculationBook& book) {
  // Keyed on beam_values, which only a beam-column fills. A beam-column whose run gave none of the
  // rows' values would still take kBookTitle.
  return book.beam_values.empty() ? kBookTitle : kBeamColumnBookTitle;
}

std::string BookCheckNumber(double v, NumberSettings numbers) {
  // The stability sentinel prints as kBookNone rather than as a number.
  if (v == gb2017::kNoStability) return std::string(kBookNone);
  // Three decimals below 10 in magnitude and two from 10 up: 9.876 prints as 9.876, and 123.456 as
  // 123.46.
  return FormatReportText(numbers, std::abs(v) < 10 ? "%0.3f" : "%0.2f", {v});
}

std::string BookRatioText(const Check& check, NumberSettings numbers) {
  const double r = check.Ratio();
  // No ratio is printed when Ratio() is not finite or the value is the stability sentinel;
  // kBookNone stands in its place.
  return std::isfinite(r) && check.value != gb2017::kNoStability
             ? FormatReportText(numbers, "%0.3f", {r})
             : std::string(kBookNone);
}

std::string_view BookCheckVerdict(const Check& check) {
  if (check.satisfied) return kCheckSatisfied;
  // A satisfied check reads 满足. A failing check reads 不满足 when it decides the verdict, and
  // otherwise the effective-section text.
  return check.decides ? kCheckNotSatisfied : kCheckCarried;
}

BookWorkedLines WorkedCheckLines(const BookWorkedCheck& worked, NumberSettings numbers) {
  const Check& c = worked.check;
  BookWorkedLines lines;
  lines.title = Filled(kBookWorkedCheckTitle, {CheckName(c.id), c.clause});
  lines.formula = Filled(kBookWorkedFormula, {worked.formula});
  lines.values = Filled(kBookWorkedValues, {worked.values});
  // With the sentinel, the result carries only the verdict. Otherwise it carries the value, ≤ or >
  // by satisfied, the limit, the ratio and the verdict.
  lines.result = c.value == gb2017::kNoStability
                     ? Filled(kBookWorkedNoStability, {BookCheckVerdict(c)})
                     : Filled(kBookWorkedResult,
                              {BookCheckNumber(c.value, numbers), c.satisfied ? "≤" : ">",
                               BookCheckNumber(c.limit, numbers),
                               BookRatioText(c, numbers), BookCheckVerdict(c)});
  return lines;
}

std::string BookConclusion(const CalculationBook& book) {
  if (book.satisfied) return std::string(kAllSatisfiedVerdict);
  const Check* governing = GoverningCheck(book.checks);
  // With no governing check, the plain not-satisfied text is used, naming neither a check nor a
  // ratio.
  if (governing == nullptr) return std::string(kBookNotSatisfied);
  if (governing->value == gb2017::kNoStability)
    return Filled(kNoStabilityVerdict, {CheckName(governing->id)});
  return Filled(kFailedVerdict,
                {CheckName(governing->id), BookRatioText(*governing, book.numbers)});
}

std::vector<std::string> BookDepartureLines(const CalculationBook& book) {
  std::vector<std::string> lines;
  // A book with no departures, as every GB 50017-2017 book is, gives no lines at all, not even the
  // introduction.
  if (book.departures.empty()) return lines;
  lines.emplace_back(kDeparturesIntro);
  for (const BookDeparture& d : book.departures) {
    lines.push_back(Filled(kDepartureClassic, {d.clause, d.classic}));
    lines.push_back(Filled(kDepartureCode, {d.code}));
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
  // Reached only for a value outside the two named cases; its rule-set name stands as the edition.
  return std::string(RuleSetName(rules));
}

std::string BookDate() {
  std::tm day{};
  // With SOURCE_DATE_EPOCH set, the date is that instant in UTC, so repeated builds print the same
  // date; without it, the date is today's local date.
  if (const auto seconds = SourceDateEpoch()) {
    const auto t = static_cast<std::time_t>(*seconds);
    gmtime_r(&t, &day);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &day);
  }
  char text[16];
  // "YYYY-MM-DD" needs 11 bytes with its terminator. strftime returns the 10 characters it wrote
  // (0 on failure, giving an empty string), so the string holds only the date.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &day));
}

CalculationBook MakeCalculationBook(const MemberRequest& request,
                                    const MemberOutcome& outcome) {
  // The completed check comes first, so no book is built from a run without its checks and report.
  if (!outcome.completed)
    throw std::invalid_argument("a calculation book needs a completed run");
  const RunInputs& in = request.inputs;
  CalculationBook book;
  book.member_id = in.member_id;
  book.rules = RuleSetName(outcome.rules);
  book.rules_edition = RuleSetEdition(outcome.rules);
  book.date = BookDate();
  book.inputs = InputRows(request, IsBeamColumn(outcome));
  // Only a beam-column gets value rows and worked checks; an axial member's book leaves both
  // empty, and BookTitle reads that.
  if (IsBeamColumn(outcome)) {
    book.beam_values = BeamValueRows(request, outcome);
    book.beam_checks = WorkedChecks(request, outcome);
  }
  book.section = SectionOf(in, request.rules, request.numbers);
  book.numbers = request.numbers;
  book.report = outcome.report;
  book.checks = outcome.checks;
  book.satisfied = outcome.satisfied;
  // Departures depend on the rules the run used, so a GB 50017-2017 book keeps an empty list.
  if (outcome.rules == RuleSet::Classic)
    book.departures = ClassicDepartures(outcome, request.numbers);
  return book;
}

}  // namespace korvane
