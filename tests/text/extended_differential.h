#pragma once
// The software extended back end against the x87 itself, operation by
// operation: fixed-seed random operands drawn to reach every class of value
// (zeros, subnormals, normals of every size, values at the edge of overflow,
// infinities, quiet and signalling NaNs, exact ties, neighbours one ulp apart,
// the boundaries of float and double), each result compared bit for bit, and
// the fault that the checked layer raises for it (its kind, or none), as its
// deciding functions give it, compared as well.
// Used by the test suite (10^7 cases per operation) and by
// korvane_extended_differential (as many as asked).

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/checked_float.h"
#include "text/extended/soft_extended.h"
#include "text/extended/x87_extended.h"

namespace korvane::differential {

enum class Operation {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kSqrt,
  kCompare,
  kNegateAbs,
  kRint,
  kFromFloat,
  kFromDouble,
  kFromInteger,
  kToFloat,
  kToDouble,
  kTruncToInt64,
  kBinaryExponent,
};

inline constexpr Operation kOperations[] = {
    Operation::kAdd,        Operation::kSubtract,     Operation::kMultiply,
    Operation::kDivide,     Operation::kSqrt,         Operation::kCompare,
    Operation::kNegateAbs,  Operation::kRint,         Operation::kFromFloat,
    Operation::kFromDouble, Operation::kFromInteger,  Operation::kToFloat,
    Operation::kToDouble,   Operation::kTruncToInt64, Operation::kBinaryExponent,
};

inline std::string_view OperationName(Operation op) {
  switch (op) {
    case Operation::kAdd:
      return "add";
    case Operation::kSubtract:
      return "subtract";
    case Operation::kMultiply:
      return "multiply";
    case Operation::kDivide:
      return "divide";
    case Operation::kSqrt:
      return "sqrt";
    case Operation::kCompare:
      return "compare";
    case Operation::kNegateAbs:
      return "negate-abs";
    case Operation::kRint:
      return "rint";
    case Operation::kFromFloat:
      return "from-float";
    case Operation::kFromDouble:
      return "from-double";
    case Operation::kFromInteger:
      return "from-integer";
    case Operation::kToFloat:
      return "to-float";
    case Operation::kToDouble:
      return "to-double";
    case Operation::kTruncToInt64:
      return "trunc-to-int64";
    case Operation::kBinaryExponent:
      return "binary-exponent";
  }
  return "?";
}

struct Bits {
  std::uint16_t se = 0;
  std::uint64_t m = 0;
  friend bool operator==(Bits, Bits) = default;
};

inline Bits BitsOf(long double x) {
  return {extended::SignExponentOf(x), extended::SignificandOf(x)};
}
inline Bits BitsOf(SoftExtended x) { return {x.SignExponent(), x.Significand()}; }
inline long double Native(Bits b) { return extended::X87FromBits(b.se, b.m); }
inline SoftExtended Soft(Bits b) { return SoftExtended::FromBits(b.se, b.m); }

// An encoding the x87 computes with: every one but an exponent other than 0
// without the integer bit.
inline bool IsSupported(Bits b) { return (b.se & 0x7FFF) == 0 || (b.m >> 63) != 0; }

inline std::string Hex(Bits b) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", b.se,
                static_cast<unsigned long long>(b.m));
  return text;
}

