#include "batch/csv_fields.h"

#include <new>

namespace korvane {
namespace {

constexpr char kQuote = '"';

bool EndsLine(char c) { return c == '\r' || c == '\n'; }

#if KORVANE_LIBCSV
// Fields keep their blanks (numbers are read as typed); libcsv would trim
// them by default. Its default line ends, CR and LF, are the list's.
int NoSpace(unsigned char) { return 0; }
#endif

}  // namespace

void CsvFieldSplitter::EndField(CsvFieldCallback on_field, void* self) {
  on_field(field_.data(), field_.size(), self);
  field_.clear();
  quoted_ = false;
  state_ = State::FieldNotBegun;
}

void CsvFieldSplitter::Parse(std::string_view bytes, CsvFieldCallback on_field,
                             CsvRowCallback on_row, void* self) {
  const auto end_row = [&](char c) {
    on_row(static_cast<unsigned char>(c), self);
    state_ = State::RowNotBegun;
  };
  for (const char c : bytes) {
    switch (state_) {
      case State::RowNotBegun:
      case State::FieldNotBegun:
        if (EndsLine(c)) {
          // A line end before any field is a blank line (or the LF of a
          // CR LF): no row.
          if (state_ == State::FieldNotBegun) {
            EndField(on_field, self);
            end_row(c);
          }
        } else if (c == separator_) {
          EndField(on_field, self);
        } else if (c == kQuote) {
          state_ = State::FieldBegun;
          quoted_ = true;
        } else {
          state_ = State::FieldBegun;
          quoted_ = false;
          field_ += c;
        }
        break;
      case State::FieldBegun:
        if (c == kQuote) {
          // In a quoted field it may close it; in another it is a character.
          field_ += c;
          if (quoted_) state_ = State::QuoteInQuoted;
        } else if (!quoted_ && c == separator_) {
          EndField(on_field, self);
        } else if (!quoted_ && EndsLine(c)) {
          EndField(on_field, self);
          end_row(c);
        } else {
          field_ += c;
        }
        break;
      case State::QuoteInQuoted:
        // The quote just kept closed the field when a separator or a line
        // end follows; a second quote makes the two one quote; anything
        // else goes on the field after the quote.
        if (c == separator_) {
          field_.pop_back();
          EndField(on_field, self);
        } else if (EndsLine(c)) {
          field_.pop_back();
          EndField(on_field, self);
          end_row(c);
        } else if (c == kQuote) {
          state_ = State::FieldBegun;
        } else {
          state_ = State::FieldBegun;
          field_ += c;
        }
        break;
    }
  }
}

void CsvFieldSplitter::Finish(CsvFieldCallback on_field, CsvRowCallback on_row,
                              void* self) {
  if (state_ == State::RowNotBegun) return;
  if (state_ == State::QuoteInQuoted) field_.pop_back();
  EndField(on_field, self);
  on_row(-1, self);
  state_ = State::RowNotBegun;
}

#if KORVANE_LIBCSV

CsvFields::CsvFields(char separator) {
  if (csv_init(&parser_, 0) != 0) throw std::bad_alloc();
  csv_set_delim(&parser_, static_cast<unsigned char>(separator));
  csv_set_space_func(&parser_, NoSpace);
}

CsvFields::~CsvFields() { csv_free(&parser_); }

bool CsvFields::Parse(std::string_view bytes, CsvFieldCallback on_field,
                      CsvRowCallback on_row, void* self) {
  return csv_parse(&parser_, bytes.data(), bytes.size(), on_field, on_row, self) ==
         bytes.size();
}

void CsvFields::Finish(CsvFieldCallback on_field, CsvRowCallback on_row, void* self) {
  csv_fini(&parser_, on_field, on_row, self);
}

std::string CsvFields::Error() const {
  return csv_strerror(csv_error(const_cast<csv_parser*>(&parser_)));
}

#else

CsvFields::CsvFields(char separator) : splitter_(separator) {}
CsvFields::~CsvFields() = default;

bool CsvFields::Parse(std::string_view bytes, CsvFieldCallback on_field,
                      CsvRowCallback on_row, void* self) {
  splitter_.Parse(bytes, on_field, on_row, self);
  return true;
}

void CsvFields::Finish(CsvFieldCallback on_field, CsvRowCallback on_row, void* self) {
  splitter_.Finish(on_field, on_row, self);
}

std::string CsvFields::Error() const { return {}; }

#endif

}  // namespace korvane
