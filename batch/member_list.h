#pragma once
// Reading a member list: a CSV text (RFC 4180, one row to a line) whose
// first row names the columns, streamed row by row in bounded memory.

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "batch/csv_fields.h"
#include "batch/text_encoding.h"

namespace korvane {

// The input is no usable member list (cannot be read, is empty, is not a
// text, has a row beyond any size a member needs, names an unknown column).
// The message says why, in the words the user sees.
class ListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the bytes of a list come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws ListError.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // The total size when it is known (a regular file), for the progress.
  virtual std::optional<std::uint64_t> Size() const { return std::nullopt; }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  std::size_t Read(char* buffer, std::size_t size) override;
  std::optional<std::uint64_t> Size() const override { return text_.size(); }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// A file descriptor it does not own. A read interrupted by a signal is
// retried, unless `stop` is set: then the list ends there.
class FileSource : public ByteSource {
 public:
  FileSource(int fd, std::string name, const std::atomic<bool>* stop);
  std::size_t Read(char* buffer, std::size_t size) override;
  std::optional<std::uint64_t> Size() const override { return size_; }

 private:
  int fd_;
  std::string name_;
  const std::atomic<bool>* stop_;
  std::optional<std::uint64_t> size_;
};

struct ListFormat {
  InputEncoding encoding = InputEncoding::Auto;
  char separator = ',';
};

// One row after the header, its fields in UTF-8.
struct ListRow {
  std::uint64_t line = 0;           // the input line the row begins on, from 1
  std::vector<std::string> fields;  // at most kMaxFields of them
  std::size_t field_count = 0;      // how many the row had
  std::string fault;                // why the row's bytes could not be read, or empty
};

class MemberListReader {
 public:
  static constexpr std::size_t kMaxRowBytes = 1 << 20;
  static constexpr std::size_t kMaxFields = 64;

  // Reads up to the end of the header row. Throws ListError for an empty
  // input, a workbook (an .xlsx file), a header that is not text in the
  // list's encoding or leaves a quote open, a NUL byte or a row longer than
  // kMaxRowBytes.
  MemberListReader(ByteSource& source, ListFormat format);
  ~MemberListReader();
  MemberListReader(const MemberListReader&) = delete;
  MemberListReader& operator=(const MemberListReader&) = delete;

  // The column names, blanks around them removed.
  const std::vector<std::string>& Header() const { return header_; }
  // The line the header begins on (after blank lines).
  std::uint64_t HeaderLine() const { return header_line_; }
  // Auto until a byte above ASCII was read, then Utf8 or Gbk.
  InputEncoding Encoding() const { return encoding_; }
  std::uint64_t BytesRead() const { return bytes_read_; }
  std::optional<std::uint64_t> Size() const { return source_.Size(); }

  // The next row, false at the end. Rows whose bytes are not text in the
  // list's encoding come with `fault` set and U+FFFD in place of the bytes.
  // A row is one line: a line end inside quotes ends it, with `fault` set
  // ("第 6 行的引号没有闭合: 字段中不能有换行"), and the next line is a row.
  // Blank lines are skipped. Throws ListError for a NUL byte or a row longer
  // than kMaxRowBytes, naming the line.
  bool Next(ListRow& row);

 private:
  void ReadHeader();
  bool ReadBlock();
  void ParseLine();
  void DecideEncoding(std::string_view block);
  void ParseSegment(std::string_view segment);
  void EndOpenQuote();
  void EndRow();
  void DecodeFields(ListRow& row);
  static void OnField(void* text, std::size_t size, void* self);
  static void OnRowEnd(int terminator, void* self);

  ByteSource& source_;
  ListFormat format_;
  InputEncoding encoding_;
  std::unique_ptr<GbkDecoder> gbk_;
  CsvFields parser_;
  std::vector<char> block_;
  std::string_view rest_;  // the block's bytes not parsed yet
  bool first_block_ = true;
  bool at_end_ = false;
  std::uint64_t bytes_read_ = 0;
  std::uint64_t line_ = 1;      // the line of the next byte
  bool after_cr_ = false;       // the last byte was CR: an LF now ends no new line
  bool in_row_ = false;         // a row has begun and not ended
  bool in_open_quote_ = false;  // ending a row whose line ended in a quoted field
  std::uint64_t row_line_ = 0;
  std::size_t row_bytes_ = 0;
  ListRow current_;
  std::deque<ListRow> ready_;
  std::vector<ListRow> spare_;  // rows handed back by Next, for their storage
  std::exception_ptr callback_error_;
  std::vector<std::string> header_;
  std::uint64_t header_line_ = 0;
};

}  // namespace korvane
