/*
 * Turns argv into ReportOptions, or into a finished exit: help, version, the catalogue listing, or
 * a refused command line with its reason. CLI11 reads each option into a text or a field of the
 * request. Rules that depend on other options are judged after parsing by ParseReportOptions, in
 * this order: the inputs the rule set reads, the section kind, the --size grid, then the catalogue
 * kind against the plate dimensions. CLI11's own errors are reworded by ParseErrorText from the
 * options' state. Arguments pass through SplitEmptyValues and are reversed before app.parse, which
 * takes them from the back.
 */
#include "cli/report_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "batch/message_text.h"
#include "cli/exit_status.h"
#include "engine/list_items.h"
#include "engine/member_inputs.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "engine/sections/section_kinds.h"

namespace korvane {
namespace {

constexpr std::string_view kDescription =
    "korvane-report: checks one steel column (welded, or under gb50017-2017 also "
    "rolled from the GB/T 11263-2024 catalogue) in axial compression against "
    "GB 50017 (strength, overall stability, local stability of the plates) and prints "
    "the Chinese report, one line each, in UTF-8.\n"
    "Every option has the window's default; units are N, mm and MPa, the axial force "
    "in kN.";

// The exit statuses listed here are the constants of cli/exit_status.h and kInterrupted.
constexpr std::string_view kFooter =
    "Numeric texts are read exactly as typed, blanks included, by the program's number "
    "rules: one decimal separator, no thousands separators, an optional exponent "
    "(\"1E+3\"). Write --opt=VALUE for a text that begins with a dash or is empty "
    "(--fy=-235, --as=).\n\n"
    "Exit status: 0 the run completed and every check is satisfied; 1 it completed and "
    "some check that decides the verdict is not (its verdict line carries stars); 2 "
    "the run failed or gb50017-2017 refused the member (the error box text goes to "
    "standard error, and the report holds the lines written before the failure); 64 "
    "unusable options.\n"
    "With --batch: 0 every member satisfied; 1 some member not satisfied; 2 some member "
    "failed or was refused; 64 unusable options, an unreadable list or an unknown "
    "column (then nothing is written); 130 interrupted (Ctrl+C), leaving no table.\n"
    "With --size: 0 a section was chosen (it satisfies every check); 1 no section of the "
    "range passes; 2 the member itself cannot be checked; 64 unusable options. With "
    "--batch and --size, a row that no section carries counts as not satisfied.";

// CLI11 takes "--opt=" for an option without a value; "--opt" "" is the
// same text given as a value.
std::vector<std::string> SplitEmptyValues(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // argv[0], the program's name, is left out: the vector handed to CLI11 holds only the arguments.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only a long option whose one '=' is its last character is split: "--fy=" becomes "--fy" and
    // "", while "--fy=-235" and "--a=b=" pass unchanged; the size above 3 leaves "--=" alone.
    if (arg.size() > 3 && arg.starts_with("--") && arg.ends_with("=") &&
        arg.find('=') == arg.size() - 1) {
      args.emplace_back(arg.substr(0, arg.size() - 1));
      args.emplace_back();
    } else {
      args.emplace_back(arg);
    }
  }
  return args;
}

// CLI11's refusals in the user's words. A validator's text follows the
// option's name and a colon ("--kind: '箱' 不是可选的值 (可选: 0 焊接工字钢, …)").
constexpr std::string_view kNotAChoice = "'%s' 不是可选的值 (可选: %s)";
constexpr std::string_view kNotBetween = "'%s' 不是 %s 到 %s 之间的整数";
constexpr std::string_view kNotADecimalSeparator =
    "'%s' 不能作小数点: 须为一个可打印的 ASCII 字符, 且不是数字";
constexpr std::string_view kNotAListSeparator =
    "'%s' 不能作分隔符: 须为一个字符, 且不是引号或换行";
// kNoValue and kGivenTwice both answer an ArgumentMismatch; ParseErrorText tells them apart by the
// option's count.
constexpr std::string_view kNoValue = "%s 缺少取值";
constexpr std::string_view kGivenTwice = "%s 只能给出一次";
constexpr std::string_view kNotConverted = "%s: '%s' 无法读取";
constexpr std::string_view kNotExpected = "无法识别的参数: %s";
constexpr std::string_view kNeeds = "%s 须与 %s 一起使用";
constexpr std::string_view kExcludes = "%s 不能与 %s 一起使用";

// One of `choices`, as typed.
CLI::Validator OneOf(std::vector<std::string> choices) {
  return CLI::Validator(
      [choices = std::move(choices)](std::string& s) {
        // An empty return tells CLI11 that the text passes; the match is exact and case sensitive,
        // and a refusal lists every choice in the order given.
        if (std::find(choices.begin(), choices.end(), s) != choices.end())
          return std::string();
        std::string known;
        for (const std::string& c : choices) known += (known.empty() ? "" : ", ") + c;
        return FillMessage(kNotAChoice, {s, known});
      },
      "");
}

// A whole number from `low` to `high`, read as CLI11 reads the option's.
CLI::Validator Between(unsigned low, unsigned high) {
  return CLI::Validator(
      [low, high](std::string& s) {
        unsigned n = 0;
        // lexical_cast fails on text that is not a whole number, and the range check refuses the
        // rest: for --jobs, "two" fails the cast and "300" the range.
        if (CLI::detail::lexical_cast(s, n) && n >= low && n <= high)
          return std::string();
        return FillMessage(kNotBetween, {s, std::to_string(low), std::to_string(high)});
      },
      "");
}

// The first of the options whose name `text` holds as a word.
const CLI::Option* OptionNamedIn(const CLI::App& app, std::string_view text) {
  // Letters, digits and '-' count as part of a name, so "--H" is not found inside "--H-range", nor
  // "--B" inside "--B-range".
  const auto word_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-';
  };
  const CLI::Option* first = nullptr;
  std::size_t first_at = std::string_view::npos;
  // Each option contributes its first whole-word occurrence, hence the break; the option whose
  // occurrence comes earliest in the text is returned, or null when none occurs.
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at > 0 && word_char(text[at - 1])) ||
          (end < text.size() && word_char(text[end])))
        continue;
      if (at < first_at) first = option, first_at = at;
      break;
    }
  }
  return first;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// What CLI11 refused, in Chinese, from the options' state where it keeps
