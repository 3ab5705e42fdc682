// The printf and strtod texts of doubles and floats, which the page's
// module has in place of std::to_chars and std::from_chars, against them.

#include "text/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace korvane {
namespace {

// Renders v with std::to_chars in its shortest form that reads back to the same value, the
// reference every check here compares against; 64 bytes hold any double or float text.
template <typename T>
std::string Std(T v) {
  char b[64];
  return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

// Writes the same value with PortableShortestChars, which returns the end of what it wrote, so the
// string runs from b up to that pointer.
template <typename T>
std::string Portable(T v) {
  char b[64];
  return std::string(b, PortableShortestChars(b, b + sizeof b, v));
}

TEST(PortableShortestChars, WritesWhatToCharsWrites) {
  // Each edge is checked as a double and again narrowed to float, so both overloads see zeros of
  // both signs, infinity, a NaN, denormals, the double maximum and the neighbourhood of 1e21 and
  // 1e22.
  const double edges[] = {0.0,
                          -0.0,
                          1.0,
                          0.9,
                          1e10,
                          1e-7,
                          123456789012345680.0,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          1e22,
                          1e21,
                          0.001,
                          1e-5,
                          std::numeric_limits<double>::infinity(),
                          -std::nan(""),
                          200.0,
                          std::ldexp(1.0, 60),
                          std::ldexp(1.0, -1000),
                          9007199254740993.0};
  for (const double v : edges) {
    EXPECT_EQ(Portable(v), Std(v)) << v;
    EXPECT_EQ(Portable(static_cast<float>(v)), Std(static_cast<float>(v))) << v;
  }
  // Random bit patterns, and the powers of two, where the spacing of values
  // halves below.
  std::mt19937_64 random(17);
  for (int n = 0; n < 200000; ++n) {
    // Any 64 random bits make some double, so denormals and infinities come up as well; NaN
    // patterns are left out of this run.
    const auto d = std::bit_cast<double>(random());
    if (!std::isnan(d)) {
      ASSERT_EQ(Portable(d), Std(d)) << d;
    }
    // The low 32 bits of a second draw make the float, again skipping NaNs.
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isnan(f)) {
      ASSERT_EQ(Portable(f), Std(f)) << f;
    }
  }
  // Values read from short decimals, as the checks' values mostly are.
  for (int n = 0; n < 100000; ++n) {
    // A text such as "12345e-7": up to eight digits, and an exponent from 0 - 30 = -30 up to 39 -
    // 30 = 9.
    const std::string text = std::to_string(random() % 100000000) + "e" +
                             std::to_string(static_cast<int>(random() % 40) - 30);
    const double d = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(Portable(d), Std(d)) << text;
    ASSERT_EQ(Portable(static_cast<float>(d)), Std(static_cast<float>(d))) << text;
  }
  // Every power of two a double can hold, from the smallest denormal 2^-1074 up to 2^1023; the
  // float loop below does the same from 2^-149 to 2^127.
  for (int e = -1074; e <= 1023; ++e)
    ASSERT_EQ(Portable(std::ldexp(1.0, e)), Std(std::ldexp(1.0, e))) << e;
  for (int e = -149; e <= 127; ++e) {
    const float f = std::ldexp(1.0f, e);
    ASSERT_EQ(Portable(f), Std(f)) << e;
  }
}

TEST(PortableDoubleFromChars, ReadsWhatFromCharsReads) {
  for (const std::string text :
       {"0.1", "235", "1e-400", "2.2250738585072011e-308", "4.9e-324",
        "123456789012345678901234567890", "7e22", "0.30000000000000004", "1.5x"}) {
    // Both outputs start at -1, so a reader that leaves its output untouched shows up in the bit
    // comparison.
    double a = -1, b = -1;
    const auto ra = DoubleFromChars(text.data(), text.data() + text.size(), a);
    const auto rb = PortableDoubleFromChars(text.data(), text.data() + text.size(), b);
    EXPECT_EQ(ra.ec, rb.ec) << text;
    // ptr records where reading stopped: for "1.5x" both must stop at the 'x'.
    EXPECT_EQ(ra.ptr, rb.ptr) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)) << text;
  }
}

}  // namespace
}  // namespace korvane
