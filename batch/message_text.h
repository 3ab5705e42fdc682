#pragma once
// The messages of the member list: constants with "%s" (or "%d") where a
// value goes, filled in order.

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane {

// FillMessage("第 %s 列没有列名", {"3"}) == "第 3 列没有列名"; a "%" with no
// argument left stays.
inline std::string FillMessage(std::string_view format,
                               std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace korvane
