// The software extended back end: every operation against the x87 itself
// (tests/text/extended_differential.h), and the 32-bit-digit arithmetic of
// machines without a 128-bit integer against the compiler's.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/text/extended_differential.h"
#include "text/extended/uint128.h"

namespace korvane {
namespace {

// Each operation in kOperations runs this many random cases, so the suite's total work is this
// count times the number of operations.
constexpr std::uint64_t kCasesPerOperation = 10'000'000;

class SoftExtendedDifferential : public testing::TestWithParam<differential::Operation> {
};

TEST_P(SoftExtendedDifferential, GivesTheBitsAndFaultsOfTheX87) {
  const differential::Operation op = GetParam();
  // The seed is a fixed base plus the operation's own value, so each operation draws a different
  // sequence, and a failing case comes back on every rerun.
  const std::uint64_t mismatches = differential::RunDifferential(
      op, kCasesPerOperation, 0x5EED0000 + static_cast<std::uint64_t>(op),
      [](const differential::Mismatch& m) {
        // Each mismatch becomes its own failure naming the operation, and the returned count must
        // still be zero.
        ADD_FAILURE() << differential::OperationName(m.op) << " " << m.what;
      });
  EXPECT_EQ(mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, SoftExtendedDifferential,
    testing::ValuesIn(differential::kOperations),
    [](const testing::TestParamInfo<differential::Operation>& param) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so an
      // operation named "a-b" is listed as "a_b".
      std::string name(differential::OperationName(param.param));
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

TEST(UInt128, DigitArithmeticMatchesTheCompilers) {
  using soft_detail::UInt128;
  std::mt19937_64 random(0x128);
  for (int i = 0; i < 1'000'000; ++i) {
    const int sa = static_cast<int>(random() % 64), sb = static_cast<int>(random() % 64);
    // Shifting by a random 0 to 63 bits spreads the operands over every width, from one bit to the
    // full 64.
    const std::uint64_t a = random() >> sa, b = random() >> sb;
    EXPECT_EQ(soft_detail::MultiplyByDigits(a, b), soft_detail::Multiply(a, b))
        << a << " " << b;
    // Or-ing in 1 keeps the divisor odd and never zero.
    std::uint64_t d = (random() >> static_cast<int>(random() % 64)) | 1;
    // Reducing the first word below d keeps the quotient of the 128-by-64 division within 64 bits.
    const UInt128 n{random() % d, random()};
    std::uint64_t r1 = 0, r2 = 0;
    const std::uint64_t q1 = soft_detail::DivideByDigits(n, d, &r1);
    const std::uint64_t q2 = soft_detail::Divide(n, d, &r2);
    // ASSERT ends the loop at the first wrong quotient or remainder instead of reporting up to a
    // million of them.
    ASSERT_EQ(q1, q2) << n.hi << ":" << n.lo << " / " << d;
    ASSERT_EQ(r1, r2) << n.hi << ":" << n.lo << " % " << d;
  }
}

}  // namespace
}  // namespace korvane
