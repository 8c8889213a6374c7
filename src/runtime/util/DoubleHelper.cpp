#include "runtime/util/DoubleHelper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/util/Format.h"

namespace KV {

namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz";

// The nearest double to 10^exponent. pow() is not always correctly rounded (10^210 comes out one
// unit low), and a unit one unit too low or too high moves an amount across a suffix boundary.
double PowerOfTen(int exponent) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "1e%d", exponent);
  double value = 0;
  std::from_chars(text, text + length, value);
  return value;
}

// The unit of suffix k: 10^(3(k+1)).
const std::array<double, DoubleHelper::kSuffixCount>& Units() {
  static const auto units = [] {
    std::array<double, DoubleHelper::kSuffixCount> table{};
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = PowerOfTen(3 * static_cast<int>(k + 1));
    return table;
  }();
  return units;
}

// "0.##" as the scripting language's custom format does it: the value to 15 significant digits,
// those to at most two decimals (half away from zero), no trailing zeros, no exponent, no
// grouping. Fifteen digits keep binary noise out of very large quotients: 1e300 / 1e246 prints as
// a 1 and 54 zeros, not as 999999999999999908...
std::string TwoDecimals(double value) {
  if (!std::isfinite(value)) return DoubleToText(value);
  if (value == 0) return "0";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), end, exponent);

  // digits[i] is the digit of 10^(exponent - i); keep those down to 10^-2.
  const int kept = exponent + 3;
  if (kept < 0) return "0";
  bool carry = static_cast<std::size_t>(kept) < digits.size() && digits[static_cast<std::size_t>(kept)] >= '5';
  if (static_cast<std::size_t>(kept) < digits.size()) digits.resize(static_cast<std::size_t>(kept));
  for (std::size_t i = digits.size(); carry && i-- > 0;) {
    carry = digits[i] == '9';
    digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
  }
  if (carry) {
    digits.insert(digits.begin(), '1');
    ++exponent;
  }

  const int integerDigits = exponent + 1;
  std::string integer;
  std::string fraction;
  if (integerDigits <= 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
  } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
    integer = digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(integerDigits));
    fraction = digits.substr(static_cast<std::size_t>(integerDigits));
  }
  if (fraction.size() > 2) fraction.resize(2);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (integer == "0" && fraction.empty()) return "0";
  std::string out = value < 0 ? "-" : "";
  out += integer;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

}  // namespace

std::array<std::string, DoubleHelper::kSuffixCount> DoubleHelper::InitSuffixes() {
  std::array<std::string, kSuffixCount> suffixes;
  std::size_t k = 0;
  for (const char* unit : {"K", "M", "B", "T"}) suffixes[k++] = unit;
  for (char first : {'a', 'b', 'c'})
    for (char letter : kAlphabet) suffixes[k++] = std::string{first, letter};
  return suffixes;
}

const std::array<std::string, DoubleHelper::kSuffixCount>& DoubleHelper::Suffixes() {
  static const std::array<std::string, kSuffixCount> suffixes = InitSuffixes();
  return suffixes;
}

std::string DoubleHelper::ToString(int num) { return ToString(static_cast<double>(num)); }

std::string DoubleHelper::ToString(float num) { return ToString(static_cast<double>(num)); }

std::string DoubleHelper::ToString(double num) {
  if (num == 0) return "0";
  const std::string text = Minify(Round(num, 3));
  return num < 0 ? "-" + text : text;
}

double DoubleHelper::Round(double d, int digits) {
  const double a = std::fabs(d);
  if (a == 0) return 0;
  const int exponent = static_cast<int>(std::floor(std::log10(a))) + 1;
  const double p = std::pow(10.0, exponent);
  // Decimal rounding of the fraction a / p (in [0.1, 1)): scale, round half to even.
  const double scale = std::pow(10.0, digits);
  const double mantissa = std::nearbyint(a / p * scale);
  if (!std::isfinite(p) || !std::isfinite(mantissa)) return p * (mantissa / scale);
  // Scaling back as p x mantissa / scale rounds twice and can land just below a power of ten
  // (10^201 came out as 9.99...e200, shown as "1000cj"). Reading the decimal "mantissa e k" rounds
  // once, to the double nearest the decimal result.
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%.0fe%d", mantissa, exponent - digits);
  double result = 0;
  std::from_chars(text, text + length, result);
  return result;
}

std::string DoubleHelper::Minify(double num) {
  const auto& suffixes = Suffixes();
  const auto& units = Units();
  for (std::size_t k = kSuffixCount; k-- > 0;)
    if (num >= units[k]) return TwoDecimals(num / units[k]) + suffixes[k];
  return DoubleToText(num);
}

double DoubleHelper::ToDouble(std::string_view str) {
  double value = 0;
  const char* end = str.data() + str.size();
  auto [ptr, error] = std::from_chars(str.data(), end, value);
  if (error != std::errc() || ptr != end || str.empty())
    throw std::invalid_argument("not a number: \"" + std::string(str) + "\"");
  return value;
}

}  // namespace KV
