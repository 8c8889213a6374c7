#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/util/DoubleHelper.h"

namespace {

struct Case {
  double num;
  const char* text;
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
    EXPECT_EQ(KV::DoubleHelper::Minify(std::pow(10.0, 3.0 * static_cast<double>(k + 1))), "1" + s[k]) << k;
}

TEST(DoubleHelperTest, ToDoubleReadsPlainNumbersOnly) {
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::ToDouble("1234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(KV::DoubleHelper::ToDouble("-2e3"), -2000);
  EXPECT_THROW(KV::DoubleHelper::ToDouble("1.5K"), std::invalid_argument);
  EXPECT_THROW(KV::DoubleHelper::ToDouble(""), std::invalid_argument);
}

}  // namespace