// the parts; CLI11's own text where no rule below fits.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& e) {
  // A validator's text is already the user's.
  if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr) return e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr)
    return FillMessage(kNotExpected, {Joined(app.remaining())});
  // For a RequiresError the pair is an option given whose needed option was not; for an
  // ExcludesError, an option given together with an excluded one that was given too;
  // (other->count() == 0) == needs picks that partner.
  const bool needs = dynamic_cast<const CLI::RequiresError*>(&e) != nullptr;
  if (needs || dynamic_cast<const CLI::ExcludesError*>(&e) != nullptr) {
    // Options are scanned in CLI11's order, and the first matching pair is the one named.
    for (const CLI::Option* given : app.get_options()) {
      if (given->count() == 0) continue;
      for (const CLI::Option* other : needs ? given->get_needs() : given->get_excludes())
        if ((other->count() == 0) == needs)
          return FillMessage(needs ? kNeeds : kExcludes,
                             {given->get_name(), other->get_name()});
    }
  }
  // Other errors are matched to an option by its name in CLI11's own message; with no such name,
  // or for another error type, CLI11's message is returned unchanged.
  if (const CLI::Option* option = OptionNamedIn(app, e.what())) {
    // More than one result means the option was repeated; otherwise it came without a value.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr)
      return FillMessage(option->count() > 1 ? kGivenTwice : kNoValue,
                         {option->get_name()});
    if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr)
      return FillMessage(kNotConverted, {option->get_name(), Joined(option->results())});
  }
  return e.what();
}

