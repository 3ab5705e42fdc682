# Writes a C++ source that returns the bytes of INPUT from FUNCTION:
#   cmake -DINPUT=logo.jpg -DOUTPUT=logo_jpeg.cpp -DFUNCTION=LogoJpegBytes -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
       bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} by embed_bytes.cmake; do not edit.\n"
"#include \"ui/logo_image.h\"\n\n"
"namespace korvane {\n"
"namespace {\n"
"const unsigned char kBytes[] = {\n  ${bytes}\n};\n"
"}  // namespace\n\n"
"std::vector<unsigned char> ${FUNCTION}() {\n"
"  return std::vector<unsigned char>(kBytes, kBytes + sizeof kBytes);\n"
"}\n\n"
"}  // namespace korvane\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
