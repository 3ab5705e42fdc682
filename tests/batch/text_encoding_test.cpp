/*
 * Tests the text-encoding helpers. IsUtf8 refuses overlong forms, surrogates, code points above
 * U+10FFFF and cut sequences. DetectEncoding returns GBK only when the bytes are not UTF-8, and
 * its flag says whether the text is whole, so a character cut at a sample's end is not held
 * against it. ReplaceInvalidUtf8 replaces bad bytes one by one. GbkDecoder returns nullopt for
 * input it cannot convert. The names of the encodings are looked up in both directions.
 */
#include "batch/text_encoding.h"

#include <gtest/gtest.h>

#include "tests/batch/batch_test_support.h"

namespace korvane {
namespace {

TEST(TextEncodingTest, WellFormedUtf8) {
  const struct {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {"abc", true},
      {"焊接工字钢", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE7\x84", false},          // cut
      {"\x80", false},
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(TextEncodingTest, DetectsGbkOnlyWhenTheBytesAreNotUtf8) {
  EXPECT_EQ(DetectEncoding("id,kind\n", true), InputEncoding::Utf8);
  EXPECT_EQ(DetectEncoding("焊接箱形", true), InputEncoding::Utf8);
  EXPECT_EQ(DetectEncoding(test_support::ToGbk("焊接箱形"), true), InputEncoding::Gbk);
  // A sample cut inside a character is still UTF-8, a whole text is not.
  EXPECT_EQ(DetectEncoding("ab\xE7\x84", false), InputEncoding::Utf8);
  EXPECT_EQ(DetectEncoding("ab\xE7\x84", true), InputEncoding::Gbk);
}

TEST(TextEncodingTest, ReplacesEachBadByte) {
  EXPECT_EQ(ReplaceInvalidUtf8("\xFFL1"), "\uFFFDL1");
  // The cut two-byte sequence becomes two U+FFFD characters, one for each byte, not one for the
  // whole sequence.
  EXPECT_EQ(ReplaceInvalidUtf8("柱\xE7\x84"), "柱\uFFFD\uFFFD");
  EXPECT_EQ(ReplaceInvalidUtf8("ok"), "ok");
}

TEST(TextEncodingTest, GbkDecoderConvertsAndRefuses) {
  GbkDecoder gbk;
  EXPECT_EQ(gbk.ToUtf8(test_support::ToGbk("轧制或剪切边 L1")), "轧制或剪切边 L1");
  // A lead byte at the end with no second byte.
  EXPECT_EQ(gbk.ToUtf8("\x81"), std::nullopt);      // ends inside a character
  EXPECT_EQ(gbk.ToUtf8("\x81\x20"), std::nullopt);  // no such character
  EXPECT_EQ(gbk.ToUtf8(""), "");
}

TEST(TextEncodingTest, Names) {
  EXPECT_EQ(FindEncoding("gbk"), InputEncoding::Gbk);
  EXPECT_EQ(FindEncoding("utf-8"), InputEncoding::Utf8);
  // Only the names shown are known; anything else gives nullopt rather than a default.
  EXPECT_EQ(FindEncoding("latin1"), std::nullopt);
  EXPECT_EQ(EncodingName(InputEncoding::Gbk), "gbk");
}

}  // namespace
}  // namespace korvane
