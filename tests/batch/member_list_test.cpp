#include "batch/member_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/batch/batch_test_support.h"

namespace korvane {
namespace {

using test_support::ReadAll;
using namespace std::string_literals;
using Fields = std::vector<std::string>;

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
    {"quoted separator, quote and line break",
     "id,H\n\"a,b\",\"say \"\"x\"\"\"\n\"two\nlines\",1\nL3,2\n",
     ',',
     {"id", "H"},
     {{2, {"a,b", "say \"x\""}}, {3, {"two\nlines", "1"}}, {5, {"L3", "2"}}}},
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
    const test_support::ReadList list =
        ReadAll(c.text, {InputEncoding::Auto, c.separator});
    EXPECT_EQ(list.header, c.header);
    ASSERT_EQ(list.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(list.rows[i].line, c.rows[i].first) << "row " << i;
      EXPECT_EQ(list.rows[i].fields, c.rows[i].second) << "row " << i;
      EXPECT_EQ(list.rows[i].field_count, c.rows[i].second.size());
      EXPECT_EQ(list.rows[i].fault, "");
    }
  }
}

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
  for (int i = 0; i < 10000; ++i) ascii += "C" + std::to_string(i) + ",0\n";
  const test_support::ReadList list =
      ReadAll(ascii + test_support::ToGbk("柱一,焊接圆管\n"));
  EXPECT_EQ(list.encoding, InputEncoding::Gbk);
  EXPECT_EQ(list.rows.back().fields, (Fields{"柱一", "焊接圆管"}));
  EXPECT_EQ(list.rows.back().fault, "");
}

TEST(MemberListTest, ARowWithBytesOutsideTheEncodingFailsAlone) {
  const test_support::ReadList list =
      ReadAll("id,H\nL1,540\n\xFF\xFE,540\nL3,540\n", {InputEncoding::Utf8, ','});
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[0].fault, "");
  EXPECT_EQ(list.rows[1].fault, "第 1 个字段含有无法按 utf-8 读取的字节");
  EXPECT_EQ(list.rows[1].fields[0], "\uFFFD\uFFFD");
  EXPECT_EQ(list.rows[2].fault, "");
}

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
      {"an unclosed quote", "id\n\"" + std::string(3 << 20, '\n'),
       "第 2 行超过 1 MiB 仍未结束: 这不是构件表"},
      {"a header that is not text", "\xFF\xFE\xFD\n",
       "第 1 行: 表头含有无法按 gbk 读取的字节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadAll(c.text);
      ADD_FAILURE() << "no error";
    } catch (const ListError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(MemberListTest, ReadsAListLongerThanOneBlock) {
  std::string text = "id,P\n";
  for (int i = 0; i < 20000; ++i) text += "\"C\n" + std::to_string(i) + "\",1\n";
  const test_support::ReadList list = ReadAll(text);
  ASSERT_EQ(list.rows.size(), 20000u);
  EXPECT_EQ(list.rows[12345].line, 2u + 2 * 12345);
  EXPECT_EQ(list.rows[12345].fields[0], "C\n12345");
}

}  // namespace
}  // namespace korvane
