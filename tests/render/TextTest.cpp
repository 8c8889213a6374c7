// Texts as the window writes them: the characters the font atlas must hold, the rich-text tags
// that never show.
#include <gtest/gtest.h>

#include "render/text/FontError.h"
#include "render/text/FontFiles.h"
#include "render/text/GlyphSet.h"
#include "render/ui/UiPainter.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

using render::GlyphSet;

// Covers what happens to a text and its fonts before anything is drawn: UTF-8 is decoded into a
// set of characters, the set is turned into ranges for the atlas, markup is stripped, and font
// files are checked on reading. The set remembers that it has grown until TakeChanged reads and
// clears that flag, while changed only looks at it. Unusable font files are reported by a thrown
// FontError.
TEST(GlyphSetTest, ReadsUtf8AndAsksForEachNewCharacterOnce) {
  GlyphSet set;
  EXPECT_TRUE(set.Contains(U'A')) << "printable ASCII is always there";
  EXPECT_FALSE(set.TakeChanged());
  EXPECT_FALSE(set.Add("Lv. 3 / MAX"));
  EXPECT_FALSE(set.changed());

  EXPECT_TRUE(set.Add("升级成功"));
  EXPECT_TRUE(set.Contains(U'升'));
  EXPECT_TRUE(set.Contains(U'功'));
  EXPECT_TRUE(set.TakeChanged());
  EXPECT_FALSE(set.Add("成功"));
  EXPECT_FALSE(set.changed()) << "known characters change nothing";

  // Broken sequences count as the replacement character, and reading goes on after them.
  struct Case {
    std::string text;
    std::vector<char32_t> decoded;
  };
  const Case cases[] = {
      {"a\xC3\xA9z", {U'a', U'\u00E9', U'z'}},
      {"\xE4\xB8", {0xFFFD}},              // cut off by the end
      {"\xE4x", {0xFFFD, U'x'}},           // a lead byte without its continuation
      {"\xFFok", {0xFFFD, U'o', U'k'}},    // not UTF-8 at all
      {"\xF0\x9F\x90\x94", {0x1F414}},     // outside the 16-bit plane: decoded, not baked
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // Next moves i past what it read, so the loop has no step of its own. Broken bytes must move
    // it too, or it would never end: "\xE4x" gives U+FFFD at 0, then x at 1.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(GlyphSet::Next(c.text, i));
    EXPECT_EQ(got, c.decoded) << c.text;
  }
  // Ranges are 16-bit, so this character cannot join them; Add answers false and no change is
  // asked for.
  EXPECT_FALSE(set.Add("\xF0\x9F\x90\x94"));
}

TEST(GlyphSetTest, RangesCoverExactlyTheSet) {
  GlyphSet set;
  set.Add("升级");
  const std::vector<std::uint16_t> ranges = set.Ranges();
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back(), 0) << "zero-terminated";
  // Pairs of first and last character, both included, plus the closing zero make an odd count.
  ASSERT_EQ(ranges.size() % 2, 1u);
  int covered = 0;
  // With two runs the size is 5: i takes 0 and 2, and the zero at 4 is never read as a start.
  for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
    EXPECT_LE(ranges[i], ranges[i + 1]);
    if (i > 0) EXPECT_GT(ranges[i], ranges[i - 1] + 1) << "neighbouring runs are merged";
    // The counter is wider than the 16-bit ends, so a run up to 0xFFFF would not wrap round and
    // loop for ever.
    for (char32_t c = ranges[i]; c <= ranges[i + 1]; ++c) {
      EXPECT_TRUE(set.Contains(c));
      ++covered;
    }
  }
  EXPECT_TRUE(std::find(ranges.begin(), ranges.end(), 0x5347) != ranges.end());  // 升
  EXPECT_GT(covered, 190);  // ASCII, Latin-1 and the two
}

TEST(UiTextTest, RichTextTagsAreNotShown) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"<color=yellow>升级成功</color>", "升级成功"},
      {"<b>Lv.</b> <i>3</i>", "Lv. 3"},
      {"<size=40>big</size>", "big"},
      {"a < b > c", "a < b > c"},  // not tags
      {"<color=#ff0000>unclosed", "unclosed"},
      {"1 <2", "1 <2"},
  };
  // Each tag is judged alone, without looking for its partner, so an opening tag that is never
  // closed still goes.
  for (const Case& c : cases) EXPECT_EQ(render::UiPainter::StripTags(c.text), c.shown) << c.text;
}

TEST(FontFilesTest, AMissingOrBrokenFontIsOneClearError) {
  farmtest::TempDir dir;
  const std::filesystem::path junk = dir.Path() / "junk.ttf";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is read.
  std::ofstream(junk) << "this is not a font at all";
  const std::filesystem::path empty = dir.Path() / "empty.ttf";
  // Braces are needed: with parentheses this would declare a stream named empty and create no
  // file.
  std::ofstream{empty};
  struct Case {
    std::filesystem::path file;
    std::string says;
  };
  const Case cases[] = {
      {dir.Path() / "none.ttf", "cannot be found"},
      {dir.Path(), "is not a file"},
      {junk, "is not a TrueType or OpenType font"},
      {empty, "is not a TrueType or OpenType font"},
  };
  for (const Case& c : cases) {
    try {
      render::ReadFontFile(c.file);
      ADD_FAILURE() << c.file << " was taken for a font";
    } catch (const render::FontError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // The message has to name the file as well as the fault.
      EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
    }
  }
  // The default paths name the package that brings them.
  try {
    render::ReadFontFile("/nonexistent/DejaVuSans-Bold.ttf");
  } catch (const render::FontError& e) {
    EXPECT_EQ(std::string(e.what()).find("install"), std::string::npos) << "only the default paths say what to install";
  }
  // Each font is chosen separately, and choosing does not open the file: this path comes back as
  // given.
  const render::FontFiles chosen = render::FontFiles::Choose({}, "/my/cjk.ttf");
  EXPECT_EQ(chosen.main, render::FontFiles::kDefaultMain);
  EXPECT_EQ(chosen.cjk, "/my/cjk.ttf");
}

}  // namespace
