/*
 * Checks file hashing, sizing and deletion on real files in the test world's data folder, then the
 * text helpers on memory alone. The text half covers a fixed-size byte buffer in both directions:
 * writing cuts at a whole character and zeroes the rest, and reading stops at the first zero byte,
 * so the two depend on each other. Display width and ordinal suffixes are checked from tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/util/FileHelper.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using KV::FileHelper;

class FileHelperTest : public farmtest::WorldTest {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is handed out. Writing the same name again replaces the content, and binary
  // mode keeps line ends untouched.
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dataPath() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
};

TEST_F(FileHelperTest, MD5HashOfKnownFilesIsUpperCaseHex) {
  struct Case {
    const char* content;
    const char* digest;
  };
  const Case cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileHelper::MD5Hash(Write("f.bin", c.content)), c.digest) << c.content;

  // Larger than one read chunk, so the digest must be carried across reads.
  std::string big(200 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
  const std::string once = FileHelper::MD5Hash(Write("big.bin", big));
  EXPECT_EQ(once.size(), 32u);
  // One bit changes at 150 KiB of 200, so a digest that covered only the beginning of the file
  // would stay the same and fail here.
  big[150 * 1024] ^= 1;
  EXPECT_NE(FileHelper::MD5Hash(Write("big.bin", big)), once);
}

TEST_F(FileHelperTest, MD5HashOfAMissingFileIsEmptyAndQuietButAnUnreadableOneIsLogged) {
  farmtest::LogCapture log;
  EXPECT_EQ(FileHelper::MD5Hash(dataPath() / "nothing.here"), "");
  EXPECT_TRUE(log.lines().empty());

  // A folder exists but cannot be read as a file, which separates the logged failure from the
  // silent one for a missing path.
  const fs::path folder = dataPath() / "a folder";
  fs::create_directory(folder);
  EXPECT_EQ(FileHelper::MD5Hash(folder), "");
  EXPECT_TRUE(log.Contains("File is Error: " + folder.string() + " ")) << (log.lines().empty() ? "" : log.lines()[0].message);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(FileHelperTest, GetFileSizeIsTheLengthOrZero) {
  EXPECT_EQ(FileHelper::GetFileSize(Write("sized", std::string(1234, 'x'))), 1234);
  EXPECT_EQ(FileHelper::GetFileSize(Write("empty", "")), 0);
  EXPECT_EQ(FileHelper::GetFileSize(dataPath() / "missing"), 0);
}

TEST_F(FileHelperTest, DeleteFileRemovesAnExistingFileAndLogsIt) {
  farmtest::LogCapture log;
  const fs::path p = Write("old.sav", "record");
  EXPECT_TRUE(FileHelper::DeleteFile(p));
  EXPECT_FALSE(fs::exists(p));
  EXPECT_TRUE(log.Contains("[Kolvi] 删除文件:" + p.string()));

  // Without clearing, the message of the first deletion would hide whether the second one stays
  // silent.
  log.Clear();
  EXPECT_FALSE(FileHelper::DeleteFile(p));
  EXPECT_TRUE(log.lines().empty()) << "nothing to delete, nothing to say";

  const fs::path folder = dataPath() / "keep";
  fs::create_directory(folder);
  EXPECT_FALSE(FileHelper::DeleteFile(folder));
  EXPECT_TRUE(fs::exists(folder)) << "only files are deleted";
}

// Copies by length and not up to a terminator, so zero bytes inside a case reach the decoder.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FileHelperTextTest, TdrBytesToStringStopsAtNulAndDropsEmoji) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // Cases with a zero inside pass their length, because a plain literal would be cut at the zero.
  // Literals such as "\x80" "b" are split because b is a hex digit and would be taken into the
  // escape. The dropped range runs from U+1F300 to U+1F6FF with both ends included.
  const Case cases[] = {
      {std::string("abc\0def", 7), "abc"},
      {std::string("\0abc", 4), ""},
      {"", ""},
      {"农场 farm", "农场 farm"},
      {"a\xF0\x9F\x98\x80" "b", "ab"},              // U+1F600 grinning face
      {"\xF0\x9F\x8C\x80x", "x"},                   // U+1F300, first of the range
      {"\xF0\x9F\x9B\xBFy", "y"},                   // U+1F6FF, last of the range
      {"\xF0\x9F\x9A\x80z", "z"},                   // U+1F680 rocket
      {"\xF0\x9F\x8B\xBF", "\xF0\x9F\x8B\xBF"},     // U+1F2FF stays
      {"\xF0\x9F\x9C\x80", "\xF0\x9F\x9C\x80"},     // U+1F700 stays
      {"\xE2\x98\x80", "\xE2\x98\x80"},             // U+2600 sun stays
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},           // a stray byte reads as U+FFFD
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x81", ""},
  };
  for (const auto& c : cases) {
    const auto bytes = Bytes(c.bytes);
    EXPECT_EQ(FileHelper::TdrBytesToString(bytes), c.text) << c.bytes;
  }
  EXPECT_EQ(FileHelper::TdrBytesToString({}), "");
}

TEST(FileHelperTextTest, StringToTdrBytesStaysInsideTheBufferAndEndsOnAWholeCharacter) {
  struct Case {
    std::size_t size;
    std::string text;
    std::size_t written;
    std::string readBack;
  };
  // A text may fill the buffer completely and then has no terminator, as with "exactly8". In "a中b"
  // the first two characters take 1 + 3 = 4 bytes, so b is left out; with 3 bytes only the a fits
  // and 1 is returned.
  const Case cases[] = {
      {8, "hi", 2, "hi"},
      {8, "exactly8", 8, "exactly8"},
      {4, "overflowing", 4, "over"},
      {4, "a中b", 4, "a中"},
      {3, "a中", 1, "a"},      // the three bytes of 中 do not fit after "a"
      {2, "中", 0, ""},
      {0, "anything", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " into " + std::to_string(c.size));
    // Guard bytes around the buffer catch a write past either end.
    std::vector<std::uint8_t> memory(c.size + 8, 0xAB);
    // The span starts four bytes in, which leaves four guard bytes on each side even when the
    // buffer itself is empty.
    std::span<std::uint8_t> buffer(memory.data() + 4, c.size);
    EXPECT_EQ(FileHelper::StringToTdrBytes(buffer, c.text), c.written);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(memory[i], 0xAB);
      EXPECT_EQ(memory[memory.size() - 1 - i], 0xAB);
    }
    // Reading back also proves that the unused tail was zeroed: after "hi" in 8 bytes, a leftover
    // 0xAB would be decoded as more text.
    EXPECT_EQ(FileHelper::TdrBytesToString(buffer), c.readBack);
  }
}

TEST(FileHelperTextTest, StringToTdrBytesClearsWhatAnOlderLongerTextLeft) {
  std::array<std::uint8_t, 16> buffer{};
  FileHelper::StringToTdrBytes(buffer, "hello farmer");
  FileHelper::StringToTdrBytes(buffer, "hi");
  EXPECT_EQ(FileHelper::TdrBytesToString(buffer), "hi");
  // The first text used 12 bytes, so one terminator at index 2 would satisfy the read above and
  // still leave old bytes behind it.
  for (std::size_t i = 2; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0) << i;
}

// Counted per UTF-16 unit: an emoji is a surrogate pair, two wide units.
TEST(FileHelperTextTest, VisualLengthCountsWideUtf16UnitsTwice) {
  struct Case {
    std::string text;
    int length;
  };
  // Units from 256 up count as two: "a中b" gives 1 + 2 + 1 = 4, and the ear of rice with 中 and x
  // gives 4 + 2 + 1 = 7. Counting ends at a zero, so "ab\0cd" gives 2.
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {"\xC3\xA9t\xC3\xA9", 3},  // é is below 256
      {"中文", 4}, {"a中b", 4}, {std::string("ab\0cd", 5), 2}, {"\xC4\x80", 2},  // U+0100 is wide
      {"\xEF\xBF\xBF", 2},                                                    // U+FFFF, last of the plane
      {"a\xF0\x9F\x98\x80", 5},                                               // U+1F600
      {"\xF0\x90\x80\x80", 4},                                               // U+10000, first outside
      {"\xF0\x9F\x8C\xBE中x", 7},                                            // U+1F33E ear of rice
  };
  for (const auto& c : cases) EXPECT_EQ(FileHelper::GetStringVisualLength(c.text), c.length) << c.text;
}

TEST(FileHelperTextTest, OrdinalSuffixFollowsTheLastDigitAlone) {
  struct Case {
    int num;
    const char* text;
  };
  // Zero is a case of its own and stays bare, although 10 and 100 end in the same digit and take
  // "th". The sign does not affect the choice: -12 ends in 2 and takes "nd".
  const Case cases[] = {{0, "0"},      {1, "1st"},    {2, "2nd"},    {3, "3rd"},    {4, "4th"},
                        {10, "10th"},  {11, "11st"},  {12, "12nd"},  {13, "13rd"},  {21, "21st"},
                        {22, "22nd"},  {100, "100th"}, {101, "101st"}, {-1, "-1st"}, {-12, "-12nd"}};
  for (const auto& c : cases) EXPECT_EQ(FileHelper::GetOrdinalStr(c.num), c.text) << c.num;
}

}  // namespace
