// Rendering: the decimal digits of a value and the layouts of the report
// specifiers "%0.Nf", "%0.4e" and "%s".

#include "text/report_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "text/bit_cast.h"
#include "text/detail/power_of_ten.h"
#include "text/number_text.h"
#include "text/report_template.h"

namespace korvane {
namespace {

constexpr int kMaxDigits = 18;

// DecimalForm without the heap: the same fields, the digits in place.
struct Decimal {
  int point = 0;
  bool negative = false;
  int count = 0;
  char digits[kMaxDigits];

  char DigitAt(int i) const { return i < count ? digits[i] : '0'; }
};

// 10^17 and 10^18, exact in double and so in extended.
constexpr Extended kTenPow17 = Extended(1e17);
constexpr Extended kTenPow18 = Extended(1e18);

// The value to render is passed by reference throughout: passed by value, an
// extended value is stored and loaded again (10 bytes) at every call.

// The decimal exponent estimate from e2, where 2^e2 <= |v| < 2^(e2+1):
// 19728 / 65536 ~ log10(2), the shift flooring toward minus infinity.
inline int EstimateDecimalExponent(int e2) { return ((e2 * 19728) >> 16) + 1; }

// The 18 significant digits of a finite non-zero |v| as an integer in
// [10^17, 10^18), and the decimal exponent E with |v| ~ 0.S * 10^E.
// Rint rounds to an integer to nearest, ties to even.
std::uint64_t EighteenDigits(const Extended& v, int* exponent) {
  using number_text_detail::ScaleInline;
  const Extended magnitude = extended::Abs(v);
  int e = EstimateDecimalExponent(extended::BinaryExponent(v));
  Extended x = extended::Rint(ScaleInline(magnitude, 18 - e));
  if (x < kTenPow17) {
    // Far below the 32-bit range the estimate can be one too high, which
    // would leave a leading zero; one more scale with E - 1 repairs it.
    --e;
    x = extended::Rint(ScaleInline(magnitude, 18 - e));
  }
  if (x >= kTenPow18) {
    x = extended::Rint(x / Extended(10));
    ++e;
  }
  // Only an extended value within a few units of 10^19 at the 19th digit
  // rounds up to 10^18 after x / 10: it is 10^E then.
  if (x >= kTenPow18) {
    x = kTenPow17;
    ++e;
  }
  *exponent = e;
  // x is already an integer below 10^18, so the conversion is exact.
  return static_cast<std::uint64_t>(extended::TruncToInt64(x));
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes n < 10^9 as exactly 9 digits.
inline void WriteNineDigits(std::uint32_t n, char* out) {
  out[0] = static_cast<char>('0' + n / 100000000);
  n %= 100000000;
  for (int i = 7; i >= 1; i -= 2) {
    const std::uint32_t pair = n % 100;
    n /= 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
}

// Writes s < 10^18 as exactly 18 digits, leading zeros included.
void WriteEighteenDigits(std::uint64_t s, char* out) {
  WriteNineDigits(static_cast<std::uint32_t>(s / 1000000000), out);
  WriteNineDigits(static_cast<std::uint32_t>(s % 1000000000), out + 9);
}

int WithoutTrailingZeros(const char* digits, int count) {
  while (count > 0 && digits[count - 1] == '0') --count;
  return count;
}

// ToDecimalForm into a Decimal.
void ToDecimal(const Extended& v, int precision, int decimals, Decimal* d) {
  d->point = 0;
  d->negative = false;
  d->count = 0;
  if (v == Extended(0) || !extended::IsFinite(v)) return;
  int e;
  char s[kMaxDigits];
  WriteEighteenDigits(EighteenDigits(v, &e), s);
  // Computed wide, so that any `decimals` is safe; a precision below 0 cuts
  // like 0.
  const long long wide_cut = static_cast<long long>(e) + decimals;
  if (wide_cut < 0) return;
  if (precision < 0) precision = 0;
  const int cut = wide_cut > precision ? precision : static_cast<int>(wide_cut);
  if (cut >= kMaxDigits) {
    std::memcpy(d->digits, s, kMaxDigits);
    d->count = WithoutTrailingZeros(s, kMaxDigits);
  } else if (s[cut] >= '5') {
    // Half away from zero: add one at the cut; each digit that becomes ten
    // is dropped with everything after it.
    int i = cut - 1;
    while (i >= 0 && s[i] == '9') --i;
    if (i < 0) {
      d->digits[0] = '1';
      d->count = 1;
      ++e;
    } else {
      std::memcpy(d->digits, s, static_cast<std::size_t>(i));
      d->digits[i] = static_cast<char>(s[i] + 1);
      d->count = i + 1;
    }
  } else {
    std::memcpy(d->digits, s, static_cast<std::size_t>(cut));
    d->count = WithoutTrailingZeros(s, cut);
  }
  d->point = e;
  d->negative = d->count > 0 && v < Extended(0);
}

// Writes 0 <= n < 100000 in decimal with at least `min_digits` (at most 18)
// digits, zeros filled in on the left; returns the end.
char* WriteExponent(char* out, int n, int min_digits) {
  const int digits = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5;
  const int width = digits > min_digits ? digits : min_digits;
  char* end = out + width;
  char* p = end;
  while (n >= 10) {
    const int pair = n % 100;
    n /= 100;
    p -= 2;
    p[0] = kDigitPairs[2 * pair];
    p[1] = kDigitPairs[2 * pair + 1];
  }
  if (p > out + width - digits) *--p = static_cast<char>('0' + n);
  while (p > out) *--p = '0';
  return end;
}

// The layouts write into a buffer of kFieldSize characters: at most a sign,
// 18 integer digits, the separator, 18 decimals or 17 digits and an exponent.
constexpr int kMaxPrecision = 18;
constexpr auto kFieldSize = static_cast<std::size_t>(kNumberFieldSize);

// "%0.Nf" above 10^18 after rounding: d.ddd...E<exponent>, at least N
// exponent digits, no "+".
char* WriteFixedFallback(char* out, const Decimal& d, int decimals, char separator) {
  if (d.negative) *out++ = '-';
  *out++ = d.digits[0];
  if (d.count > 1) {
    *out++ = separator;
    std::memcpy(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
    out += d.count - 1;
  }
  *out++ = 'E';
  return WriteExponent(out, d.point - 1, decimals > 0 ? decimals : 1);
}

char* WriteFixed(char* out, const Extended& v, int decimals, char separator) {
  Decimal d;
  ToDecimal(v, kMaxDigits, decimals, &d);
  if (d.point > kMaxDigits) return WriteFixedFallback(out, d, decimals, separator);
  if (d.negative) *out++ = '-';
  int next = 0;
  if (d.point <= 0) {
    *out++ = '0';
  } else {
    for (; next < d.point; ++next) *out++ = d.DigitAt(next);
  }
  if (decimals > 0) {
    *out++ = separator;
    int written = 0;
    if (d.point < 0) {
      const int zeros = -d.point < decimals ? -d.point : decimals;
      for (; written < zeros; ++written) *out++ = '0';
    }
    for (; written < decimals; ++written) *out++ = d.DigitAt(next++);
  }
  return out;
}

// "%0.Pe": d.ddd (P significant digits), "E", a sign, at least 3 digits.
char* WriteExponential(char* out, const Extended& v, int precision, char separator) {
  Decimal d;
  ToDecimal(v, precision, 9999, &d);
  if (d.negative) *out++ = '-';
  *out++ = d.DigitAt(0);
  if (precision > 1) {
    *out++ = separator;
    for (int i = 1; i < precision; ++i) *out++ = d.DigitAt(i);
  }
  *out++ = 'E';
  const int exponent = d.count == 0 ? 0 : d.point - 1;
  *out++ = exponent < 0 ? '-' : '+';
  return WriteExponent(out, exponent < 0 ? -exponent : exponent, 3);
}

// The double path: "%0.Nf" (N <= 4) and "%0.Pe" (P <= 4) of a double in
// integer arithmetic. Both come down to X = |v| * 10^n rounded half away from
// zero to the integer K whose digits are written, for n from -14 to 4 and
// X < 10^15. The general path reaches the same K: its 18 digits S lie within
// 10^-17 of |v| relative (one rounding of the scaled value to 64 bits, at
// most three with the wide tables, then half a unit of S >= 10^17), and the
// cut is above the 18th digit in this range. So the two can differ only when
// X lies within 10^-17 relative of a tie j + 1/2 without being one; an exact
// tie is seen exactly by both, S then being the exact integer |v| * 10^(18-E).
// Within 2^-50 relative of a tie (a factor 100 to spare) the double path
// writes nothing and the general path renders the value.
constexpr int kMaxFastDigits = 4;
constexpr int kMaxScaleDown = 14;
constexpr double kFastLimit = 1e15;
constexpr double kFastFixedLimit[kMaxFastDigits + 1] = {1e15, 1e14, 1e13, 1e12, 1e11};
constexpr std::uint64_t kPowTen[kMaxFastDigits + 1] = {1, 10, 100, 1000, 10000};
// 5^0 .. 5^14; 5^14 * 2^s stays below 2^64 wherever it is used.
constexpr std::uint64_t kPowFive[kMaxScaleDown + 1] = {
    1,      5,       25,      125,      625,       3125,       15625,     78125,
    390625, 1953125, 9765625, 48828125, 244140625, 1220703125, 6103515625};
// 10^0 .. 10^15.
constexpr auto kExactPowTenInteger = [] {
  std::array<std::uint64_t, 16> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = 10 * powers[i - 1];
  return powers;
}();
// 10^0 .. 10^15, exact as doubles.
constexpr double kExactPowTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |v| = m * 2^-q exactly, for a finite |v| below 2^52 (q >= 1).
struct Binary {
  std::uint64_t m = 0;
  int q = 0;
};

Binary Decompose(double v) {
  const auto bits = BitCast<std::uint64_t>(v);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // Subnormals have no hidden bit and the exponent of the smallest normal.
  if (biased == 0) return {fraction, 1074};
  return {fraction | std::uint64_t{1} << 52, 1075 - biased};
}

// The rounding of X = whole + rest / unit (rest < unit, unit even): whole or
// whole + 1, or false when rest / unit lies within 2^-50 of X (`scale`, with
// X = scale / unit) of 1/2 without being 1/2.
bool RoundHalfAway(std::uint64_t whole, std::uint64_t rest, std::uint64_t unit,
                   std::uint64_t scale, std::uint64_t* rounded) {
  const std::uint64_t half = unit / 2;
  const std::uint64_t distance = rest > half ? rest - half : half - rest;
  if (distance != 0 && distance <= scale >> 50) return false;
  *rounded = whole + (rest >= half ? 1 : 0);
  return true;
}

// |v| * 10^n for 0 <= n <= 4 and |v| * 10^n < 10^15: p = m * 5^n < 2^63 and
// X = p * 2^(n-q).
bool ScaledUpRounded(double v, int n, std::uint64_t* rounded) {
  const Binary b = Decompose(v);
  const std::uint64_t p = b.m * kPowFive[n];
  const int q = b.q - n;
  if (q <= 0) {
    *rounded = p << -q;  // an integer below 10^15: no rounding
    return true;
  }
  // From 2^-64 down, X < 0.31: it rounds to 0, far from the tie.
  if (q >= 64) {
    *rounded = 0;
    return true;
  }
  const std::uint64_t unit = std::uint64_t{1} << q;
  return RoundHalfAway(p >> q, p & (unit - 1), unit, p, rounded);
}

// |v| * 10^-d for 1 <= d <= 14 and 1 <= X, |v| < 10^15: X = m / (5^d * 2^s)
// with s = q + d, and 5^d * 2^s <= m < 2^53. With m = Q * 5^d + R, the
// whole part is Q >> s and the rest (Q mod 2^s) * 5^d + R of 5^d * 2^s.
bool ScaledDownRounded(double v, int d, std::uint64_t* rounded) {
  const Binary b = Decompose(v);
  const int s = b.q + d;
  const std::uint64_t five = kPowFive[d];
  const std::uint64_t quotient = b.m / five;
  const std::uint64_t low = quotient & ((std::uint64_t{1} << s) - 1);
  return RoundHalfAway(quotient >> s, low * five + b.m % five, five << s, b.m, rounded);
}

// Writes 0 <= k < 10^18 in decimal, at least one digit, backwards from `end`;
// returns where the digits start.
char* WriteDigitsBack(std::uint64_t k, char* end) {
  char* p = end;
  for (; k >= 10; k /= 100) {
    const std::uint64_t pair = k % 100;
    p -= 2;
    p[0] = kDigitPairs[2 * pair];
    p[1] = kDigitPairs[2 * pair + 1];
  }
  if (k != 0 || p == end) *--p = static_cast<char>('0' + k);
  return p;
}

// The number of decimal digits of 0 < k < 10^15: the bit length times
// log10(2) (1233 / 4096) is that or one less.
int DigitCount(std::uint64_t k) {
  const int bits = 64 - std::countl_zero(k);
  const int estimate = (bits * 1233) >> 12;
  return estimate +
         (k >= kExactPowTenInteger[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// K / 10^decimals, and K's last `decimals` digits in *low; constant
// divisors, so that no division is left.
std::uint64_t SplitDecimals(std::uint64_t k, int decimals, std::uint32_t* low) {
  std::uint64_t whole = k;
  switch (decimals) {
    case 1:
      whole = k / 10;
      break;
    case 2:
      whole = k / 100;
      break;
    case 3:
      whole = k / 1000;
      break;
    case 4:
      whole = k / 10000;
      break;
    default:
      break;
  }
  *low = static_cast<std::uint32_t>(k - whole * kPowTen[decimals]);
  return whole;
}

void WritePair(std::uint32_t pair, char* out) {
  out[0] = kDigitPairs[2 * pair];
  out[1] = kDigitPairs[2 * pair + 1];
}

// Writes low < 10^decimals as exactly `decimals` (1 to 4) digits.
void WriteDecimals(std::uint32_t low, int decimals, char* out) {
  switch (decimals) {
    case 1:
      out[0] = static_cast<char>('0' + low);
      break;
    case 2:
      WritePair(low, out);
      break;
    case 3:
      out[0] = static_cast<char>('0' + low / 100);
      WritePair(low % 100, out + 1);
      break;
    default:
      WritePair(low / 100, out);
      WritePair(low % 100, out + 2);
      break;
  }
}

// Written in place, the whole part's length known from its digits, so that
// nothing is copied.
char* WriteFixedDouble(char* out, double v, int decimals, char separator) {
  std::uint64_t k;
  if (!(std::fabs(v) < kFastFixedLimit[decimals]) || !ScaledUpRounded(v, decimals, &k))
    return nullptr;
  if (k != 0 && std::signbit(v)) *out++ = '-';
  std::uint32_t low = 0;
  const std::uint64_t whole = SplitDecimals(k, decimals, &low);
  char* const point = out + (whole == 0 ? 1 : DigitCount(whole));
  WriteDigitsBack(whole, point);
  if (decimals == 0) return point;
  *point = separator;
  WriteDecimals(low, decimals, point + 1);
  return point + 1 + decimals;
}

// For 0.1 <= |v| < 10^15: E with 10^(E-1) <= |v| < 10^E, then K = |v| *
// 10^(P-E) rounded, 10^(P-1) <= K <= 10^P; K = 10^P is 10^(P-1) at E + 1.
char* WriteExponentialDouble(char* out, double v, int precision, char separator) {
  const double magnitude = std::fabs(v);
  if (!(magnitude >= 0.1 && magnitude < kFastLimit)) return nullptr;
  int e = 0;
  while (magnitude >= kExactPowTen[e]) ++e;
  std::uint64_t k;
  const bool rounded = e <= precision ? ScaledUpRounded(v, precision - e, &k)
                                      : ScaledDownRounded(v, e - precision, &k);
  if (!rounded) return nullptr;
  if (k == kPowTen[precision]) {
    k = kPowTen[precision - 1];
    ++e;
  }
  char digits[kMaxFastDigits];
  WriteDigitsBack(k, digits + precision);
  if (std::signbit(v)) *out++ = '-';
  *out++ = digits[0];
  if (precision > 1) {
    *out++ = separator;
    for (int i = 1; i < precision; ++i) *out++ = digits[i];
  }
  *out++ = 'E';
  const int exponent = e - 1;
  *out++ = exponent < 0 ? '-' : '+';
  return WriteExponent(out, exponent < 0 ? -exponent : exponent, 3);
}

char* WriteNonFinite(char* out, const Extended& v) {
  const char* text = extended::IsNan(v) ? "NAN" : (extended::SignBit(v) ? "-INF" : "INF");
  const std::size_t len = std::strlen(text);
  std::memcpy(out, text, len);
  return out + len;
}

using number_text_detail::ReadSpecifier;
using number_text_detail::Specifier;

// The line being built: on the stack while it fits, which is every report
// line, so that the only allocation is that of the returned text.
class LineBuffer {
 public:
  void Append(const char* text, std::size_t len) {
    if (spilled_ || len > sizeof stack_ - len_) {
      Spill();
      heap_.append(text, len);
      return;
    }
    std::memcpy(stack_ + len_, text, len);
    len_ += len;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  // Room for `len` characters on the stack, or nullptr; Commit says how
  // many were written there.
  char* Room(std::size_t len) {
    return !spilled_ && len <= sizeof stack_ - len_ ? stack_ + len_ : nullptr;
  }
  void Commit(const char* end) { len_ = static_cast<std::size_t>(end - stack_); }
  void AppendPadding(std::size_t count) {
    for (; count > 0; --count) Append(" ", 1);
  }
  std::string Take() { return spilled_ ? std::move(heap_) : std::string(stack_, len_); }

 private:
  void Spill() {
    if (spilled_) return;
    spilled_ = true;
    heap_.reserve(2 * sizeof stack_);
    heap_.assign(stack_, len_);
  }

  char stack_[512];
  std::size_t len_ = 0;
  bool spilled_ = false;
  std::string heap_;
};

// The line being built in a caller's string, whose whole capacity is used as
// the buffer, so that a string kept from line to line is written once and
// allocates only while the lines grow.
class StringLine {
 public:
  explicit StringLine(std::string* line) : line_(line) {
    line_->resize(line_->capacity());
  }
  ~StringLine() { line_->resize(len_); }
  StringLine(const StringLine&) = delete;
  StringLine& operator=(const StringLine&) = delete;

  void Append(const char* text, std::size_t len) {
    if (len > line_->size() - len_) line_->resize(2 * (len_ + len));
    std::memcpy(line_->data() + len_, text, len);
    len_ += len;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  char* Room(std::size_t len) {
    return len <= line_->size() - len_ ? line_->data() + len_ : nullptr;
  }
  void Commit(const char* end) { len_ = static_cast<std::size_t>(end - line_->data()); }
  void AppendPadding(std::size_t count) {
    for (; count > 0; --count) Append(" ", 1);
  }

 private:
  std::string* line_;
  std::size_t len_ = 0;
};

// The line written into a caller's characters as far as they reach; a line
// that does not fit is marked as too long and left unfinished.
class CharLine {
 public:
  explicit CharLine(std::span<char> out) : out_(out) {}

  void Append(const char* text, std::size_t len) {
    if (len > out_.size() - len_) {
      too_long_ = true;
      return;
    }
    // An empty span or text may have a null pointer, which memcpy takes
    // from no caller, even for nothing.
    if (len == 0) return;
    std::memcpy(out_.data() + len_, text, len);
    len_ += len;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  char* Room(std::size_t len) {
    return len <= out_.size() - len_ ? out_.data() + len_ : nullptr;
  }
  void Commit(const char* end) { len_ = static_cast<std::size_t>(end - out_.data()); }
  void AppendPadding(std::size_t count) {
    for (; count > 0; --count) Append(" ", 1);
  }
  std::optional<std::string_view> Line() const {
    if (too_long_) return std::nullopt;
    return std::string_view(out_.data(), len_);
  }

 private:
  std::span<char> out_;
  std::size_t len_ = 0;
  bool too_long_ = false;
};

// A field right-aligned in `width` characters; a width never cuts.
template <typename Line>
void AppendField(Line* out, const char* text, std::size_t len, int width) {
  const auto field = static_cast<std::size_t>(width);
  if (field > len) out->AppendPadding(field - len);
  out->Append(text, len);
}

// Writes the field of one number into `field` (kFieldSize characters).
// The double path first: it takes no non-finite value, and most report
// numbers are doubles.
char* WriteNumber(char* field, const Specifier& specifier, const ReportArg& arg,
                  char separator) {
  const Extended& v = arg.Number();
  if (specifier.type == 'f') {
    const int decimals = specifier.precision < 0 ? 2 : specifier.precision;
    if (arg.IsDouble() && decimals <= kMaxFastDigits) {
      if (char* end = WriteFixedDouble(field, arg.DoubleNumber(), decimals, separator))
        return end;
    }
    if (!extended::IsFinite(v)) return WriteNonFinite(field, v);
    return WriteFixed(field, v, decimals < kMaxPrecision ? decimals : kMaxPrecision,
                      separator);
  }
  int precision = specifier.precision < 0 ? 15 : specifier.precision;
  if (precision < 1) precision = 1;
  if (precision > kMaxPrecision) precision = kMaxPrecision;
  if (arg.IsDouble() && precision <= kMaxFastDigits) {
    if (char* end =
            WriteExponentialDouble(field, arg.DoubleNumber(), precision, separator))
      return end;
  }
  if (!extended::IsFinite(v)) return WriteNonFinite(field, v);
  return WriteExponential(field, v, precision, separator);
}

template <typename Line>
void AppendNumber(Line* out, const Specifier& specifier, const ReportArg& arg,
                  char separator) {
  if (specifier.width == 0) {
    if (char* room = out->Room(kFieldSize)) {
      out->Commit(WriteNumber(room, specifier, arg, separator));
      return;
    }
  }
  char field[kFieldSize];
  const char* end = WriteNumber(field, specifier, arg, separator);
  AppendField(out, field, static_cast<std::size_t>(end - field), specifier.width);
}

// Out of line, so that the callers carry none of its strings.
[[noreturn]] [[gnu::noinline]] void ThrowMismatch(std::string_view format,
                                                  std::size_t percent,
                                                  const Specifier& specifier) {
  throw std::invalid_argument("FormatReportText: argument does not match \"" +
                              std::string(format.substr(percent, specifier.length)) +
                              "\" in \"" + std::string(format) + "\"");
}

// The next argument under the specifier at format[percent], *arg moved past it.
template <typename Line>
void AppendArgument(Line* out, std::string_view format, std::size_t percent,
                    const Specifier& specifier, std::initializer_list<ReportArg> args,
                    const ReportArg** arg, char separator) {
  if (*arg == args.end() || (*arg)->IsText() != (specifier.type == 's'))
    ThrowMismatch(format, percent, specifier);
  if (specifier.type == 's') {
    const std::string_view text = (*arg)->Text();
    AppendField(out, text.data(), text.size(), specifier.width);
  } else {
    AppendNumber(out, specifier, **arg, separator);
  }
  ++*arg;
}

void Render(std::string_view format, std::initializer_list<ReportArg> args,
            char separator, LineBuffer* out) {
  const ReportArg* arg = args.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    const std::size_t percent = format.find('%', i);
    if (percent == std::string_view::npos) {
      out->Append(format.substr(i));
      break;
    }
    out->Append(format.substr(i, percent - i));
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out->Append("%", 1);
      i = percent + 2;
      continue;
    }
    const Specifier specifier = ReadSpecifier(format, percent);
    if (specifier.type == 0) {
      // Not a specifier: the "%" is copied like any other character.
      out->Append("%", 1);
      i = percent + 1;
      continue;
    }
    AppendArgument(out, format, percent, specifier, args, &arg, separator);
    i = percent + specifier.length;
  }
}

template <typename Line>
void RenderPieces(const ReportTemplate& t, std::initializer_list<ReportArg> args,
                  char separator, Line* out) {
  const ReportArg* arg = args.begin();
  for (const ReportTemplate::Piece& piece : t) {
    if (!piece.literal.empty()) out->Append(piece.literal);
    if (piece.specifier.type != 0)
      AppendArgument(out, t.Text(), piece.position, piece.specifier, args, &arg,
                     separator);
  }
}

}  // namespace

DecimalForm ToDecimalForm(Extended v, int precision, int decimals) {
  Decimal d;
  ToDecimal(v, precision, decimals, &d);
  DecimalForm form;
  form.PointPosition = static_cast<std::int16_t>(d.point);
  form.IsNegative = d.negative;
  form.Digits.assign(d.digits, static_cast<std::size_t>(d.count));
  return form;
}

// Flattened, as FormatTo is.
[[gnu::flatten]] char* WriteFixedNumber(char* out, double v, int decimals,
                                        NumberSettings numbers) {
  const Specifier fixed{0, decimals, 'f', 0};
  return WriteNumber(out, fixed, ReportArg(v), numbers.decimal_separator);
}

std::string FormatReportText(NumberSettings numbers, std::string_view format,
                             std::initializer_list<ReportArg> args) {
  LineBuffer out;
  Render(format, args, numbers.decimal_separator, &out);
  return out.Take();
}

std::string ReportTemplate::Format(NumberSettings numbers,
                                   std::initializer_list<ReportArg> args) const {
  LineBuffer out;
  RenderPieces(*this, args, numbers.decimal_separator, &out);
  return out.Take();
}

void ReportTemplate::FormatInto(NumberSettings numbers, std::string& line,
                                std::initializer_list<ReportArg> args) const {
  StringLine out(&line);
  RenderPieces(*this, args, numbers.decimal_separator, &out);
}

// Flattened: a long report renders every line and most of its numbers
// here, and the layouts inlined into it save a call at every step of each.
// The arithmetic is the same, in the same order.
[[gnu::flatten]] std::optional<std::string_view> ReportTemplate::FormatTo(
    NumberSettings numbers, std::span<char> out,
    std::initializer_list<ReportArg> args) const {
  CharLine line(out);
  RenderPieces(*this, args, numbers.decimal_separator, &line);
  return line.Line();
}

}  // namespace korvane
