// Writing the default member's calculation book as a PDF file, start-up
// (the QGuiApplication, the font database, the first book's font loading)
// excluded.
//   korvane_book_bench
// Goal: BM_WriteBook under 50 ms.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "book/book_pdf.h"
#include "book/calculation_book.h"
#include "engine/member_check.h"
#include "text/checked_float.h"
#include "text/number_text.h"

namespace {

void BM_WriteBook(benchmark::State& state) {
  const korvane::MemberRequest request;
  const korvane::CalculationBook book =
      korvane::MakeCalculationBook(request, korvane::CheckMember(request));
  QTemporaryDir dir;
  const QString path = dir.filePath("L1.pdf");
  korvane::WriteBookPdf(book, path);  // loads the font: start-up, not timed
  for (auto _ : state) korvane::WriteBookPdf(book, path);
}
BENCHMARK(BM_WriteBook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int qt_argc = 3;
  char name[] = "korvane_book_bench", option[] = "-platform", value[] = "offscreen";
  char* qt_argv[] = {name, option, value, nullptr};
  QGuiApplication app(qt_argc, qt_argv);
  korvane::LoadFloatingPointMode();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
