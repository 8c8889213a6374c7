#include "runtime/util/DoubleHelper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/util/Format.h"

namespace KV {

namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz";

// "0.##": at most two decimals, no trailing zeros, a point, no grouping.
std::string TwoDecimals(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text(buffer);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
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
  const double p = std::pow(10.0, std::floor(std::log10(a)) + 1);
  // Decimal rounding of the fraction a / p (in [0.1, 1)): scale, round half to even, scale back.
  const double scale = std::pow(10.0, digits);
  return p * (std::nearbyint(a / p * scale) / scale);
}

std::string DoubleHelper::Minify(double num) {
  const auto& suffixes = Suffixes();
  for (int n = 3 * static_cast<int>(kSuffixCount); n >= 3; n -= 3) {
    const double unit = std::pow(10.0, n);
    if (num >= unit) return TwoDecimals(num / unit) + suffixes[static_cast<std::size_t>(n / 3 - 1)];
  }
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
