/*
 * Sizes a member from its --size family, then checks the chosen section as an ordinary member run
 * and prints the selection block ahead of that run's report, or one JSON object joining the sizing
 * to the run's fields. SizeJson turns the sizing result into the "size" object, using SectionJson
 * for the chosen section and for each alternative. The exit status comes from the sizing error,
 * from finding no passing section, from the PDF write or from the chosen run, in that order.
 */
#include "cli/size_command.h"

#include <nlohmann/json.hpp>

#include "cli/report_book.h"
#include "cli/report_json.h"
#include "engine/member_check.h"
#include "text/box_text.h"

namespace korvane {
namespace {

using nlohmann::ordered_json;

// One section: its text, its dimensions under the option names (a rolled
// section's under its own), A, the mass, the governing check.
ordered_json SectionJson(sizing::Family family, const sizing::Assessed& a) {
  const sizing::Candidate& c = a.candidate;
  ordered_json j;
  j["section"] = sizing::SectionText(family, c);
  // A rolled section gives its table's dimensions under their own names; any other candidate gives
  // H and tf through Millimetres, and only the welded families add B and tw.
  if (c.rolled != nullptr) {
    j["h"] = c.rolled->h;
    j["b"] = c.rolled->b;
    j["t1"] = c.rolled->t1;
    j["t2"] = c.rolled->t2;
    j["r"] = c.rolled->r;
  } else {
    j["H"] = sizing::Millimetres(c.H);
    if (family == sizing::Family::WeldedI || family == sizing::Family::WeldedBox) {
      j["B"] = sizing::Millimetres(c.B);
      j["tf"] = sizing::Millimetres(c.tf);
      j["tw"] = sizing::Millimetres(c.tw);
    } else {
      j["tf"] = sizing::Millimetres(c.tf);
    }
  }
  j["A"] = a.area;
  j["mass"] = a.mass;
  j["governing"] = a.governing;
  j["utilisation"] = a.utilisation;
  return j;
}

}  // namespace

std::string SizeJson(const sizing::Result& r) {
  ordered_json j;
  j["family"] = std::string(sizing::FamilyName(r.family));
  j["candidates"] = r.candidates;
  j["checked"] = r.checked;
  // The key is always written, as null when no section passed, so scripts can test "chosen"
  // without checking that it exists.
  j["chosen"] = r.chosen ? SectionJson(r.family, *r.chosen) : ordered_json(nullptr);
  j["alternatives"] = ordered_json::array();
  for (const sizing::Assessed& a : r.alternatives)
    j["alternatives"].push_back(SectionJson(r.family, a));
  return j.dump();
}

int RunSize(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  const sizing::Family family = *options.size.family;
  const sizing::Result result = sizing::Size(options.request, family, options.size.grid);
  // A sizing error prints its message boxed on err in both modes; with --json, out also gets the
  // sizing so far with the error's kind and message.
  if (result.error) {
    if (options.json)
      out << "{\"size\":" << SizeJson(result) << ",\"error\":"
          << ordered_json(
                 {{"kind", result.error->kind}, {"message", result.error->message}})
                 .dump()
          << "}\n";
    err << BoxText(result.error->message) << '\n';
    return kRunFailed;
  }
  // With no passing section the selection block is still printed, so the user sees which
  // candidates were tried.
  if (!result.chosen) {
    if (options.json)
      out << "{\"size\":" << SizeJson(result) << "}\n";
    else
      for (const std::string& line : sizing::SelectionLines(result)) out << line << '\n';
    err << "korvane-report: " << sizing::NothingPassesMessage(result) << '\n';
    return kSomeNotSatisfied;
  }
  const MemberRequest chosen =
      sizing::RequestFor(options.request, family, result.chosen->candidate);
  MemberOutcome run = CheckMember(chosen);
  const std::vector<std::string> selection = sizing::SelectionLines(result);
  if (options.json) {
    // The sizing first, then every field of the chosen section's own run.
    out << "{\"size\":" << SizeJson(result) << ',' << ReportJson(run).substr(1) << '\n';
  } else {
    for (const std::string& line : selection) out << line << '\n';
    for (const std::string& line : run.report) out << line << '\n';
    out << run.status << '\n';
  }
  if (run.error) err << BoxText(run.error->message) << '\n';
  if (options.pdf) {
    // A copy, so the printed run stays as it was while the book gets the selection lines in front
    // of its report.
    MemberOutcome book = run;
    book.report.insert(book.report.begin(), selection.begin(), selection.end());
    if (!WriteReportBook(chosen, book, *options.pdf, err)) return kRunFailed;
  }
  // A run error decides the status before the checks do, even when the PDF was written.
  if (run.error) return kRunFailed;
  return run.satisfied ? kAllSatisfied : kSomeNotSatisfied;
}

}  // namespace korvane
