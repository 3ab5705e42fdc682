#include "batch/member_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/message_text.h"
#include "text/blanks.h"

namespace korvane {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

constexpr std::string_view kEmptyList = "构件表是空的: 没有表头行";
constexpr std::string_view kNulByte = "含有 NUL 字节: 这不是 CSV 文本";
// A workbook is a zip archive, which begins so.
constexpr std::string_view kZipStart = "PK\x03\x04";
constexpr std::string_view kWorkbook = "构件表须为 CSV 文件 (Excel: 另存为 CSV UTF-8)";
constexpr std::string_view kRowTooLong = "超过 1 MiB 仍未结束: 这不是构件表";
constexpr std::string_view kHeaderNotText = "表头含有无法按 %s 读取的字节";
constexpr std::string_view kFieldNotText = "第 %d 个字段含有无法按 %s 读取的字节";
constexpr std::string_view kCannotRead = "无法读取构件表";
constexpr std::string_view kOpenQuote = "第 %s 行的引号没有闭合: 字段中不能有换行";

std::string LinePrefix(std::uint64_t line) {
  return "第 " + std::to_string(line) + " 行";
}

std::string OpenQuoteMessage(std::uint64_t line) {
  return FillMessage(kOpenQuote, {std::to_string(line)});
}

bool HasHighByte(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::size_t StringSource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, text_.size() - at_);
  std::memcpy(buffer, text_.data() + at_, n);
  at_ += n;
  return n;
}

FileSource::FileSource(int fd, std::string name, const std::atomic<bool>* stop)
    : fd_(fd), name_(std::move(name)), stop_(stop) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    size_ = static_cast<std::uint64_t>(st.st_size);
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR)
      throw ListError(std::string(kCannotRead) + " \"" + name_ +
                      "\": " + std::strerror(errno));
    if (stop_ != nullptr && stop_->load()) return 0;
  }
}

MemberListReader::MemberListReader(ByteSource& source, ListFormat format)
    : source_(source),
      format_(format),
      encoding_(format.encoding),
      parser_(format.separator) {
  block_.resize(kBlockSize);
  if (encoding_ == InputEncoding::Gbk) gbk_ = std::make_unique<GbkDecoder>();
  ReadHeader();
}

void MemberListReader::ReadHeader() {
  ListRow header;
  if (!Next(header)) throw ListError(std::string(kEmptyList));
  if (header.fault == OpenQuoteMessage(header.line)) throw ListError(header.fault);
  if (!header.fault.empty())
    throw ListError(LinePrefix(header.line) + ": " +
                    FillMessage(kHeaderNotText, {std::string(EncodingName(encoding_))}));
  header_line_ = header.line;
  for (std::string& name : header.fields) header_.emplace_back(Trim(name, kFieldBlanks));
  header_.resize(header.field_count);
}

MemberListReader::~MemberListReader() = default;

bool MemberListReader::Next(ListRow& row) {
  while (ready_.empty()) {
    if (!rest_.empty()) {
      ParseLine();
    } else if (at_end_ || !ReadBlock()) {
      return false;
    }
  }
  // The caller's old row becomes the storage of a row still to be read.
  std::swap(row, ready_.front());
  spare_.push_back(std::move(ready_.front()));
  ready_.pop_front();
  DecodeFields(row);
  return true;
}

// Reads the next block, parsed a line at a time as rows are asked for: the
// rows are read by the thread that asks for them, in small steps.
bool MemberListReader::ReadBlock() {
  const std::size_t size = source_.Read(block_.data(), block_.size());
  bytes_read_ += size;
  if (size == 0) {
    at_end_ = true;
    // A last line with no line end ends as if it had one, so that a quote
    // left open there is told as on any other line.
    if (in_row_) {
      parser_.Parse("\n", OnField, OnRowEnd, this);
      EndOpenQuote();
    }
    parser_.Finish(OnField, OnRowEnd, this);
    if (callback_error_) std::rethrow_exception(callback_error_);
    return !ready_.empty();
  }
  std::string_view block(block_.data(), size);
  if (first_block_ && block.starts_with(kZipStart))
    throw ListError(std::string(kWorkbook));
  if (first_block_ && block.starts_with(kUtf8Bom) && encoding_ != InputEncoding::Gbk) {
    encoding_ = InputEncoding::Utf8;
    block.remove_prefix(kUtf8Bom.size());
  }
  first_block_ = false;
  if (encoding_ == InputEncoding::Auto) DecideEncoding(block);
  rest_ = block;
  return true;
}

