#pragma once
// Test values are written as long double literals, which on the machines
// that build the tests are the x87 format itself. These carry them to and
// from Extended bit for bit, whichever back end the build uses, so that the
// same tables check both.

#include <cstring>

#include "text/extended.h"
#include "text/extended/x87_extended.h"

namespace korvane::testing_support {

inline Extended FromNative(long double v) {
#if KORVANE_EXTENDED_SOFT
  return SoftExtended::FromBits(extended::SignExponentOf(v), extended::SignificandOf(v));
#else
  return v;
#endif
}

inline long double ToNative(const Extended& v) {
#if KORVANE_EXTENDED_SOFT
  return extended::X87FromBits(v.SignExponent(), v.Significand());
#else
  return v;
#endif
}

}  // namespace korvane::testing_support
