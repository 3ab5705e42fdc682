#include "text/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace korvane {

namespace {

// The decimal digits of a value and the power of ten of the first one:
// 0.0125 is {"125", -2}.
struct Digits {
  std::string digits;
  int exponent = 0;
};

template <typename T>
bool ReadsBack(const std::string& text, T value) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text.c_str(), nullptr) == value;
  else
    return std::strtod(text.c_str(), nullptr) == value;
}

std::string ScientificText(const Digits& d) {
  std::string s = d.digits.substr(0, 1);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return s + exponent;
}

// A whole number is written with all its digits, exact, as %f writes it:
// 2^60 is "1152921504606846976", not its shortest digits and zeros.
std::string FixedText(const Digits& d, double value) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (n <= d.exponent + 1) {
    char whole[400];
    return std::string(whole, static_cast<std::size_t>(
                                  std::snprintf(whole, sizeof whole, "%.0f", value)));
  }
  const auto whole = static_cast<std::size_t>(d.exponent + 1);
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

// `p` significant digits of `d`'s text moved one unit in the last place.
bool Step(Digits& d, int step) {
  std::string& s = d.digits;
  if (step > 0) {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[i - 1];
    }
    return true;
  }
  std::size_t i = s.size();
  while (i > 0 && s[i - 1] == '0') s[--i] = '9';
  if (i == 0) return false;
  --s[i - 1];
  if (s[0] == '0') return false;  // would lose a digit
  return true;
}

// The shortest digits that read back to the positive, finite `value`; of
// several, the nearest (the correctly rounded ones, or where the spacing
// of values halves at a power of two, a neighbour of them).
//
// The search starts at `fewest` digits (15 for a double, 6 for a float):
// every decimal of that many digits or fewer reads back from the value
// nearest it, so when the value's own text of that many digits reads back,
// it is the shortest text padded with zeros, and no shorter one need be
// tried. Not so for subnormal values, which have fewer digits: there it
// starts at one.
template <typename T>
Digits ShortestDigits(T value, int fewest, int most) {
  if (value < std::numeric_limits<T>::min()) fewest = 1;
  for (int p = fewest; p <= most; ++p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", p - 1, static_cast<double>(value));
    Digits d;
    const char* e = std::strchr(text, 'e');
    for (const char* c = text; c != e; ++c)
      if (*c != '.') d.digits += *c;
    d.exponent = std::atoi(e + 1);
    const auto as_text = [](const Digits& x) {
      return x.digits + "e" +
             std::to_string(x.exponent - static_cast<int>(x.digits.size()) + 1);
    };
    if (ReadsBack(as_text(d), value)) {
      while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
      return d;
    }
    for (const int step : {1, -1}) {
      Digits n = d;
      if (Step(n, step) && ReadsBack(as_text(n), value)) {
        while (n.digits.size() > 1 && n.digits.back() == '0') n.digits.pop_back();
        return n;
      }
    }
  }
  Digits d;  // not reached: `most` digits always read back
  return d;
}

template <typename T>
char* Shortest(char* first, char* last, T value, int fewest, int most) {
  std::string text;
  if (std::signbit(value)) text = "-";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    const Digits d = ShortestDigits(std::fabs(value), fewest, most);
    const std::string fixed = FixedText(d, std::fabs(static_cast<double>(value)));
    const std::string scientific = ScientificText(d);
    text += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return last;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}

}  // namespace

char* PortableShortestChars(char* first, char* last, double value) {
  return Shortest(first, last, value, 15, 17);
}
char* PortableShortestChars(char* first, char* last, float value) {
  return Shortest(first, last, value, 6, 9);
}

std::from_chars_result PortableDoubleFromChars(const char* first, const char* last,
                                               double& value) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  const auto used = static_cast<std::size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE && v == 0) return {first + used, std::errc::result_out_of_range};
  value = v;
  return {first + used, std::errc()};
}

#if defined(__cpp_lib_to_chars)

char* ShortestChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}
char* ShortestChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value).ptr;
}
std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value) {
  return std::from_chars(first, last, value);
}

#else

char* ShortestChars(char* first, char* last, double value) {
  return PortableShortestChars(first, last, value);
}
char* ShortestChars(char* first, char* last, float value) {
  return PortableShortestChars(first, last, value);
}
std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value) {
  return PortableDoubleFromChars(first, last, value);
}

#endif

}  // namespace korvane
