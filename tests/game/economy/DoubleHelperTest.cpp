#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/util/DoubleHelper.h"

namespace {

// The double nearest 10^n (std::pow is a unit off for some n).
double Power(int n) { return std::stod("1e" + std::to_string(n)); }

struct Case {
  double num;
  std::string text;
};

TEST(DoubleHelperTest, CompactTextOfAmounts) {
  const Case cases[] = {
      {0, "0"},          {45, "45"},          {999, "999"},        {1000, "1K"},
      {1234, "1.23K"},   {15678, "15.7K"},    {999999, "1M"},      {123456789, "123M"},
      {-2500, "-2.5K"},  {1e15, "1aa"},       {2e18, "2ab"},       {5e93, "5ba"},
      {7.7e246, "7.7cz"}, {0.5, "0.5"},       {1235, "1.24K"},     {1245, "1.24K"},  // ties go to even
      {999.5, "1K"},     {1e249, "1000cz"},   {-0.25, "-0.25"},    {12.345, "12.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(KV::DoubleHelper::ToString(c.num), c.text) << c.num;
  EXPECT_EQ(KV::DoubleHelper::ToString(1500), "1.5K");
  EXPECT_EQ(KV::DoubleHelper::ToString(0.1f), "0.1");
}

TEST(DoubleHelperTest, RoundKeepsSignificantDigitsAndDropsTheSign) {
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::Round(1234, 3), 1230);
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::Round(-15678, 3), 15700);
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::Round(999999, 3), 1000000);
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::Round(0.012345, 2), 0.012);
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::Round(125, 2), 120);  // ties to even
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::Round(135, 2), 140);
}

TEST(DoubleHelperTest, EightyTwoSuffixesEachAThousandTimesTheLast) {
  const auto& s = KV::DoubleHelper::Suffixes();
  EXPECT_EQ(s[0], "K");
  EXPECT_EQ(s[3], "T");
  EXPECT_EQ(s[4], "aa");
  EXPECT_EQ(s[29], "az");
  EXPECT_EQ(s[30], "ba");
  EXPECT_EQ(s[56], "ca");
  EXPECT_EQ(s[81], "cz");
  for (std::size_t k = 0; k < s.size(); ++k)
    EXPECT_EQ(KV::DoubleHelper::Minify(Power(3 * static_cast<int>(k + 1))), "1" + s[k]) << k;
}

// At every unit, the amount itself and amounts a hair either side round to one of that unit; the
// rounded value must not fall just short of the unit and show as "1000" of the unit below.
TEST(DoubleHelperTest, EveryUnitBoundaryShowsOneOfThatUnit) {
  const auto& s = KV::DoubleHelper::Suffixes();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double unit = Power(3 * static_cast<int>(k + 1));
    const double near[] = {unit, std::nextafter(unit, kInf), std::nextafter(unit, 0.0), unit * (1 + 1e-9),
                           unit * (1 - 1e-9)};
    for (double value : near) {
      EXPECT_EQ(KV::DoubleHelper::ToString(value), "1" + s[k]) << value;
      EXPECT_EQ(KV::DoubleHelper::ToString(-value), "-1" + s[k]) << -value;
    }
    // The largest three digits of the unit below stay below it.
    if (k > 0) EXPECT_EQ(KV::DoubleHelper::ToString(unit * 0.999), "999" + s[k - 1]) << k;
  }
}

// Past the last unit the amount prints in full before "cz", still three significant digits and
// no binary noise: 1e300 is a 1 and 54 zeros.
TEST(DoubleHelperTest, AmountsPastTheLastUnitKeepThreeSignificantDigits) {
  const Case cases[] = {
      {1e249, "1000cz"},
      {1.23e250, "12300cz"},
      {1e300, "1" + std::string(54, '0') + "cz"},
      {-4.56e307, "-456" + std::string(59, '0') + "cz"},
      {1.234567e280, "123" + std::string(32, '0') + "cz"},
  };
  for (const Case& c : cases) EXPECT_EQ(KV::DoubleHelper::ToString(c.num), c.text) << c.num;
}

TEST(DoubleHelperTest, ToDoubleReadsPlainNumbersOnly) {
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::ToDouble("1234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::ToDouble("-2e3"), -2000);
  EXPECT_THROW(KV::DoubleHelper::ToDouble("1.5K"), std::invalid_argument);
  EXPECT_THROW(KV::DoubleHelper::ToDouble(""), std::invalid_argument);
}

}  // namespace
