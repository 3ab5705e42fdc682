#include "cli/report_json.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "text/box_text.h"

namespace korvane {
namespace {

using json = nlohmann::ordered_json;

// Texts from the command line may hold any bytes; the JSON stays valid.
std::string Dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Shortest(Single v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.value());
  if (ec != std::errc()) throw std::system_error(std::make_error_code(ec));
  return std::string(buffer, end);
}

// Members in the order of the record, numbers written as to_chars gives them.
class RecordWriter {
 public:
  void Number(std::string_view name, Single v) { Member(name, Shortest(v)); }
  void Text(std::string_view name, const std::string& v) { Member(name, Dump(v)); }
  void Integer(std::string_view name, int v) { Member(name, std::to_string(v)); }
  std::string Close() { return out_ + "}"; }

 private:
  void Member(std::string_view name, const std::string& value) {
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

json ErrorJson(const Exception* error) {
  if (error == nullptr) return nullptr;
  return {{"kind", error->KindName()},
          {"message", error->Message()},
          {"box", BoxText(error->Message())}};
}

}  // namespace

std::string ReportJson(const std::vector<std::string>& report, const std::string& status,
                       const Exception* error, const MemberData& m) {
  return "{\"report\":" + Dump(report) + ",\"status\":" + Dump(status) +
         ",\"error\":" + Dump(ErrorJson(error)) + ",\"record\":" + RecordJson(m) + "}";
}

}  // namespace korvane
