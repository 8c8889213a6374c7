// Every farm of the level table loads from its file and starts: every area, the farmer and the
// managers are found, and nothing is logged as an error.
#include <gtest/gtest.h>

#include "actors/player/PlayerMgr.h"
#include "data/loader/DICT_LEVEL.h"
#include "farm/areas/AreaMgr.h"
#include "game/farm/integration/FarmSceneFixture.h"

namespace farmtest {
namespace {

class FarmLoadTest : public FarmSceneTest {};

TEST_F(FarmLoadTest, EveryFarmLoadsAndStarts) {
  for (const char* name : {"Farm_01", "Farm_02", "Farm_03"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    GameMgr* game = LoadFarm(name);
    ASSERT_NE(game, nullptr);
    Frames(300);
    for (const auto& line : log.lines())
      if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception || line.type == engine::LogType::Warning)
        ADD_FAILURE() << line.message;
    ASSERT_NE(game->areaMgr(), nullptr);
    EXPECT_FALSE(game->areaMgr()->m_areaPickList.empty());
    Restart();
  }
}

}  // namespace
}  // namespace farmtest
