// Trim with each set of blanks: the number rules' space, a list field's space
// and tab.

#include "text/blanks.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvane {
namespace {

TEST(Blanks, TrimTakesOnlyItsBlanksAtTheEnds) {
  const struct {
    std::string_view text, blanks, trimmed;
  } cases[] = {
      {"  Q345 ", kNumberBlanks, "Q345"}, {"\t1 ", kNumberBlanks, "\t1"},
      {"\t1 ", kFieldBlanks, "1"},        {" 焊接 圆管\t", kFieldBlanks, "焊接 圆管"},
      {"a  b", kFieldBlanks, "a  b"},     {" \t ", kFieldBlanks, ""},
      {"   ", kNumberBlanks, ""},         {"", kFieldBlanks, ""},
      {"\n1\r", kFieldBlanks, "\n1\r"},   {"x", kNumberBlanks, "x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << "\"" << c.text << "\"";
  static_assert(Trim(" 1 ", kNumberBlanks) == "1");
}

}  // namespace
}  // namespace korvane