// One printable ASCII character that cannot be read as a digit or a blank.
bool IsUsableSeparator(const std::string& s) {
  if (s.size() != 1) return false;
  const char c = s[0];
  // Space and control characters, DEL and the ten digits are refused, so '.', ',' or '\'' pass; a
  // byte of a multibyte character fails too, whether char is signed or not.
  return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9');
}

std::string SeparatorHelp(char default_separator) {
  return "decimal separator of every numeric text and every number in the report, one "
         "printable ASCII character other than a digit (default: the user's locale, "
         "here \"" +
         std::string(1, default_separator) + "\")";
}

// The options of --batch, in one block; each needs --batch.
void AddBatchOptions(CLI::App& app, BatchOptions& b) {
  // The columns offered in --batch's help are the input names, in the input table's order.
  std::string columns;
  for (const InputDefinition& input : kInputDefinitions)
    columns += (columns.empty() ? "" : ", ") + std::string(input.name);
  CLI::Option* batch =
      app.add_option("--batch", b.list,
                     "check every row of a member list (CSV; - for standard input): "
                     "the first row names the columns, as the options are named (" +
                         columns + "); a missing column takes the option's value")
          ->type_name("FILE");
  // --get_option throws unless --json was already added, so ParseReportOptions adds --json before
  // calling this; a single run's JSON cannot go with a batch.
  batch->excludes(app.get_option("--json"));
  // Every option below uses needs(batch): given without --batch, it raises a RequiresError, which
  // ParseErrorText words as kNeeds.
  app.add_option("--out", b.out,
                 "with --batch: the table's file, by its extension .csv, .xlsx or "
                 ".jsonl (default: CSV on standard output)")
      ->type_name("FILE")
      ->needs(batch);
  app.add_option("--jobs", b.jobs, "with --batch: threads (default: every core)")
      ->type_name("N")
      ->check(Between(1, 256))
      ->needs(batch);
  app.add_flag("--quiet", b.quiet,
               "with --batch: no progress bar and no closing line on standard error")
      ->needs(batch);
  app.add_option("--encoding", b.encoding,
                 "with --batch: the list's encoding (default: UTF-8 when its bytes "
                 "are UTF-8, else GBK)")
      ->type_name("utf-8|gbk")
      ->check(OneOf({"utf-8", "gbk"}))
      ->needs(batch);
  app.add_option("--headers", b.headers,
                 "with --batch: a CSV table's column titles and statuses as ids for "
                 "scripts (id, the default: status, not satisfied) or in Chinese (zh: "
                 "结论, 不满足); a workbook is always in Chinese")
      ->type_name("id|zh")
      ->check(OneOf({"id", "zh"}))
      ->needs(batch);
  app.add_option("--csv-separator", b.csv_separator,
                 "with --batch: the field separator of the list and of a CSV table "
                 "(default \",\", or \";\" when the decimal separator is \",\")")
      ->type_name("C")
      ->check(CLI::Validator(
          [](std::string& s) {
            // Exactly one character other than a quote, CR, LF or NUL; unlike the decimal
            // separator, a digit, a space or a tab is allowed.
            return s.size() == 1 && s[0] != '"' && s[0] != '\r' && s[0] != '\n' &&
                           s[0] != '\0'
                       ? std::string()
                       : FillMessage(kNotAListSeparator, {s});
          },
          ""))
      ->needs(batch);
  app.add_option("--reports", b.reports,
                 "with --batch: also write each member's full report into DIR, as "
                 "ROW_ID.txt")
      ->type_name("DIR")
      ->needs(batch);
}

// The options of --size; each needs --size. Their texts are judged once
// the family is known (SizeGrid).
struct SizeTexts {
  std::string family, max_h, max_b, h_range, b_range, thicknesses;
};

