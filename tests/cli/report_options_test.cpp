// korvane-report's option contract (ParseReportOptions) and the exit status of
// one run (RunReport), without starting the program.

#include "cli/report_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/exit_status.h"
#include "cli/report_command.h"
#include "engine/list_items.h"
#include "engine/member_check.h"
#include "engine/member_inputs.h"
#include "engine/report_sink.h"
#include "engine/run.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

// Every refused command line ends its standard error with this hint.
constexpr std::string_view kUsageHint = "Run with --help for more information.\n";

// `default_separator` is the decimal separator used when no --decimal-separator is given. The argv
// pointers point into `args`, which lives until the parse returns.
std::variant<ReportOptions, CommandLineExit> Parse(std::vector<std::string> args,
                                                   char default_separator = '.') {
  args.insert(args.begin(), "korvane-report");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseReportOptions(static_cast<int>(argv.size()), argv.data(),
                            default_separator);
}

// On a refusal this records a failure and returns default options, so the test goes on and reports
// any later differences too.
ReportOptions Options(const std::vector<std::string>& args, char separator = '.') {
  auto parsed = Parse(args, separator);
  if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
    ADD_FAILURE() << "refused with " << exit->status << ": " << exit->err;
    return {};
  }
  return std::get<ReportOptions>(parsed);
}

// The refusal or exit of a command line. A line that was accepted records a failure and returns
// status -1, which no expectation matches.
CommandLineExit Exit(const std::vector<std::string>& args) {
  auto parsed = Parse(args);
  if (auto* exit = std::get_if<CommandLineExit>(&parsed)) return *exit;
  ADD_FAILURE() << "accepted";
  return {-1, "", ""};
}

// Every text input of the table is an option --NAME that puts its text
// where the run reads that input.
TEST(ParseReportOptions, EveryTextInputOfTheTableIsAnOption) {
  // The value "7 x" holds a space, which shows the whole text is taken. Inputs that classic does
  // not read are given under gb50017-2017 with --kind 3, because an option the rule set does not
  // read is refused.
  for (const InputDefinition& input : kInputDefinitions) {
    if (input.place != InputPlace::Text) continue;
    std::vector<std::string> args = {"--" + std::string(input.name) + "=7 x"};
    if (!input.classic)
      args.insert(args.end(), {"--rules", "gb50017-2017", "--kind", "3"});
    EXPECT_EQ(input.Text(Options(args).request.inputs), "7 x") << input.name;
  }
}

// Every input of a run, in a form that prints in full when it differs.
std::vector<std::string> Fields(const RunInputs& in) {
  // kind and edge go in as text, so the whole vector is strings and gtest prints every field when
  // two runs differ.
  return {in.member_id, std::to_string(in.kind),
          in.kind_text, in.H,
          in.B,         in.tw,
          in.tf,        in.fy,
          in.fa,        in.loads.P,
          in.Lox,       in.Loy,
          in.as,        std::to_string(in.edge),
          in.edge_text};
}

// The refusal of an unusable command line: nothing on standard output, the
// reason prefixed with the program's name and the usage hint on standard
// error.
void ExpectUsageError(const CommandLineExit& exit, std::string_view reason) {
  // An empty `reason` is found at position 0, so passing one checks only the status, the empty
  // standard output, the prefix and the hint.
  EXPECT_EQ(exit.status, kUsageError);
  EXPECT_EQ(exit.out, "");
  EXPECT_TRUE(exit.err.starts_with("korvane-report: ")) << exit.err;
  EXPECT_TRUE(exit.err.ends_with(kUsageHint)) << exit.err;
  EXPECT_NE(exit.err.find(reason), std::string::npos) << exit.err;
}

