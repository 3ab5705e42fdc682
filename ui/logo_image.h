#pragma once
// The logo banner (183 x 46 JPEG), compiled into the program from
// images/logo.jpg.

#include <vector>

namespace korvane {

// The JPEG bytes of the logo.
std::vector<unsigned char> LogoJpegBytes();

}  // namespace korvane
