// "Debug.log" holds what the level flow did: the scene change's steps and the state changes, in
// the order they happened, with the logger's switches deciding which levels are written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/flow/LevelFlowFixture.h"

namespace farmtest {
namespace {

// Loads a level, waits for the scene change, enters GamePlaying and then compares the text of
// Debug.log with the expected lines. The bool parameter is the logger's switch for normal-level
// lines, so the same flow runs once with it on and once with it off. The switch has to be set
// before the load, because the change writes its steps while it runs. FileLines strips what varies
// from run to run, which lets the test compare whole lines.
class DebugLogTest : public LevelFlowTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The file's lines without the byte-order mark and the logger's time prefix.
  std::vector<std::string> FileLines() const {
    std::ifstream in(dataPath() / "Debug.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // Left in place, the mark would hide the first line's opening bracket and that line would keep
    // its time prefix.
    if (all.starts_with("\xEF\xBB\xBF")) all.erase(0, 3);
    std::vector<std::string> lines;
    std::stringstream split(all);
    for (std::string line; std::getline(split, line);) {
      // "[HH:mm:ss.fff" is 13 characters long, so the prefix's "]: " sits at index 13 and the text
      // starts at 16. A first match anywhere else belongs to the message, and the line stays
      // whole.
      const auto cut = line.find("]: ");
      lines.push_back(line.starts_with("[") && cut == 13 ? line.substr(cut + 3) : line);
    }
    return lines;
  }
};

TEST_P(DebugLogTest, HoldsTheSceneChangeStepsAndTheStateChanges) {
  const bool normalLines = GetParam();
  KV::Debugger::logSwitch = normalLines;
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  controller().ChangeState(EGameState::GamePlaying);

  const std::vector<std::string> steps{
      "[zub]开始切换场景",
      "[zub]加载loading场景",
      "LoadingScene:progress:0.9,isDone:False,allowSceneActivation:False",
      "[zub]卸载资源缓存",
      "[zub]卸载当前场景,场景数量:2",
      "加载新场景:2",
      "[zub]准备完成场景加载",
      "[zub]完成新场景加载:2",
      "[zub]卸载loading场景",
      "LoadingScene:progress:1,isDone:True",
      "[zub]切换场景完成",
      "[Kolvi] 加载FarmA场景成功",
  };
  const std::vector<std::string> debugLines{"[Kolvi] GameController.GamePrepare()  游戏准备",
                                            "[Kolvi] GameController.GamePlaying()  游戏开始"};
  const std::vector<std::string> stateLines{
      "[Kolvi] GameController.GamePrepare()  游戏准备",
      "[Kolvi] GameController.UpdateState()  CurState = None  NextState = GamePrepare",
      "[Kolvi] GameController.GamePlaying()  游戏开始",
      "[Kolvi] GameController.UpdateState()  CurState = GamePrepare  NextState = GamePlaying",
  };
  const auto lines = FileLines();
  EXPECT_TRUE(InOrder(lines, debugLines)) << "debug lines are always written";
  if (normalLines) {
    // Joined into one list, so the order between the two groups counts too: the load's success
    // line must come before the first GamePrepare line.
    std::vector<std::string> all = steps;
    all.insert(all.end(), stateLines.begin(), stateLines.end());
    EXPECT_TRUE(InOrder(lines, all));
  } else {
    for (const std::string& step : steps) EXPECT_EQ(std::count(lines.begin(), lines.end(), step), 0) << step;
    // Index 1 is the change from None to GamePrepare. Indexes 0 and 2 are the debug lines, which
    // are in the file in both runs.
    EXPECT_FALSE(InOrder(lines, {stateLines[1]})) << "normal-level lines stay out while the switch is off";
  }
}

INSTANTIATE_TEST_SUITE_P(LogSwitch, DebugLogTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NormalLinesOn" : "Defaults"; });

}  // namespace
}  // namespace farmtest
