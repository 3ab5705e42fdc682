#include "engine/local_stability.h"

#include <stdexcept>
#include <string_view>

#include "engine/classic_constants.h"
#include "engine/report_templates.h"
#include "text/report_text.h"

namespace korvane {
namespace {

using classic_constants::kTenth;

constexpr std::string_view kHeader = "(4). 局部稳定验算：";

// One plate's check: the ratio line below, at and above the limit, and the
// verdicts.
struct PlateTexts {
  const char* id;
  VerdictLines lines;
  std::string_view satisfied, not_satisfied;
};

constexpr PlateTexts kIFlange = {
    "flange",
    kIFlangeLines,
    "翼缘板满足局部稳定",
    "翼缘板不满足局部稳定★★★",
};
constexpr PlateTexts kIWeb = {
    "web",
    kIWebLines,
    "腹板满足局部稳定",
    "腹板不满足局部稳定★★★",
};
constexpr PlateTexts kBoxFlange = {
    "flange",
    kBoxFlangeLines,
    "翼缘板满足局部稳定",
    "翼缘板不满足局部稳定★★★",
};
constexpr PlateTexts kBoxWeb = {
    "web",
    kBoxWebLines,
    "腹板满足局部稳定",
    "腹板不满足局部稳定★★★",
};
constexpr PlateTexts kTubeWall = {
    "tube-wall",
    kTubeWallLines,
    "板厚满足局部稳定",
    "板厚板不满足局部稳定★★★",
};

struct PlateCheck {
  Single ratio, limit;
  const PlateTexts* texts;

  bool Fails() const { return ratio > limit; }

  Check AsCheck() const {
    return {texts->id, "", ratio.value(), limit.value(), !Fails()};
  }

  // The ratio line and its verdict; the rule is "at most the limit".
  void AppendTo(ReportSink& report) const {
    const std::string_view line =
        ratio < limit ? texts->lines.below
                      : (ratio == limit ? texts->lines.at : texts->lines.above);
    report.Append(FormatReportText(line, {ratio, limit}));
    report.Append(Fails() ? texts->not_satisfied : texts->satisfied);
  }
};

// The steel's factor on every limit.
Ext YieldFactor(const MemberData& m) { return Sqrt(235 / m.fy); }

void CheckWeldedI(const MemberData& m, ReportSink& report, std::vector<Check>& checks) {
  const Single λ = Max(m.λx, m.λy);
  report.Append(FormatReportText(kLargerSlendernessLine, {λ}));
  const Ext k = YieldFactor(m);

  const Single b1_tf = (m.B - m.tw) / 2 / m.tf;
  const Single flange_limit = k * (kTenth * λ + 10);
  const PlateCheck flange{b1_tf, flange_limit, &kIFlange};
  flange.AppendTo(report);
  checks.push_back(flange.AsCheck());

  const Single h1_tw = (m.H - 2 * m.tf) / m.tw;
  const Single web_limit = k * (Ext(0.5) * λ + 25);
  const PlateCheck web{h1_tw, web_limit, &kIWeb};
  web.AppendTo(report);
  checks.push_back(web.AsCheck());
}

void CheckWeldedBox(const MemberData& m, ReportSink& report, std::vector<Check>& checks) {
  const Ext k = YieldFactor(m);
  const Single b1_tf = (m.B - 2 * m.tw) / m.tf;
  const Single h1_tw = (m.H - 2 * m.tf) / m.tw;
  const Single limit = k * 40;

  const PlateCheck web{h1_tw, limit, &kBoxWeb};
  const PlateCheck flange{b1_tf, limit, &kBoxFlange};
  // Failing plates first.
  for (const PlateCheck* plate : {&web, &flange})
    if (plate->Fails()) plate->AppendTo(report);
  for (const PlateCheck* plate : {&web, &flange})
    if (!plate->Fails()) plate->AppendTo(report);
  checks.push_back(web.AsCheck());
  checks.push_back(flange.AsCheck());
}

void CheckWeldedTube(const MemberData& m, ReportSink& report,
                     std::vector<Check>& checks) {
  const Ext k = YieldFactor(m);
  const Single d_t = m.H / m.tf;
  const Single limit = k * 100;
  const PlateCheck wall{d_t, limit, &kTubeWall};
  wall.AppendTo(report);
  checks.push_back(wall.AsCheck());
}

}  // namespace

void CalcLocalStability(const MemberData& m, ReportSink& report,
                        std::vector<Check>& checks) {
  report.Append(kHeader);
  switch (m.kind) {
    case SectionKind::WeldedI:
      return CheckWeldedI(m, report, checks);
    case SectionKind::WeldedBox:
      return CheckWeldedBox(m, report, checks);
    case SectionKind::WeldedTube:
      return CheckWeldedTube(m, report, checks);
  }
  throw std::out_of_range("section kind");
}

}  // namespace korvane
