#pragma once
// The extended-precision value of the classic rules and the number texts:
// the x87 80-bit format, from one of two back ends chosen when the project is
// configured (KORVANE_EXTENDED):
//   x87  - the compiler's long double (text/extended/x87_extended.h), the
//          default where long double is that format (GCC and Clang on x86);
//   soft - the same format in portable C++ (text/extended/soft_extended.h),
//          used everywhere else, bit for bit the same results.
// Code computes with Extended, its operators and the functions of
// korvane::extended (Sqrt, Rint, Abs, IsNan, ToFloat, ...), never with
// long double itself.

#include <cfloat>
#include <cstdint>

#include "text/extended/soft_extended.h"
// The x87 back end wherever the host has the format, also beside the
// software one: the tests compare the two.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define KORVANE_HOST_HAS_X87 1
#include "text/extended/x87_extended.h"
#elif !KORVANE_EXTENDED_SOFT
#error "the x87 back end needs long double in the x87 80-bit format"
#endif

namespace korvane {

#if KORVANE_EXTENDED_SOFT
using Extended = SoftExtended;
#else
using Extended = X87Extended;
#endif

// Puts the arithmetic in the mode every result assumes: the x87's control
// word 0x037F (LoadX87ControlWord). The software back end has no mode of its
// own; on an x86 host the x87 is set all the same, so that the program's
// state does not depend on the back end. Called once at start-up, before any
// window exists.
inline void LoadFloatingPointMode() {
#if defined(KORVANE_HOST_HAS_X87)
  extended::LoadX87ControlWord();
#endif
}

// The value of those bits: sign and biased exponent, then the significand
// with its integer bit. (0x3FFF, 0x8000000000000000) is 1.
constexpr Extended ExtendedFromBits(std::uint16_t sign_exponent,
                                    std::uint64_t significand) {
#if KORVANE_EXTENDED_SOFT
  return SoftExtended::FromBits(sign_exponent, significand);
#else
  return extended::X87FromBits(sign_exponent, significand);
#endif
}

}  // namespace korvane
