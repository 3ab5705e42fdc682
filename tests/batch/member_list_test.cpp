/*
 * Tests that MemberListReader turns CSV text into a trimmed header and rows, each with the line it
 * begins on, its fields, its field count and a fault text of its own. Input that cannot be a
 * member list throws ListError instead. Every case goes through test_support::ReadAll, which calls
 * Next until it returns false and records the encoding the reader settled on. A fault stays with
 * its row, and the rows after it are still read; only problems of the whole list throw. The cases
 * cover separators, quoting, line ends, blank lines, GBK against UTF-8, quotes left open and lists
 * longer than one read block.
 */
#include "batch/member_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/batch/batch_test_support.h"

namespace korvane {
namespace {

using test_support::ReadAll;
using namespace std::string_literals;
using Fields = std::vector<std::string>;

// One reader case: the separator handed to the reader, the header expected after trimming, and
// each row's expected line with its fields.
struct RowCase {
  const char* name;
  std::string text;
  char separator;
  Fields header;
  std::vector<std::pair<std::uint64_t, Fields>> rows;  // line, fields
};

const std::vector<RowCase> kRowCases = {
    {"plain",
     "id,H\nL1,540\nL2,600\n",
     ',',
     {"id", "H"},
     {{2, {"L1", "540"}}, {3, {"L2", "600"}}}},
    {"no final line break", "id,H\nL1,540", ',', {"id", "H"}, {{2, {"L1", "540"}}}},
    {"CRLF and blank lines",
     "\r\nid,H\r\n\r\nL1,540\r\n\r\nL2,600\r\n",
     ',',
     {"id", "H"},
     {{4, {"L1", "540"}}, {6, {"L2", "600"}}}},
    {"quoted separator and quote",
     "id,H\n\"a,b\",\"say \"\"x\"\"\"\nL3,2\n",
     ',',
     {"id", "H"},
     {{2, {"a,b", "say \"x\""}}, {3, {"L3", "2"}}}},
    {"blanks kept in fields, trimmed in the header",
     " id , H\n L1 , 540 \n",
     ',',
     {"id", "H"},
     {{2, {" L1 ", " 540 "}}}},
    {"semicolons with decimal commas",
     "id;as\nL1;0,9\n\"L;2\";0,85\n",
     ';',
     {"id", "as"},
     {{2, {"L1", "0,9"}}, {3, {"L;2", "0,85"}}}},
    {"empty fields", "id,H,B\n,,\n", ',', {"id", "H", "B"}, {{2, {"", "", ""}}}},
    {"byte-order mark", "\xEF\xBB\xBFid\nL1\n", ',', {"id"}, {{2, {"L1"}}}},
    {"lone CR ends lines", "id\rL1\rL2\r", ',', {"id"}, {{2, {"L1"}}, {3, {"L2"}}}},
};

TEST(MemberListTest, ReadsFieldsAndTheLineEachRowBeginsOn) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(c.name);
    // Auto leaves the choice of encoding to the reader; only the separator comes from the case.
    const test_support::ReadList list =
        ReadAll(c.text, {InputEncoding::Auto, c.separator});
    EXPECT_EQ(list.header, c.header);
    ASSERT_EQ(list.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(list.rows[i].line, c.rows[i].first) << "row " << i;
      EXPECT_EQ(list.rows[i].fields, c.rows[i].second) << "row " << i;
      // field_count matches fields.size() here only because no case goes beyond kMaxFields.
      EXPECT_EQ(list.rows[i].field_count, c.rows[i].second.size());
      EXPECT_EQ(list.rows[i].fault, "");
    }
  }
}

// A line of 1000 commas has 1001 fields. field_count reports all of them while fields keeps just
// kMaxFields, so a row's real width stays known even when its stored fields are cut.
TEST(MemberListTest, CountsEveryFieldButKeepsABoundedNumber) {
  const test_support::ReadList list =
      ReadAll("id,H\nL1,540,9\n" + std::string(1000, ',') + "\n");
  EXPECT_EQ(list.rows[0].field_count, 3u);
  EXPECT_EQ(list.rows[1].field_count, 1001u);
  EXPECT_EQ(list.rows[1].fields.size(), MemberListReader::kMaxFields);
}

