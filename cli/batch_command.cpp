/*
 * Reads a member list from a file or standard input, checks its rows through RunBatch and writes
 * the results as CSV, XLSX or JSON lines. A named output goes to its ReplacingFile's temporary
 * path and is committed only after the table finished and its stream closed without error. Without
 * --out the table is held in an unlinked temporary file and copied to standard output only after
 * the whole list was read. The counts decide the closing line and the exit status.
 */
#include "cli/batch_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "batch/batch_run.h"
#include "batch/csv_table.h"
#include "batch/interrupt.h"
#include "batch/jsonl_table.h"
#include "batch/message_text.h"
#include "batch/replacing_file.h"
#include "batch/xlsx_table.h"
#include "cli/exit_status.h"
#include "cli/report_json.h"

namespace korvane {
namespace {

constexpr std::string_view kProgram = "korvane-report: ";
constexpr std::string_view kCannotOpen = "无法打开构件表 \"%s\": %s";
constexpr std::string_view kUnknownFormat =
    "无法识别输出文件 \"%s\" 的格式: 扩展名应为 .csv、.xlsx 或 .jsonl";
constexpr std::string_view kInterruptedText = "已中断: 没有写出结果表";
constexpr std::string_view kCannotWrite = "无法写入 \"%s\"";
constexpr std::string_view kCannotFinish = "无法写完 \"%s\"";
constexpr std::string_view kClosingLine = "共验算 %s 个构件: %s";
constexpr std::string_view kCannotHold = "无法创建临时文件 \"%s\": %s";

enum class TableFormat { Csv, Xlsx, JsonLines };

// An empty path means standard output, written as CSV. Only ASCII case is ignored, so
// "Members.XLSX" is read as XLSX; any other extension yields nothing and the command ends with a
// usage error.
std::optional<TableFormat> FormatOf(const std::string& path) {
  if (path.empty()) return TableFormat::Csv;
  std::string lower;
  for (const char c : path)
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  if (lower.ends_with(".csv")) return TableFormat::Csv;
  if (lower.ends_with(".xlsx")) return TableFormat::Xlsx;
  if (lower.ends_with(".jsonl")) return TableFormat::JsonLines;
  return std::nullopt;
}

// The list's file, or for "-" the environment's input, which stays open.
class ListFile {
 public:
  // For "-" the environment's descriptor is used and never closed here; a named file is opened
  // read-only and closed on destruction. A failed open throws ListError with the system's reason.
  ListFile(const std::string& name, int input) : owned_(name != "-") {
    fd_ = owned_ ? open(name.c_str(), O_RDONLY | O_CLOEXEC) : input;
    if (fd_ < 0) throw ListError(FillMessage(kCannotOpen, {name, std::strerror(errno)}));
  }
  ~ListFile() {
    if (owned_) close(fd_);
  }
  ListFile(const ListFile&) = delete;
  ListFile& operator=(const ListFile&) = delete;
  int fd() const { return fd_; }