// Operands of every class, the same sequence for the same seed.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Word() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return Word() % n; }

  // A significand with its integer bit and `digits` significant bits (1..64),
  // the rest zero: short ones make exact results and exact ties.
  std::uint64_t Significand(int digits) {
    std::uint64_t m = Word() | std::uint64_t{1} << 63;
    if (digits < 64) m &= ~std::uint64_t{0} << (64 - digits);
    return m;
  }
  int Digits() {
    switch (Below(4)) {
      case 0:
        return 1 + static_cast<int>(Below(64));
      case 1:
        return 1 + static_cast<int>(Below(12));
      case 2:
        return 20 + static_cast<int>(Below(40));  // float and double ties
      default:
        return 64;
    }
  }
  std::uint16_t Sign() { return Below(2) != 0 ? 0x8000 : 0; }

  Bits Extended() {
    const std::uint16_t s = Sign();
    switch (Below(16)) {
      case 0:
        return {s, 0};
      case 1: {  // subnormal
        const int digits = 1 + static_cast<int>(Below(63));
        return {s, (Word() >> (64 - digits)) | std::uint64_t{1} << (digits - 1)};
      }
      case 2:  // the smallest normals
        return {static_cast<std::uint16_t>(s | (1 + Below(3))), Significand(Digits())};
      case 3:  // anywhere
        return {static_cast<std::uint16_t>(s | (1 + Below(0x7FFE))),
                Significand(Digits())};
      case 4:
      case 5:
      case 6:  // of the sizes that numbers of a report have
        return {static_cast<std::uint16_t>(s | (16383 - 80 + Below(160))),
                Significand(Digits())};
      case 7:  // huge
        return {static_cast<std::uint16_t>(s | (0x7FFE - Below(16))),
                Significand(Digits())};
      case 8:  // at the edge of overflow
        return {static_cast<std::uint16_t>(s | 0x7FFE), ~std::uint64_t{0} - Below(4)};
      case 9:
        return {static_cast<std::uint16_t>(s | 0x7FFF), std::uint64_t{1} << 63};
      case 10: {  // NaN, quiet or signalling, with a payload
        std::uint64_t m = Word() | std::uint64_t{1} << 63;
        if ((m << 1) == 0) m |= 1;
        return {static_cast<std::uint16_t>(s | 0x7FFF), m};
      }
      case 11:
      case 12:
        return NearBinaryBoundary(s);
      case 13: {  // whole numbers and halves
        const auto n =
            static_cast<long double>(Below(1u << 20)) / (Below(2) != 0 ? 2 : 1);
        return BitsOf(s != 0 ? -n : n);
      }
      case 14:  // an encoding the x87 does not support, rarely
        if (Below(8) == 0)
          return {static_cast<std::uint16_t>(
                      s | (Below(2) != 0 ? 0x7FFF : 1 + Below(0x7FFE))),
                  Word() >> 1};
        return {static_cast<std::uint16_t>(s | (1 + Below(0x7FFE))), Significand(64)};
      default:
        return {static_cast<std::uint16_t>(s | (16383 - 4 + Below(8))),
                Significand(Digits())};
    }
  }

  // Near the largest, smallest normal and smallest subnormal values of float
  // and double, their halves and overflow thresholds, a few ulps either way.
  Bits NearBinaryBoundary(std::uint16_t s) {
    const bool single = Below(2) == 0;
    const int max_exp = single ? 128 : 1024;
    const int min_exp = single ? -126 : -1022;
    const int digits = single ? 24 : 53;
    int e = 0;
    switch (Below(4)) {
      case 0:
        e = max_exp - 1;
        break;
      case 1:
        e = min_exp;
        break;
      case 2:
        e = min_exp - digits + static_cast<int>(Below(3)) - 1;
        break;
      default:
        e = min_exp - static_cast<int>(Below(static_cast<std::uint64_t>(digits)));
        break;
    }
    std::uint64_t m = Below(2) == 0 ? Significand(digits + 1 + static_cast<int>(Below(3)))
                                    : ~std::uint64_t{0} << (63 - digits);
    const std::uint64_t step = Below(3) == 0 ? 0 : Below(5);
    m = Below(2) == 0 ? m + step : m - step;
    if ((m >> 63) == 0) m |= std::uint64_t{1} << 63;
    return {static_cast<std::uint16_t>(s | (16383 + e)), m};
  }

  // A second operand: often tied to the first (equal, opposite, one ulp
  // apart, shifted a little), else drawn on its own.
  Bits Partner(Bits a) {
    switch (Below(8)) {
      case 0:
        return a;
      case 1:
        return {static_cast<std::uint16_t>(a.se ^ 0x8000), a.m};
      case 2:
        return {a.se, a.m + 1};
      case 3:
        return {static_cast<std::uint16_t>(a.se ^ 0x8000), a.m - 1};
      case 4: {
        const int e = a.se & 0x7FFF;
        const int shifted = e - 70 + static_cast<int>(Below(140));
        if (shifted <= 0 || shifted >= 0x7FFF) return Extended();
        return {static_cast<std::uint16_t>(((a.se & 0x8000) ^ Sign()) | shifted),
                Significand(Digits())};
      }
      default:
        return Extended();
    }
  }

 private:
  std::mt19937_64 random_;
};

