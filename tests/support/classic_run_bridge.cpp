/*
 * Runs one classic calculation from the bridge's inputs and returns everything it produced in a
 * form that can be compared exactly. The text boxes are copied into RunInputs, and the list texts
 * are looked up from the two item lists. The report and status start as "previous", so a failing
 * run shows whether it touched them. Checks and record fields come out as raw bit patterns rather
 * than rounded text.
 */
#include "tests/support/classic_run_bridge.h"

#include <bit>
#include <cstdio>

#include "engine/list_items.h"
#include "engine/member_data.h"
#include "engine/run.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane {
namespace {

std::string HexBits(double v) {
  // Prints the full 64-bit pattern as 16 hex digits so values compare exactly, for example 1.0 as
  // 3ff0000000000000.
  char text[24];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
  return text;
}

void TakeRecord(const MemberData& m, korvane_bridge::ClassicRun& out) {
  // The fields' 32-bit patterns are appended in this fixed order, which is the layout a comparison
  // relies on; kind and edge follow as plain integers.
  for (const Single* field :
       {&m.B,  &m.H,  &m.tf, &m.tw, &m.P,  &m.Lox,  &m.Loy,      &m.fy,
        &m.fa, &m.as, &m.A,  &m.An, &m.Ix, &m.Iy,   &m.ix,       &m.iy,
        &m.λx, &m.λy, &m.t,  &m.φx, &m.φy, &m.φmin, &m.f_stress, &m.f_bulkling})
    out.record_bits.push_back(std::bit_cast<std::uint32_t>(field->value()));
  out.record_bits.push_back(static_cast<std::uint32_t>(m.kind));
  out.record_bits.push_back(static_cast<std::uint32_t>(m.edge));
  out.record_texts = {m.member_id, m.x_Type, m.y_Type};
}

}  // namespace

korvane_bridge::ClassicRun RunClassic(const korvane_bridge::ClassicInputs& in) {
  RunInputs inputs;
  inputs.member_id = in.member_id;
  inputs.kind = in.kind;
  // at throws std::out_of_range for an index outside the list. This happens before the try, so it
  // leaves RunClassic.
  inputs.kind_text = kSectionKindItems.at(static_cast<std::size_t>(in.kind));
  inputs.edge = in.edge;
  inputs.edge_text = kFlangeEdgeItems.at(static_cast<std::size_t>(in.edge));
  inputs.H = in.H;
  inputs.B = in.B;
  inputs.tw = in.tw;
  inputs.tf = in.tf;
  inputs.fy = in.fy;
  inputs.fa = in.fa;
  inputs.loads.P = in.P;
  inputs.Lox = in.Lox;
  inputs.Loy = in.Loy;
  inputs.as = in.as;

  korvane_bridge::ClassicRun out;
  MemberData record;
  ReportLines report;
  report.lines = {"previous"};
  StatusLine status;
  status.text = "previous";
  // Only the system's own exceptions are caught. The record, report and status are taken
  // afterwards, so a failed run still shows what it left behind.
  try {
    for (const Check& c : RunCalculation(record, inputs, {in.separator}, report, status))
      out.checks.push_back(std::string(c.id) + " " + HexBits(c.value) + " " +
                           HexBits(c.limit) +
                           (c.satisfied ? " satisfied" : " not satisfied"));
  } catch (const Exception& e) {
    out.error_kind = e.KindName();
    out.error_message = e.Message();
  }
  out.report = std::move(report.lines);
  out.status = std::move(status.text);
  TakeRecord(record, out);
  return out;
}

}  // namespace korvane
