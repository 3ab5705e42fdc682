#pragma once
// One member's calculation as the calculation book (计算书) shows it: plain
// data made from a completed run, so that any rule set can fill it and the
// book's pages are drawn from nothing else.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check.h"
#include "engine/member_check.h"
#include "engine/member_data.h"
#include "text/number_settings.h"

namespace korvane {

// The book's own words, one set for the PDF book and the page's print view:
// the title, the fields to sign, the sections in their order (the
// departures, classic only, last: no number is skipped under either rule
// set), the tables' columns.
inline constexpr std::string_view kBookTitle = "钢构件轴心受压验算计算书";
// The title of a member with moments (a beam-column).
inline constexpr std::string_view kBeamColumnBookTitle = "钢构件压弯验算计算书";
inline constexpr std::string_view kProgramName = "Korvane";  // then its version
inline constexpr std::array<std::string_view, 3> kBookSignatures = {"设计", "校对",
                                                                    "审核"};
inline constexpr std::string_view kBookMemberLabel = "构件编号";
inline constexpr std::string_view kBookDateLabel = "计算日期";
inline constexpr std::string_view kBookRulesLabel = "验算依据";
inline constexpr std::string_view kBookProgramLabel = "计算程序";
inline constexpr std::string_view kBookVerdictLabel = "验算结论";
inline constexpr std::string_view kBookInputsHeading = "一、计算参数";
inline constexpr std::array<std::string_view, 4> kBookInputColumns = {"参数", "符号",
                                                                      "数值", "单位"};
inline constexpr std::string_view kBookSketchCaption =
    "截面示意（尺寸单位 mm，不按比例）";
inline constexpr std::string_view kBookSummaryHeading = "二、验算汇总";
inline constexpr std::array<std::string_view, 7> kBookSummaryColumns = {
    "验算项目", "条文", "计算值", "限值", "比值", "比值图示（竖线为 1）", "结论"};
inline constexpr std::string_view kBookReportHeading = "三、计算过程";
// A member with moments: its classes and coefficients, each check worked,
// then the report.
inline constexpr std::string_view kBookBeamValuesHeading = "三、压弯构件参数";
inline constexpr std::array<std::string_view, 4> kBookBeamValueColumns = {"参数", "符号",
                                                                          "数值", "单位"};
inline constexpr std::string_view kBookBeamChecksHeading = "四、压弯构件验算";
inline constexpr std::string_view kBookBeamReportHeading = "五、计算过程";
inline constexpr std::string_view kBookWorkedCheckTitle = "%1（%2）";
inline constexpr std::string_view kBookWorkedFormula = "公式：%1";
inline constexpr std::string_view kBookWorkedValues = "代入：%1";
inline constexpr std::string_view kBookWorkedResult = "计算值 %1 %2 限值 %3，比值 %4，%5";
// A stability check whose amplifier 1 − 0.8N/N'E is not positive: it carries
// no number to print.
inline constexpr std::string_view kBookWorkedNoStability =
    "1 − 0.8N/N'E ≤ 0：轴心压力不小于 1.25N'E，构件不能保持稳定，%1";
inline constexpr std::string_view kBookDeparturesHeading = "四、与 GB 50017-2017 的差异";
inline constexpr std::string_view kBookSatisfied = "满足要求";
inline constexpr std::string_view kBookNotSatisfied = "不满足要求";
// Every page's foot: page %1 of %2.
inline constexpr std::string_view kBookPageNumber = "第 %1 页 / 共 %2 页";
// Where a check has no clause, or its ratio is no number.
inline constexpr std::string_view kBookNone = "—";

// One row of the inputs table: "翼缘宽度", "B", "500" (as typed), "mm".
struct BookInput {
  std::string name;
  std::string symbol;
  std::string value;
  std::string unit;
};

// The section as the sketch draws it, each dimension as typed and trimmed.
// For the tube, `H` is the outside diameter D and `tf` the wall thickness t;
// `B` and `tw` are then unused. A section named from the catalogue has its
// designation, its b, h, t2, t1 as B, H, tf, tw and its root radius r, as
// printed.
struct BookSection {
  SectionKind kind = SectionKind::WeldedI;
  std::string kind_text;  // the list's item text, "焊接工字钢"
  std::string B, H, tf, tw;
  std::string designation, r;
  NumberSettings numbers;  // how the dimensions' texts are read
  // Under gb50017-2017 a welded section's name as its report writes it,
  // from the texts above ("H540×500×10×20"); empty for the classic rules and
  // for a section named from the catalogue.
  std::string name;
};

// One check of a beam-column as the book works it: the check, its formula
// and the values put into it, each written as the report writes it
// ("N = 4500 kN, φx = 0.939, A = 2.500E+004 mm², …").
struct BookWorkedCheck {
  Check check;
  std::string formula;
  std::string values;
};

// One way in which the classic rules depart from GB 50017-2017 for this
// member: the clause, what the classic calculation does, what the code asks.
struct BookDeparture {
  std::string clause;
  std::string classic;
  std::string code;
};

struct CalculationBook {
  std::string member_id;
  std::string rules;          // the rule set's name, "classic"
  std::string rules_edition;  // which code, which edition, in words
  std::string date;           // "2025-01-31"
  // The inputs the rule set reads, in the table's order after the section
  // and the steel; a moment or factor only where typed, and only for a
  // member with moments.
  std::vector<BookInput> inputs;
  BookSection section;
  // A member with moments (gb50017-2017): its classes and coefficients as
  // rows (name, symbol, value, unit; a typed factor marked 输入), and each
  // of its checks worked; both empty for an axial member.
  std::vector<BookInput> beam_values;
  std::vector<BookWorkedCheck> beam_checks;
  std::vector<std::string> report;  // the report, line for line
  std::vector<Check> checks;        // in report order
  bool satisfied = false;           // every deciding check satisfied
  // Classic only: the departures that apply to this member (ClassicDepartures).
  std::vector<BookDeparture> departures;
  NumberSettings numbers;  // the run's, for the numbers the pages write
};

// The book of one run: the member and its inputs from the request, the
// report, checks and verdict from the outcome, today's date (BookDate).
// Throws std::invalid_argument for a run that did not complete: such a run
// has no checks to sign, and no book is made for it.
CalculationBook MakeCalculationBook(const MemberRequest& request,
                                    const MemberOutcome& outcome);

// The sketch's caption: kBookSketchCaption after the section's name where it
// has one, the catalogue's designation or under gb50017-2017 the welded
// section's name ("H540×500×10×20  截面示意（…）").
std::string BookSketchCaption(const BookSection& section);

// The book's title: kBeamColumnBookTitle for a member with moments, else
// kBookTitle.
std::string_view BookTitle(const CalculationBook& book);

// A checked value or limit as the book writes it, in `numbers`: three
// decimals below 10 (a ratio against 1.0), two above (a stress, a plate
// ratio). 0.980294 -> "0.980"; 175.131 -> "175.13". The value of a
// beam-column's stability whose 1 − 0.8N/N'E is 0 or less
// (gb2017::kNoStability) -> kBookNone.
std::string BookCheckNumber(double v, NumberSettings numbers);

// The check's ratio with three decimals, or kBookNone when it is no finite
// number or its value is gb2017::kNoStability.
std::string BookRatioText(const Check& check, NumberSettings numbers);

// A worked check as the book writes it, line by line: its title with the
// clause ("x 轴压弯稳定（8.2.5-1）"), "公式：…", "代入：…", and the result
// ("计算值 0.657 ≤ 限值 1.000，比值 0.657，满足"), or for a stability whose
// 1 − 0.8N/N'E is 0 or less kBookWorkedNoStability with the verdict.
struct BookWorkedLines {
  std::string title;
  std::string formula;
  std::string values;
  std::string result;
};
BookWorkedLines WorkedCheckLines(const BookWorkedCheck& worked, NumberSettings numbers);

// The summary's verdict of one check: 满足, 不满足, or 不满足，按有效截面
// for a plate beyond its limit whose failure the effective section carries.
std::string_view BookCheckVerdict(const Check& check);

// The verdict under the summary: "结论：各项验算均满足要求。", or
// "结论：不满足要求。控制项为稳定，比值 1.032。" naming the governing check
// ("…控制项为x 轴压弯稳定，1 - 0.8N/N'E ≤ 0。" where it has no ratio).
std::string BookConclusion(const CalculationBook& book);

// The departures section's lines: its opening sentence, then for each
// departure its clause with the classic rule, and the code's rule indented.
std::vector<std::string> BookDepartureLines(const CalculationBook& book);

// The departures of the classic rules from GB 50017-2017 that apply to the
// member of a completed classic run, in clause order, their values written
// with `numbers`: always the strength
// (7.1.1), the strengths as typed (4.4.1), φ by the formula (Appendix D) and
// no slenderness check (7.4.6); for a box its class by the overall ratios
// (Table 7.2.1-1); for an I-section with rolled or sheared edges at t = 40 mm
// the thin-plate classes (Table 7.2.1-2); for an I-section whose λ lies
// outside 30 … 100 the unbounded λ of its plate limits (7.3.1); for a tube of
// fy other than 235 its D/t limit (7.3.1); for a web (or box wall) over its
// limit the effective section the code would allow (7.3.3).
std::vector<BookDeparture> ClassicDepartures(const MemberOutcome& outcome,
                                             NumberSettings numbers);

// The code the rule set follows, in words: classic -> the established
// calculation after GB 50017, its departures listed in the book itself;
// gb50017-2017 ->
// "GB 50017-2017《钢结构设计标准》".
std::string RuleSetEdition(RuleSet rules);

// Today's local date as "YYYY-MM-DD"; when SOURCE_DATE_EPOCH holds a number
// of seconds, that instant's date in UTC instead, so that two books of the
// same run can be compared text for text.
std::string BookDate();

}  // namespace korvane
