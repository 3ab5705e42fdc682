// The integer extended arithmetic against the x87 itself: each product,
// quotient and 32-bit store must give the very bits the FPU gives, and
// parsing through it the value the x87 scaling gives.

#include "text/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "text/checked_float.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace korvane::number_text_detail {
namespace {

long double ToLongDouble(SoftExtended x) {
  return std::ldexp(static_cast<long double>(x.sig), x.exp - 63);
}

std::string Show(SoftExtended x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%016llx*2^%d", static_cast<unsigned long long>(x.sig),
                x.exp - 63);
  return buf;
}

// Random significands, half of them with only a few bits set so that exact
// results and exact ties come up often.
SoftExtended RandomSoft(std::mt19937_64& random, int min_exp, int max_exp) {
  std::uint64_t sig = random();
  if (random() % 2 == 0) {
    sig = 0;
    for (int bits = 1 + static_cast<int>(random() % 4); bits > 0; --bits)
      sig |= std::uint64_t{1} << (random() % 64);
  }
  sig |= std::uint64_t{1} << 63;
  const int span = max_exp - min_exp + 1;
  return {sig, min_exp + static_cast<int>(random() % static_cast<unsigned>(span))};
}

TEST(SoftExtended, ProductsAndQuotientsRoundAsTheFpuDoes) {
  std::mt19937_64 random(61);
  int failures = 0;
  for (int i = 0; i < 300000 && failures < 20; ++i) {
    const SoftExtended a = RandomSoft(random, -3000, 3000);
    const SoftExtended b = RandomSoft(random, -3000, 3000);
    const SoftExtended product = RoundedProduct(a, b);
    const SoftExtended quotient = RoundedQuotient(a, b);
    const long double fpu_product = ToLongDouble(a) * ToLongDouble(b);
    const long double fpu_quotient = ToLongDouble(a) / ToLongDouble(b);
    if (ToLongDouble(product) != fpu_product) {
      ++failures;
      ADD_FAILURE() << Show(a) << " * " << Show(b) << ": " << Show(product) << ", FPU "
                    << Show(FromLongDouble(fpu_product));
    }
    if (ToLongDouble(quotient) != fpu_quotient) {
      ++failures;
      ADD_FAILURE() << Show(a) << " / " << Show(b) << ": " << Show(quotient) << ", FPU "
                    << Show(FromLongDouble(fpu_quotient));
    }
  }
}

TEST(SoftExtended, StoresIntoAFloatAsTheFpuDoes) {
  std::mt19937_64 random(62);
  int failures = 0;
  for (int i = 0; i < 300000 && failures < 20; ++i) {
    // From below 2^-151 (zero) through the subnormals to the overflow threshold.
    const SoftExtended x = RandomSoft(random, -155, 128);
    const long double v = ToLongDouble(x);
    ASSERT_EQ(OverflowsFloat(x), std::fabs(v) >= 0x1p128L - 0x1p103L) << Show(x);
    if (OverflowsFloat(x)) continue;
    const std::uint32_t sign = random() % 2 == 0 ? 0 : 0x80000000u;
    const float fpu = static_cast<float>(sign != 0 ? -v : v);
    const std::uint32_t bits = SoftToFloatBits(x, sign);
    if (bits != std::bit_cast<std::uint32_t>(fpu)) {
      ++failures;
      ADD_FAILURE() << Show(x) << ": " << std::hex << bits << ", FPU "
                    << std::bit_cast<std::uint32_t>(fpu);
    }
  }
}

// ParseNumberText on random digit texts against the x87 scaling of the same
// digits: the accumulator, 10^(X - F) from the tables, the checked store.
TEST(SoftExtended, ParsingAgreesWithTheFpuScaling) {
  SetDecimalSeparator('.');
  std::mt19937_64 random(63);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 20; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % (digits + 1));
    const int fraction = digits - point;
    // Mostly exponents around the 32-bit range, some anywhere in the tables.
    const int exponent = random() % 8 == 0 ? static_cast<int>(random() % 9999) - 4999
                                           : static_cast<int>(random() % 121) - 60;
    const std::string text = mantissa.substr(0, point) + "." + mantissa.substr(point) +
                             "e" + std::to_string(exponent);
    const long double scaled = ScaleByPowerOfTen(
        static_cast<long double>(std::stoull(mantissa)), exponent - fraction);
    std::string expected, got;
    try {
      if (std::isinf(scaled)) throw EConvertError(text);
      expected =
          std::to_string(std::bit_cast<std::uint32_t>(Single(Ext(scaled)).value()));
    } catch (const Exception& e) {
      expected = e.KindName();
    }
    try {
      got = std::to_string(std::bit_cast<std::uint32_t>(ParseNumberText(text)));
    } catch (const Exception& e) {
      got = e.KindName();
    }
    if (got != expected) {
      ++failures;
      ADD_FAILURE() << text << ": " << got << ", FPU " << expected;
    }
  }
}

}  // namespace
}  // namespace korvane::number_text_detail
