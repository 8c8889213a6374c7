// The record tree's operations: copies, item counts and their events, the bag and level sets,
// bringing a tree up to date with the tables, and passing levels.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/save/SaveTables.h"
#include "game/save/SaveTestSupport.h"
#include "runtime/events/EventManager.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"
#include "save/GameSaverConstant.h"
#include "support/TestWorld.h"

namespace {

using savetest::Dump;

// Every Logic_AddItem / Logic_ReduceItem while it lives, as (type, new count, amount).
struct ItemEvents {
  // The defaulted comparison lets a whole list of events be checked at once, so order, type and
  // amounts are covered together.
  struct Seen {
    EEventType type;
    int count;
    int amount;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  // The handlers capture this and append to seen, so the object has to stay at its address while
  // items raise events.
  ItemEvents() {
    for (EEventType type : {EEventType::Logic_AddItem, EEventType::Logic_ReduceItem})
      EventManager::Instance()->AddListener(type, EventHandle([this, type](IEvent& e) {
        // any_cast throws unless the parameter holds exactly an int, so this also pins the type
        // the events carry: first the new count, then the amount asked for.
        seen.push_back({type, std::any_cast<int>(e.GetParam1()), std::any_cast<int>(e.GetParam2())});
        return true;
      }));
  }
};

class ObjRecordsTest : public farmtest::WorldTest {
 protected:
  ObjRecordsTest() {
    KV::Debugger::EnsureInitialised();  // it starts each run with normal-level lines off
    KV::Debugger::logSwitch = true;
  }
  ~ObjRecordsTest() override { KV::Debugger::logSwitch = false; }
};

TEST_F(ObjRecordsTest, ACopySharesNoRecordWithItsSource) {
  auto source = savetest::MakeTree(5);
  ObjPlayer copy(*source);
  EXPECT_EQ(Dump(copy), Dump(*source));
  // Equal dumps alone would not reveal shared records, so the addresses of an item and a level are
  // compared as well.
  EXPECT_NE(copy.bag.items[0].get(), source->bag.items[0].get());
  EXPECT_NE(copy.levels.levels[0].get(), source->levels.levels[0].get());

  copy.bag.items[0]->count = 999;
  copy.levels.levels[1]->levelState = LevelState::Passed;
  copy.levels.currentLevelID = 1;
  copy.otherRecord.SetNoFirstGame();
  copy.name = "other";
  // The copy was changed in its bag, levels, other record and name. Comparing the source with a
  // freshly built tree catches a leak through any of these.
  EXPECT_EQ(Dump(*source), Dump(*savetest::MakeTree(5)));
}

TEST_F(ObjRecordsTest, ItemCountsChangeWithTheirEvents) {
  ItemEvents events;
  ObjItem item(2010101, 5);
  // Taking 6 from 5 is refused as a whole: the count is not lowered to zero and no event is
  // raised.
  item.Reduce(6);
  EXPECT_EQ(item.count, 5);
  EXPECT_TRUE(events.seen.empty());

  item.Reduce(5);
  EXPECT_EQ(item.count, 0);
  EXPECT_TRUE(item.IsEmpty());
  // An empty item is not enough even for a demand of 0, so the check is more than count >= amount.
  EXPECT_FALSE(item.IsEnough(0));

  item.Add(7);
  // A negative Add is accepted and lowers the count, 7 - 2 = 5. It is reported as an add event
  // with amount -2, so listeners cannot take an add event to mean a gain.
  item.Add(-2);
  EXPECT_EQ(item.count, 5);
  EXPECT_TRUE(item.IsEnough(5));
  EXPECT_FALSE(item.IsEnough(6));
  const std::vector<ItemEvents::Seen> expected = {
      {EEventType::Logic_ReduceItem, 0, 5}, {EEventType::Logic_AddItem, 7, 7}, {EEventType::Logic_AddItem, 5, -2}};
  EXPECT_EQ(events.seen, expected);
}

TEST_F(ObjRecordsTest, CountsStopAtTheInt32LimitsInsteadOfWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  ObjItem rich(1, kMax - 1);
  // 2147483646 + 10 does not fit in 32 bits, so the count stops at 2147483647.
  rich.Add(10);
  EXPECT_EQ(rich.count, kMax);
  ObjItem poor(1, kMin + 1);
  // The lower stop is the type's limit, not zero: Add can drive a count negative.
  poor.Add(-10);
  EXPECT_EQ(poor.count, kMin);
  // Reducing by a negative amount raises the count, up to the limit.
  ObjItem odd(1, kMax - 1);
  odd.Reduce(-10);
  EXPECT_EQ(odd.count, kMax);
}

TEST_F(ObjRecordsTest, TheBagKeepsOneItemPerIdentifier) {
  ObjBag bag;
  farmtest::LogCapture log;
  bag.CreateItem(7, 3);
  // The count is moved away from its starting value of 3, so a second CreateItem that reset the
  // item would show up.
  bag.GetItem(7)->count = 10;
  bag.CreateItem(7, 3);
  EXPECT_EQ(bag.items.size(), 1u);
  EXPECT_EQ(bag.GetItem(7)->count, 10);
  EXPECT_TRUE(log.Contains("[Kolvi] 创建背包道具成功 id=7"));
  EXPECT_TRUE(log.Contains("[Kolvi] 创建背包道具失败 已经存在 id=7"));

  bag.RemoveItem(8);
  EXPECT_TRUE(log.Contains("[Kolvi] 删除背包道具失败 id=8"));
  bag.RemoveItem(7);
  EXPECT_TRUE(log.Contains("[Kolvi] 删除背包道具成功 id=7"));
  // A missing item is a null pointer, so callers have to check before using the result.
  EXPECT_EQ(bag.GetItem(7), nullptr);
}

TEST_F(ObjRecordsTest, ScoresAndUnlocks) {
  ObjLevelRecord record(3010101);
  record.UpdateScore(7);
  // score follows the latest result, even a worse one, while bestScore keeps the highest: 7 then 3
  // leaves 3 and 7.
  record.UpdateScore(3);
  EXPECT_EQ(record.score, 3);
  EXPECT_EQ(record.bestScore, 7);

  ObjLevels levels;
  ObjLevelRecord* created = levels.CreateLevel(3010102);
  // Asking for an existing level returns the same record, so its state and scores survive.
  EXPECT_EQ(levels.CreateLevel(3010102), created);
  // Unlocking needs a record. Without one the call fails and the current level stays 0, so the
  // game is not pointed at a level that has no data.
  EXPECT_FALSE(levels.LevelUnlock(3010109));
  EXPECT_EQ(levels.currentLevelID, 0);
  EXPECT_TRUE(levels.LevelUnlock(3010102));
  EXPECT_EQ(levels.currentLevelID, 3010102);
  EXPECT_EQ(created->levelState, LevelState::Unlock);
}

class ObjRecordsWithTablesTest : public ObjRecordsTest {
 protected:
  // The tables are a member, so they are in place before the test body runs and stay until it
  // ends, which Init depends on.
  savetest::SaveTables tables{savetest::StandardItems(), savetest::StandardLevels()};
  std::filesystem::path mainPath() const { return dataPath() / GameSaverConstant::g_identifier; }
};

TEST_F(ObjRecordsWithTablesTest, InitFillsANewTreeFromTheTables) {
  ObjPlayer tree;
  EXPECT_EQ(tree.name, "Player");
  EXPECT_EQ(tree.saveTimeStamp, "0");
  EXPECT_TRUE(tree.otherRecord.m_isFirstGame);

  // Init stamps the tree with the wall clock in milliseconds, written as a decimal string.
  // Readings before and after bracket it, and the upper bound allows one millisecond more.
  const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  tree.Init();
  const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  const long long stamp = std::stoll(tree.saveTimeStamp);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after + 1);

