#pragma once
// Small helpers of the batch tests: GBK bytes made from UTF-8 text with
// iconv, and a member list read whole from a string.

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "batch/member_list.h"

namespace korvane::test_support {

inline std::string ToGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)))
    throw std::runtime_error("no GBK in iconv");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  const std::size_t r = iconv(cd, &in, &in_left, &to, &to_left);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error("not GBK text");
  out.resize(out.size() - to_left);
  return out;
}

struct ReadList {
  std::vector<std::string> header;
  std::vector<ListRow> rows;
  InputEncoding encoding;
};

inline ReadList ReadAll(const std::string& text, ListFormat format = {}) {
  StringSource source(text);
  MemberListReader reader(source, format);
  ReadList out{reader.Header(), {}, reader.Encoding()};
  ListRow row;
  while (reader.Next(row)) out.rows.push_back(row);
  out.encoding = reader.Encoding();
  return out;
}

}  // namespace korvane::test_support
