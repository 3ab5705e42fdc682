#pragma once
// The fields of CSV bytes (RFC 4180), given to callbacks as they end: through
// libcsv where the program has it, else through CsvFieldSplitter, which
// splits them as libcsv does for a member list (no blanks trimmed, CR and LF
// end rows, blank lines skipped, a stray quote kept as a character).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#if KORVANE_LIBCSV
#include <csv.h>
#endif

namespace korvane {

using CsvFieldCallback = void (*)(void* text, std::size_t size, void* self);
using CsvRowCallback = void (*)(int terminator, void* self);

class CsvFieldSplitter {
 public:
  explicit CsvFieldSplitter(char separator) : separator_(separator) {}
  // Every byte of `bytes`; a field or row that ends is given to the
  // callbacks at once.
  void Parse(std::string_view bytes, CsvFieldCallback on_field, CsvRowCallback on_row,
             void* self);
  // At the end of the input: a row not ended by a line end.
  void Finish(CsvFieldCallback on_field, CsvRowCallback on_row, void* self);

 private:
  enum class State { RowNotBegun, FieldNotBegun, FieldBegun, QuoteInQuoted };
  void EndField(CsvFieldCallback on_field, void* self);

  char separator_;
  State state_ = State::RowNotBegun;
  bool quoted_ = false;
  std::string field_;
};

class CsvFields {
 public:
  explicit CsvFields(char separator);
  ~CsvFields();
  CsvFields(const CsvFields&) = delete;
  CsvFields& operator=(const CsvFields&) = delete;

  // False when the bytes could not be parsed (no memory for a field);
  // Error() then says why.
  bool Parse(std::string_view bytes, CsvFieldCallback on_field, CsvRowCallback on_row,
             void* self);
  void Finish(CsvFieldCallback on_field, CsvRowCallback on_row, void* self);
  std::string Error() const;

 private:
#if KORVANE_LIBCSV
  csv_parser parser_;
#else
  CsvFieldSplitter splitter_;
#endif
};

}  // namespace korvane
