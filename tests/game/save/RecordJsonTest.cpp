// The stored form of the record tree: exact field names, a lossless round trip, and a strict
// shape check that turns any other JSON into a load failure.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/save/SaveTestSupport.h"
#include "platform/storage/record/RecordStore.h"
#include "save/RecordFile.h"
#include "save/records/RecordJson.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

class RecordJsonTest : public farmtest::WorldTest {};

// Object keys come out in alphabetical order because nlohmann::json keeps them in a sorted map by
// default, so the expected text does not follow the order of assignment. Fields left unset show
// their defaults, such as the name Player and a zero time stamp held as a string, while levelState
// is stored as a number, with Unlock as 1.
TEST_F(RecordJsonTest, TheStoredFormUsesTheRecordFieldNames) {
  ObjPlayer tree;
  tree.bag.items.push_back(std::make_unique<ObjItem>(2010101, 5));
  tree.levels.levels.push_back(std::make_unique<ObjLevelRecord>(3010101));
  tree.levels.levels.back()->levelState = LevelState::Unlock;
  tree.levels.currentLevelID = 3010101;
  EXPECT_EQ(RecordToJson(tree).dump(),
            R"({"bag":{"items":[{"count":5,"itemID":2010101}]},)"
            R"("levels":{"currentLevelID":3010101,"levels":[{"bestScore":0,"levelID":3010101,"levelState":1,"score":0}]},)"
            R"("name":"Player","otherRecord":{"m_isFirstGame":true},"saveTimeStamp":"0"})");
}

TEST_F(RecordJsonTest, ARoundTripKeepsEveryFieldAndOrder) {
  auto tree = savetest::MakeTree(7);
  // The lowest int32 is written as a subtraction because 2147483648 does not fit an int. It shows
  // that the lower end of the range is accepted; one less is refused by the shape test below.
  tree->bag.items.front()->count = -2147483647 - 1;
  auto back = RecordFromJson(RecordToJson(*tree));
  EXPECT_EQ(savetest::Dump(*back), savetest::Dump(*tree));
  EXPECT_EQ(back->bag.items.front()->itemID, 2010101);
  EXPECT_EQ(back->levels.levels.back()->bestScore, 7);
}

TEST_F(RecordJsonTest, ScoreAndBestScoreComeBackEachInItsOwnField) {
  auto tree = savetest::MakeTree(7);
  ObjLevelRecord& level = *tree->levels.levels.back();
  // MakeTree scores this level once, which cannot show whether the two fields were swapped. After
  // 9 and then 3 they differ: score follows the latest call, bestScore stays at 9.
  level.UpdateScore(9);
  level.UpdateScore(3);  // the latest score below the best one
  ASSERT_EQ(level.score, 3);
  ASSERT_EQ(level.bestScore, 9);

  // Through the stored JSON, and through a whole record file (enciphered, written, read back).
  farmtest::TempDir dir;
  engine::storage::RecordStore store(dir.Path(), "pass phrase");
  SaveRecordFile(store, "SaveData_1", *tree);
  std::vector<std::unique_ptr<ObjPlayer>> backs;
  backs.push_back(RecordFromJson(RecordToJson(*tree)));
  backs.push_back(LoadRecordFile(store, "SaveData_1"));
  for (const auto& back : backs) {
    // An ASSERT is used because the lines after it dereference the pointer; a null result ends the
    // test here.
    ASSERT_NE(back, nullptr);
    const ObjLevelRecord& read = *back->levels.levels.back();
    EXPECT_EQ(read.levelID, level.levelID);
    EXPECT_EQ(read.score, 3);
    EXPECT_EQ(read.bestScore, 9);
    EXPECT_EQ(savetest::Dump(*back), savetest::Dump(*tree));
  }
}

TEST_F(RecordJsonTest, JsonOfTheWrongShapeIsNoRecord) {
  // MakeTree gives two items and two levels, so the indexes 0 and 1 used below exist. A missing
  // path would be created by operator[] on the way, and the case would then test some other
  // damage.
  const json good = RecordToJson(*savetest::MakeTree(1));
  struct Case {
    const char* label;
    std::function<void(json&)> damage;
  };
  const std::vector<Case> cases = {
      {"not an object", [](json& j) { j = json::array(); }},
      {"name missing", [](json& j) { j.erase("name"); }},
      {"name a number", [](json& j) { j["name"] = 3; }},
      {"time stamp a number", [](json& j) { j["saveTimeStamp"] = 1700000000000; }},
      {"bag not an object", [](json& j) { j["bag"] = "bag"; }},
      {"items not an array", [](json& j) { j["bag"]["items"] = json::object(); }},
      {"item not an object", [](json& j) { j["bag"]["items"][0] = 5; }},
      {"count a float", [](json& j) { j["bag"]["items"][0]["count"] = 1.5; }},
      {"count a string", [](json& j) { j["bag"]["items"][0]["count"] = "5"; }},
      {"count above int32", [](json& j) { j["bag"]["items"][0]["count"] = 2147483648LL; }},
      {"count below int32", [](json& j) { j["bag"]["items"][0]["count"] = -2147483649LL; }},
      {"itemID missing", [](json& j) { j["bag"]["items"][1].erase("itemID"); }},
      {"current level missing", [](json& j) { j["levels"].erase("currentLevelID"); }},
      {"level state unknown", [](json& j) { j["levels"]["levels"][0]["levelState"] = 3; }},
      {"level state negative", [](json& j) { j["levels"]["levels"][0]["levelState"] = -1; }},
      {"level state a name", [](json& j) { j["levels"]["levels"][0]["levelState"] = "Passed"; }},
      {"first-game flag a number", [](json& j) { j["otherRecord"]["m_isFirstGame"] = 1; }},
      {"other record missing", [](json& j) { j.erase("otherRecord"); }},
      {"null", [](json& j) { j = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case starts from a fresh copy, so one damage cannot hide another.
    json damaged = good;
    c.damage(damaged);
    EXPECT_THROW(RecordFromJson(damaged), RecordShapeError);
  }
}

TEST_F(RecordJsonTest, TheShapeErrorNamesTheField) {
  json document = RecordToJson(*savetest::MakeTree(1));
  document["levels"]["levels"][1]["score"] = "high";
  try {
    RecordFromJson(document);
    // Without this line a document that loads would pass silently, since the check sits in the
    // catch block.
    FAIL() << "no error";
  } catch (const RecordShapeError& e) {
    EXPECT_STREQ(e.what(), "record levels.levels[1].score is not an integer");
  }
}

// Unknown keys are dropped and not carried along: the dump of the loaded tree equals that of a
// tree that never had them, at the root as well as inside an item.
TEST_F(RecordJsonTest, KeysOfALaterVersionAreIgnored) {
  json document = RecordToJson(*savetest::MakeTree(4));
  document["pets"] = json::array({1, 2});
  document["bag"]["items"][0]["colour"] = "red";
  EXPECT_EQ(savetest::Dump(*RecordFromJson(document)), savetest::Dump(*savetest::MakeTree(4)));
}

}  // namespace
