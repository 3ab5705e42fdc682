#pragma once
// One member's calculation as the calculation book (计算书) shows it: plain
// data made from a completed run, so that any rule set can fill it and the
// book's pages are drawn from nothing else.

#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/member_check.h"
#include "engine/member_data.h"
#include "text/number_settings.h"

namespace korvane {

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
