/*
 * Checks how sprites are looked up in JSON atlas files and how bad atlases are refused. The
 * fixture points the content root at the test's data folder, and the tests write small atlas files
 * below it and query them through SpriteAtlases. Malformed texts go straight to
 * SpriteAtlas::FromText, which shows the exact error that the lookup turns into an empty result
 * and a warning.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/resources/Content.h"
#include "platform/storage/resources/SpriteAtlas.h"
#include "support/TestWorld.h"

using engine::SpriteAtlas;
using engine::SpriteAtlases;

namespace {

class SpriteAtlasTest : public farmtest::WorldTest {
 protected:
  SpriteAtlasTest() {
    // The folder has to exist before Write runs: std::ofstream creates no directories and would
    // fail without a word.
    std::filesystem::create_directories(dataPath() / "atlases");
    engine::Content::SetRoot(dataPath());
  }
  ~SpriteAtlasTest() override { engine::Content::SetRoot({}); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dataPath() / "atlases" / (name + ".json")) << text;
  }
};

TEST_F(SpriteAtlasTest, SpritesAreFoundByAtlasAndNameOrByOneQualifiedName) {
  Write("Icons", R"({"image": "atlases/Icons.png", "width": 128, "height": 64,
                     "sprites": {"coin": {"x": 0, "y": 0, "w": 64, "h": 64},
                                 "egg": {"x": 64, "y": 0, "w": 64, "h": 64}}})");
  auto egg = SpriteAtlases::FindSprite("Icons", "egg");
  ASSERT_TRUE(egg);
  EXPECT_EQ(egg->rect.x, 64);
  EXPECT_EQ(egg->image, "atlases/Icons.png");
  auto coin = SpriteAtlases::FindSprite("Icons/coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_FALSE(SpriteAtlases::FindSprite("Icons", "cow"));
  EXPECT_FALSE(SpriteAtlases::FindSprite("no-slash"));
}

TEST_F(SpriteAtlasTest, MalformedOrMissingAtlasesGiveNothingWithOneWarningEach) {
  // In the rectangle case the sprite spans x 5 to 5 + 6 = 11 in an image 10 wide, so it sticks out
  // by one.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{ nope", "not valid JSON"},
      {R"({"width": 1, "height": 1, "sprites": {}})", "field 'image'"},
      {R"({"image": "a.png", "width": 10, "height": 10, "sprites": {"s": {"x": 5, "y": 0, "w": 6, "h": 1}}})",
       "sprite 's': the rectangle lies outside"},
      {R"({"image": "a.png", "width": 10, "height": 10, "sprites": {"s": {"x": 0, "y": 0, "w": "1", "h": 1}}})",
       "field 'w' must be an integer"},
      // x + w would wrap around int and pass the bounds check.
      {R"({"image": "a.png", "width": 10, "height": 10, "sprites": {"s": {"x": 2147483647, "y": 0, "w": 2147483647, "h": 1}}})",
       "field 'x' is out of range"},
      // 2^32 + 1 would read as 1.
      {R"({"image": "a.png", "width": 10, "height": 10, "sprites": {"s": {"x": 0, "y": 0, "w": 4294967297, "h": 1}}})",
       "field 'w' is out of range"},
      {R"({"image": "a.png", "width": 1e400, "height": 10, "sprites": {}})", "number overflow"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(
        {
          try {
            SpriteAtlas::FromText(c.text, "Bad", "atlases/Bad.json");
          } catch (const engine::AtlasError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("atlases/Bad.json"), std::string::npos);
            // Rethrown so that EXPECT_THROW still sees the exception after its message has been
            // checked; swallowing it here would fail the test.
            throw;
          }
        },
        engine::AtlasError);
  }
  Write("Bad", "{ nope");
  farmtest::LogCapture log;
  EXPECT_FALSE(SpriteAtlases::FindSprite("Bad", "x"));
  EXPECT_FALSE(SpriteAtlases::FindSprite("Bad", "y"));
  EXPECT_FALSE(SpriteAtlases::FindSprite("Missing", "x"));
  // Three lookups fail but only two warn: both sprites asked of "Bad" share one warning and
  // "Missing" adds the other, so the warning belongs to the atlas, not to the sprite.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

}  // namespace
