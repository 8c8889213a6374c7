// The one reading of numbers and paths that every `farm` command shares.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/util/CommandLineNumber.h"
#include "runtime/util/CommandLinePath.h"

namespace {

TEST(CommandLineNumber, OnlyPlainDigitsAreAWholeNumber) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> value;
  };
  // The largest 64-bit value is accepted and the next one up refused, so overflow gives nullopt
  // rather than a wrapped or clamped number. Leading zeros are allowed and do not mean octal:
  // "007" is 7.
  const Case cases[] = {
      {"0", 0},       {"5", 5},          {"007", 7},          {"18446744073709551615", UINT64_MAX},
      {"", {}},       {" 5", {}},        {"5 ", {}},          {"+5", {}},
      {"-1", {}},     {"0x10", {}},      {"1e3", {}},         {"5.0", {}},
      {"18446744073709551616", {}},      {"99999999999999999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(KV::ParseWholeNumber(c.text), c.value);
  }
  // The second argument is an inclusive upper limit: under 100, the text "100" passes and "101"
  // gives nullopt.
  EXPECT_EQ(KV::ParseWholeNumber("100", 100), 100u);
  EXPECT_EQ(KV::ParseWholeNumber("101", 100), std::nullopt);
}

TEST(CommandLineNumber, ADecimalIsDigitsWithOnePointAtMost) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Digits on one side of the point are enough, so ".5" and "2." pass while a lone "." does not.
  // Hex, exponents, "inf" and "nan" are listed because strtod would accept them.
  const Case cases[] = {
      {"5", 5.0},   {"0.5", 0.5}, {".5", 0.5},  {"2.", 2.0},  {"10080", 10080.0},
      {"", {}},     {".", {}},    {" 5", {}},   {"5 ", {}},   {"-5", {}},   {"+5", {}},
      {"0x10", {}}, {"1e1", {}},  {"1.2.3", {}}, {"inf", {}}, {"nan", {}},  {"5,0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(KV::ParseDecimalNumber(c.text), c.value);
  }
}

TEST(CommandLinePath, ANameOrPathLongerThanTheSystemTakesIsOneLine) {
  // A name of exactly 255 bytes is still allowed, and nullopt means there is nothing to complain
  // about.
  EXPECT_EQ(KV::CheckPathLength("--data-dir", "/tmp/" + std::string(255, 'a')), std::nullopt);
  const auto name = KV::CheckPathLength("--data-dir", "/tmp/" + std::string(256, 'a') + "/x");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->rfind("--data-dir \"/tmp/aaa", 0), 0u) << *name;
  EXPECT_NE(name->find("is longer than 255 bytes"), std::string::npos) << *name;
  EXPECT_LT(name->size(), 200u) << "the name is shortened in the line";
  // Forty names of 200 letters, each with its slash, make 8040 bytes. Each name stays under 255,
  // so just the limit on the whole path can be what refuses it.
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "/" + std::string(200, 'b');
  const auto whole = KV::CheckPathLength("--report", deep);
  ASSERT_TRUE(whole);
  EXPECT_NE(whole->find("is longer than 4095 bytes"), std::string::npos) << *whole;
}

}  // namespace
