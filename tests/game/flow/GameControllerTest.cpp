// The game's state machine: what entering each state writes, reports and raises, re-entering a
// state, and requests that enter nothing.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/GameController.h"
#include "core/GameLevelManager.h"
#include "game/flow/FlowFixture.h"
#include "runtime/events/EventManager.h"

namespace farmtest {
namespace {

// Drives GameController::ChangeState and checks its three results: the state, the log lines and
// the events raised. The fixture listens to the five events below and stores each one in raised,
// together with the state seen at that moment. A parameterised test enters each state once from
// None, using a table of expected results. The plain tests cover repeated entry, requests without
// a state, a missing level and a listener that throws.
constexpr EEventType kGameEvents[] = {EEventType::Game_Prepare, EEventType::Game_Playing, EEventType::Game_Win,
                                      EEventType::Game_Lose, EEventType::System_Shop};

class GameControllerTest : public FlowTest {
 protected:
  GameControllerTest() {
    // INDEX is the 3 that the expected reports print as "level idx = 3". The level is not current
    // until a test calls WithCurrentLevel.
    level.ID = 3010103;
    level.INDEX = 3;
    level.SCENE = "Farm_03";
    // Every game event is counted, with the state its listeners see.
    listener = engine::GameObject::Create("Listener");
    for (EEventType key : kGameEvents)
      EventManager::Instance()->AddListener(
          key,
          [this](IEvent& evt) {
            // The state is read inside the callback, so an event raised before the state was set
            // would be stored with the old state.
            raised.push_back({static_cast<EEventType>(evt.GetKey()), GameController::Instance()->GameState()});
            return true;
          },
          listener);
  }

  GameController& controller() { return *GameController::Instance(); }
  // Hands over the address of the fixture's own member, so the manager's pointer is good only
  // while this fixture lives.
  void WithCurrentLevel() { GameLevelManager::Instance()->m_currentLevel = &level; }