// The parser takes the given default separator. Every input equals DefaultRunInputs, the rules are
// classic and the grade is Q235.
TEST(ParseReportOptions, NoOptionsGiveTheWindowsDefaults) {
  for (char separator : {'.', ','}) {
    const ReportOptions o = Options({}, separator);
    EXPECT_EQ(Fields(o.request.inputs), Fields(DefaultRunInputs()));
    EXPECT_EQ(o.request.rules, RuleSet::Classic);
    EXPECT_EQ(o.request.grade, "Q235");
    EXPECT_EQ(o.request.numbers.decimal_separator, separator);
    EXPECT_FALSE(o.json);
  }
}

// Spaces, signs, commas, exponents and empty texts are kept unchanged. "--Loy==3" splits at the
// first '=' and gives "=3". "--fa" followed by "" gives an empty text as a separate argument, just
// as "--tw=" does in one.
TEST(ParseReportOptions, TextsAreKeptAsTypedInBothForms) {
  RunInputs want = DefaultRunInputs();
  want.member_id = " L1 柱 ";
  want.H = "600";
  want.B = "1e3";
  want.tw = "";
  want.tf = " 20 ";
  want.fy = "-235";
  want.fa = "";
  want.loads.P = "4,5";
  want.Lox = "-0";
  want.Loy = "=3";
  want.as = "";
  const ReportOptions o = Options({"--id", " L1 柱 ", "--H=600", "--B", "1e3",
                                   "--tw=", "--tf", " 20 ", "--fy=-235", "--fa", "",
                                   "--P=4,5", "--Lox=-0", "--Loy==3", "--as=", "--json"});
  EXPECT_EQ(Fields(o.request.inputs), Fields(want));
  EXPECT_TRUE(o.json);
}

// A digit selects the item by its index and fills in the item's text. The item's text selects the
// same index.
TEST(ParseReportOptions, KindAndEdgeTakeTheirListItems) {
  const ReportOptions o = Options({"--kind", "2", "--edge=1"});
  EXPECT_EQ(o.request.inputs.kind, 2);
  EXPECT_EQ(o.request.inputs.kind_text, kSectionKindItems[2]);
  EXPECT_EQ(o.request.inputs.edge, 1);
  EXPECT_EQ(o.request.inputs.edge_text, kFlangeEdgeItems[1]);
  EXPECT_EQ(Options({"--kind=1"}).request.inputs.kind_text, kSectionKindItems[1]);
  // By their texts too, as the member list's columns take them.
  const ReportOptions t = Options({"--kind", "焊接圆管", "--edge=轧制或剪切边"});
  EXPECT_EQ(t.request.inputs.kind, 2);
  EXPECT_EQ(t.request.inputs.edge, 1);
  EXPECT_EQ(t.request.inputs.edge_text, kFlangeEdgeItems[1]);
}

// Only the exact digit is accepted: a sign, a leading zero, spaces, a decimal point or an exponent
// are refused. So is a text with a leading space, or one that names no item. For --edge, "2" lies
// past its two items.
TEST(ParseReportOptions, KindAndEdgeAreOneDigitOfTheirList) {
  for (const char* kind :
       {"3", "-1", "01", " 1", "1 ", "1.0", "x", "", "箱形", " 焊接圆管"})
    ExpectUsageError(Exit({std::string("--kind=") + kind}), "--kind");
  for (const char* edge : {"2", "-0", "00", " 0", "1e0", ""})
    ExpectUsageError(Exit({std::string("--edge=") + edge}), "--edge");
}

// The default passed here is ',', so "." being taken shows that the option overrides the default.
// Refused are an empty text, a space, digits, two characters, a tab, DEL and characters of more
// than one byte.
TEST(ParseReportOptions, DecimalSeparatorIsOnePrintableAsciiCharacterNotADigit) {
  for (const char* separator : {",", ".", ";", "'", "~", "!"})
    EXPECT_EQ(Options({std::string("--decimal-separator=") + separator}, ',')
                  .request.numbers.decimal_separator,
              separator[0])
        << separator;
  for (const char* separator : {"", " ", "0", "9", ",,", "\t", "\x7F", "\xC3\xA9", "·"})
    ExpectUsageError(Exit({std::string("--decimal-separator=") + separator}),
                     "--decimal-separator: '" + std::string(separator) +
                         "' 不能作小数点: 须为一个可打印的 ASCII 字符, 且不是数字");
}

