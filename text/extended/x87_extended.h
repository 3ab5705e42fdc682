#pragma once
// The x87 back end of Extended: the compiler's long double, which under GCC
// and Clang on x86 is the 80-bit extended format itself, computed by the
// FPU under control word 0x037F (LoadFloatingPointMode). These functions are
// the operations that the software back end provides beside its operators.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace korvane {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::radix == 2,
              "the x87 back end needs long double in the x87 80-bit extended format");

using X87Extended = long double;

namespace extended {

// Loads the x87 control word 0x037F: 64-bit precision, round to nearest,
// every exception masked (faults are detected by the checked layer, not by
// traps).
inline void LoadX87ControlWord() {
  const unsigned short control_word = 0x037F;
  __asm__ volatile("fclex\n\tfldcw %0" : : "m"(control_word));
}

namespace x87_detail {
// The ten bytes of the format, padded to the sixteen that long double takes.
struct Bytes {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::uint16_t padding[3];
};
static_assert(sizeof(Bytes) == sizeof(long double));
}  // namespace x87_detail

constexpr long double X87FromBits(std::uint16_t sign_exponent,
                                  std::uint64_t significand) {
  return std::bit_cast<long double>(
      x87_detail::Bytes{significand, sign_exponent, {0, 0, 0}});
}
inline std::uint16_t SignExponentOf(const long double& x) {
  std::uint16_t se;
  std::memcpy(&se, reinterpret_cast<const char*>(&x) + 8, sizeof se);
  return se;
}
inline std::uint64_t SignificandOf(const long double& x) {
  std::uint64_t m;
  std::memcpy(&m, &x, sizeof m);
  return m;
}

inline long double Sqrt(long double x) { return sqrtl(x); }
// FRNDINT under the control word's rounding: to nearest, ties to even.
inline long double Rint(long double x) { return std::rint(x); }
inline long double Abs(long double x) { return std::fabs(x); }
inline bool IsNan(long double x) { return std::isnan(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline bool SignBit(long double x) { return std::signbit(x); }
inline float ToFloat(long double x) { return static_cast<float>(x); }
inline double ToDouble(long double x) { return static_cast<double>(x); }
// For |x| < 2^63 only.
inline std::int64_t TruncToInt64(long double x) { return static_cast<std::int64_t>(x); }

// e with 2^e <= |v| < 2^(e+1) for a finite non-zero v: the exponent field,
// read directly (ilogbl costs more than all of the digit arithmetic of a
// rendering); ilogbl only for the subnormals, whose field is 0.
inline int BinaryExponent(const long double& v) {
  const int biased = SignExponentOf(v) & 0x7FFF;
  return biased != 0 ? biased - 16383 : std::ilogb(v);
}

}  // namespace extended
}  // namespace korvane