  struct Raised {
    EEventType key;
    EGameState seen;
    // Lets whole vectors be compared, which checks the number of events, their keys and the states
    // seen in one step.
    bool operator==(const Raised&) const = default;
  };
  LEVEL_DATA level;
  engine::GameObject* listener = nullptr;
  std::vector<Raised> raised;
};

// One row of the table: the state to enter and what entering it must produce. The two flags are
// the expected answers of IsPlaying and IsGameOver.
struct StateEntry {
  EGameState state;
  const char* debugLine;
  const char* analyticsLine;  // nullptr: nothing is reported
  EEventType event;
  bool playing;
  bool over;
};

class StateEntryTest : public GameControllerTest, public ::testing::WithParamInterface<StateEntry> {};

TEST_P(StateEntryTest, WritesChangesReportsAndRaisesInThatOrder) {
  const StateEntry& e = GetParam();
  WithCurrentLevel();
  log.Clear();
  controller().ChangeState(e.state);

  EXPECT_EQ(controller().GameState(), e.state);
  EXPECT_EQ(controller().IsPlaying(), e.playing);
  EXPECT_EQ(controller().IsGameOver(), e.over);
  const std::string change =
      std::string("[Kolvi] GameController.UpdateState()  CurState = None  NextState = ") + std::string(ToString(e.state));
  // The state's own line comes before the change line, and the report, where there is one, follows
  // both.
  std::vector<std::string> expected{e.debugLine, change};
  if (e.analyticsLine) expected.push_back(e.analyticsLine);
  EXPECT_TRUE(InOrder(Messages(), expected));
  // Every report that is not this state's own must be absent. The GameWin row skips the second
  // prefix and checks the other three; GamePrepare, with a null report, checks all four.
  for (const char* report : {"[Kolvi] 进入关卡!!", "[Kolvi] 关卡胜利!!", "[Kolvi] 关卡失败!!", "[Kolvi] 打开商城界面"})
    if (!e.analyticsLine || !std::string(e.analyticsLine).starts_with(report))
      EXPECT_FALSE(log.Contains(report)) << report;
  EXPECT_EQ(raised, (std::vector<Raised>{{e.event, e.state}})) << "one event, after the state was set";
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, StateEntryTest,
    ::testing::Values(
        StateEntry{EGameState::GamePrepare, "[Kolvi] GameController.GamePrepare()  游戏准备", nullptr,
                   EEventType::Game_Prepare, false, false},
        StateEntry{EGameState::GamePlaying, "[Kolvi] GameController.GamePlaying()  游戏开始",
                   "[Kolvi] 进入关卡!! level idx = 3", EEventType::Game_Playing, true, false},
        StateEntry{EGameState::GameWin, "[Kolvi] GameController.GameWin()  游戏胜利",
                   "[Kolvi] 关卡胜利!! level idx = 3 score = 0", EEventType::Game_Win, false, true},
        StateEntry{EGameState::GameLose, "[Kolvi] GameController.GameLose()  游戏失败",
                   "[Kolvi] 关卡失败!! level idx = 3", EEventType::Game_Lose, false, true},
        StateEntry{EGameState::Shop, "[Kolvi] GameController.Shop()  游戏商城", "[Kolvi] 打开商城界面",
                   EEventType::System_Shop, false, false}),
    [](const auto& info) { return std::string(ToString(info.param.state)); });

TEST_F(GameControllerTest, ReenteringTheStateReportsAndRaisesAgainWithoutAChangeLine) {
  WithCurrentLevel();
  controller().ChangeState(EGameState::GamePlaying);
  controller().ChangeState(EGameState::GamePlaying);
  EXPECT_EQ(CountOf("[Kolvi] GameController.GamePlaying()  游戏开始"), 2);
  // Only the first request changes the state, from None to GamePlaying. The second repeats the
  // debug line, the report and the event, but has no change to log.
  EXPECT_EQ(CountOf("[Kolvi] GameController.UpdateState()  CurState = None  NextState = GamePlaying"), 1);
  EXPECT_FALSE(log.Contains("CurState = GamePlaying  NextState = GamePlaying"));
  EXPECT_EQ(CountOf("[Kolvi] 进入关卡!! level idx = 3"), 2);
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(GameControllerTest, RequestsForNoStateChangeNothing) {
  // Starting from Shop makes a wrong switch to None visible. The log and the events of this first
  // entry are cleared, so anything found later comes from the two requests below.
  controller().ChangeState(EGameState::Shop);
  log.Clear();
  raised.clear();
  controller().ChangeState(EGameState::None);
  controller().ChangeState(static_cast<EGameState>(9));
  EXPECT_EQ(controller().GameState(), EGameState::Shop);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(raised.empty());
}

TEST_F(GameControllerTest, WithoutACurrentLevelTheReportsCarryIndexZero) {
  // WithCurrentLevel is left out on purpose here: with no level the report falls back to index 0
  // and a second line says that the index is unknown.
  controller().ChangeState(EGameState::GamePlaying);
  EXPECT_TRUE(InOrder(Messages(), {"[Kolvi] 进入关卡!! level idx = 0",
                                   "[Kolvi] LevelStart 没有通过StartGame进入游戏，不知道关卡索引"}));
  EXPECT_EQ(GameLevelManager::Instance()->GetCurLevelIdx(), 0);
  EXPECT_EQ(GameLevelManager::Instance()->GetCurLevelName(), "无");
}

TEST_F(GameControllerTest, AFailingListenerDoesNotStopTheChange) {
  // This listener is added after the fixture's own for the same event. Its exception must not
  // reach the caller of ChangeState, and its text must end up in the log.
  engine::GameObject* failing = engine::GameObject::Create("Failing");
  EventManager::Instance()->AddListener(
      EEventType::Game_Win, [](IEvent&) -> bool { throw std::runtime_error("panel broke"); }, failing);
  controller().ChangeState(EGameState::GameWin);
  EXPECT_EQ(controller().GameState(), EGameState::GameWin);
  EXPECT_EQ(raised.size(), 1u) << "the other listeners still hear it";
  EXPECT_TRUE(log.Contains("panel broke"));
}

}  // namespace
}  // namespace farmtest