// Parses the block's next line, with its line end, or the block's rest.
void MemberListReader::ParseLine() {
  // Most lines end in LF: it is looked for first, then a CR before it.
  const char* const begin = rest_.data();
  const auto* end = static_cast<const char*>(std::memchr(begin, '\n', rest_.size()));
  std::size_t length =
      end != nullptr ? static_cast<std::size_t>(end - begin) + 1 : rest_.size();
  if (const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', length - 1)))
    length = static_cast<std::size_t>(cr - begin) + 1;
  const std::string_view segment = rest_.substr(0, length);
  rest_.remove_prefix(length);
  ParseSegment(segment);
}

// Told from the first block that holds a byte above ASCII, from that byte
// on: a list of ASCII texts reads the same in both. The block may end inside
// a character.
void MemberListReader::DecideEncoding(std::string_view block) {
  const auto high = std::find_if(block.begin(), block.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80;
  });
  if (high == block.end()) return;
  encoding_ =
      DetectEncoding(block.substr(static_cast<std::size_t>(high - block.begin())), false);
  if (encoding_ == InputEncoding::Gbk) gbk_ = std::make_unique<GbkDecoder>();
}

// A segment is one line at most: it ends at the first CR or LF, or with the
// block. Counting lines here, where the parser cannot, gives each row the line
// it begins on, also when a quoted field holds line breaks.
void MemberListReader::ParseSegment(std::string_view segment) {
  if (segment.find('\0') != std::string_view::npos)
    throw ListError(LinePrefix(line_) + std::string(kNulByte));
  const char last = segment.back();
  const bool ends_line = last == '\r' || last == '\n';
  if (!in_row_ && segment.size() > (ends_line ? 1U : 0U)) {
    in_row_ = true;
    row_line_ = line_;
    row_bytes_ = 0;
  }
  if (in_row_) {
    row_bytes_ += segment.size();
    if (row_bytes_ > kMaxRowBytes)
      throw ListError(LinePrefix(row_line_) + std::string(kRowTooLong));
  }
  if (!parser_.Parse(segment, OnField, OnRowEnd, this))
    throw ListError(std::string(kCannotRead) + ": " + parser_.Error());
  if (ends_line) EndOpenQuote();
  if (callback_error_) std::rethrow_exception(callback_error_);
  if (ends_line) {
    if (!(last == '\n' && after_cr_ && segment.size() == 1)) ++line_;
    after_cr_ = last == '\r';
  } else {
    after_cr_ = false;
  }
}

// A row still open after its line end is in a quoted field that the line
// end did not close. No member's input holds a line break, and such a quote
// would take in the rows below it: the row ends with its line, refused, and
// the next line begins a row of its own.
void MemberListReader::EndOpenQuote() {
  if (!in_row_) return;
  in_open_quote_ = true;
  parser_.Finish(OnField, OnRowEnd, this);
  in_open_quote_ = false;
}

// The parser may be libcsv, which is C: nothing may unwind through it, so
// the callbacks keep what they throw for ParseSegment to raise.
void MemberListReader::OnField(void* text, std::size_t size, void* self) {
  auto* reader = static_cast<MemberListReader*>(self);
  try {
    ListRow& row = reader->current_;
    // The open field's last byte is the line end that did not close it.
    if (reader->in_open_quote_ && size > 0) --size;
    if (row.fields.size() < kMaxFields)
      row.fields.emplace_back(size == 0 ? "" : static_cast<const char*>(text), size);
    ++row.field_count;
  } catch (...) {
    reader->callback_error_ = std::current_exception();
  }
}

void MemberListReader::OnRowEnd(int, void* self) {
  auto* reader = static_cast<MemberListReader*>(self);
  try {
    reader->EndRow();
  } catch (...) {
    reader->callback_error_ = std::current_exception();
  }
}

void MemberListReader::EndRow() {
  current_.line = row_line_;
  if (in_open_quote_) current_.fault = OpenQuoteMessage(row_line_);
  const std::size_t fields = current_.fields.size();
  ready_.push_back(std::move(current_));
  if (spare_.empty()) {
    current_ = ListRow();
    current_.fields.reserve(fields);
  } else {
    current_ = std::move(spare_.back());
    spare_.pop_back();
    current_.fields.clear();
    current_.field_count = 0;
    current_.fault.clear();
  }
  in_row_ = false;
}

void MemberListReader::DecodeFields(ListRow& row) {
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    std::string& field = row.fields[i];
    if (!HasHighByte(field)) continue;
    bool ok;
    if (encoding_ == InputEncoding::Gbk) {
      std::optional<std::string> utf8 = gbk_->ToUtf8(field);
      ok = utf8.has_value();
      if (ok) field = std::move(*utf8);
    } else {
      ok = IsUtf8(field);
    }
    if (ok) continue;
    if (row.fault.empty())
      row.fault = FillMessage(
          kFieldNotText, {std::to_string(i + 1), std::string(EncodingName(encoding_))});
    field = ReplaceInvalidUtf8(field);
  }
}

}  // namespace korvane
