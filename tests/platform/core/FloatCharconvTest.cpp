// The browser build's floating-point to_chars/from_chars (its libc++ has none) against the native
// library's: tables print floats through them, and a table must encode byte for byte everywhere.
#include "platform/compat/web/FloatCharconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Passing 0 as fmt picks the overload without a format, which settles on fixed or scientific by
// itself; other numbers are cast to chars_format. The string is cut at r.ptr because to_chars
// writes no terminator.
template <class F>
std::string Native(F value, int fmt) {
  // Fixed notation sets the size: the largest double has 309 digits and the smallest denormal
  // takes 326 characters, so 512 holds both.
  char text[512];
  auto r = fmt == 0 ? std::to_chars(text, text + sizeof text, value)
                    : std::to_chars(text, text + sizeof text, value, static_cast<std::chars_format>(fmt));
  return std::string(text, r.ptr);
}

template <class F>
std::string Ours(F value, int fmt) {
  char text[512];
  auto r = farm_compat::ToCharsShortest(text, text + sizeof text, value, fmt);
  return std::string(text, r.ptr);
}

template <class F>
std::vector<F> Samples(std::uint64_t seed, int count) {
  std::vector<F> out = {F(0), F(-0.0), F(0.1), F(1), F(100), F(1e7), F(123456792), F(1e15), F(1e16), F(1e22),
                        F(0.001), F(1e-5), F(-2.5), std::numeric_limits<F>::max(), std::numeric_limits<F>::min(),
                        std::numeric_limits<F>::denorm_min(), std::numeric_limits<F>::lowest(), F(33554432), F(9.5e-5)};
  for (int i = 0; i < count; ++i) {
    // A linear congruential step in unsigned arithmetic, which wraps modulo 2^64: one seed gives
    // the same samples on each run.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    F value;
    // The low bits of such a generator repeat with short periods, so a float takes the upper half.
    if constexpr (sizeof(F) == 4) value = std::bit_cast<float>(static_cast<std::uint32_t>(seed >> 32));
    else value = std::bit_cast<double>(seed);
    // Random bits can also spell infinity or NaN, which are skipped. The everyday value keeps 24
    // bits, at most 16777215, and divides by 1024: it stays below 16384 and fits a float exactly.
    if (std::isfinite(value)) out.push_back(value);
    // Also values of everyday size, where the fixed form wins.
    out.push_back(static_cast<F>(static_cast<double>(seed >> 40) / 1024.0));
  }
  return out;
}

template <class F>
void ExpectSameAsNative(const char* type) {
  const int formats[] = {0, static_cast<int>(std::chars_format::scientific), static_cast<int>(std::chars_format::fixed),
                         static_cast<int>(std::chars_format::general)};
  int mismatches = 0;
  // Differences past the ninth are counted but not printed; the test has failed by then, and
  // thousands of samples would flood the output.
  for (F value : Samples<F>(sizeof(F), 4000))
    for (int fmt : formats)
      if (Native(value, fmt) != Ours(value, fmt) && ++mismatches < 10)
        ADD_FAILURE() << type << " " << Native(value, static_cast<int>(std::chars_format::scientific)) << " format " << fmt
                      << ": native " << Native(value, fmt) << ", ours " << Ours(value, fmt);
}

TEST(FloatCharconv, ShortestFormsMatchTheNativeLibrary) {
  ExpectSameAsNative<float>("float");
  ExpectSameAsNative<double>("double");
}

TEST(FloatCharconv, PrecisionFormsMatchTheNativeLibrary) {
  for (double value : Samples<double>(7, 500))
    for (auto fmt : {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general})
      for (int precision : {0, 3, 14}) {
        char a[512], b[512];
        auto ra = std::to_chars(a, a + sizeof a, value, fmt, precision);
        auto rb = farm_compat::ToCharsPrecision(b, b + sizeof b, value, fmt, precision);
        ASSERT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << value;
      }
}

TEST(FloatCharconv, ReadingAcceptsAndRefusesWhatTheNativeLibraryDoes) {
  // The inputs probe where reading stops as well as what it yields: "12abc" ends at offset 2, and
  // "1e+" reads as 1 with the unfinished exponent left over.
  const char* cases[] = {"2.5", "-0", "1e400", "-1e400", "1e-400", "4.9e-324", "0x1p3", "+1", " 1", "", "-", ".5",
                         "5.", "1e", "1e+", "inf", "-Infinity", "nan", "12abc", "1.5e3x", "e5", "."};
  for (const char* text : cases) {
    const char* end = text + std::strlen(text);
    double native = -7, ours = -7;
    auto rn = std::from_chars(text, end, native);
    auto ro = farm_compat::FromChars(text, end, ours, std::chars_format::general);
    EXPECT_EQ(rn.ec, ro.ec) << '"' << text << '"';
    EXPECT_EQ(rn.ptr - text, ro.ptr - text) << '"' << text << '"';
    // Comparing bits tells -0 from 0, which == would not. NaN is left out since its bits may
    // differ between libraries.
    if (rn.ec == std::errc() && !std::isnan(native)) EXPECT_EQ(std::bit_cast<std::uint64_t>(native), std::bit_cast<std::uint64_t>(ours)) << text;
    float nf = -7, of = -7;
    auto fn = std::from_chars(text, end, nf);
    auto fo = farm_compat::FromChars(text, end, of, std::chars_format::general);
    EXPECT_EQ(fn.ec, fo.ec) << "float \"" << text << '"';
    if (fn.ec == std::errc() && !std::isnan(nf)) EXPECT_EQ(nf, of) << text;
  }
}

}  // namespace