void AddSizeOptions(CLI::App& app, SizeTexts& t) {
  // The family names come from sizing::FamilyNames(), so SizeGrid's FindFamily cannot miss for a
  // given --size.
  CLI::Option* size =
      app.add_option(
             "--size", t.family,
             "gb50017-2017 only: instead of checking the section given, find the "
             "lightest of a family that satisfies every check (rolled-h: the "
             "GB/T 11263-2024 catalogue; welded-i, welded-box: H, B, tf, tw over a "
             "grid, tw ≤ tf; welded-tube, rolled-tube: D and t over a grid), and "
             "print the selection (截面选择) and the chosen section's report")
          ->type_name("FAMILY")
          ->check(OneOf(sizing::FamilyNames()));
  // None of these options checks which family it suits; SizeGrid refuses one that does not apply.
  app.add_option("--max-h", t.max_h, "with --size rolled-h: the highest h, mm")
      ->type_name("MM")
      ->needs(size);
  app.add_option("--max-b", t.max_b, "with --size rolled-h: the widest b, mm")
      ->type_name("MM")
      ->needs(size);
  app.add_option("--H-range", t.h_range,
                 "with --size of plates or tubes: H (a tube's D) from LO to HI by STEP, "
                 "mm (default 200:1000:50; tubes 100:1000:10)")
      ->type_name("LO:HI:STEP")
      ->needs(size);
  app.add_option("--B-range", t.b_range,
                 "with --size welded-i or welded-box: B from LO to HI by STEP, mm "
                 "(default 200:800:50)")
      ->type_name("LO:HI:STEP")
      ->needs(size);
  app.add_option("--thicknesses", t.thicknesses,
                 "with --size of plates or tubes: the plate thicknesses, mm (default "
                 "6,8,10,12,14,16,18,20,22,25,28,30,32,36,40,45,50,56,60)")
      ->type_name("LIST")
      ->needs(size);
}

// The sizing's family and grid from the texts, or the reason they cannot be
// used, naming the option.
std::variant<SizeOptions, std::string> SizeGrid(const CLI::App& app, const SizeTexts& t,
                                                RuleSet rules, const std::string& kind) {
  // Without --size, a default SizeOptions with no family is returned, and main then runs the
  // section as given.
  SizeOptions o;
  if (app.get_option("--size")->count() == 0) return o;
  // Checked first, so --size under the classic rules is refused before any of its texts is read.
  if (rules == RuleSet::Classic)
    return std::string("--size belongs to the gb50017-2017 rules (--rules gb50017-2017)");
  // Dereferenced unchecked: the OneOf validator already refused any text that is not a family
  // name.
  const sizing::Family family = *sizing::FindFamily(t.family);
  const SectionKind kind_of_family = sizing::KindOf(family);
  // Only a --kind given explicitly must match the family's kind; its default "0" is never held
  // against a family of another kind.
  if (app.get_option("--kind")->count() > 0 &&
      FindSectionKind(kind, rules) != static_cast<int>(kind_of_family))
    return "--size " + t.family + " sizes --kind " +
           std::to_string(static_cast<int>(kind_of_family)) + " (" +
           std::string(SectionKindOf(kind_of_family).name) + "), not --kind " + kind;
  // The sizing chooses every dimension, so the first of these that was given is refused.
  for (const char* option : {"--H", "--B", "--tw", "--tf", "--section"})
    if (app.get_option(option)->count() > 0)
      return std::string(option) +
             " cannot be given with --size, which chooses the section";
  o.family = family;
  o.grid = sizing::DefaultGrid(family);
  const bool rolled = family == sizing::Family::RolledH;
  const bool plates =
      family == sizing::Family::WeldedI || family == sizing::Family::WeldedBox;
  // Each text option with whether it suits the family: rolled-h takes only the two maxima, plates
  // take both ranges and the thicknesses, and tubes take the H range (their D) and the
  // thicknesses.
  const struct {
    const char* option;
    const std::string& text;
    bool applies;
  } options[] = {{"--max-h", t.max_h, rolled},
                 {"--max-b", t.max_b, rolled},
                 {"--H-range", t.h_range, !rolled},
                 {"--B-range", t.b_range, plates},
                 {"--thicknesses", t.thicknesses, !rolled}};
  for (const auto& option : options) {
    // Options not given keep the family's default grid; the first given one that does not apply,
    // or cannot be read, ends the parse with its reason.
    if (app.get_option(option.option)->count() == 0) continue;
    if (!option.applies)
      return std::string(option.option) + " does not apply to --size " + t.family;
    std::optional<std::string> fault;
    const std::string_view name = option.option;
    if (name == "--max-h") {
      // max_h is optional; emplace gives ReadLength a value to fill.
      o.grid.max_h.emplace();
      fault = sizing::ReadLength(option.text, *o.grid.max_h);
    } else if (name == "--max-b") {
      o.grid.max_b.emplace();
      fault = sizing::ReadLength(option.text, *o.grid.max_b);
    } else if (name == "--H-range") {
      fault = sizing::ReadRange(option.text, o.grid.H);
    } else if (name == "--B-range") {
      fault = sizing::ReadRange(option.text, o.grid.B);
    } else {
      fault = sizing::ReadThicknesses(option.text, o.grid.thicknesses);
    }
    // The reason names the option and its text before the reader's own fault, as in "--max-h abc:
    // " followed by that fault.
    if (fault) return std::string(option.option) + " " + option.text + ": " + *fault;
  }
  // The whole grid's candidate count is bounded before any run, so a grid that is too large is
  // refused here, as a usage error.
  const std::uint64_t size = sizing::GridSize(family, o.grid);
  if (size > sizing::kMostCandidates)
    return "the grid of --size " + t.family + " has " + std::to_string(size) +
           " candidates, more than " + std::to_string(sizing::kMostCandidates);
  return o;
}

