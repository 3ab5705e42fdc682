// The whole classic run on arbitrary texts under both extended back ends in
// one program: the x87's and the software one's must give the same report
// lines, status, record bits, checks, error kind and message.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/classic_run_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  korvane_bridge::ClassicInputs inputs;
  inputs.separator = in.ConsumeBool() ? ',' : '.';
  inputs.kind = in.ConsumeIntegralInRange(0, 2);
  inputs.edge = in.ConsumeIntegralInRange(0, 1);
  for (std::string* box : {&inputs.H, &inputs.B, &inputs.tw, &inputs.tf, &inputs.fy,
                           &inputs.fa, &inputs.P, &inputs.Lox, &inputs.Loy, &inputs.as})
    *box = in.ConsumeRandomLengthString(24);
  inputs.member_id = in.ConsumeRemainingBytesAsString();

  const korvane_bridge::ClassicRun x87 = korvane::RunClassic(inputs);
  const korvane_bridge::ClassicRun soft = korvane_soft::RunClassic(inputs);
  korvane::fuzz::Require(
      x87.error_kind == soft.error_kind && x87.error_message == soft.error_message,
      "the back ends fail differently",
      x87.error_kind + " " + x87.error_message + " / " + soft.error_kind + " " +
          soft.error_message);
  korvane::fuzz::Require(x87.report == soft.report, "the back ends' reports differ",
                         x87.report.empty() ? "" : x87.report.back());
  korvane::fuzz::Require(x87.status == soft.status, "the back ends' status differs",
                         x87.status + " / " + soft.status);
  korvane::fuzz::Require(x87 == soft, "the back ends' records or checks differ");
  return 0;
}
