#include "text/box_text.h"

namespace korvane {

std::string BoxText(std::string_view message) {
  std::string text(message);
  if (message.empty()) return text;
  // Step back over UTF-8 continuation bytes (10xxxxxx) to the first byte of
  // the last character; a stray continuation byte run with no lead byte
  // counts from the start of the run.
  std::size_t first = message.size() - 1;
  while (first > 0 && (static_cast<unsigned char>(message[first]) & 0xC0) == 0x80 &&
         (static_cast<unsigned char>(message[first - 1]) & 0x80) != 0)
    --first;
  if (static_cast<unsigned char>(message[first]) > 0x2E) text += '.';
  return text;
}

}  // namespace korvane