// The calculation book's option, apart from the run's own.
constexpr std::string_view kPdfHelp =
    "also write the calculation book of the run (计算书: inputs, section sketch, "
    "report, summary of the checks, fields to sign) as an A4 PDF to FILE, whole or "
    "not at all; needs no display. Exit status 2 when the file cannot be written, "
    "or when the run failed: such a run has no book";

// Takes a kind of any rule set by its index or its text; the rule set, known
// once every option is read, may still refuse it.
CLI::Validator KindValidator() {
  return CLI::Validator(
      [](std::string& s) {
        // A kind passes here when either rule set knows it; ParseReportOptions refuses later a
        // kind that the chosen rules do not check.
        for (const RuleSet rules : {RuleSet::Classic, RuleSet::Gb50017_2017})
          if (FindSectionKind(s, rules)) return std::string();
        // The refusal lists every kind of SectionKinds() as its index and its name.
        std::string known;
        for (const SectionKindDefinition& kind : SectionKinds())
          known += (known.empty() ? "" : ", ") +
                   std::to_string(static_cast<int>(kind.kind)) + " " +
                   std::string(kind.name);
        return FillMessage(kNotAChoice, {s, known});
      },
      "");
}

// The help of --kind: "0 welded I-section (焊接工字钢), 1 ...", the kinds
// of one rule set only marked with it.
std::string KindHelp() {
  std::string kinds;
  for (const SectionKindDefinition& kind : SectionKinds()) {
    const std::string index = std::to_string(static_cast<int>(kind.kind));
    kinds += (kinds.empty() ? "" : ", ") + index + " " + std::string(kind.english) +
             " (" + std::string(kind.name) +
             (kind.CheckedBy(RuleSet::Classic) ? "" : ", gb50017-2017 only") + ")";
  }
  return "section kind: " + kinds + ", by its number or its text (default 0)";
}

// The type name shown in the help: for kinds 0, 1 and 2 it is "0|1|2".
std::string KindNumbers() {
  std::string numbers;
  for (const SectionKindDefinition& kind : SectionKinds())
    numbers += (numbers.empty() ? "" : "|") + std::to_string(static_cast<int>(kind.kind));
  return numbers;
}

