#pragma once
// std::to_chars and std::from_chars of float and double where the standard
// library has them, and the same texts where it does not (the page's
// WebAssembly module, whose libc++ lacks them).

#include <charconv>

namespace korvane {

// The shortest text that reads back to `value`, as std::to_chars(first,
// last, value) writes it: %f or %e style, whichever is shorter (%f on a
// tie), "inf", "-nan". `last - first` must be at least 32. Returns the end.
char* ShortestChars(char* first, char* last, double value);
char* ShortestChars(char* first, char* last, float value);

// std::from_chars(first, last, value) of a plain decimal text (digits, one
// point, an exponent; no sign, no blanks, no "inf").
std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value);

// The same from printf and strtod, which every C library has: what the two
// above are where std has no floating-point to_chars (tested against it).
char* PortableShortestChars(char* first, char* last, double value);
char* PortableShortestChars(char* first, char* last, float value);
std::from_chars_result PortableDoubleFromChars(const char* first, const char* last,
                                               double& value);

}  // namespace korvane
