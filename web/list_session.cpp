#include "web/list_session.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/csv_table.h"
#include "batch/member_list.h"
#include "batch/row_request.h"
#include "batch/table_cells.h"
#include "book/calculation_book.h"
#include "engine/check_names.h"
#include "engine/gb2017/beam_column.h"
#include "engine/member_check.h"
#include "text/report_text.h"

using emscripten::val;

namespace korvane {
namespace {

// The list's file, read a slice at a time through the page's function
// read(offset, size) -> Uint8Array (a FileReaderSync in the reader's
// worker).
class SliceSource : public ByteSource {
 public:
  SliceSource(val read, double size) : read_(std::move(read)), size_(size) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (offset_ >= size_) return 0;
    const val bytes = read_(offset_, static_cast<double>(size));
    const auto n = bytes["length"].as<std::size_t>();
    if (n == 0) return 0;
    // Copy the JavaScript bytes into the block.
    val view(emscripten::typed_memory_view(n, reinterpret_cast<unsigned char*>(buffer)));
    view.call<void>("set", bytes);
    offset_ += static_cast<double>(n);
    return n;
  }
  std::optional<std::uint64_t> Size() const override {
    return static_cast<std::uint64_t>(size_);
  }

 private:
  val read_;
  double size_;
  double offset_ = 0;
};

void PutNumber(std::string& out, std::uint64_t v) {
  char bytes[8];
  std::memcpy(bytes, &v, sizeof bytes);
  out.append(bytes, sizeof bytes);
}

void PutText(std::string& out, std::string_view s) {
  PutNumber(out, s.size());
  out.append(s);
}

std::uint64_t TakeNumber(std::string_view& in) {
  std::uint64_t v = 0;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return v;
}

std::string TakeText(std::string_view& in) {
  const auto n = static_cast<std::size_t>(TakeNumber(in));
  std::string s(in.substr(0, n));
  in.remove_prefix(n);
  return s;
}

val Bytes(const std::string& s) {
  const val view(emscripten::typed_memory_view(
      s.size(), reinterpret_cast<const unsigned char*>(s.data())));
  return view.call<val>("slice");
}

std::string BytesOf(const val& bytes) {
  std::string s(bytes["length"].as<std::size_t>(), '\0');
  val view(emscripten::typed_memory_view(s.size(),
                                         reinterpret_cast<unsigned char*>(s.data())));
  view.call<void>("set", bytes);
  return s;
}

RuleSet RulesOf(const std::string& name) {
  const std::optional<RuleSet> rules = FindRuleSet(name);
  if (!rules) throw std::invalid_argument("rules");
  return *rules;
}

char SeparatorOf(const std::string& text) {
  if (text.size() != 1) throw std::invalid_argument("separator");
  return text[0];
}

val Error(const std::string& message) {
  val o = val::object();
  o.set("error", message);
  return o;
}

// The reader: the list's header at Open, then its rows in chunks.
class ListReader {
 public:
  ListReader(val read, double size, std::string rules, std::string csv_separator,
             std::string encoding)
      : source_(std::move(read), size), rules_(RulesOf(rules)) {
    format_.separator = SeparatorOf(csv_separator);
    const std::optional<InputEncoding> e = FindEncoding(encoding);
    if (!e) throw std::invalid_argument("encoding");
    format_.encoding = *e;
  }

  // {header, moments} or {error}: an empty list, a header that is not text,
  // an unknown column, ... as the command line refuses them. `moments`: the
  // list has a moment column, and its tables the beam-column's checks
  // (ColumnMap::CarriesMoments).
  val Open() {
    try {
      reader_ = std::make_unique<MemberListReader>(source_, format_);
      columns_.emplace(reader_->Header(), rules_);
    } catch (const ListError& e) {
      return Error(e.what());
    }
    val o = val::object();
    val header = val::array();
    for (const std::string& h : reader_->Header()) header.call<void>("push", h);
    o.set("header", header);
    o.set("moments", columns_->CarriesMoments());
    return o;
  }

  // {rows: bytes, count, bytesRead, done} with up to `most` rows, or
  // {error} for a list that stops being one (a NUL byte, a row beyond any
  // member's size).
  val Next(int most) {
    std::string out;
    int count = 0;
    bool done = false;
    try {
      while (count < most) {
        if (!reader_->Next(row_)) {
          done = true;
          break;
        }
        PutNumber(out, row_.line);
        PutNumber(out, row_.field_count);
        PutNumber(out, row_.fields.size());
        PutText(out, row_.fault);
        for (const std::string& f : row_.fields) PutText(out, f);
        ++count;
      }
    } catch (const ListError& e) {
      return Error(e.what());
    }
    val o = val::object();
    o.set("rows", Bytes(out));
    o.set("count", count);
    o.set("bytesRead", static_cast<double>(reader_->BytesRead()));
    o.set("done", done);
    return o;
  }