 private:
  bool owned_;
  int fd_;
};

// The stop flag is optional: without one, a run is never seen as stopped.
bool Stopped(const BatchEnvironment& env) {
  return env.stop != nullptr && env.stop->load();
}

std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Only statuses that Shows admits for a sized or unsized run enter the total and the text; each
// part is the status's Chinese text and its count.
std::string ClosingLine(const BatchCounts& c, bool sized) {
  std::uint64_t total = 0;
  std::string parts;
  for (std::size_t i = 0; i < kRowStatusCount; ++i) {
    if (!Shows(static_cast<RowStatus>(i), sized)) continue;
    total += c.counts[i];
    parts += (i > 0 ? ", " : "") +
             std::string(StatusText(static_cast<RowStatus>(i), TableHeaders::Chinese)) +
             " " + std::to_string(c.counts[i]);
  }
  return FillMessage(kClosingLine, {std::to_string(total), parts});
}

int ExitStatus(const BatchCounts& c) {
  const auto count = [&c](RowStatus s) { return c.counts[static_cast<std::size_t>(s)]; };
  // The order decides: a failed or refused row outweighs any unsatisfied row, so one failed row
  // among many unsatisfied ones still gives kRunFailed.
  if (count(RowStatus::Failed) > 0 || count(RowStatus::Refused) > 0) return kRunFailed;
  // A sized row that no section carries counts as not satisfied.
  if (count(RowStatus::NotSatisfied) > 0 || count(RowStatus::NoSection) > 0)
    return kSomeNotSatisfied;
  return kAllSatisfied;
}

// The table writer for the format, on `stream` or (xlsx) on `path`; with
// the beam-column's checks for a list with a moment column.
std::unique_ptr<TableWriter> MakeTable(TableFormat format, std::ostream& stream,
                                       const std::string& path,
                                       const ReportOptions& options, char separator,
                                       bool moments) {
  // The XLSX writer writes the file at `path` itself and leaves `stream` unused; CSV and JSON
  // lines write to the stream.
  switch (format) {
    case TableFormat::Xlsx:
      return std::make_unique<XlsxTable>(path, options.request.rules,
                                         options.size.family.has_value(), moments);
    case TableFormat::JsonLines:
      return std::make_unique<JsonLinesTable>(
          stream, [](const MemberOutcome& outcome) { return ReportJson(outcome); });
    case TableFormat::Csv:
      break;
  }
  // Headers are Chinese only for --headers zh; any other value gives the column ids.
  return std::make_unique<CsvTable>(
      stream, options.request.rules, separator, options.request.numbers.decimal_separator,
      options.batch.headers == "zh" ? TableHeaders::Chinese : TableHeaders::Ids,
      options.size.family.has_value(), moments);
}

// The table of a run without --out, held back in an unnamed temporary file
// until the list has been read whole: a list error on its last line still
// leaves standard output empty, as the exit status 64 promises.
class HeldBackOutput {
 public:
  HeldBackOutput() {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
        "/korvane-report.XXXXXX";
    // mkstemp creates a file under a fresh name; its descriptor is closed, the file reopened as a
    // read-write stream and unlinked at once, so no name is left while the open stream keeps the
    // data.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
      throw OutputError(FillMessage(kCannotHold, {pattern, std::strerror(errno)}));
    close(fd);
    stream_.open(pattern,
                 std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    // Saved before unlink, which may overwrite errno.
    const int open_error = errno;
    unlink(pattern.c_str());
    if (!stream_)
      throw OutputError(FillMessage(kCannotHold, {pattern, std::strerror(open_error)}));
  }
  std::ostream& stream() { return stream_; }
  // Copies the whole table to `out`.
  void Release(std::ostream& out) {
    stream_.flush();
    stream_.seekg(0);
    // Inserting from an empty buffer would set failbit on `out`, so an empty table is skipped.
    if (stream_.peek() != std::char_traits<char>::eof()) out << stream_.rdbuf();
    out.flush();
  }

 private:
  std::fstream stream_;
};

struct Run {
  const ReportOptions& options;
  std::ostream& out;
  std::ostream& err;
  const BatchEnvironment& env;
  char separator;
  TableFormat format;

