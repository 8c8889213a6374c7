/*
 * Checks how table files under the content root become typed tables. DataLoader::Load reads and
 * decodes the file on each call and returns an empty optional on failure, while the DICT_ classes
 * keep their first result for the life of a world and turn a failure into a StartupError. The
 * tests write bytes into a temporary content root and capture the log, so both results and
 * messages can be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/loader/DICT_ITEMS.h"
#include "data/loader/DICT_LEVEL.h"
#include "data/loader/DataLoader.h"
#include "data/loader/GameConsts.h"
#include "data/tables/TableCodec.h"
#include "game/data/TempContentRoot.h"
#include "support/TestWorld.h"

namespace {

ITEMS OneItem(std::int32_t id, std::int32_t initCount) {
  ITEMS table;
  ITEMS_DATA row;
  row.ID = id;
  row.INIT_COUNT = initCount;
  table.Para.TryAdd(id, row);
  return table;
}

class DataLoaderTest : public farmtest::WorldTest {
 protected:
  farmtest::TempContentRoot content;
  farmtest::LogCapture log;
};

TEST_F(DataLoaderTest, AMissingTableIsNothingAndLogsNothing) {
  EXPECT_FALSE(DataLoader::Load<ITEMS>());
  EXPECT_FALSE(DataLoader::Load<LEVEL>());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataLoaderTest, AnUndecodableTableLogsTheDeserializeLineAndIsNothing) {
  content.Write("Data/ITEMS", std::string("\x0a\x05\x08", 3));  // an entry cut short
  EXPECT_FALSE(DataLoader::Load<ITEMS>());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].type, engine::LogType::Error);
  // rfind from position 0 matches only at the start, so the prefix is fixed and the codec's own
  // detail after it may vary.
  EXPECT_EQ(log.lines()[0].message.rfind("can not Deserialize file ITEMS TableCodecError: ", 0), 0u)
      << log.lines()[0].message;
}

TEST_F(DataLoaderTest, AZeroByteTableIsAnEmptyTableNotNothing) {
  content.Write("Data/LEVEL", std::string());
  std::optional<LEVEL> table = DataLoader::Load<LEVEL>();
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->Para.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataLoaderTest, EveryLoadReadsTheFileAgain) {
  content.Write("Data/ITEMS", EncodeTable(OneItem(GameConsts::Coin, 5)));
  ASSERT_TRUE(DataLoader::Load<ITEMS>());
  // The optional is a temporary that lives to the end of this statement, so the row found inside
  // it can be read here but not kept.
  EXPECT_EQ(DataLoader::Load<ITEMS>()->Para.Find(GameConsts::Coin)->INIT_COUNT, 5);
  content.Write("Data/ITEMS", EncodeTable(OneItem(GameConsts::Coin, 9)));
  EXPECT_EQ(DataLoader::Load<ITEMS>()->Para.Find(GameConsts::Coin)->INIT_COUNT, 9);
}

TEST_F(DataLoaderTest, TheDictionaryIsFilledOnceAndSharedUntilANewWorld) {
  content.Write("Data/ITEMS", EncodeTable(OneItem(GameConsts::Coin, 5)));
  const auto& first = DICT_ITEMS::Para();
  content.Write("Data/ITEMS", EncodeTable(OneItem(GameConsts::Coin, 9)));
  // Equal addresses show that the same dictionary is handed out again, not an equal copy.
  EXPECT_EQ(&DICT_ITEMS::Para(), &first);
  EXPECT_EQ(DICT_ITEMS::Para().Find(GameConsts::Coin)->INIT_COUNT, 5);

  // The old world is destroyed before the next is built, and the 9 already on disk only shows once
  // the new world fills its dictionary.
  world_.reset();
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  EXPECT_EQ(DICT_ITEMS::Para().Find(GameConsts::Coin)->INIT_COUNT, 9);
}

TEST_F(DataLoaderTest, WithoutItsTableADictionaryStopsStartUpWithAClearError) {
  content.Write("Data/LEVEL", std::string("\xff", 1));
  try {
    DICT_LEVEL::Para();
    FAIL() << "no StartupError";
  } catch (const StartupError& error) {
    EXPECT_STREQ(error.what(), "the game can not start: the LEVEL table (Data/LEVEL) is missing or can not be read");
  }
  EXPECT_TRUE(log.Contains("can not Deserialize file LEVEL "));
  // Missing is as fatal as damaged, and the failed load is not retried on every access.
  EXPECT_THROW(DICT_ITEMS::Para(), StartupError);
  // A second load would log the deserialize line again, so a log that stays empty proves the
  // failure was remembered.
  log.Clear();
  EXPECT_THROW(DICT_LEVEL::Para(), StartupError);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
