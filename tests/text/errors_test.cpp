/*
 * Tests the exact messages of the error kinds, their base classes and the rule BoxText uses to end
 * a message with a period. Messages are compared as strings through what(), and base classes
 * through dynamic_cast, which yields null when the object does not derive from the class named.
 */
#include "text/errors.h"

#include <gtest/gtest.h>

#include "text/box_text.h"

namespace korvane {
namespace {

TEST(ErrorKinds, MessagesAndBases) {
  // The text is quoted unchanged, blanks included, and an empty text still gives its pair of
  // quotes.
  EXPECT_STREQ(EConvertError(" 1,5 ").what(),
               "' 1,5 ' is not a valid floating point value");
  EXPECT_STREQ(EConvertError("").what(), "'' is not a valid floating point value");
  EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
  EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
  EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(EJPEG(53).what(), "JPEG error #53");

  const EZeroDivide zero_divide;
  EXPECT_NE(dynamic_cast<const EMathError*>(&zero_divide), nullptr);
  EXPECT_NE(dynamic_cast<const EExternal*>(&zero_divide), nullptr);
  const EFOpenError open_error("/a", "b");
  EXPECT_NE(dynamic_cast<const EFileStreamError*>(&open_error), nullptr);
  EXPECT_NE(dynamic_cast<const EStreamError*>(&open_error), nullptr);
  const EJPEG jpeg(42);
  EXPECT_NE(dynamic_cast<const EInvalidGraphic*>(&jpeg), nullptr);
  EXPECT_EQ(jpeg.Code(), 42);
  EXPECT_STREQ(jpeg.KindName(), "EJPEG");
}

TEST(ErrorKinds, FileMessageTrimsTheReason) {
  struct Case {
    const char* reason;
    const char* message;
  } cases[] = {
      {"No such file or directory",
       "Cannot open file \"/w/images/hsec.jpg\". No such file or directory"},
      {"Permission denied. \r\n",
       "Cannot open file \"/w/images/hsec.jpg\". Permission denied"},
      {"odd ...\t. ", "Cannot open file \"/w/images/hsec.jpg\". odd"},
      {"", "Cannot open file \"/w/images/hsec.jpg\". "},
  };
  // Trailing periods, spaces, tabs, CR and LF come off the reason, as "odd ...\t. " shows by
  // losing all of them. An empty reason leaves the message ending in ". ".
  for (const Case& c : cases)
    EXPECT_STREQ(EFOpenError("/w/images/hsec.jpg", c.reason).what(), c.message);
  const EFCreateError create_error("/w/L1.pdf", "Permission denied.\n");
  EXPECT_STREQ(create_error.what(),
               "Cannot create file \"/w/L1.pdf\". Permission denied");
  EXPECT_NE(dynamic_cast<const EFileStreamError*>(&create_error), nullptr);
  EXPECT_STREQ(create_error.KindName(), "EFCreateError");
  EXPECT_EQ(create_error.Path(), "/w/L1.pdf");
  // Reason returns the trimmed text, not the one passed in.
  EXPECT_EQ(create_error.Reason(), "Permission denied");
}

TEST(BoxText, PeriodRule) {
  struct Case {
    const char* message;
    const char* box;
  } cases[] = {
      {"", ""},
      {"Floating point overflow", "Floating point overflow."},
      {"JPEG error #53", "JPEG error #53."},
      {"already.", "already."},
      {"(closed)", "(closed)"},
      {"trailing ", "trailing "},
      {"a-", "a-"},
      {"comma,", "comma,"},
      {"slash/", "slash/."},  // 0x2F is above '.'
      {"colon:", "colon:."},
      {"why?", "why?."},
      {"tab\t", "tab\t"},
      {"全角句号。", "全角句号。."},
      {"错误", "错误."},
      {"\x80", "\x80."},  // a stray continuation byte
  };
  // Every case fits one rule: a period is appended unless the text is empty or its last byte is at
  // or below '.'. Bytes of multi-byte UTF-8 characters are all above it, so "。" and "错误" get one.
  for (const Case& c : cases) EXPECT_EQ(BoxText(c.message), c.box) << c.message;
}

}  // namespace
}  // namespace korvane
