#pragma once
// Compact text of large amounts: three significant digits and a unit suffix ("1.23K", "15.7K",
// "123M", "7.7cz"). Below 1000 a number prints as it is ("999", "0.5"); past the last unit it prints
// in full before "cz" ("1000cz"), still to three significant digits.
#include <array>
#include <string>
#include <string_view>

namespace KV {

class DoubleHelper {
 public:
  static constexpr std::size_t kSuffixCount = 82;

  static std::string ToString(int num);
  static std::string ToString(float num);
  static std::string ToString(double num);

  // |d| to `digits` significant digits, ties to even; the sign is dropped.
  static double Round(double d, int digits);
  // The compact text of a non-negative number.
  static std::string Minify(double num);
  // A plain number ("1234.5"); no suffixes. Throws std::invalid_argument for anything else.
  static double ToDouble(std::string_view str);

  // Entry k stands for 10^(3(k+1)): "K", "M", "B", "T", then "aa" ... "az", "ba" ... "bz", "ca" ... "cz".
  static const std::array<std::string, kSuffixCount>& Suffixes();

 private:
  static std::array<std::string, kSuffixCount> InitSuffixes();
};

}  // namespace KV
