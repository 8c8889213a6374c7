#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/util/Format.h"

namespace {

enum class Fruit { Apple, Pear };
std::string_view ToString(Fruit f) { return f == Fruit::Apple ? "Apple" : "Pear"; }
enum class Plain { A = 7 };
// Named like the game's enums: a switch over the names, "" for any other value.
enum class Named { One = 1 };
std::string_view ToString(Named n) { return n == Named::One ? "One" : ""; }
enum class Wide : std::uint64_t { Top = 0xFFFFFFFFFFFFFFFF };

TEST(FormatTest, ValuesPrintAsTheScriptingLanguagePrintsThem) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {KV::Format("{0}", true), "True"},
      {KV::Format("{0}", false), "False"},
      {KV::Format("{0}", 0.1f), "0.1"},
      {KV::Format("{0}", 1.5), "1.5"},
      {KV::Format("{0}", 100000.0), "100000"},
      {KV::Format("{0}", 1e15), "1E+15"},
      {KV::Format("{0}", 0.00001), "1E-05"},
      {KV::Format("{0}", 0.0001), "0.0001"},
      {KV::Format("{0}", -2.25f), "-2.25"},
      {KV::Format("{0}", 3.0f), "3"},
      {KV::Format("{0}", Fruit::Pear), "Pear"},
      {KV::Format("{0}", Plain::A), "7"},
      {KV::Format("{0:d2}:{1:d2}:{2:D2}", 1, 2, 30), "01:02:30"},
      {KV::Format("{0:d2}", -5), "-05"},
      {KV::Format("{0:d2}", 123), "123"},
      {KV::Format("{0:F2}", 3.14159), "3.14"},
      {KV::Format("[{0,4}|{1,-3}]", 7, "a"), "[   7|a  ]"},
      {KV::Format("{{{0}}}", 5), "{5}"},
      {KV::Format("{1}{0}{1}", "x", std::string("y")), "yxy"},
      {KV::Format("no placeholders"), "no placeholders"},
      {KV::Format("{0}{1}", 'x', static_cast<unsigned char>(7)), "x7"},
      {KV::Format("[{0}]", static_cast<const char*>(nullptr)), "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The general format keeps fixed notation while the exponent is below the type's precision (15
// digits for a double, 7 for a float) or below its shortest round-trip digit count when that is
// larger, and above 1e-5; the digits are the shortest that read back as the same type.
TEST(FormatTest, FloatsAndDoublesSwitchToTheExponentFormAtTheirOwnPrecision) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {KV::ToText(1234567.0f), "1234567"},
      {KV::ToText(1e7f), "1E+07"},
      {KV::ToText(1e10f), "1E+10"},
      {KV::ToText(1.5e7f), "1.5E+07"},
      {KV::ToText(-1e10f), "-1E+10"},
      {KV::ToText(12345678.0f), "12345678"},  // eight round-trip digits: still fixed
      {KV::ToText(3.4028235e38f), "3.4028235E+38"},
      {KV::ToText(0.1f), "0.1"},
      {KV::ToText(1.1f), "1.1"},
      {KV::ToText(0.0001f), "0.0001"},
      {KV::ToText(1e-5f), "1E-05"},
      {KV::ToText(1e14), "100000000000000"},
      {KV::ToText(1e15), "1E+15"},
      {KV::ToText(1e7), "10000000"},
      {KV::ToText(1e10), "10000000000"},
      {KV::ToText(1234567890123456.8), "1234567890123456.8"},
      {KV::ToText(1.2345678901234568e17), "1.2345678901234568E+17"},
      {KV::ToText(1e300), "1E+300"},
      {KV::ToText(0.0001), "0.0001"},
      {KV::ToText(1.5e-7), "1.5E-07"},
      {KV::Format("{0}|{1}", 1e10f, 1e10), "1E+10|10000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, EnumValuesWithoutANamePrintTheirNumber) {
  EXPECT_EQ(KV::Format("{0}", Named::One), "One");
  EXPECT_EQ(KV::Format("{0}|{1}", static_cast<Named>(9), static_cast<Named>(-3)), "9|-3");
  EXPECT_EQ(KV::Format("{0:d3}", static_cast<Named>(9)), "009");
  EXPECT_EQ(KV::ToText(Wide::Top), "18446744073709551615");
}

TEST(FormatTest, MalformedFormatsFail) {
  EXPECT_THROW(KV::Format("{1}", 1), KV::FormatError);
  EXPECT_THROW(KV::Format("{0", 1), KV::FormatError);
  EXPECT_THROW(KV::Format("a } b"), KV::FormatError);
  EXPECT_THROW(KV::Format("{x}", 1), KV::FormatError);
}

}  // namespace
