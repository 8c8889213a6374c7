/*
 * Converts float and double to and from text on top of snprintf, strtof and strtod. Writing goes
 * through ToCharsShortest, which takes digits and exponent from ShortestDigits and lays them out
 * with Fixed or Scientific, or through ToCharsPrecision, which leaves the formatting to snprintf.
 * Both end in Put, which copies the finished text into the caller's buffer. Reading goes through
 * FromChars, which narrows the input before strtof or strtod sees it. The overloads in namespace
 * std forward to these functions.
 */
#pragma once
// The floating-point conversions behind the to_chars/from_chars stand-ins of <charconv> beside
// this file. Compiled natively too, by a test that checks them against the native library's own.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace farm_compat {

// The fewest significant digits that read back as `value` (finite, non-zero, positive), as
// printf's "%.*e" writes them: digits "d1d2...dn" and the exponent of d1.
template <class F>
inline void ShortestDigits(F value, char* digits, int& count, int& exponent) {
  // 9 significant digits tell any two floats apart and 17 any two doubles, so the loop can stop
  // there.
  constexpr int kMax = sizeof(F) == 4 ? 9 : 17;
  char text[48];
  for (int n = 1; n <= kMax; ++n) {
    std::snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
    F back;
    // Read back in the value's own type: 0.1f is done after one digit because strtof of "1e-01"
    // gives the same float, while a comparison as double would ask for many more.
    if constexpr (sizeof(F) == 4) back = std::strtof(text, nullptr);
    else back = std::strtod(text, nullptr);
    if (back == value || n == kMax) break;
  }
  count = 0;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits[count++] = *p;
  // p stands at the 'e', so atoi reads the signed exponent: "1.25e-03" leaves the digits 125 and
  // the exponent -3.
  exponent = std::atoi(p + 1);
  while (count > 1 && digits[count - 1] == '0') --count;
}

// Writes the whole text or nothing; a short buffer yields last and value_too_large. No terminating
// zero is added.
inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The point goes after the first digit and the exponent gets at least two digits: "15" with e = -7
// gives "1.5e-07", and a single digit gets no point.
inline std::string Scientific(const char* d, int n, int e) {
  std::string s(1, d[0]);
  if (n > 1) {
    s += '.';
    s.append(d + 1, static_cast<std::size_t>(n - 1));
  }
  char exp[8];
  std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return s + exp;
}

template <class F>
inline std::string Fixed(F value, const char* d, int n, int e) {
  // The last digit stands for 10^(e - n + 1), so this holds when nothing lies behind the point:
  // 1200 has the digits "12" and e = 3.
  if (e >= n - 1) {
    // A whole number: its exact digits, as the native libraries print it.
    char text[400];
    // The largest double has 309 digits, so the buffer is long enough.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  // 12.5 has the digits "125" and e = 1: two digits before the point, one behind it.
  if (e >= 0) return std::string(d, static_cast<std::size_t>(e + 1)) + "." + std::string(d + e + 1, static_cast<std::size_t>(n - e - 1));
  // 0.00125 has the digits "125" and e = -3: two zeros follow the point, then the digits.
  return "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + std::string(d, static_cast<std::size_t>(n));
}

template <class F>
inline std::string NonFinite(F value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

// fmt == 0: the plain overload (shortest of fixed and scientific, fixed on a tie).
template <class F>
inline std::to_chars_result ToCharsShortest(char* first, char* last, F value, int fmt) {
  if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
  // The sign is split off because ShortestDigits needs a positive value. signbit also sees the
  // sign of -0.0, which is written as "-0".
  const std::string sign = std::signbit(value) ? "-" : "";
  value = std::fabs(value);
  if (value == 0) {
    return Put(first, last, sign + (fmt == static_cast<int>(std::chars_format::scientific) ? "0e+00" : "0"));
  }
  char d[24];
  int n = 0, e = 0;
  ShortestDigits(value, d, n, e);
  std::string out;
  switch (fmt) {
    case static_cast<int>(std::chars_format::scientific): out = Scientific(d, n, e); break;
    case static_cast<int>(std::chars_format::fixed): out = Fixed(value, d, n, e); break;
    // 123456.5 has e = 5 and stays fixed; 1000000 has e = 6 and becomes "1e+06".
    case static_cast<int>(std::chars_format::general): {
      // %g's choice at its default precision, with the shortest digits.
      out = (e < 6 && e >= -4) ? Fixed(value, d, n, e) : Scientific(d, n, e);
      break;
    }
    default: {
      const std::string fixed = Fixed(value, d, n, e), sci = Scientific(d, n, e);
      // 100000 becomes "1e+05" (5 characters against 6); 10000 ties at 5 and stays fixed.
      out = sci.size() < fixed.size() ? sci : fixed;
    }
  }
  return Put(first, last, sign + out);
}

// Formats twice: once without a buffer to learn the length, then into a string one longer for the
// terminating zero, which pop_back removes again.
template <class F>
inline std::to_chars_result ToCharsPrecision(char* first, char* last, F value, std::chars_format fmt, int precision) {
  if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
  if (precision < 0) precision = 6;
  const char* spec = fmt == std::chars_format::scientific ? "%.*e" : fmt == std::chars_format::fixed ? "%.*f" : "%.*g";
  const int length = std::snprintf(nullptr, 0, spec, precision, static_cast<double>(value));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), spec, precision, static_cast<double>(value));
  text.pop_back();
  return Put(first, last, text);
}

// Parses a copy, because strtod needs a terminating zero that the range may lack. value is written
// on success and left alone on either error.
template <class F>
inline std::from_chars_result FromChars(const char* first, const char* last, F& value, std::chars_format fmt) {
  // What strtod would accept beyond the standard's pattern: leading space, '+', hexadecimal.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  // Cut before the x, "-0x1F" parses as "-0" and the returned pointer stands at the x.
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<std::size_t>(p + 1 - first));
  // Fixed format has no exponent: "1e5" is read as 1 and the returned pointer stands at the e.
  if (fmt == std::chars_format::fixed) {
    const auto e = text.find_first_of("eE");
    if (e != std::string::npos) text.resize(e);
  }
  char* end = nullptr;
  errno = 0;
  double parsed;
  // strtof rounds the text to float once; going through double could round twice.
  if constexpr (sizeof(F) == 4) parsed = std::strtof(text.c_str(), &end);
  else parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // ERANGE alone is not enough to refuse: strtod may also set it for a subnormal result, which is
  // still a usable value.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
  value = static_cast<F>(parsed);
  return {stop, std::errc()};
}

}  // namespace farm_compat

// The standard names, where the standard library lacks them.
#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
namespace std {
// 0 matches none of the formats named in the switch of ToCharsShortest, so its default branch
// runs.
inline to_chars_result to_chars(char* first, char* last, float value) { return farm_compat::ToCharsShortest(first, last, value, 0); }
inline to_chars_result to_chars(char* first, char* last, double value) { return farm_compat::ToCharsShortest(first, last, value, 0); }
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
  return farm_compat::ToCharsShortest(first, last, value, static_cast<int>(fmt));
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  return farm_compat::ToCharsShortest(first, last, value, static_cast<int>(fmt));
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return farm_compat::ToCharsPrecision(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  return farm_compat::ToCharsPrecision(first, last, value, fmt, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format fmt = chars_format::general) {
  return farm_compat::FromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format fmt = chars_format::general) {
  return farm_compat::FromChars(first, last, value, fmt);
}
}  // namespace std
#endif