// Rule set names must match exactly: a change of case, a shorter name or a trailing space is
// refused.
TEST(ParseReportOptions, RulesAndGrade) {
  const ReportOptions o = Options({"--rules", "gb50017-2017", "--grade=Q345"});
  EXPECT_EQ(o.request.rules, RuleSet::Gb50017_2017);
  EXPECT_EQ(o.request.grade, "Q345");
  // The grade is kept as typed: the rule set judges it.
  EXPECT_EQ(Options({"--rules=gb50017-2017", "--grade=q999"}).request.grade, "q999");
  const ReportOptions classic = Options({"--rules=classic", "--fy=300", "--fa=215"});
  EXPECT_EQ(classic.request.rules, RuleSet::Classic);
  EXPECT_EQ(classic.request.inputs.fy, "300");
  EXPECT_EQ(classic.request.inputs.fa, "215");
  for (const char* rules : {"Classic", "gb50017", "gb50017-2017 ", ""})
    ExpectUsageError(Exit({std::string("--rules=") + rules}), "--rules");
}

// fy is refused under 2017 rules whatever its place or value, even an empty one. When fa and fy
// are both given, the message names fy.
TEST(ParseReportOptions, FyAndFaAreRefusedWithGb50017_2017) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--rules=gb50017-2017", "--fy=235"},
        {"--fy", "205", "--rules", "gb50017-2017"},
        {"--rules=gb50017-2017", "--fy="},
        {"--rules=gb50017-2017", "--fa=205", "--fy=235"}})
    ExpectUsageError(Exit(args), "--fy 只用于 classic 规则\n");
  ExpectUsageError(Exit({"--rules=gb50017-2017", "--fa=205"}),
                   "--fa 只用于 classic 规则\n");
}

// Every input of the table given under a rule set that does not read it is
// refused, with any text, naming the rule set that reads it; under the one
// that reads it the same option is taken.
TEST(ParseReportOptions, AnOptionTheRuleSetDoesNotReadIsRefused) {
  // There are only two rule sets, so the one that reads a refused input is always the other. Even
  // an empty text is refused, since only the option's presence matters.
  int refused = 0;
  for (const InputDefinition& input : kInputDefinitions) {
    for (const RuleSet rules : {RuleSet::Classic, RuleSet::Gb50017_2017}) {
      if (input.ReadBy(rules)) continue;
      const std::string reader(RuleSetName(
          rules == RuleSet::Classic ? RuleSet::Gb50017_2017 : RuleSet::Classic));
      for (const char* text : {"", "0", "1", "Q345"}) {
        const std::string option = "--" + std::string(input.name);
        ExpectUsageError(
            Exit({"--rules", std::string(RuleSetName(rules)), option + "=" + text}),
            "korvane-report: " + option + " 只用于 " + reader + " 规则\n");
        ++refused;
      }
    }
  }
  EXPECT_EQ(refused, 4 * 12);  // fy, fa; grade, section and the eight of the moments
  // The grade is refused under the default classic rules.
  ExpectUsageError(Exit({"--grade", "Q345"}), "--grade 只用于 gb50017-2017 规则");
  // Under 2017 rules the moment options are taken, and bty lands in the loads.
  EXPECT_EQ(
      Options({"--rules=gb50017-2017", "--Mx1=12", "--bty=0.9"}).request.inputs.loads.bty,
      "0.9");
}