using checked_detail::Fault;

inline std::string FaultName(Fault f) {
  switch (f) {
    case Fault::kNone:
      return "-";
    case Fault::kOverflow:
      return "EOverflow";
    case Fault::kInvalidOp:
      return "EInvalidOp";
    case Fault::kZeroDivide:
      return "EZeroDivide";
  }
  return "?";
}

// The native operations, out of line so that nothing is folded.
[[gnu::noinline]] inline long double NativeAdd(long double a, long double b) {
  return a + b;
}
[[gnu::noinline]] inline long double NativeSubtract(long double a, long double b) {
  return a - b;
}
[[gnu::noinline]] inline long double NativeMultiply(long double a, long double b) {
  return a * b;
}
[[gnu::noinline]] inline long double NativeDivide(long double a, long double b) {
  return a / b;
}

// The T of those bits (the low ones of `word`) widened, under both back ends.
template <typename T, typename TBits, typename Fail>
void CompareWidening(std::uint64_t word, Fail& fail) {
  const auto v = std::bit_cast<T>(static_cast<TBits>(word));
  const Bits native = BitsOf(static_cast<long double>(v)), soft = BitsOf(SoftExtended(v));
  if (native != soft)
    fail(std::string(sizeof(T) == 4 ? "float " : "double ") +
         std::to_string(static_cast<TBits>(word)) + ": x87 " + Hex(native) + ", soft " +
         Hex(soft));
}

// The store of `a` into a T, its bits and its fault, under both back ends.
template <typename T, typename TBits, typename Fail>
void CompareNarrowing(Bits a, Fail& fail) {
  const auto native = std::bit_cast<TBits>(static_cast<T>(Native(a)));
  TBits soft;
  if constexpr (std::is_same_v<T, float>)
    soft = std::bit_cast<TBits>(Soft(a).ToFloat());
  else
    soft = std::bit_cast<TBits>(Soft(a).ToDouble());
  const Fault nf = checked_detail::NarrowFault<T>(Native(a));
  const Fault sf = checked_detail::NarrowFault<T>(Soft(a));
  if (native != soft || nf != sf)
    fail(Hex(a) + ": x87 " + std::to_string(native) + " " + FaultName(nf) + ", soft " +
         std::to_string(soft) + " " + FaultName(sf));
}

// One mismatch, for the report.
struct Mismatch {
  Operation op;
  std::string what;
};