TEST(MemberListTest, TellsGbkFromUtf8AndConvertsIt) {
  const std::string utf8 = "id,kind\n柱一,焊接箱形\n";
  const test_support::ReadList from_utf8 = ReadAll(utf8);
  EXPECT_EQ(from_utf8.encoding, InputEncoding::Utf8);
  // Auto reports GBK for the converted bytes and still hands back the fields as UTF-8. Forcing GBK
  // gives the same fields.
  const test_support::ReadList from_gbk = ReadAll(test_support::ToGbk(utf8));
  EXPECT_EQ(from_gbk.encoding, InputEncoding::Gbk);
  EXPECT_EQ(from_gbk.rows[0].fields, (Fields{"柱一", "焊接箱形"}));
  EXPECT_EQ(from_gbk.rows[0].fault, "");
  const test_support::ReadList forced =
      ReadAll(test_support::ToGbk(utf8), {InputEncoding::Gbk, ','});
  EXPECT_EQ(forced.rows[0].fields, (Fields{"柱一", "焊接箱形"}));
}

TEST(MemberListTest, TheEncodingIsToldFromTheFirstTextBeyondAscii) {
  std::string ascii = "id,kind\n";
  // 10000 ASCII rows come before the first bytes beyond ASCII, so the encoding cannot be settled
  // from the start of the list. The GBK row at the end must still decode without a fault.
  for (int i = 0; i < 10000; ++i) ascii += "C" + std::to_string(i) + ",0\n";
  const test_support::ReadList list =
      ReadAll(ascii + test_support::ToGbk("柱一,焊接圆管\n"));
  EXPECT_EQ(list.encoding, InputEncoding::Gbk);
  EXPECT_EQ(list.rows.back().fields, (Fields{"柱一", "焊接圆管"}));
  EXPECT_EQ(list.rows.back().fault, "");
}

// With UTF-8 forced, each undecodable byte becomes U+FFFD, so two bytes give two replacement
// characters. The row's fault names the field, counted from 1, and the rows on either side stay
// clean.
TEST(MemberListTest, ARowWithBytesOutsideTheEncodingFailsAlone) {
  const test_support::ReadList list =
      ReadAll("id,H\nL1,540\n\xFF\xFE,540\nL3,540\n", {InputEncoding::Utf8, ','});
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[0].fault, "");
  EXPECT_EQ(list.rows[1].fault, "第 1 个字段含有无法按 utf-8 读取的字节");
  EXPECT_EQ(list.rows[1].fields[0], "\uFFFD\uFFFD");
  EXPECT_EQ(list.rows[2].fault, "");
}