// Takes an item of the list by its index or its text (FindListItem).
template <std::size_t N>
CLI::Validator ListItemValidator(const std::array<std::string_view, N>& items) {
  return CLI::Validator(
      [list = &items](std::string& s) {
        if (FindListItem(s, *list)) return std::string();
        std::string known;
        // Each item is offered with its index, since FindListItem takes either.
        for (std::size_t i = 0; i < N; ++i)
          known +=
              (i > 0 ? ", " : "") + std::to_string(i) + " " + std::string((*list)[i]);
        return FillMessage(kNotAChoice, {s, known});
      },
      "");
}

// A kind named from a catalogue takes none of the plates' options, and
// --section belongs to such kinds only: the first option given against
// that, with the reason.
std::optional<std::string> UnusedDimension(const CLI::App& app,
                                           const SectionKindDefinition& kind) {
  const std::string which =
      " (--kind " + std::to_string(static_cast<int>(kind.kind)) + ")";
  // A kind that reads "section" refuses the plate dimensions and --edge; any other kind refuses
  // --section. Only the first offending option, in the order listed, is reported.
  if (kind.Reads("section")) {
    for (const char* option : {"--H", "--B", "--tw", "--tf", "--edge"})
      if (app.get_option(option)->count() > 0)
        return std::string(option) + " is not an input of " + std::string(kind.name) +
               which + ", which takes its dimensions from --section";
  } else if (app.get_option("--section")->count() > 0) {
    return "--section is not an input of " + std::string(kind.name) + which +
           ", which is given by its dimensions";
  }
  return std::nullopt;
}

// The catalogue's rows whose names hold `filter`, as CSV with the printed
// values.
std::string SectionListCsv(std::string_view filter) {
  // The header's nine columns match the eight fields, each written with a trailing comma, and the
  // mass that ends each row.
  std::string out = "designation,alias_2017,h,b,t1,t2,r,A,mass\n";
  for (const RolledHSection* s : FilterRolledH(filter)) {
    const RolledHTexts& p = s->printed;
    for (std::string_view field :
         {s->designation, s->alias_2017, p.h, p.b, p.t1, p.t2, p.r, p.A})
      (out += field) += ',';
    (out += p.mass) += '\n';
  }
  return out;
}

// The option of one input (engine/member_inputs.h), --NAME with its help,
// into where the request keeps it; kind and edge into their texts, judged
// once the rule set is known.
void AddInputOption(CLI::App& app, const InputDefinition& input, MemberRequest& request,
                    std::string& kind, std::string& edge) {
  const std::string name = "--" + std::string(input.name);
  // Only Text inputs are bound straight into the request's input texts; kind and edge go to
  // strings that are checked by their validators and resolved after parsing, and the grade goes to
  // request.grade.
  switch (input.place) {
    case InputPlace::Text:
      app.add_option(name, input.text(request.inputs), std::string(input.help))
          ->type_name("TEXT");
      break;
    case InputPlace::Kind:
      app.add_option(name, kind, KindHelp())
          ->type_name(KindNumbers())
          ->check(KindValidator());
      break;
    case InputPlace::Edge:
      app.add_option(name, edge, std::string(input.help))
          ->type_name("0|1")
          ->check(ListItemValidator(kFlangeEdgeItems));
      break;
    case InputPlace::Grade:
      app.add_option(name, request.grade, std::string(input.help))->type_name("GRADE");
      break;
  }
}

void AddRulesOption(CLI::App& app, std::string& rules) {
  app.add_option("--rules", rules,
                 "rule set: classic (the established calculation, the default) or "
                 "gb50017-2017 (GB 50017-2017, clause by clause)")
      ->type_name("classic|gb50017-2017")
      ->check(OneOf(RuleSetNames()));
}