// Runs `count` cases of `op` from `seed`; calls `report` for each mismatch
// (at most `max_reports` of them) and returns how many there were.
template <typename Report>
std::uint64_t RunDifferential(Operation op, std::uint64_t count, std::uint64_t seed,
                              Report&& report, std::uint64_t max_reports = 10) {
  OperandSource source(seed);
  std::uint64_t mismatches = 0;
  auto fail = [&](const std::string& what) {
    if (mismatches++ < max_reports) report(Mismatch{op, what});
  };
  for (std::uint64_t i = 0; i < count; ++i) {
    const Bits a = source.Extended();
    const long double na = Native(a);
    const SoftExtended sa = Soft(a);
    switch (op) {
      case Operation::kAdd:
      case Operation::kSubtract:
      case Operation::kMultiply:
      case Operation::kDivide: {
        const Bits b = source.Partner(a);
        const long double nb = Native(b);
        const SoftExtended sb = Soft(b);
        long double nr;
        SoftExtended sr;
        if (op == Operation::kAdd) {
          nr = NativeAdd(na, nb);
          sr = sa + sb;
        } else if (op == Operation::kSubtract) {
          nr = NativeSubtract(na, nb);
          sr = sa - sb;
        } else if (op == Operation::kMultiply) {
          nr = NativeMultiply(na, nb);
          sr = sa * sb;
        } else {
          nr = NativeDivide(na, nb);
          sr = sa / sb;
        }
        // What the checked layer raises for that step.
        const Fault nf = op == Operation::kDivide
                             ? checked_detail::DivideFault(na, nb, nr)
                             : checked_detail::ResultFault(nr);
        const Fault sf = op == Operation::kDivide
                             ? checked_detail::DivideFault(sa, sb, sr)
                             : checked_detail::ResultFault(sr);
        if (BitsOf(nr) != BitsOf(sr) || nf != sf)
          fail(Hex(a) + " " + Hex(b) + ": x87 " + Hex(BitsOf(nr)) + " " + FaultName(nf) +
               ", soft " + Hex(BitsOf(sr)) + " " + FaultName(sf));
        break;
      }
      case Operation::kSqrt: {
        const Bits native = BitsOf(extended::Sqrt(na)), soft = BitsOf(extended::Sqrt(sa));
        const Fault nf = checked_detail::SqrtFault(na),
                    sf = checked_detail::SqrtFault(sa);
        if (native != soft || nf != sf)
          fail(Hex(a) + ": x87 " + Hex(native) + " " + FaultName(nf) + ", soft " +
               Hex(soft) + " " + FaultName(sf));
        break;
      }
      case Operation::kCompare: {
        const Bits b = source.Partner(a);
        const long double nb = Native(b);
        const SoftExtended sb = Soft(b);
        const int native = (na < nb) | (na <= nb) << 1 | (na > nb) << 2 |
                           (na >= nb) << 3 | (na == nb) << 4 | (na != nb) << 5;
        const int soft = (sa < sb) | (sa <= sb) << 1 | (sa > sb) << 2 | (sa >= sb) << 3 |
                         (sa == sb) << 4 | !(sa == sb) << 5;
        if (native != soft)
          fail(Hex(a) + " " + Hex(b) + ": x87 " + std::to_string(native) + ", soft " +
               std::to_string(soft));
        break;
      }
      case Operation::kNegateAbs: {
        const Bits n1 = BitsOf(-na), s1 = BitsOf(-sa);
        const Bits n2 = BitsOf(extended::Abs(na)), s2 = BitsOf(extended::Abs(sa));
        if (n1 != s1 || n2 != s2)
          fail(Hex(a) + ": x87 " + Hex(n1) + " " + Hex(n2) + ", soft " + Hex(s1) + " " +
               Hex(s2));
        break;
      }
      case Operation::kRint: {
        const Bits native = BitsOf(extended::Rint(na)), soft = BitsOf(extended::Rint(sa));
        if (native != soft) fail(Hex(a) + ": x87 " + Hex(native) + ", soft " + Hex(soft));
        break;
      }
      case Operation::kFromFloat:
        CompareWidening<float, std::uint32_t>(source.Word(), fail);
        break;
      case Operation::kFromDouble:
        CompareWidening<double, std::uint64_t>(source.Word(), fail);
        break;
      case Operation::kFromInteger: {
        const int shift = static_cast<int>(source.Below(64));
        const auto i64 = static_cast<std::int64_t>(source.Word() >> shift);
        const auto i32 = static_cast<std::int32_t>(source.Word() >> (shift % 32));
        const Bits n64 = BitsOf(static_cast<long double>(i64)),
                   s64 = BitsOf(SoftExtended(i64));
        const Bits n32 = BitsOf(static_cast<long double>(i32)),
                   s32 = BitsOf(SoftExtended(i32));
        if (n64 != s64 || n32 != s32)
          fail(std::to_string(i64) + " " + std::to_string(i32) + ": x87 " + Hex(n64) +
               " " + Hex(n32) + ", soft " + Hex(s64) + " " + Hex(s32));
        break;
      }
      case Operation::kToFloat:
        CompareNarrowing<float, std::uint32_t>(a, fail);
        break;
      case Operation::kToDouble:
        CompareNarrowing<double, std::uint64_t>(a, fail);
        break;
      case Operation::kTruncToInt64: {
        // The conversion is only defined, and only used, below 2^63.
        if (!IsSupported(a) || !(extended::Abs(na) < 0x1p63L)) break;
        const std::int64_t native = extended::TruncToInt64(na),
                           soft = extended::TruncToInt64(sa);
        if (native != soft)
          fail(Hex(a) + ": x87 " + std::to_string(native) + ", soft " +
               std::to_string(soft));
        break;
      }
      case Operation::kBinaryExponent: {
        if (!IsSupported(a) || na == 0 || !extended::IsFinite(na)) break;
        const int native = extended::BinaryExponent(na),
                  soft = extended::BinaryExponent(sa);
        if (native != soft)
          fail(Hex(a) + ": x87 " + std::to_string(native) + ", soft " +
               std::to_string(soft));
        break;
      }
    }
  }
  return mismatches;
}

}  // namespace korvane::differential