 private:
  SliceSource source_;
  RuleSet rules_;
  ListFormat format_;
  std::unique_ptr<MemberListReader> reader_;
  std::optional<ColumnMap> columns_;
  ListRow row_;
};

void PutJson(std::string& out, std::string_view s) {
  out += '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}

// A finite number for JSON, all 17 digits: it reads back the same, and one
// printf is cheaper than the shortest text.
void PutJsonNumber(std::string& out, double v) {
  char text[32];
  out.append(text,
             static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.17g", v)));
}

// A checker: the rows of a chunk checked, each made the CSV table's line,
// the page's display row and the workbook's cells.
class ListChecker {
 public:
  // `grade` is the rows' grade where they have no grade column, the form's;
  // empty keeps the request's default.
  ListChecker(std::string rules, std::string decimal_separator, std::string csv_separator,
              std::string grade, val header)
      : rules_(RulesOf(rules)),
        decimal_separator_(SeparatorOf(decimal_separator)),
        csv_separator_(SeparatorOf(csv_separator)),
        columns_(HeaderOf(header), rules_),
        csv_(null_, rules_, csv_separator_, decimal_separator_, TableHeaders::Ids, false,
             columns_.CarriesMoments()) {
    defaults_.rules = rules_;
    defaults_.numbers.decimal_separator = decimal_separator_;
    if (!grade.empty()) defaults_.grade = std::move(grade);
  }

  // {csv: the rows' table lines (bytes), rows: JSON [display row, ...] (see
  // PutDisplayRow), cells:
  // JSON [[status index, styles, cell, ...], ...], counts: [per status]}.
  val Check(const val& chunk) {
    const std::string bytes = BytesOf(chunk);
    std::string_view in(bytes);
    std::string csv, rows = "[", cells = "[", line;
    std::vector<double> counts(kRowStatusCount, 0);
    ListRow row;
    bool first = true;
    while (!in.empty()) {
      row.line = TakeNumber(in);
      row.field_count = static_cast<std::size_t>(TakeNumber(in));
      const auto n = static_cast<std::size_t>(TakeNumber(in));
      row.fault = TakeText(in);
      row.fields.clear();
      for (std::size_t i = 0; i < n; ++i) row.fields.push_back(TakeText(in));
      const MemberResult r = CheckRow(columns_, row, defaults_, false);
      counts[static_cast<std::size_t>(r.status)] += 1;
      csv_.FormatRow(r, line);
      csv += line;
      if (!first) {
        rows += ',';
        cells += ',';
      }
      first = false;
      PutDisplayRow(rows, r);
      PutCells(cells, r);
    }
    rows += ']';
    cells += ']';
    val o = val::object();
    o.set("csv", Bytes(csv));  // bytes: a text decoder would drop a leading BOM
    o.set("rows", rows);
    o.set("cells", cells);
    val c = val::array();
    for (const double x : counts) c.call<void>("push", x);
    o.set("counts", c);
    return o;
  }

 private:
  static std::vector<std::string> HeaderOf(const val& header) {
    std::vector<std::string> h;
    const auto n = header["length"].as<std::size_t>();
    for (std::size_t i = 0; i < n; ++i) h.push_back(header[i].as<std::string>());
    return h;
  }

  // {"line", "id", "status" (its index), "statusText", "governing" (the
  // governing check's name, "" when none), "ratioText" (its utilisation
  // with three decimals, as the workbook shows it; kBookNone for a
  // stability whose 1 − 0.8N/N'E is 0 or less, which has no number),
  // "ratio" (null where there is none, or it is no finite number),
  // "message"}.
  void PutDisplayRow(std::string& out, const MemberResult& r) const {
    const korvane::Check* governing = GoverningCheck(r.outcome.checks);
    const double ratio = governing ? governing->Ratio() : 0;
    out += "{\"line\":";
    PutJsonNumber(out, static_cast<double>(r.line));
    out += ",\"id\":";
    PutJson(out, r.id);
    out += ",\"status\":";
    PutJsonNumber(out, static_cast<double>(r.status));
    out += ",\"statusText\":";
    PutJson(out, StatusText(r.status, TableHeaders::Chinese));
    out += ",\"governing\":";
    PutJson(out, governing ? CheckName(governing->id) : "");
    out += ",\"ratioText\":";
    PutJson(out, !governing                                 ? std::string()
                 : governing->value == gb2017::kNoStability ? std::string(kBookNone)
                                                            : UtilisationText(ratio));
    out += ",\"ratio\":";
    if (governing && std::isfinite(ratio))
      PutJsonNumber(out, ratio);
    else
      out += "null";
    out += ",\"message\":";
    PutJson(out, r.message);
    out += '}';
  }

  std::string UtilisationText(double ratio) const {
    if (!std::isfinite(ratio))
      return ShortestNumberText(ratio, false, decimal_separator_);
    char text[kNumberFieldSize];
    return std::string(text, WriteFixedNumber(text, ratio, 3, {decimal_separator_}));
  }

  void PutCells(std::string& out, const MemberResult& r) const {
    const std::vector<TableCell> cells =
        TableRowCells(r, rules_, false, columns_.CarriesMoments());
    out += '[';
    PutJsonNumber(out, static_cast<double>(r.status));
    out += ",\"";
    for (const TableCell& c : cells)
      out += static_cast<char>('0' + static_cast<int>(c.style));
    out += '"';
    for (const TableCell& c : cells) {
      out += ',';
      switch (c.kind) {
        case TableCell::Kind::Blank:
          out += "null";
          break;
        case TableCell::Kind::Number:
          PutJsonNumber(out, c.number);
          break;
        case TableCell::Kind::Text:
          PutJson(out, c.text);
          break;
      }
    }
    out += ']';
  }

  RuleSet rules_;
  char decimal_separator_;
  char csv_separator_;
  ColumnMap columns_;
  std::ostringstream null_;
  CsvTable csv_;
  MemberRequest defaults_;
};

// The CSV table's byte-order mark and header row, as bytes: a text decoder
// would drop the mark. `moments` as ListReader.open gives it.
val CsvHeader(const std::string& rules, const std::string& csv_separator,
              const std::string& decimal_separator, bool moments) {
  std::ostringstream out;
  CsvTable table(out, RulesOf(rules), SeparatorOf(csv_separator),
                 SeparatorOf(decimal_separator), TableHeaders::Ids, false, moments);
  return Bytes(out.str());
}

// The workbook's frame: sheet names, the table's titles and column widths,
// the number formats by style, the fills by status, the display table's
// titles, the statuses in Chinese; the beam-column's checks with `moments`.
val WorkbookLayout(const std::string& rules_name, bool moments) {
  const RuleSet rules = RulesOf(rules_name);
  val o = val::object();
  o.set("tableSheet", std::string(kTableSheet));
  o.set("summarySheet", std::string(kSummarySheet));
  val titles = val::array();
  const std::vector<std::string> t =
      TableTitles(rules, TableHeaders::Chinese, false, moments);
  for (const std::string& s : t) titles.call<void>("push", s);
  o.set("titles", titles);
  val widths = val::array();
  for (const ColumnWidth& w : TableColumnWidths(static_cast<std::uint16_t>(t.size()))) {
    val x = val::object();
    x.set("first", w.first);
    x.set("last", w.last);
    x.set("width", w.width);
    widths.call<void>("push", x);
  }
  o.set("widths", widths);
  val summary_widths = val::array();
  for (const ColumnWidth& w : kSummaryColumnWidths)
    summary_widths.call<void>("push", w.width);
  o.set("summaryWidths", summary_widths);
  val formats = val::array();
  for (std::string_view f : kCellNumberFormats)
    formats.call<void>("push", std::string(f));
  o.set("formats", formats);
  val fills = val::array();
  for (const std::uint32_t f : kStatusFills) fills.call<void>("push", f);
  o.set("fills", fills);
  // The page's table: row, id, status, governing, utilisation, message.
  val display = val::array();
  for (std::size_t i = 0; i < 5; ++i) display.call<void>("push", t[i]);
  display.call<void>("push", t.back());
  o.set("displayTitles", display);
  val statuses = val::array();
  for (std::size_t i = 0; i < kRowStatusCount; ++i)
    statuses.call<void>("push", std::string(StatusText(static_cast<RowStatus>(i),
                                                       TableHeaders::Chinese)));
  o.set("statusTexts", statuses);
  return o;
}

// The summary sheet of a finished list: [[label, value, bold], ...]; `grade`
// the list's default grade as ListChecker takes it.
val Summary(const std::string& rules_name, const val& counts, const std::string& input,
            const std::string& date, const std::string& grade) {
  BatchSummary s;
  s.rules = RulesOf(rules_name);
  for (std::size_t i = 0; i < kRowStatusCount; ++i)
    s.counts[i] = static_cast<std::uint64_t>(counts[i].as<double>());
  s.grade = s.rules == RuleSet::Classic ? ""
            : grade.empty()             ? MemberRequest().grade
                                        : grade;
  s.input = input;
  s.date = date;
  s.version = "korvane-report " KORVANE_VERSION;
  val rows = val::array();
  for (const SummaryRow& r : SummaryRows(s, false)) {
    val row = val::array();
    row.call<void>("push", r.label);
    if (r.value.kind == TableCell::Kind::Number)
      row.call<void>("push", r.value.number);
    else
      row.call<void>("push", r.value.text);
    row.call<void>("push", r.bold);
    rows.call<void>("push", row);
  }
  return rows;
}

}  // namespace

void BindListSession() {
  emscripten::class_<ListReader>("ListReader")
      .constructor<val, double, std::string, std::string, std::string>()
      .function("open", &ListReader::Open)
      .function("next", &ListReader::Next);
  emscripten::class_<ListChecker>("ListChecker")
      .constructor<std::string, std::string, std::string, std::string, val>()
      .function("check", &ListChecker::Check);
  emscripten::function("csvHeader", &CsvHeader);
  emscripten::function("workbookLayout", &WorkbookLayout);
  emscripten::function("summaryRows", &Summary);
}

}  // namespace korvane