void AddListSectionsOption(CLI::App& app, std::optional<std::string>& filter) {
  // expected(0, 1) lets --list-sections stand alone or take one text; once it is given,
  // ParseReportOptions answers before any member option is judged.
  app.add_option("--list-sections", filter,
                 "print the catalogue of rolled H-sections (GB/T 11263-2024) as CSV: "
                 "designation, 2017 name, h, b, t1, t2, r (mm), A (cm²), mass (kg/m); "
                 "only those whose designation or 2017 name holds TEXT, when given")
      ->type_name("[TEXT]")
      ->expected(0, 1);
}

// The first input in the table's order that was given although `rules`
// does not read it, with the rule set that does: "--grade 只用于
// gb50017-2017 规则". Given with any text, even an empty one or a zero.
constexpr std::string_view kUnreadOption = "--%s 只用于 %s 规则";

std::optional<std::string> UnreadOption(const CLI::App& app, RuleSet rules) {
  // The message names the other of the two rule sets.
  const RuleSet other =
      rules == RuleSet::Classic ? RuleSet::Gb50017_2017 : RuleSet::Classic;
  for (const InputDefinition& input : kInputDefinitions) {
    // Any count above zero counts as given, whatever the text; the inputs are walked in the
    // table's order, so the first unread one in the table is named.
    if (input.ReadBy(rules) ||
        app.get_option("--" + std::string(input.name))->count() == 0)
      continue;
    return FillMessage(kUnreadOption,
                       {std::string(input.name), std::string(RuleSetName(other))});
  }
  return std::nullopt;
}

CLI::Option* AddBookOption(CLI::App& app, std::string& path) {
  // The option is returned so that ParseReportOptions can exclude --batch and read its count after
  // parsing.
  return app.add_option("--pdf", path, std::string(kPdfHelp))->type_name("FILE");
}

}  // namespace

