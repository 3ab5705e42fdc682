// The page's WebAssembly module: the engine, the member list's rules and the
// calculation book's data, each call taking the page's settings as values.
// The page and its workers call these through embind; every text the page
// shows of a run, a list or a book comes from here.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/csv_table.h"
#include "batch/member_result.h"
#include "book/calculation_book.h"
#include "engine/check_names.h"
#include "engine/form_texts.h"
#include "engine/gb2017/design_strength.h"
#include "engine/list_items.h"
#include "engine/member_check.h"
#include "engine/member_inputs.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "engine/sections/section_kinds.h"
#include "sizing/sizing.h"
#include "text/box_text.h"
#include "web/list_session.h"
#include "web/member_fields.h"

using emscripten::val;

namespace korvane {
namespace {

val Strings(const std::vector<std::string>& items) {
  val array = val::array();
  for (const std::string& s : items) array.call<void>("push", s);
  return array;
}

val Number(double v) {
  return std::isfinite(v) ? val(v) : val(ShortestNumberText(v, false));
}

val ChecksOf(const std::vector<Check>& checks) {
  val list = val::array();
  for (const Check& c : checks) {
    val o = val::object();
    o.set("id", std::string(c.id));
    o.set("name", std::string(CheckName(c.id)));
    o.set("clause", std::string(c.clause));
    o.set("value", Number(c.value));
    o.set("limit", Number(c.limit));
    o.set("ratio", Number(c.Ratio()));
    o.set("satisfied", c.satisfied);
    o.set("decides", c.decides);
    list.call<void>("push", o);
  }
  return list;
}

template <std::size_t N>
val Texts(const std::array<std::string_view, N>& items) {
  val array = val::array();
  for (std::string_view s : items) array.call<void>("push", std::string(s));
  return array;
}

// An object of texts by name: {"title": "…", …}.
val NamedTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts) {
  val o = val::object();
  for (const auto& [name, text] : texts) o.set(name, std::string(text));
  return o;
}

// The book's own words (book/calculation_book.h), as the PDF book has them
// for this book: its title, and a beam-column's section numbers.
val BookTexts(const CalculationBook& book) {
  const bool beam = !book.beam_values.empty();
  val o =
      NamedTexts({{"title", BookTitle(book)},
                  {"memberLabel", kBookMemberLabel},
                  {"dateLabel", kBookDateLabel},
                  {"rulesLabel", kBookRulesLabel},
                  {"programLabel", kBookProgramLabel},
                  {"verdictLabel", kBookVerdictLabel},
                  {"inputsHeading", kBookInputsHeading},
                  {"summaryHeading", kBookSummaryHeading},
                  {"beamValuesHeading", kBookBeamValuesHeading},
                  {"beamChecksHeading", kBookBeamChecksHeading},
                  {"reportHeading", beam ? kBookBeamReportHeading : kBookReportHeading},
                  {"departuresHeading", kBookDeparturesHeading},
                  {"pageNumber", kBookPageNumber}});
  o.set("signatures", Texts(kBookSignatures));
  o.set("inputColumns", Texts(kBookInputColumns));
  o.set("summaryColumns", Texts(kBookSummaryColumns));
  o.set("beamValueColumns", Texts(kBookBeamValueColumns));
  return o;
}

val BookRows(const std::vector<BookInput>& rows) {
  val list = val::array();
  for (const BookInput& in : rows) {
    val row = val::object();
    row.set("name", in.name);
    row.set("symbol", in.symbol);
    row.set("value", in.value);
    row.set("unit", in.unit);
    list.call<void>("push", row);
  }
  return list;
}

// A beam-column's checks worked, each {title, formula, values, result,
// satisfied} in the PDF book's lines (WorkedCheckLines); none for an axial
// member.
val WorkedChecks(const CalculationBook& book) {
  val list = val::array();
  for (const BookWorkedCheck& w : book.beam_checks) {
    const BookWorkedLines lines = WorkedCheckLines(w, book.numbers);
    val o = val::object();
    o.set("title", lines.title);
    o.set("formula", lines.formula);
    o.set("values", lines.values);
    o.set("result", lines.result);
    o.set("satisfied", w.check.satisfied);
    list.call<void>("push", o);
  }
  return list;
}

val BookOf(const MemberRequest& request, const MemberOutcome& outcome) {
  const CalculationBook book = MakeCalculationBook(request, outcome);
  val o = val::object();
  o.set("texts", BookTexts(book));
  o.set("memberId", book.member_id);
  o.set("rules", book.rules);
  o.set("edition", book.rules_edition);
  o.set("date", book.date);
  o.set("program", std::string(kProgramName) + " " KORVANE_VERSION);
  o.set("inputs", BookRows(book.inputs));
  val section = val::object();
  const BookSection& s = book.section;
  const SectionKindDefinition& kind = SectionKindOf(s.kind);
  section.set("shape", kind.shape == SectionShape::I     ? std::string("I")
                       : kind.shape == SectionShape::Box ? std::string("Box")
                                                         : std::string("Tube"));
  section.set("kindText", s.kind_text);
  section.set("B", s.B);
  section.set("H", s.H);
  section.set("tf", s.tf);
  section.set("tw", s.tw);
  section.set("designation", s.designation);
  section.set("r", s.r);
  section.set("caption", BookSketchCaption(s));
  o.set("section", section);
  // The summary's rows, each number written as the PDF book writes it.
  val checks = val::array();
  for (const Check& c : book.checks) {
    val row = val::object();
    row.set("name", std::string(CheckName(c.id)));
    row.set("clause", c.clause.empty() ? std::string(kBookNone) : std::string(c.clause));
    row.set("value", BookCheckNumber(c.value, book.numbers));
    row.set("limit", BookCheckNumber(c.limit, book.numbers));
    row.set("ratioText", BookRatioText(c, book.numbers));
    row.set("ratio", std::isnan(c.Ratio()) ? val::null() : val(c.Ratio()));
    row.set("satisfied", c.satisfied);
    row.set("verdict", std::string(BookCheckVerdict(c)));
    checks.call<void>("push", row);
  }
  o.set("checks", checks);
  o.set("satisfied", book.satisfied);
  o.set("verdict", std::string(book.satisfied ? kBookSatisfied : kBookNotSatisfied));
  o.set("conclusion", BookConclusion(book));
  o.set("beamValues", BookRows(book.beam_values));
  o.set("workedChecks", WorkedChecks(book));
  o.set("report", Strings(book.report));
  o.set("departures", Strings(BookDepartureLines(book)));
  return o;
}

// One member, as korvane-report prints it: {report, status, completed,
// satisfied, checks, error: null or {kind, message, box, field}, section}.
val CheckMemberFields(const val& fields) {
  const MemberRequest request = MemberRequestOf(fields);
  val result = val::object();
  const MemberOutcome run = CheckMember(request);
  result.set("report", Strings(run.report));
  result.set("status", run.status);
  result.set("completed", run.completed);
  result.set("satisfied", run.satisfied);
  result.set("checks", ChecksOf(run.checks));
  result.set("section", run.section);
  if (run.error) {
    val error = val::object();
    error.set("kind", run.error->kind);
    error.set("message", run.error->message);
    error.set("box", BoxText(run.error->message));
    error.set("field", run.error->field);
    result.set("error", error);
  } else {
    result.set("error", val::null());
  }
  return result;
}

// The calculation book's data of the member, or null when its run does not
// complete (such a run has no book): for the print view, made when asked.
val BookOfFields(const val& fields) {
  const MemberRequest request = MemberRequestOf(fields);
  const MemberOutcome run = CheckMember(request);
  return run.completed ? BookOf(request, run) : val::null();
}

// 选择最轻截面, as the window does it: the lightest section of the kind's
// family over its default grid that passes, as the fields to put in the
// boxes ({section} or {B, H, tf, tw}), or {error} with the error box text.
val SizeMemberFields(const val& fields) {
  const MemberRequest request = MemberRequestOf(fields);
  val result = val::object();
  const SectionKindDefinition& kind = *FindSectionKind(request.inputs.kind);
  const sizing::Family family = sizing::FamilyOf(kind.kind);
  const sizing::Result sized = sizing::Size(request, family, sizing::DefaultGrid(family));
  if (sized.error) {
    result.set("error", BoxText(sized.error->message));
    return result;
  }
  if (!sized.chosen) {
    result.set("error", BoxText(sizing::NothingPassesMessage(sized)));
    return result;
  }
  const MemberRequest chosen =
      sizing::RequestFor(request, family, sized.chosen->candidate);
  val boxes = val::object();
  if (kind.Reads("section")) {
    boxes.set("section", chosen.inputs.section);
  } else {
    for (const SectionInput& in : kind.dimensions)
      boxes.set(std::string(in.name), FindInput(in.name)->Text(chosen.inputs));
  }
  result.set("boxes", boxes);
  return result;
}

std::string PlaceName(InputPlace place) {
  switch (place) {
    case InputPlace::Text:
      return "text";
    case InputPlace::Kind:
      return "kind";
    case InputPlace::Edge:
      return "edge";
    case InputPlace::Grade:
      return "grade";
  }
  return "text";
}

// The form: the inputs the rule set reads, in the input table's order
// ({name, place: "text" | "kind" | "edge" | "grade", caption}), each of its
// kinds with the inputs that give its size and whether it reads the edge
// list, the edge list, the defaults.
val FormOf(const std::string& rules_name) {
  const std::optional<RuleSet> rules = FindRuleSet(rules_name);
  val o = val::object();
  val inputs = val::array();
  for (const InputDefinition& input : kInputDefinitions) {
    if (!rules || !(*rules == RuleSet::Classic ? input.classic : input.gb2017)) continue;
    val i = val::object();
    i.set("name", std::string(input.name));
    i.set("place", PlaceName(input.place));
    i.set("caption", std::string(input.caption));
    inputs.call<void>("push", i);
  }
  o.set("inputs", inputs);
  // The 弯矩 group's boxes (engine/form_texts.h), where the rule set reads
  // them: {name, row, column, caption, empty}, `empty` the text a box shows
  // while empty (the factors' 计算).
  val moments = val::array();
  for (const form_texts::MomentBox& box : form_texts::kMomentBoxes) {
    const InputDefinition& input = *FindInput(box.input);
    if (!rules || !input.ReadBy(*rules)) continue;
    val b = val::object();
    b.set("name", std::string(input.name));
    b.set("row", box.row);
    b.set("column", box.column);
    b.set("caption", std::string(input.caption));
    b.set("empty", std::string(box.column == 1 ? form_texts::kComputedFactor : ""));
    moments.call<void>("push", b);
  }
  o.set("moments", moments);
  // Where the group stands and how far what lies below it moves, in the
  // window's pixels (form_texts::kMomentGroupLayout).
  const form_texts::MomentGroupLayout& l = form_texts::kMomentGroupLayout;
  val layout = val::object();
  for (const auto& [name, v] : {std::pair<const char*, int>{"left", l.left},
                                {"top", l.top},
                                {"width", l.width},
                                {"height", l.height},
                                {"shift", l.shift},
                                {"rowTop", l.row_top},
                                {"rowPitch", l.row_pitch},
                                {"boxWidth", l.box_width},
                                {"boxHeight", l.box_height},
                                {"captionGap", l.caption_gap}})
    layout.set(name, v);
  val columns = val::array();
  for (int c : l.column_left) columns.call<void>("push", c);
  layout.set("columnLeft", columns);
  o.set("momentLayout", layout);
  val kinds = val::array();
  for (const SectionKindDefinition& kind : SectionKinds()) {
    if (!rules || !kind.CheckedBy(*rules)) continue;
    val k = val::object();
    k.set("index", static_cast<int>(kind.kind));
    k.set("name", std::string(kind.name));
    val dimensions = val::object();
    for (const SectionInput& in : kind.dimensions)
      dimensions.set(std::string(in.name), std::string(in.window_caption));
    k.set("inputs", dimensions);
    k.set("readsEdge", kind.reads_edge);
    k.set("sketch", std::string(kind.window_sketch));
    kinds.call<void>("push", k);
  }
  o.set("kinds", kinds);
  val edges = val::array();
  for (std::string_view e : kFlangeEdgeItems) edges.call<void>("push", std::string(e));
  o.set("edges", edges);
  const RunInputs d = DefaultRunInputs();
  val defaults = val::object();
  for (const InputDefinition& input : kInputDefinitions)
    if (input.place == InputPlace::Text && input.name != "section")
      defaults.set(std::string(input.name), input.Text(d));
  defaults.set("grade", MemberRequest().grade);
  o.set("defaults", defaults);
  val names = val::array();
  for (const std::string& n : RuleSetNames()) names.call<void>("push", n);
  o.set("ruleSets", names);
  return o;
}

// The form's texts, the window's (engine/form_texts.h), by the names the
// page's elements give in data-text.
val FormTexts() {
  using namespace form_texts;
  val o = NamedTexts({{"caption", kCaption},
                      {"statusPanel", kStatusPanel},
                      {"runButton", kRunButton},
                      {"sizeButton", kSizeButton},
                      {"memberGroup", kMemberGroup},
                      {"memberId", InputOf("id").caption},
                      {"yieldStrength", InputOf("fy").caption},
                      {"designCompression", InputOf("fa").caption},
                      {"grade", InputOf("grade").caption},
                      {"designStrength", kDesignStrength},
                      {"noDesignStrength", kNoDesignStrength},
                      {"sectionGroup", kSectionGroup},
                      {"sectionKind", InputOf("kind").caption},
                      {"designation", kDesignation},
                      {"defaultDesignation", kDefaultDesignation},
                      {"unknownDesignation", kUnknownDesignation},
                      {"catalogueValues", kCatalogueValues},
                      {"loadGroup", kLoadGroup},
                      {"axialForce", InputOf("P").caption},
                      {"lengthX", InputOf("Lox").caption},
                      {"lengthY", InputOf("Loy").caption},
                      {"otherGroup", kOtherGroup},
                      {"momentGroup", kMomentGroup},
                      {"netAreaRatio", InputOf("as").caption},
                      {"flangeEdges", InputOf("edge").caption}});
  // Under gb50017-2017 the page's title names the program and its version:
  // "Korvane 1.0 — GB 50017-2017".
  o.set("gb2017Caption", std::string(kProgramName) + " " KORVANE_VERSION +
                             std::string(kGb2017CaptionSuffix));
  // A run that fails under gb50017-2017, or after a change of rule set,
  // shows this status, as a list's row of such a run does.
  o.set("failedStatus",
        std::string(StatusText(RowStatus::Failed, TableHeaders::Chinese)));
  return o;
}

// f of the grade and the section, or null (the window's design-strength box).
val DesignStrength(const std::string& grade, int kind, const std::string& tf,
                   const std::string& tw, const std::string& section,
                   const std::string& separator) {
  const SectionKindDefinition* k = FindSectionKind(kind);
  if (k == nullptr || separator.size() != 1) return val::null();
  const std::optional<double> f =
      DesignStrengthOfBoxes(grade, k->kind, tf, tw, section, {separator[0]});
  return f ? val(*f) : val::null();
}

val Catalogue() {
  val list = val::array();
  for (const RolledHSection& s : RolledHSections()) {
    val o = val::object();
    o.set("designation", std::string(s.designation));
    o.set("alias", std::string(s.alias_2017));
    list.call<void>("push", o);
  }
  return list;
}

// The printed values of the section a text names, or null.
val CatalogueValues(const std::string& text) {
  const RolledHSection* s = FindRolledH(text).section;
  if (s == nullptr) return val::null();
  const RolledHTexts& p = s->printed;
  val o = val::object();
  o.set("designation", std::string(s->designation));
  for (const auto& [name, value] : {std::pair{"h", p.h},
                                    {"b", p.b},
                                    {"t1", p.t1},
                                    {"t2", p.t2},
                                    {"r", p.r},
                                    {"A", p.A},
                                    {"Ix", p.Ix},
                                    {"Iy", p.Iy}})
    o.set(name, std::string(value));
  return o;
}

val FilterCatalogue(const std::string& text) {
  val list = val::array();
  for (const RolledHSection* s : FilterRolledH(text))
    list.call<void>("push", std::string(s->designation));
  return list;
}

}  // namespace
}  // namespace korvane

EMSCRIPTEN_BINDINGS(korvane) {
  emscripten::function("checkMember", &korvane::CheckMemberFields);
  emscripten::function("book", &korvane::BookOfFields);
  emscripten::function("form", &korvane::FormOf);
  emscripten::function("formTexts", &korvane::FormTexts);
  emscripten::function("sizeMember", &korvane::SizeMemberFields);
  emscripten::function("designStrength", &korvane::DesignStrength);
  emscripten::function("catalogue", &korvane::Catalogue);
  emscripten::function("catalogueValues", &korvane::CatalogueValues);
  emscripten::function("filterCatalogue", &korvane::FilterCatalogue);
  korvane::BindListSession();
}