// The options stand in the input table's order, each with its own help.
TEST(ParseReportOptions, TheHelpListsTheInputsInTheTablesOrder) {
  // `at` moves to each match, so each option has to appear after the one before it. The trailing
  // space keeps an option from matching a longer one with the same prefix. Each help text is found
  // by its first 20 bytes.
  const std::string help = Exit({"--help"}).out;
  std::size_t at = 0;
  for (const InputDefinition& input : kInputDefinitions) {
    const std::size_t found = help.find("--" + std::string(input.name) + " ", at);
    ASSERT_NE(found, std::string::npos) << input.name << " after " << at;
    at = found;
    if (!input.help.empty()) {
      EXPECT_NE(help.find(std::string(input.help.substr(0, 20))), std::string::npos)
          << input.name;
    }
  }
  // The columns of a member list, in the same order.
  EXPECT_NE(
      help.find("kind, H, B, tw, tf, fy, fa, P, Lox, Loy, as, edge, grade, section, "
                "Mx1, Mx2, My1, My2, bmx, btx, bmy, bty)"),
      std::string::npos);
}

// An unknown option, a missing value, a stray argument and a single-dash name all give status 64.
TEST(ParseReportOptions, UnusableCommandLinesExit64WithAUsageHint) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--nope"}, {"--H"}, {"extra"}, {"-H", "600"}})
    ExpectUsageError(Exit(args), "");
}

// CLI11's refusals in Chinese, naming the option, the value and what it
// takes where CLI11 knows it.
TEST(ParseReportOptions, UnusableOptionsAreToldInChinese) {
  // Builds the kind list in the message's own form, such as "0 name, 1 name", from
  // kSectionKindItems.
  std::string kinds;
  for (std::size_t i = 0; i < kSectionKindItems.size(); ++i)
    kinds +=
        (i > 0 ? ", " : "") + std::to_string(i) + " " + std::string(kSectionKindItems[i]);
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"--kind", "箱"}, "--kind: '箱' 不是可选的值 (可选: " + kinds + ")"},
      {{"--edge=2"}, "--edge: '2' 不是可选的值 (可选: 0 焰切边, 1 轧制或剪切边)"},
      {{"--rules", "gb2017"},
       "--rules: 'gb2017' 不是可选的值 (可选: classic, gb50017-2017)"},
      {{"--batch", "m.csv", "--encoding", "latin1"},
       "--encoding: 'latin1' 不是可选的值 (可选: utf-8, gbk)"},
      {{"--batch", "m.csv", "--headers=en"},
       "--headers: 'en' 不是可选的值 (可选: id, zh)"},
      {{"--batch", "m.csv", "--jobs", "0"}, "--jobs: '0' 不是 1 到 256 之间的整数"},
      {{"--batch", "m.csv", "--jobs", "abc"}, "--jobs: 'abc' 不是 1 到 256 之间的整数"},
      {{"--batch", "m.csv", "--csv-separator", "ab"},
       "--csv-separator: 'ab' 不能作分隔符: 须为一个字符, 且不是引号或换行"},
      {{"--H"}, "--H 缺少取值"},
      {{"--fy", "1", "--fy", "2"}, "--fy 只能给出一次"},
      {{"--nope", "extra"}, "无法识别的参数: --nope extra"},
      {{"--out", "t.csv"}, "--out 须与 --batch 一起使用"},
      {{"--batch", "m.csv", "--pdf", "x.pdf"}, "--batch 不能与 --pdf 一起使用"},
  };
  for (const auto& c : cases) {
    const CommandLineExit exit = Exit(c.args);
    EXPECT_EQ(exit.status, kUsageError) << c.reason;
    // The whole of standard error must match: prefix, reason, newline and hint, with nothing else.
    EXPECT_EQ(exit.err, "korvane-report: " + c.reason + "\n" + std::string(kUsageHint));
  }
}

