/*
 * Builds the --json object by hand, as a string, so that the members keep a fixed order and each
 * number is the shortest text for its own float width. nlohmann's ordered_json is used only to
 * quote texts and to build the error object. ReportJson joins the report lines, the status, the
 * error, then the classic record or the gb50017-2017 values, the checks and the verdict. Shortest
 * is the one number writer behind every member, including the two ShortestJsonNumber overloads.
 */
#include "cli/report_json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "text/box_text.h"

namespace korvane {
namespace {

using json = nlohmann::ordered_json;

// Texts from the command line may hold any bytes; the JSON stays valid.
std::string Dump(const json& value) {
  // Compact (indent -1) and without ensure_ascii, so UTF-8 text stays as it is; the replace
  // handler turns invalid UTF-8 into U+FFFD instead of throwing.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

template <typename Float>
std::string Shortest(Float v) {
  // NaN and the infinities have no JSON form and become null.
  if (!std::isfinite(v)) return "null";
  // to_chars would write "-0", which a reader may take as the integer 0; "-0.0" keeps the sign.
  if (v == 0 && std::signbit(v)) return "-0.0";
  char buffer[32];
  // With no format or precision given, to_chars writes the shortest text that reads back to the
  // same value of Float's own width, so 0.9f gives "0.9" and not "0.899999976".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) throw std::system_error(std::make_error_code(ec));
  return std::string(buffer, end);
}

// Members in the order of the record, numbers written as to_chars gives them.
class RecordWriter {
 public:
  void Number(std::string_view name, Single v) { Member(name, Shortest(v.value())); }
  void Text(std::string_view name, const std::string& v) { Member(name, Dump(v)); }
  void Integer(std::string_view name, int v) { Member(name, std::to_string(v)); }
  std::string Close() { return out_ + "}"; }

 private:
  void Member(std::string_view name, const std::string& value) {
    // A size above 1 means a member already follows the opening brace, so a comma goes first.
    out_ += out_.size() > 1 ? "," : "";
    out_ += Dump(std::string(name)) + ":" + value;
  }
  std::string out_ = "{";
};

std::string RecordJson(const MemberData& m) {
  RecordWriter w;
  w.Number("B", m.B);
  w.Number("H", m.H);
  w.Number("tf", m.tf);
  w.Number("tw", m.tw);
  w.Number("P", m.P);
  w.Number("Lox", m.Lox);
  w.Number("Loy", m.Loy);
  w.Number("fy", m.fy);
  w.Number("fa", m.fa);
  w.Number("as", m.as);
  w.Number("A", m.A);
  w.Number("An", m.An);
  w.Number("Ix", m.Ix);
  w.Number("Iy", m.Iy);
  w.Number("ix", m.ix);
  w.Number("iy", m.iy);
  w.Number("λx", m.λx);
  w.Number("λy", m.λy);
  w.Number("t", m.t);
  w.Text("x_Type", m.x_Type);
  w.Text("y_Type", m.y_Type);
  w.Number("φx", m.φx);
  w.Number("φy", m.φy);
  w.Number("φmin", m.φmin);
  w.Number("f_stress", m.f_stress);
  w.Number("f_bulkling", m.f_bulkling);
  w.Text("member_id", m.member_id);
  w.Integer("kind", static_cast<int>(m.kind));
  w.Integer("edge", static_cast<int>(m.edge));
  return w.Close();
}

json ErrorJson(const std::optional<RunFailure>& error) {
  if (!error) return nullptr;
  json e = {{"kind", error->kind}, {"message", error->message}};
  if (!error->field.empty()) e["field"] = error->field;
  e["box"] = BoxText(error->message);
  return e;
}

// A classic number is a 32-bit float widened; it is written as that float.
std::string CheckNumber(RuleSet rules, double v) {
  // Narrowing first prints a widened classic value as its float: 0.9f widened to
  // 0.8999999761581421 is written 0.9.
  return rules == RuleSet::Classic ? Shortest(static_cast<float>(v)) : Shortest(v);
}

std::string ChecksJson(const MemberOutcome& run) {
  std::string out = "[";
  for (const Check& c : run.checks) {
    out += out.size() > 1 ? ",{" : "{";
    out += "\"id\":" + Dump(c.id);
    // An empty clause is written null, not "".
    out += ",\"clause\":" + (c.clause.empty() ? std::string("null") : Dump(c.clause));
    out += ",\"value\":" + CheckNumber(run.rules, c.value);
    out += ",\"limit\":" + CheckNumber(run.rules, c.limit);
    out += std::string(",\"satisfied\":") + (c.satisfied ? "true" : "false");
    out += std::string(",\"decides\":") + (c.decides ? "true" : "false");
    out += "}";
  }
  return out + "]";
}

std::string ValuesJson(const std::vector<NamedValue>& values) {
  std::string out = "{";
  for (const NamedValue& v : values) {
    out += out.size() > 1 ? "," : "";
    out += Dump(v.name) + ":";
    if (const double* number = std::get_if<double>(&v.value))
      out += Shortest(*number);
    else
      out += Dump(std::get<std::string>(v.value));
  }
  return out + "}";
}

}  // namespace

std::string ShortestJsonNumber(float v) { return Shortest(v); }
std::string ShortestJsonNumber(double v) { return Shortest(v); }

std::string ReportJson(const MemberOutcome& run) {
  std::string out = "{\"report\":" + Dump(run.report) +
                    ",\"status\":" + Dump(run.status) +
                    ",\"error\":" + Dump(ErrorJson(run.error));
  // A run has either a record (classic) or values (gb50017-2017), never both, and the members
  // follow the order shown in the header's example.
  if (run.rules == RuleSet::Classic) out += ",\"record\":" + RecordJson(run.record);
  out += ",\"rules\":" + Dump(std::string(RuleSetName(run.rules))) +
         ",\"checks\":" + ChecksJson(run) +
         ",\"satisfied\":" + (run.satisfied ? "true" : "false");
  if (run.rules != RuleSet::Classic) out += ",\"values\":" + ValuesJson(run.values);
  if (!run.section.empty()) out += ",\"section\":" + Dump(run.section);
  return out + "}";
}

}  // namespace korvane