  int Go(MemberListReader& list, const ColumnMap& columns);
};

int Run::Go(MemberListReader& list, const ColumnMap& columns) {
  const BatchOptions& b = options.batch;
  std::optional<ReportFiles> reports;
  if (!b.reports.empty()) reports.emplace(b.reports);
  std::optional<ReplacingFile> file;
  std::optional<HeldBackOutput> held;
  std::ofstream stream;
  // Without --out nothing reaches standard output until the run ends; with it, the non-XLSX
  // formats are written to the replacement's temporary path.
  if (b.out.empty()) {
    held.emplace();
  } else {
    file.emplace(b.out);
    if (format != TableFormat::Xlsx) {
      stream.open(file->TemporaryPath(), std::ios::binary | std::ios::trunc);
      if (!stream) throw OutputError(FillMessage(kCannotWrite, {file->TemporaryPath()}));
    }
  }
  std::ostream& sink = held ? held->stream() : stream;
  std::unique_ptr<TableWriter> table =
      MakeTable(format, sink, file ? file->TemporaryPath() : "", options, separator,
                columns.CarriesMoments());

  Progress progress(err, !b.quiet && env.terminal);
  BatchSettings settings;
  // hardware_concurrency may report 0, so at least one job runs; --jobs 0 on an 8-thread machine
  // gives 8.
  settings.jobs = b.jobs > 0 ? b.jobs : std::max(1u, std::thread::hardware_concurrency());
  settings.stop = env.stop;
  settings.reports = reports ? &*reports : nullptr;
  // JSON lines write each outcome's report, so the reports are kept for the writer.
  settings.keep_reports = format == TableFormat::JsonLines;
  settings.progress = &progress;
  std::optional<RowSizing> sizing;
  if (options.size.family) sizing = RowSizing{*options.size.family, options.size.grid};
  settings.sizing = sizing ? &*sizing : nullptr;
  const BatchCounts counts = RunBatch(list, columns, options.request, *table, settings);
  progress.Clear();
  // An interrupted run skips Finish, so its table gets no summary.
  if (!counts.interrupted) {
    BatchSummary summary{
        counts.counts,
        options.request.rules,
        options.request.rules == RuleSet::Classic ? "" : options.request.grade,
        b.list,
        Now(),
        "korvane-report " KORVANE_VERSION};
    table->Finish(summary);  // a workbook is compressed here, which takes a while
  }
  // Checked again after Finish: an interrupt during the workbook's compression also returns before
  // the file is committed or the held table released.
  if (counts.interrupted || Stopped(env)) {
    err << kProgram << kInterruptedText << '\n';
    return kInterrupted;
  }
  // The writer is destroyed before the stream is closed and checked, so the check covers
  // everything that reached the stream.
  table.reset();
  if (stream.is_open()) {
    stream.close();
    if (!stream) throw OutputError(FillMessage(kCannotFinish, {b.out}));
  }
  if (file) file->Commit();
  if (held) held->Release(out);
  if (!b.quiet)
    err << kProgram << ClosingLine(counts, options.size.family.has_value()) << '\n';
  return ExitStatus(counts);
}

}  // namespace

BatchEnvironment ProcessBatchEnvironment() {
  InstallInterruptHandler();
  // Progress is drawn only when standard error is a terminal.
  return {STDIN_FILENO, isatty(STDERR_FILENO) == 1, &InterruptFlag()};
}

int RunBatchCommand(const ReportOptions& options, std::ostream& out, std::ostream& err,
                    const BatchEnvironment& env) {
  const BatchOptions& b = options.batch;
  const std::optional<TableFormat> format = FormatOf(b.out);
  if (!format) {
    err << kProgram << FillMessage(kUnknownFormat, {b.out}) << '\n';
    return kUsageError;
  }
  ListFormat list_format;
  list_format.encoding = *FindEncoding(b.encoding);
  // An explicit separator gives its first character; otherwise ';' when the decimal separator is
  // ',' so that "1,5" is not split, else ','.
  list_format.separator = !b.csv_separator.empty() ? b.csv_separator[0]
                          : options.request.numbers.decimal_separator == ',' ? ';'
                                                                             : ',';
  try {
    ListFile input(b.list, env.input);
    FileSource source(input.fd(), b.list, env.stop);
    MemberListReader list(source, list_format);
    const ColumnMap columns(list.Header(), options.request.rules);
    Run run{options, out, err, env, list_format.separator, *format};
    return run.Go(list, columns);
  } catch (const ListError& e) {
    // A list error raised while a stop is pending is reported as an interruption and returns
    // kInterrupted.
    if (Stopped(env)) {
      err << kProgram << kInterruptedText << '\n';
      return kInterrupted;
    }
    err << kProgram << e.what() << '\n';
  } catch (const OutputError& e) {
    err << kProgram << e.what() << '\n';
  }
  return kUsageError;
}

}  // namespace korvane
