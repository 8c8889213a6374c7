// Item rows by id, and an item's icon put on an image from its atlas.
#include <gtest/gtest.h>

#include "core/GameItemManager.h"
#include "data/tables/TableCodec.h"
#include "game/data/TempContentRoot.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace farmtest {
namespace {

// Three item rows stand for three cases: 2010101 has both its atlas and its sprite, 2010102 names
// a sprite that Icons.json does not list, and 2010103 names an atlas for which no file is written.
class GameItemManagerTest : public WorldTest {
 protected:
  GameItemManagerTest() {
    ITEMS items;
    Add(items, 2010101, "Icons", "Coin");
    Add(items, 2010102, "Icons", "NotDrawn");
    Add(items, 2010103, "Missing", "Coin");
    content.Write("Data/ITEMS", EncodeTable(items));
    content.Write("atlases/Icons.json",
                  std::string(R"({"image": "atlases/Icons.png", "width": 64, "height": 64,
                                  "sprites": {"Coin": {"x": 0, "y": 0, "w": 32, "h": 32}}})"));
    image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  }

  // The id goes in twice, as the row's own ID and as the key the table is searched by, so the two
  // cannot differ.
  static void Add(ITEMS& items, std::int32_t id, const char* atlas, const char* icon) {
    ITEMS_DATA row;
    row.ID = id;
    row.ATLAS = atlas;
    row.ICON = icon;
    items.Para.TryAdd(id, row);
  }

  GameItemManager& items() { return *GameItemManager::Instance(); }

  TempContentRoot content;
  engine::Image* image = nullptr;
};

TEST_F(GameItemManagerTest, FindsRowsByIdAndNothingForAnIdNotInTheTable) {
  ASSERT_NE(items().GetItemData(2010101), nullptr);
  EXPECT_EQ(items().GetItemData(2010101)->ICON, "Coin");
  EXPECT_EQ(items().GetItemData(2019999), nullptr);
}

TEST_F(GameItemManagerTest, PutsTheIconOfTheItemsAtlasOnTheImage) {
  items().SetItemIcon(2010101, *image);
  // The sprite's full name is the row's ATLAS, a slash and its ICON.
  EXPECT_EQ(image->sprite(), "Icons/Coin");

  // A sprite its atlas does not have, or an atlas that is missing, shows nothing.
  items().SetItemIcon(2010102, *image);
  EXPECT_EQ(image->sprite(), "");
  // A drawn sprite is put back first, so that the empty name below comes from the missing atlas
  // and not from the call before.
  image->setSprite("Icons/Coin");
  items().SetItemIcon(2010103, *image);
  EXPECT_EQ(image->sprite(), "");
}

TEST_F(GameItemManagerTest, AnIdNotInTheTableLeavesTheImageAsItIs) {
  LogCapture log;
  image->setSprite("Icons/Coin");
  // An unknown id is treated differently from a known row that cannot be drawn: it logs one error
  // and keeps the old sprite.
  items().SetItemIcon(2019999, *image);
  EXPECT_EQ(image->sprite(), "Icons/Coin");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace farmtest
