#pragma once
// The text of the error box, built from an error's message.

#include <string>
#include <string_view>

namespace korvane {

// Appends "." when the first byte of the message's last character is above
// 0x2E ('.'); a multi-byte UTF-8 character counts as one character.
// "Floating point overflow" -> "Floating point overflow."
// "done." -> "done."; "(x)" -> "(x)"; "" -> ""; "错误" -> "错误."
std::string BoxText(std::string_view message);

}  // namespace korvane