std::variant<ReportOptions, CommandLineExit> ParseReportOptions(int argc,
                                                                const char* const* argv,
                                                                char default_separator) {
  ReportOptions o;
  RunInputs& in = o.request.inputs;
  // Kind and edge start as "0", the defaults, and are resolved only once the rule set is known.
  std::string kind = "0", edge = "0";
  // The rule set is held as text, classic by default, until parsing ends.
  std::string rules(RuleSetName(RuleSet::Classic));
  std::string separator(1, default_separator);

  CLI::App app{std::string(kDescription), "korvane-report"};
  app.footer(std::string(kFooter));
  // KORVANE_VERSION is a string literal, pasted onto the text at compile time.
  app.set_version_flag("--version", "korvane-report " KORVANE_VERSION);
  app.get_formatter()->column_width(34);

  // Every input's option, --NAME, in the input table's order; the rule set
  // just before the grade, which it reads, and the catalogue's listing after
  // the section that it names.
  std::optional<std::string> list_sections;
  for (const InputDefinition& input : kInputDefinitions) {
    if (input.place == InputPlace::Grade) AddRulesOption(app, rules);
    AddInputOption(app, input, o.request, kind, edge);
    // The address comparison relies on InputOf("section") returning the entry of kInputDefinitions
    // itself.
    if (&input == &InputOf("section")) AddListSectionsOption(app, list_sections);
  }
  app.add_option("--decimal-separator", separator, SeparatorHelp(default_separator))
      ->type_name("C")
      ->check(CLI::Validator(
          [](std::string& s) {
            return IsUsableSeparator(s) ? std::string()
                                        : FillMessage(kNotADecimalSeparator, {s});
          },
          ""));
  // --json has to exist before AddBatchOptions, which makes --batch exclude it.
  app.add_flag(
      "--json", o.json,
      "print one JSON object instead of the report: {\"report\": [lines], "
      "\"status\": text, \"error\": null or {\"kind\", \"message\", \"box\"}, "
      "\"record\": every field of the member record at full 32-bit precision, "
      "\"rules\", \"checks\": [{\"id\", \"clause\", \"value\", \"limit\", "
      "\"satisfied\", \"decides\"}], \"satisfied\": every deciding check satisfied; "
      "gb50017-2017 adds \"values\"}");
  AddBatchOptions(app, o.batch);
  SizeTexts size_texts;
  AddSizeOptions(app, size_texts);

  std::string pdf_path;
  CLI::Option* pdf = AddBookOption(app, pdf_path);
  pdf->excludes(app.get_option("--batch"));  // one book is one member's

  std::vector<std::string> args = SplitEmptyValues(argc, argv);
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    // After parse, each option's count and results hold what was given, and every check below
    // reads them.
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    // Help is printed to standard output with status 0, before any of the rules below is applied.
    return CommandLineExit{0, app.help(), ""};
  } catch (const CLI::CallForVersion& e) {
    return CommandLineExit{0, std::string(e.what()) + "\n", ""};
  } catch (const CLI::ParseError& e) {
    // Each refusal by CLI11 gives status 64, reworded by ParseErrorText.
    return CommandLineExit{kUsageError, "",
                           "korvane-report: " + ParseErrorText(app, e) +
                               "\nRun with --help for more information.\n"};
  }

  // --list-sections answers before the rule set, the kind or the size are judged.
  if (app.get_option("--list-sections")->count() > 0)
    return CommandLineExit{0, SectionListCsv(list_sections.value_or("")), ""};

  // Unchecked: the OneOf(RuleSetNames()) validator lets only a known name through.
  o.request.rules = *FindRuleSet(rules);
  // An input the chosen rules do not read is refused, even when given empty or as zero, before the
  // kind is judged.
  if (std::optional<std::string> unread = UnreadOption(app, o.request.rules))
    return CommandLineExit{
        kUsageError, "",
        "korvane-report: " + *unread + "\nRun with --help for more information.\n"};

  // The kind passed KindValidator for some rule set; here it must belong to the chosen one.
  const std::optional<int> kind_index = FindSectionKind(kind, o.request.rules);
  if (!kind_index) {
    return CommandLineExit{kUsageError, "",
                           "korvane-report: --kind " + kind +
                               " is not a section kind of " +
                               std::string(RuleSetName(o.request.rules)) + " (it has " +
                               SectionKindChoices(o.request.rules) +
                               ")\nRun with --help for more information.\n"};
  }
  // SizeGrid receives the kind text as typed, to compare it with the family's kind.
  auto size = SizeGrid(app, size_texts, o.request.rules, kind);
  if (const std::string* fault = std::get_if<std::string>(&size))
    return CommandLineExit{
        kUsageError, "",
        "korvane-report: " + *fault + "\nRun with --help for more information.\n"};
  o.size = std::get<SizeOptions>(std::move(size));
  // With --size, the family's kind replaces --kind's value; without it, the index just found is
  // used.
  in.kind =
      o.size.family ? static_cast<int>(sizing::KindOf(*o.size.family)) : *kind_index;
  // Looked up by index and dereferenced: both indices come from known kinds.
  const SectionKindDefinition& kind_definition = *FindSectionKind(in.kind);
  in.kind_text = kind_definition.name;
  // Runs after the kind is final, so the kind of a --size family is judged the same way as one
  // given by --kind.
  if (std::optional<std::string> unused = UnusedDimension(app, kind_definition))
    return CommandLineExit{
        kUsageError, "",
        "korvane-report: " + *unused + "\nRun with --help for more information.\n"};
  // Unchecked: the --edge validator accepted only an item of kFlangeEdgeItems, by index or by
  // text.
  in.edge = *FindListItem(edge, kFlangeEdgeItems);
  // The edge's text is the item itself, kept beside its index.
  in.edge_text = kFlangeEdgeItems[static_cast<std::size_t>(in.edge)];
  // Only the first character is used: the validator allowed exactly one.
  o.request.numbers.decimal_separator = separator[0];
  // o.pdf stays unset unless --pdf was given; "--pdf=" sets an empty path, since SplitEmptyValues
  // turns it into --pdf with an empty value.
  if (pdf->count() > 0) o.pdf = pdf_path;
  return o;
}

}  // namespace korvane
