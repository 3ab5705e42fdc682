// The pieces the page's module reads member lists with where it has no
// libcsv and no glibc, each against the library it stands in for here.

#include <csv.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "batch/csv_fields.h"
#include "batch/text_encoding.h"

namespace korvane {
namespace {

// What the callbacks saw: each row's fields, "|" after a field and "/" at
// a row's end, with its terminator.
struct Seen {
  std::string text;
  static void Field(void* data, std::size_t size, void* self) {
    auto* s = static_cast<Seen*>(self);
    s->text.append(size == 0 ? "" : static_cast<const char*>(data), size);
    s->text += '|';
  }
  static void Row(int terminator, void* self) {
    static_cast<Seen*>(self)->text += "/" + std::to_string(terminator) + "\n";
  }
};

int NoSpace(unsigned char) { return 0; }

// With `finish_between` each piece but the last is followed by a Finish, as
// the list's reader ends a row left open in quotes at its line's end; the
// parser goes on from there with a row of its own.
std::string ByLibcsv(const std::vector<std::string>& pieces, char separator,
                     bool finish_between = false) {
  csv_parser p;
  csv_init(&p, 0);
  csv_set_delim(&p, static_cast<unsigned char>(separator));
  csv_set_space_func(&p, NoSpace);
  Seen seen;
  for (const std::string& piece : pieces) {
    if (finish_between && &piece != &pieces.front())
      csv_fini(&p, Seen::Field, Seen::Row, &seen);
    csv_parse(&p, piece.data(), piece.size(), Seen::Field, Seen::Row, &seen);
  }
  csv_fini(&p, Seen::Field, Seen::Row, &seen);
  csv_free(&p);
  return seen.text;
}

std::string BySplitter(const std::vector<std::string>& pieces, char separator,
                       bool finish_between = false) {
  CsvFieldSplitter splitter(separator);
  Seen seen;
  for (const std::string& piece : pieces) {
    if (finish_between && &piece != &pieces.front())
      splitter.Finish(Seen::Field, Seen::Row, &seen);
    splitter.Parse(piece, Seen::Field, Seen::Row, &seen);
  }
  splitter.Finish(Seen::Field, Seen::Row, &seen);
  return seen.text;
}

TEST(CsvFieldSplitter, SplitsAsLibcsvDoesForAMemberList) {
  const std::vector<std::string> cases = {
      "id,H\r\nL1,540\r\n",   "a,\"b,c\"\n\"d\"\"e\",f",
      "\n\n a , b \n\r\n",    "\"open\nquoted",
      "x\"y\",\"z\"w,\"\"\n", "\"q\" ,r\n;",
      "last,\"quote\"",       ",,\n,",
      "\r\r\n\"\"\"\"",       "A6,\"540\nA7,600\n",
  };
  for (const std::string& text : cases) {
    for (const char separator : {',', ';'}) {
      // Whole, and cut at every byte: the state carries over.
      EXPECT_EQ(BySplitter({text}, separator), ByLibcsv({text}, separator)) << text;
      for (std::size_t cut = 1; cut < text.size(); ++cut) {
        const std::vector<std::string> pieces = {text.substr(0, cut), text.substr(cut)};
        for (const bool finish : {false, true})
          EXPECT_EQ(BySplitter(pieces, separator, finish),
                    ByLibcsv(pieces, separator, finish))
              << text << " cut at " << cut << (finish ? ", finished there" : "");
      }
    }
  }
  // Random texts of the characters that matter.
  std::mt19937 random(20261217);
  const std::string alphabet = "a1 ,;\"\r\n\t";
  for (int n = 0; n < 20000; ++n) {
    std::string text(random() % 24, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const std::size_t cut = text.empty() ? 0 : random() % text.size();
    const std::vector<std::string> pieces = {text.substr(0, cut), text.substr(cut)};
    ASSERT_EQ(BySplitter(pieces, ','), ByLibcsv(pieces, ',')) << text;
    ASSERT_EQ(BySplitter(pieces, ',', true), ByLibcsv(pieces, ',', true)) << text;
  }
}

std::optional<std::string> ByIconv(std::string_view gbk) {
  GbkDecoder decoder;
  return decoder.ToUtf8(gbk);
}

TEST(GbkTable, ReadsEveryCharacterAsGlibcDoes) {
  std::string one(1, '\0'), two(2, '\0');
  for (int a = 0x80; a <= 0xFF; ++a) {
    one[0] = static_cast<char>(a);
    ASSERT_EQ(GbkTableToUtf8(one), ByIconv(one)) << a;
    for (int b = 0x00; b <= 0xFF; ++b) {
      two[0] = static_cast<char>(a);
      two[1] = static_cast<char>(b);
      ASSERT_EQ(GbkTableToUtf8(two), ByIconv(two)) << a << " " << b;
    }
  }
  for (const std::string text : {"L1 \xB9\xB9\xBC\xFE", "\xBA\xB8\xBD\xD3\xB9", "ab\x81"})
    EXPECT_EQ(GbkTableToUtf8(text), ByIconv(text)) << text;
}

}  // namespace
}  // namespace korvane