// Help wins even after another option, and both spellings print to standard output with exit 0.
TEST(ParseReportOptions, HelpAndVersionExit0OnStandardOutput) {
  for (const char* help : {"--help", "-h"}) {
    const CommandLineExit exit = Exit({"--H=600", help});
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.err, "");
    for (const char* part : {"korvane-report", "--decimal-separator", "--rules",
                             "--grade", "--json", "Exit status: 0"})
      EXPECT_NE(exit.out.find(part), std::string::npos) << part;
  }
  const CommandLineExit version = Exit({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version string is joined to the literals at compile time from KORVANE_VERSION.
  EXPECT_EQ(version.out, "korvane-report " KORVANE_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// RunReport with string streams.
class RunReportTest : public ::testing::Test {
 protected:
  // Both streams are emptied first, so each check sees only this run's output.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunReport(Options(args), out_, err_);
  }

  std::ostringstream out_, err_;
};

// The lines the engine writes for `in`, each ended by a newline.
std::string EngineReport(const RunInputs& in) {
  // Runs the engine directly. It catches the engine's Exception so that the lines written before a
  // fault are kept, which is what RunReport is expected to print on failure.
  MemberData member;
  ReportLines report;
  StatusLine status;
  try {
    RunCalculation(member, in, {}, report, status);
  } catch (const Exception&) {
  }
  std::string text;
  for (const std::string& line : report.lines) text += line + "\n";
  return text;
}

// Standard output must equal the engine's own lines exactly. --kind=2 is all satisfied, but adding
// --fa=150 makes the same kind not satisfied.
TEST_F(RunReportTest, ExitStatusIsTheEnginesVerdict) {
  // The defaults: the web fails its local check.
  EXPECT_EQ(Run({}), kSomeNotSatisfied);
  EXPECT_EQ(out_.str(), EngineReport(DefaultRunInputs()));
  EXPECT_EQ(err_.str(), "");

  RunInputs tube = DefaultRunInputs();
  tube.kind = 2;
  tube.kind_text = kSectionKindItems[2];
  EXPECT_EQ(Run({"--kind=2"}), kAllSatisfied);
  EXPECT_EQ(out_.str(), EngineReport(tube));
  EXPECT_EQ(err_.str(), "");

  EXPECT_EQ(Run({"--kind=2", "--fa=150"}), kSomeNotSatisfied);
  EXPECT_NE(out_.str().find("不满足要求"), std::string::npos);
}

TEST_F(RunReportTest, AFailedRunExits2WithTheBoxTextOnStandardError) {
  // An empty fy fails before any line is written, so standard output stays empty and only the
  // message goes to standard error.
  EXPECT_EQ(Run({"--fy="}), kRunFailed);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "'' is not a valid floating point value.\n");

  // A fault after the echo: the lines written before it are printed.
  RunInputs zero_tf = DefaultRunInputs();
  zero_tf.tf = "0";
  EXPECT_EQ(Run({"--tf=0"}), kRunFailed);
  EXPECT_NE(out_.str(), "");
  EXPECT_EQ(out_.str(), EngineReport(zero_tf));
  EXPECT_EQ(err_.str(), "Floating point division by zero.\n");

  // A grade that no rule set knows is refused, not run.
  EXPECT_EQ(Run({"--rules=gb50017-2017", "--grade=Q999"}), kRunFailed);
  EXPECT_NE(err_.str(), "");
}

TEST_F(RunReportTest, TheSeparatorAndJsonAreApplied) {
  // With ',' as separator, "0,9" is read as a number and written back with the comma.
  EXPECT_EQ(Run({"--decimal-separator=,", "--as=0,9"}), kSomeNotSatisfied);
  EXPECT_EQ(err_.str(), "");
  EXPECT_NE(out_.str().find("0,9"), std::string::npos) << out_.str();

  // JSON output is one object ending in a newline. A failed run still writes JSON to standard
  // output, holding an error object.
  EXPECT_EQ(Run({"--json", "--kind=2"}), kAllSatisfied);
  EXPECT_TRUE(out_.str().starts_with("{\"report\":")) << out_.str();
  EXPECT_TRUE(out_.str().ends_with("}\n"));
  EXPECT_NE(out_.str().find("\"satisfied\":true"), std::string::npos);
  EXPECT_EQ(Run({"--json", "--fy="}), kRunFailed);
  EXPECT_NE(out_.str().find("\"error\":{"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace korvane
