/*
 * Turns the window's texts into the member record: one lambda parses each with the caller's
 * settings and wraps it as an exact Single, once both list indices have passed their checks.
 */
#include "engine/read_inputs.h"

#include <stdexcept>

#include "engine/sections/classic_kind.h"
#include "text/number_text.h"

namespace korvane {
void ReadInputs(MemberData& m, const RunInputs& in, NumberSettings numbers) {
  const auto Parse = [numbers](const std::string& text) {
    return Single::Exact(ParseNumberText(text, numbers));
  };
  // The returned rules are discarded; the call only rejects a kind the classic rules do not have.
  ClassicRulesOf(static_cast<SectionKind>(in.kind));
  if (in.edge < 0 || in.edge > 1) throw std::out_of_range("flange edge index");

  m.member_id = in.member_id;
  m.kind = static_cast<SectionKind>(in.kind);
  m.H = Parse(in.H);
  m.B = Parse(in.B);
  m.tw = Parse(in.tw);
  m.tf = Parse(in.tf);
  m.fy = Parse(in.fy);
  m.fa = Parse(in.fa);
  m.P = Parse(in.loads.P);
  m.Lox = Parse(in.Lox);
  m.Loy = Parse(in.Loy);
  m.as = Parse(in.as);
  m.edge = static_cast<FlangeEdge>(in.edge);
}

}  // namespace korvane
