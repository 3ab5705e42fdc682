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

// The power-of-two exponent e2 of a finite non-zero |v|: 2^e2 <= |v| < 2^(e2+1),
// subnormal extended values included.
int BinaryExponent(long double v) {
  struct Bits {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };
  Bits bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = bits.sign_exponent & 0x7FFF;
  if (biased != 0) return biased - 16383;
  return -16382 - std::countl_zero(bits.significand);
}

// x rounded to an integer, to nearest, ties to even (the FPU's mode), for
// 0 <= x < 2^63.
inline std::uint64_t RoundToInteger(long double x) {
  return static_cast<std::uint64_t>(__builtin_llrintl(x));
}

constexpr std::uint64_t kTenPow17 = 100000000000000000ULL;
constexpr std::uint64_t kTenPow18 = 1000000000000000000ULL;

// The 18 significant digits of a finite non-zero |v| as an integer in
// [10^17, 10^18), and the decimal exponent E with |v| ~ 0.S * 10^E.
std::uint64_t EighteenDigits(long double magnitude, int* exponent) {
  using number_text_detail::ScaleInline;
  const int e2 = BinaryExponent(magnitude);
  // 19728 / 65536 ~ log10(2); the shift floors toward minus infinity.
  int e = ((e2 * 19728) >> 16) + 1;
  long double x = ScaleInline(magnitude, 18 - e);
  // Far below the 32-bit range the estimate can be one too high, which would
  // leave a leading zero; one more scale with E - 1 repairs it.
  if (x < 99999999999999999.5L) {
    --e;
    x = ScaleInline(magnitude, 18 - e);
  }
  // Past 2^63 the value is already an integer.
  long double rounded = x < 0x1p63L ? static_cast<long double>(RoundToInteger(x)) : x;
  if (rounded >= 1e18L) {
    rounded = rounded / 10.0L;
    ++e;
  }
  std::uint64_t s = RoundToInteger(rounded);
  // Only an extended value within a few units of 10^19 at the 19th digit
  // rounds up to 10^18 here: it is 10^E then.
  if (s >= kTenPow18) {
    s = kTenPow17;
    ++e;
  }
  *exponent = e;
  return s;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes s < 10^18 as exactly 18 digits, leading zeros included.
void WriteEighteenDigits(std::uint64_t s, char* out) {
  for (int i = kMaxDigits - 2; i >= 0; i -= 2) {
    const unsigned pair = static_cast<unsigned>(s % 100);
    s /= 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
}

int WithoutTrailingZeros(const char* digits, int count) {
  while (count > 0 && digits[count - 1] == '0') --count;
  return count;
}

// ToDecimalForm into a Decimal.
void ToDecimal(long double v, int precision, int decimals, Decimal* d) {
  d->point = 0;
  d->negative = false;
  d->count = 0;
  if (v == 0.0L || !std::isfinite(v)) return;
  int e;
  char s[kMaxDigits];
  WriteEighteenDigits(EighteenDigits(std::fabs(v), &e), s);
  int cut = e + decimals;
  if (cut < 0) return;
  if (cut > precision) cut = precision;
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
  d->negative = d->count > 0 && std::signbit(v);
}

// Writes n >= 0 in decimal with at least `min_digits` digits; returns the end.
char* WriteExponent(char* out, int n, int min_digits) {
  char reversed[24];
  int len = 0;
  do {
    reversed[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (len < min_digits) reversed[len++] = '0';
  while (len > 0) *out++ = reversed[--len];
  return out;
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

char* WriteFixed(char* out, long double v, int decimals, char separator) {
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
char* WriteExponential(char* out, long double v, int precision, char separator) {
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

char* WriteNonFinite(char* out, long double v) {
  const char* text = std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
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
  Specifier spec;
  std::size_t i = start + 1;
  spec.width = ReadCount(format, &i);
  if (i < format.size() && format[i] == '.') {
    ++i;
    spec.precision = ReadCount(format, &i);
  }
  if (i < format.size()) {
    const char letter = static_cast<char>(format[i] | 0x20);
    if (letter == 'f' || letter == 'e' || letter == 's') {
      spec.type = letter;
      spec.length = i + 1 - start;
    }
  }
  return spec;
}

void AppendField(std::string* out, const char* text, std::size_t len, int width) {
  if (static_cast<std::size_t>(width) > len) out->append(width - len, ' ');
  out->append(text, len);
}

void AppendNumber(std::string* out, const Specifier& spec, long double v,
                  char separator) {
  char field[kFieldSize];
  char* end;
  if (!std::isfinite(v)) {
    end = WriteNonFinite(field, v);
  } else if (spec.type == 'f') {
    const int decimals = spec.precision < 0 ? 2 : spec.precision;
    end = WriteFixed(field, v, decimals < kMaxPrecision ? decimals : kMaxPrecision,
                     separator);
  } else {
    int precision = spec.precision < 0 ? 15 : spec.precision;
    if (precision < 1) precision = 1;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    end = WriteExponential(field, v, precision, separator);
  }
  AppendField(out, field, static_cast<std::size_t>(end - field), spec.width);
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
  const char separator = DecimalSeparator();
  std::string out;
  out.reserve(format.size() + 24 * args.size());
  const ReportArg* arg = args.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    const std::size_t percent = format.find('%', i);
    if (percent == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, percent - i));
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out.push_back('%');
      i = percent + 2;
      continue;
    }
    const Specifier spec = ReadSpecifier(format, percent);
    if (spec.type == 0) {
      // Not a specifier: the "%" is copied like any other character.
      out.push_back('%');
      i = percent + 1;
      continue;
    }
    if (arg == args.end() || arg->IsText() != (spec.type == 's'))
      throw std::invalid_argument("FormatReportText: argument does not match \"" +
                                  std::string(format.substr(percent, spec.length)) +
                                  "\" in \"" + std::string(format) + "\"");
    if (spec.type == 's') {
      const std::string_view text = arg->Text();
      AppendField(&out, text.data(), text.size(), spec.width);
    } else {
      AppendNumber(&out, spec, arg->Number(), separator);
    }
    ++arg;
    i = percent + spec.length;
  }
  return out;
}

}  // namespace korvane
