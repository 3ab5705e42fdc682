// Rendering: the decimal digits of a value and the layouts of the report
// specifiers "%0.Nf", "%0.4e" and "%s".

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "text/number_text.h"
#include "text/power_of_ten.h"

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

// The value to render is passed by reference throughout: passed by value, an
// extended value is stored and loaded again (10 bytes) at every call.

// The decimal exponent estimate from e2, where 2^e2 <= |v| < 2^(e2+1):
// 19728 / 65536 ~ log10(2), the shift flooring toward minus infinity.
inline int EstimateDecimalExponent(int e2) { return ((e2 * 19728) >> 16) + 1; }

// e2 with 2^e2 <= |v| < 2^(e2+1) for a finite non-zero v: the exponent field
// of the extended value, read directly (ilogbl costs more than all of the
// digit arithmetic); ilogbl only for the denormals, whose field is 0.
inline int BinaryExponent(const long double& v) {
  std::uint16_t sign_exponent;
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&v) + 8,
              sizeof sign_exponent);
  const int biased = sign_exponent & 0x7FFF;
  return biased != 0 ? biased - 16383 : std::ilogb(v);
}

// The 18 significant digits of a finite non-zero |v| as an integer in
// [10^17, 10^18), and the decimal exponent E with |v| ~ 0.S * 10^E.
// std::rint rounds to an integer by the FPU's mode: to nearest, ties to even.
std::uint64_t EighteenDigits(const long double& v, int* exponent) {
  using number_text_detail::ScaleInline;
  const long double magnitude = std::fabs(v);
  int e = EstimateDecimalExponent(BinaryExponent(v));
  long double x = std::rint(ScaleInline(magnitude, 18 - e));
  if (x < 1e17L) {
    // Far below the 32-bit range the estimate can be one too high, which
    // would leave a leading zero; one more scale with E - 1 repairs it.
    --e;
    x = std::rint(ScaleInline(magnitude, 18 - e));
  }
  if (x >= 1e18L) {
    x = std::rint(x / 10.0L);
    ++e;
  }
  // Only an extended value within a few units of 10^19 at the 19th digit
  // rounds up to 10^18 after x / 10: it is 10^E then.
  if (x >= 1e18L) {
    x = 1e17L;
    ++e;
  }
  *exponent = e;
  // x is already an integer below 10^18, so the conversion is exact.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(x));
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
void ToDecimal(const long double& v, int precision, int decimals, Decimal* d) {
  d->point = 0;
  d->negative = false;
  d->count = 0;
  if (v == 0.0L || !std::isfinite(v)) return;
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
  d->negative = d->count > 0 && v < 0.0L;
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
constexpr std::size_t kFieldSize = 64;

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

char* WriteFixed(char* out, const long double& v, int decimals, char separator) {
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
char* WriteExponential(char* out, const long double& v, int precision, char separator) {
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

// "%0.Nf" of a double in integer arithmetic, for N <= 4 and |v| < 10^(15-N):
// the exact value v * 10^N = P * 2^s (P = mantissa * 5^N < 2^63) rounded half
// away from zero. The general path reaches the same integer: its 18 digits S
// lie within 10^-17 of |v| relative (one rounding of the scaled value to 64
// bits, at most three with the wide tables, then half a unit of S >= 10^17),
// and the cut at N decimals is below the 18th digit in this range. So the two
// can differ only when v * 10^N lies within 10^-17 relative of a tie (j + 1/2)
// without being one; an exact tie is seen exactly by both, S then being the
// exact integer v * 10^(18-E). Within 2^-50 relative of a tie (a factor 100
// to spare) this returns nullptr and writes nothing, for the general path.
constexpr int kMaxFastDecimals = 4;
constexpr double kFastFixedLimit[kMaxFastDecimals + 1] = {1e15, 1e14, 1e13, 1e12, 1e11};
constexpr std::uint64_t kPowFive[kMaxFastDecimals + 1] = {1, 5, 25, 125, 625};
constexpr std::uint64_t kPowTen[kMaxFastDecimals + 1] = {1, 10, 100, 1000, 10000};

// v * 10^N rounded half away from zero, or false when it lies too near a tie.
bool ScaledRounded(double v, int decimals, std::uint64_t* rounded) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // Subnormals have no hidden bit and the exponent of the smallest normal.
  const std::uint64_t mantissa =
      biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int shift = (biased == 0 ? 1 : biased) - 1075 + decimals;
  const std::uint64_t p = mantissa * kPowFive[decimals];
  if (shift >= 0) {
    *rounded = p << shift;  // an integer below 10^15: no rounding
    return true;
  }
  // From 2^-64 down, v * 10^N < 0.31: it rounds to 0, far from the tie.
  if (shift <= -64) {
    *rounded = 0;
    return true;
  }
  const int q = -shift;
  const std::uint64_t half = std::uint64_t{1} << (q - 1);
  const std::uint64_t rest = p & ((half << 1) - 1);
  const std::uint64_t distance = rest > half ? rest - half : half - rest;
  if (distance != 0 && distance <= p >> 50) return false;
  *rounded = (p >> q) + (rest >= half ? 1 : 0);
  return true;
}

char* WriteFixedDouble(char* out, double v, int decimals, char separator) {
  std::uint64_t k;
  if (!(std::fabs(v) < kFastFixedLimit[decimals]) || !ScaledRounded(v, decimals, &k))
    return nullptr;
  // Written from the last digit back: the decimals, the separator, then at
  // least one integer digit.
  char text[kFieldSize];
  char* const end = text + kFieldSize;
  char* p = end;
  const bool negative = k != 0 && std::signbit(v);
  for (int i = 0; i < decimals; ++i, k /= 10) *--p = static_cast<char>('0' + k % 10);
  if (decimals > 0) *--p = separator;
  do {
    *--p = static_cast<char>('0' + k % 10);
    k /= 10;
  } while (k != 0);
  if (negative) *--p = '-';
  const auto length = static_cast<std::size_t>(end - p);
  std::memcpy(out, p, length);
  return out + length;
}

char* WriteNonFinite(char* out, const long double& v) {
  const char* text = std::isnan(v) ? "NAN" : (std::signbit(v) ? "-INF" : "INF");
  const std::size_t len = std::strlen(text);
  std::memcpy(out, text, len);
  return out + len;
}

// One parsed specifier: "%" [width] ["." precision] type.
struct Specifier {
  int width = 0;
  int precision = -1;  // -1: none written
  char type = 0;       // 'f', 'e' or 's'; 0 when the text is no specifier
  std::size_t length = 0;
};

int ReadCount(std::string_view format, std::size_t* i) {
  int n = 0;
  while (*i < format.size() && format[*i] >= '0' && format[*i] <= '9') {
    if (n < 100000) n = n * 10 + (format[*i] - '0');
    ++*i;
  }
  return n;
}

Specifier ReadSpecifier(std::string_view format, std::size_t start) {
  Specifier specifier;
  std::size_t i = start + 1;
  specifier.width = ReadCount(format, &i);
  if (i < format.size() && format[i] == '.') {
    ++i;
    specifier.precision = ReadCount(format, &i);
  }
  if (i < format.size()) {
    const char letter = static_cast<char>(format[i] | 0x20);
    if (letter == 'f' || letter == 'e' || letter == 's') {
      specifier.type = letter;
      specifier.length = i + 1 - start;
    }
  }
  return specifier;
}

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
  void MoveTo(std::string* line) {
    if (spilled_)
      *line = std::move(heap_);
    else
      line->assign(stack_, len_);
  }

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

// A field right-aligned in `width` characters; a width never cuts.
void AppendField(LineBuffer* out, const char* text, std::size_t len, int width) {
  const auto field = static_cast<std::size_t>(width);
  if (field > len) out->AppendPadding(field - len);
  out->Append(text, len);
}

// Writes the field of one number into `field` (kFieldSize characters).
char* WriteNumber(char* field, const Specifier& specifier, const ReportArg& arg,
                  char separator) {
  const long double& v = arg.Number();
  if (!std::isfinite(v)) return WriteNonFinite(field, v);
  if (specifier.type == 'f') {
    const int decimals = specifier.precision < 0 ? 2 : specifier.precision;
    if (arg.IsDouble() && decimals <= kMaxFastDecimals) {
      if (char* end =
              WriteFixedDouble(field, static_cast<double>(v), decimals, separator))
        return end;
    }
    return WriteFixed(field, v, decimals < kMaxPrecision ? decimals : kMaxPrecision,
                      separator);
  }
  int precision = specifier.precision < 0 ? 15 : specifier.precision;
  if (precision < 1) precision = 1;
  if (precision > kMaxPrecision) precision = kMaxPrecision;
  return WriteExponential(field, v, precision, separator);
}

void AppendNumber(LineBuffer* out, const Specifier& specifier, const ReportArg& arg,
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

void Render(std::string_view format, std::initializer_list<ReportArg> args,
            LineBuffer* out) {
  const char separator = DecimalSeparator();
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
    if (arg == args.end() || arg->IsText() != (specifier.type == 's'))
      throw std::invalid_argument("FormatReportText: argument does not match \"" +
                                  std::string(format.substr(percent, specifier.length)) +
                                  "\" in \"" + std::string(format) + "\"");
    if (specifier.type == 's') {
      const std::string_view text = arg->Text();
      AppendField(out, text.data(), text.size(), specifier.width);
    } else {
      AppendNumber(out, specifier, *arg, separator);
    }
    ++arg;
    i = percent + specifier.length;
  }
}

}  // namespace

DecimalForm ToDecimalForm(long double v, int precision, int decimals) {
  Decimal d;
  ToDecimal(v, precision, decimals, &d);
  DecimalForm form;
  form.PointPosition = static_cast<std::int16_t>(d.point);
  form.IsNegative = d.negative;
  form.Digits.assign(d.digits, static_cast<std::size_t>(d.count));
  return form;
}

std::string FormatReportText(std::string_view format,
                             std::initializer_list<ReportArg> args) {
  LineBuffer out;
  Render(format, args, &out);
  return out.Take();
}

void FormatReportTextInto(std::string& line, std::string_view format,
                          std::initializer_list<ReportArg> args) {
  LineBuffer out;
  Render(format, args, &out);
  out.MoveTo(&line);
}

}  // namespace korvane