  ASSERT_EQ(tree.bag.items.size(), 2u);
  EXPECT_EQ(tree.bag.items[0]->itemID, 2010101);
  EXPECT_EQ(tree.bag.items[0]->count, 50);
  EXPECT_EQ(tree.bag.items[1]->itemID, 2010102);
  EXPECT_EQ(tree.bag.items[1]->count, 3);
  ASSERT_EQ(tree.levels.levels.size(), 3u);
  // Making the first level current does not unlock it. Init creates all three as locked and sets
  // the starting point separately.
  for (const auto& record : tree.levels.levels) EXPECT_EQ(record->levelState, LevelState::Lock);
  EXPECT_EQ(tree.levels.levels[2]->levelID, 3010103);
  EXPECT_EQ(tree.levels.currentLevelID, 3010101);
}

TEST_F(ObjRecordsWithTablesTest, InitOnAStoredTreeAddsOnlyWhatTheTablesGained) {
  ObjPlayer tree;
  // The table's starting count for this item is 50, so 1234 surviving shows that Init does not
  // overwrite a stored amount.
  tree.bag.items.push_back(std::make_unique<ObjItem>(2010101, 1234));
  tree.bag.items.push_back(std::make_unique<ObjItem>(2999999, 1));  // left the table: kept
  tree.levels.levels.push_back(std::make_unique<ObjLevelRecord>(3010102));
  tree.levels.levels.back()->levelState = LevelState::Passed;
  // No record exists for this level yet. Init has to add one and still keep the choice, where a
  // current level of 0 would have become the first level.
  tree.levels.currentLevelID = 3010103;
  tree.Init();
  const std::string once = Dump(tree);
  EXPECT_EQ(tree.bag.GetItem(2010101)->count, 1234);
  EXPECT_EQ(tree.bag.GetItem(2999999)->count, 1);
  EXPECT_EQ(tree.bag.GetItem(2010102)->count, 3);
  EXPECT_EQ(tree.levels.GetLevel(3010102)->levelState, LevelState::Passed);
  EXPECT_EQ(tree.levels.GetLevel(3010101)->levelState, LevelState::Lock);
  EXPECT_EQ(tree.levels.currentLevelID, 3010103);

  farmtest::LogCapture log;
  // Reset so that the next line can show that a repeated Init stamps the tree again.
  tree.saveTimeStamp = "0";
  tree.Init();
  EXPECT_NE(tree.saveTimeStamp, "0");
  // The time is the one field expected to differ between the two runs. Putting the first stamp
  // back lets the full dumps prove that nothing else changed.
  tree.saveTimeStamp = nlohmann::json::parse(once)["saveTimeStamp"].get<std::string>();
  EXPECT_EQ(Dump(tree), once);
  EXPECT_TRUE(log.Contains("[Kolvi] 创建背包道具失败 已经存在 id=2010102"));
  EXPECT_TRUE(log.Contains("[Kolvi] 创建关卡失败 已经存在 id=3010103"));
}

TEST_F(ObjRecordsWithTablesTest, PassingALevelMovesOnAndSaves) {
  // The facade's own record is used instead of a local tree, because passing a level saves through
  // GameSaver, which writes the record it holds.
  ObjLevels& levels = GameSaver::Instance().Record().levels;
  ASSERT_FALSE(std::filesystem::exists(mainPath()));
  // With the first level current, this scores 40, marks 3010101 as passed, unlocks its successor
  // 3010102, makes that current and then saves.
  EXPECT_TRUE(levels.LevelPassed(40));
  EXPECT_EQ(levels.GetLevel(3010101)->levelState, LevelState::Passed);
  EXPECT_EQ(levels.GetLevel(3010101)->bestScore, 40);
  EXPECT_EQ(levels.GetLevel(3010102)->levelState, LevelState::Unlock);
  EXPECT_EQ(levels.currentLevelID, 3010102);
  EXPECT_TRUE(std::filesystem::exists(mainPath()));
}

// The last level (NEXT_ID 0) and a current level the table no longer has are both "the last".
TEST_F(ObjRecordsWithTablesTest, PassingTheLastLevelKeepsItCurrentAndDoesNotSave) {
  for (const std::int32_t last : {3010103, 3010199}) {
    SCOPED_TRACE(last);
    ObjLevels& levels = GameSaver::Instance().Record().levels;
    // 3010103 already has a record from the table and keeps it. 3010199 is not in the table, so
    // without this call LevelPassed would find no record and return false.
    levels.CreateLevel(last);
    levels.currentLevelID = last;
    farmtest::LogCapture log;
    EXPECT_TRUE(levels.LevelPassed(5));
    EXPECT_EQ(levels.GetLevel(last)->levelState, LevelState::Passed);
    EXPECT_EQ(levels.currentLevelID, last);
    EXPECT_TRUE(log.Contains("[Kolvi] 这是最后一关 " + std::to_string(last)));
    // Both rounds share one loaded record and one folder, so the file must still be absent after
    // the second pass too.
    EXPECT_FALSE(std::filesystem::exists(mainPath()));
  }
}

TEST_F(ObjRecordsWithTablesTest, PassingALevelWithoutARecordChangesNothing) {
  ObjLevels& levels = GameSaver::Instance().Record().levels;
  // This level has neither a record nor a table row. The record is looked up first, so the call
  // returns false and is not treated as passing the last level.
  levels.currentLevelID = 3010177;
  const std::string before = Dump(GameSaver::Instance().Record());
  EXPECT_FALSE(levels.LevelPassed(5));
  // The dump covers the whole tree, so a score, a state or a time stamp changed before the refusal
  // would be caught.
  EXPECT_EQ(Dump(GameSaver::Instance().Record()), before);
  EXPECT_FALSE(std::filesystem::exists(mainPath()));
}

}  // namespace
