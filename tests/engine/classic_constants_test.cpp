// The constants of the classic rules and of the number texts are bit
// patterns, so that the software back end never takes them from the host's
// long double: each must be the value that its decimal long double literal
// gives.

#include "engine/classic_constants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/text/native_extended.h"
#include "text/detail/power_of_ten.h"

namespace korvane {
namespace {

// Renders a long double as its sign-and-exponent word and its 64-bit significand in hex, so two
// values are compared bit for bit and a mismatch prints both patterns; the 22 characters written
// fit the 40-byte buffer.
std::string Hex(long double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", extended::SignExponentOf(v),
                static_cast<unsigned long long>(extended::SignificandOf(v)));
  return text;
}

// Converts the stored constant to the host long double and compares its bits with those the
// literal gives, so even a difference in the last significand bit fails; the text names the
// literal in the message.
void ExpectLiteral(const Extended& constant, long double literal, const char* text) {
  EXPECT_EQ(Hex(testing_support::ToNative(constant)), Hex(literal)) << text;
}

TEST(ClassicConstants, AreTheirDecimalLiterals) {
  using namespace classic_constants;
  ExpectLiteral(kOneTwelfth, 1.0L / 12, "1.0L / 12");
  ExpectLiteral(kQuarterPi, 0.785L, "0.785L");
  ExpectLiteral(kPiOver64, 0.0491L, "0.0491L");
  ExpectLiteral(kPi, 3.14L, "3.14L");
  ExpectLiteral(kTenth, 0.1L, "0.1L");
  ExpectLiteral(kClassSplit, 1.05L, "1.05L");
  ExpectLiteral(kStockyLimit, 0.215L, "0.215L");
}

// Each table is checked entry by entry against host literals: kTenPow1[i] against 1e(i),
// kTenPow32[j] against 1e(32·j) and kTenPow512[k] against 1e(512·k), up to 1e4608L.
TEST(PowerOfTenTables, AreTheirDecimalLiterals) {
  constexpr long double kOnes[32] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
      1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
      1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
  constexpr long double kThirtyTwos[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                           1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                           1e384L, 1e416L, 1e448L, 1e480L};
  constexpr long double kFiveTwelves[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                            1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
  // The label is built per entry, e.g. j = 3 gives "1e96"; the temporary string lives to the end
  // of the full expression, so its c_str stays valid through the call.
  for (int i = 0; i < 32; ++i)
    ExpectLiteral(number_text_detail::kTenPow1[i], kOnes[i],
                  ("1e" + std::to_string(i)).c_str());
  for (int j = 0; j < 16; ++j)
    ExpectLiteral(number_text_detail::kTenPow32[j], kThirtyTwos[j],
                  ("1e" + std::to_string(32 * j)).c_str());
  for (int k = 0; k < 10; ++k)
    ExpectLiteral(number_text_detail::kTenPow512[k], kFiveTwelves[k],
                  ("1e" + std::to_string(512 * k)).c_str());
}

}  // namespace
}  // namespace korvane
