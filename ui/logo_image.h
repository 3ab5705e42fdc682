#pragma once
// The logo banner (183 x 46 JPEG), compiled into the program from
// images/logo.jpg as the Qt resource ":/korvane/logo.jpg".

#include <vector>

namespace korvane {

// The JPEG bytes of the logo; empty only when the program was built without
// its resource, which the picture then refuses as any empty JPEG.
std::vector<unsigned char> LogoJpegBytes();

}  // namespace korvane