TEST(MemberListTest, AQuoteLeftOpenRefusesItsRowAloneAndTheNextLineIsARow) {
  const std::string open = "第 3 行的引号没有闭合: 字段中不能有换行";
  const std::string wide(70000, 'x');  // beyond the first block the list is read in
  const struct {
    const char* name;
    std::string text;
    std::vector<std::tuple<std::uint64_t, Fields, std::string>>
        rows;  // line, fields, fault
  } cases[] = {
      {"LF",
       "id,H\nA5,1\nA6,\"540\nA7,600\n",
       {{2, {"A5", "1"}, ""}, {3, {"A6", "540"}, open}, {4, {"A7", "600"}, ""}}},
      {"CR LF",
       "id,H\r\nA5,1\r\n\"A6,540\r\nA7,600\r\n",
       {{2, {"A5", "1"}, ""}, {3, {"A6,540"}, open}, {4, {"A7", "600"}, ""}}},
      {"a quoted line break",
       "id,H\nA5,1\n\"two\nlines\",1\nA7,600\n",
       {{2, {"A5", "1"}, ""},
        {3, {"two"}, open},
        {4, {"lines\"", "1"}, ""},
        {5, {"A7", "600"}, ""}}},
      {"a quote closed and opened again",
       "id,H\nA5,1\n\"A6\"x,1\nA7,600",
       {{2, {"A5", "1"}, ""}, {3, {"A6\"x,1"}, open}, {4, {"A7", "600"}, ""}}},
      {"the last line, with no line end",
       "id,H\nA5,1\nA6,\"540",
       {{2, {"A5", "1"}, ""}, {3, {"A6", "540"}, open}}},
      {"across blocks",
       "id,H\nA5,1\n\"" + wide + "\nA7,600\n",
       {{2, {"A5", "1"}, ""}, {3, {wide}, open}, {4, {"A7", "600"}, ""}}},
      {"blank lines after it",
       "id\nA5\n\"" + std::string(3 << 20, '\n') + "A7",
       {{2, {"A5"}, ""}, {3, {""}, open}, {3 + (3 << 20), {"A7"}, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs again with semicolons, swapping commas in both the text and the expected
    // fields, so quote handling is checked under either separator.
    for (const char separator : {',', ';'}) {
      std::string text = c.text;
      if (separator == ';') std::replace(text.begin(), text.end(), ',', ';');
      const test_support::ReadList list = ReadAll(text, {InputEncoding::Auto, separator});
      ASSERT_EQ(list.rows.size(), c.rows.size());
      for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const auto& [line, fields, fault] = c.rows[i];
        Fields expected = fields;
        if (separator == ';')
          for (std::string& f : expected) std::replace(f.begin(), f.end(), ',', ';');
        EXPECT_EQ(list.rows[i].line, line) << "row " << i;
        EXPECT_EQ(list.rows[i].fields, expected) << "row " << i;
        EXPECT_EQ(list.rows[i].fault, fault) << "row " << i;
      }
    }
  }
}

// Problems of the whole list throw ListError and fault no row: no header, a NUL byte, a line still
// unended after 1 MiB, a header with an open quote, the bytes of a workbook, or a header that
// cannot be decoded.
TEST(MemberListTest, InputThatIsNoMemberListIsAnError) {
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "构件表是空的: 没有表头行"},
      {"only blank lines", "\n\r\n\n", "构件表是空的: 没有表头行"},
      {"a NUL byte", "id\nL1\nL\0002\n"s, "第 3 行含有 NUL 字节: 这不是 CSV 文本"},
      {"one enormous line", "id\n" + std::string(3 << 20, 'x'),
       "第 2 行超过 1 MiB 仍未结束: 这不是构件表"},
      {"a header that leaves a quote open", "\"id,H\nL1,540\"\n",
       "第 1 行的引号没有闭合: 字段中不能有换行"},
      {"a workbook", "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0"s,
       "构件表须为 CSV 文件 (Excel: 另存为 CSV UTF-8)"},
      {"a header that is not text", "\xFF\xFE\xFD\n",
       "第 1 行: 表头含有无法按 gbk 读取的字节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadAll(c.text);
      // Reached only when ReadAll returns without throwing.
      ADD_FAILURE() << "no error";
    } catch (const ListError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(MemberListTest, ReadsAListLongerThanOneBlock) {
  std::string text = "id,P\n";
  for (int i = 0; i < 20000; ++i) text += "\"C,\r" + std::to_string(i) + "\"\"\",1\r\n";
  const test_support::ReadList list = ReadAll(text);
  // Each a quote left open at its line's end, and the rest of the field.
  ASSERT_EQ(list.rows.size(), 40000u);
  EXPECT_EQ(list.rows[2 * 12345].line, 2u + 2 * 12345);
  EXPECT_EQ(list.rows[2 * 12345].fields, (Fields{"C,"}));
  EXPECT_EQ(list.rows[2 * 12345 + 1].line, 3u + 2 * 12345);
  EXPECT_EQ(list.rows[2 * 12345 + 1].fields, (Fields{"12345\"\"\"", "1"}));
  EXPECT_EQ(list.rows[2 * 12345 + 1].fault, "");
}

}  // namespace
}  // namespace korvane
