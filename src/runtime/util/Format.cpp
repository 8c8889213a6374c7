/*
 * Expands composite format strings and turns single values into text. FormatArgs scans the format
 * once from left to right, copies literal text, splits a placeholder into index, alignment and
 * spec, and has the argument at that index render itself. Render handles the numeric codes and
 * otherwise falls back to the plain form, where floating-point values go through ShortestText,
 * which lays out the digits and exponent found by ShortestDigits. No state is kept between calls.
 */
#include "runtime/util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace KV {

namespace {

// Shortest round-trip digits and decimal exponent of a finite, non-zero value:
// value = 0.d1d2d3... is not used; instead value = d1.d2d3... x 10^exp.
template <class F>
void ShortestDigits(F value, std::string& digits, int& exp) {
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same F. The type
  // matters: 0.1f gives one digit as a float but many more once widened to double.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = s.find('e');
  std::string_view mant = s.substr(0, e);
  // atoi accepts the sign and leading zeros, so "+03" gives 3.
  exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  digits.clear();
  // Skipping the point leaves bare digits: 1234.5 arrives as "1.2345e+03" and ends as "12345" with
  // exp 3.
  for (char c : mant)
    if (c >= '0' && c <= '9') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Digits of precision the scripting language's general format keeps in fixed notation: it
// switches to the exponent form once the exponent reaches this many digits (or the shortest
// round-trip digits, when there are more), so 1e14 prints in full, 1e15 as "1E+15", 1e7f as "1E+07".
template <class F>
constexpr int kGeneralPrecision = std::is_same_v<F, float> ? 7 : 15;

template <class F>
std::string ShortestText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Zero has no leading digit to lay out, and the value < 0 test below would miss the sign of -0.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  std::string digits;
  int exp = 0;
  const bool negative = value < 0;
  ShortestDigits(negative ? -value : value, digits, exp);
  std::string out = negative ? "-" : "";
  // The lower bound keeps 0.0001 (exp -4) in fixed notation, while 0.00001 prints as "1E-05".
  if (exp >= std::max(kGeneralPrecision<F>, static_cast<int>(digits.size())) || exp < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return out + e;
  }
  // For 0.0012 exp is -3, so two zeros go between the point and "12".
  if (exp < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exp - 1), '0');
    out += digits;
  } else if (static_cast<int>(digits.size()) <= exp + 1) {
    // A whole number whose trailing zeros were stripped gets them back: 1200 is "12" with exp 3,
    // so two zeros are added.
    out += digits;
    out.append(static_cast<std::size_t>(exp + 1) - digits.size(), '0');
  } else {
    // The point falls inside the digits: "12345" with exp 3 splits after four digits into
    // "1234.5".
    out.append(digits, 0, static_cast<std::size_t>(exp + 1));
    out += '.';
    out.append(digits, static_cast<std::size_t>(exp + 1));
  }
  return out;
}

// The width counts digits and not the sign, so -5 at width 3 gives "-005". A width of -1 pads
// nothing.
std::string PadDigits(std::string digits, int width, bool negative) {
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string FloatToText(float value) { return ShortestText(value); }
std::string DoubleToText(double value) { return ShortestText(value); }

std::string FormatArg::Render(std::string_view spec) const {
  const char code = spec.empty() ? '\0' : spec[0];
  // A spec without a number leaves -1, which means no padding for d and x and two decimals for f
  // and n.
  const int width = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : -1;
  const bool integral = kind == Kind::Signed || kind == Kind::Unsigned;
  if ((code == 'd' || code == 'D') && integral) {
    const bool negative = kind == Kind::Signed && i < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest 64-bit
    // value, where -i would overflow.
    const std::uint64_t mag = kind == Kind::Signed ? (negative ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i)) : u;
    return PadDigits(std::to_string(mag), width, negative);
  }
  if ((code == 'x' || code == 'X') && integral) {
    char buf[32];
    const std::uint64_t v = kind == Kind::Signed ? static_cast<std::uint64_t>(i) : u;
    std::snprintf(buf, sizeof buf, code == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(v));
    return PadDigits(buf, width, false);
  }
  if ((code == 'f' || code == 'F' || code == 'n' || code == 'N') && (integral || kind == Kind::Float || kind == Kind::Double)) {
    const double v = kind == Kind::Signed ? static_cast<double>(i) : kind == Kind::Unsigned ? static_cast<double>(u) : d;
    char buf[512];
    // The largest double has 309 digits before the point, so the buffer holds it with the default
    // two decimals.
    std::snprintf(buf, sizeof buf, "%.*f", width < 0 ? 2 : width, v);
    return buf;
  }
  switch (kind) {
    case Kind::Text: return text;
    case Kind::Signed: return std::to_string(i);
    case Kind::Unsigned: return std::to_string(u);
    // Narrowing loses nothing, because MakeFormatArg widened this value from a float. It is needed
    // to get the float's own shortest digits.
    case Kind::Float: return FloatToText(static_cast<float>(d));
    case Kind::Double: return DoubleToText(d);
    case Kind::Bool: return BoolToText(b);
  }
  return text;
}

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (std::size_t pos = 0; pos < format.size();) {
    const char c = format[pos];
    // A placeholder consumes its own closing brace further down, so a brace seen here is literal
    // text and must be doubled.
    if (c == '}') {
      if (pos + 1 < format.size() && format[pos + 1] == '}') {
        out += '}';
        pos += 2;
        continue;
      }
      throw FormatError("Input string was not in a correct format.");
    }
    if (c != '{') {
      out += c;
      ++pos;
      continue;
    }
    if (pos + 1 < format.size() && format[pos + 1] == '{') {
      out += '{';
      pos += 2;
      continue;
    }
    const auto close = format.find('}', pos);
    if (close == std::string_view::npos) throw FormatError("Input string was not in a correct format.");
    std::string_view item = format.substr(pos + 1, close - pos - 1);
    std::string_view spec;
    // The spec is cut off before the comma is looked for, so a comma inside the spec is not taken
    // for an alignment.
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int align = 0;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      align = std::atoi(std::string(item.substr(comma + 1)).c_str());
      item = item.substr(0, comma);
    }
    int index = -1;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    // The whole item must be one number: "{}", "{ 0}" and "{0x}" fail here, as does a negative
    // index.
    if (ec != std::errc() || p != item.data() + item.size() || index < 0)
      throw FormatError("Input string was not in a correct format.");
    if (static_cast<std::size_t>(index) >= args.size())
      throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    std::string value = args[static_cast<std::size_t>(index)].Render(spec);
    // The sign of align picks the side: 42 under "{0,5}" gets three spaces before it, under
    // "{0,-5}" three after it. A longer value is not cut.
    const std::size_t w = static_cast<std::size_t>(align < 0 ? -align : align);
    if (value.size() < w) {
      if (align > 0) value.insert(0, w - value.size(), ' ');
      else value.append(w - value.size(), ' ');
    }
    out += value;
    // Scanning resumes after the placeholder, so braces inside an argument's text are not
    // interpreted.
    pos = close + 1;
  }
  return out;
}

}  // namespace KV
