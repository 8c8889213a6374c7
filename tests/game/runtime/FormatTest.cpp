#include <gtest/gtest.h>

#include <string>

#include "runtime/util/Format.h"

namespace {

enum class Fruit { Apple, Pear };
std::string_view ToString(Fruit f) { return f == Fruit::Apple ? "Apple" : "Pear"; }
enum class Plain { A = 7 };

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

TEST(FormatTest, MalformedFormatsFail) {
  EXPECT_THROW(KV::Format("{1}", 1), KV::FormatError);
  EXPECT_THROW(KV::Format("{0", 1), KV::FormatError);
  EXPECT_THROW(KV::Format("a } b"), KV::FormatError);
  EXPECT_THROW(KV::Format("{x}", 1), KV::FormatError);
}

}  // namespace
