// The shipped farms: a hired worker finds its way on each farm's navigation mesh from the spawn
// node to a feed machine and on to a rack, and feeds the chickens while the farmer stands still.
#include <gtest/gtest.h>

#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "game/farm/integration/FarmSceneFixture.h"

namespace farmtest {
namespace {

class WorkerFarmTest : public FarmSceneTest {};

TEST_F(WorkerFarmTest, AHiredWorkerCarriesFeedFromAMachineToARackOnEveryFarm) {
  for (const char* name : {"Farm_01", "Farm_02", "Farm_03"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    GameMgr* game = LoadFarm(name);
    ASSERT_NE(game, nullptr);
    WorkerMgr* workers = game->workerMgr();
    ASSERT_NE(workers, nullptr);
    const std::size_t hired = workers->m_workerList.size();
    game->goldMgr()->AddGold(EGoldType::Coin, 100000);
    game->dataMgr()->Upgrade(ELevelType::Worker_Number);
    ASSERT_GT(workers->m_workerList.size(), hired);
    WorkerBase* worker = workers->m_workerList.back().get();

    int delivered = 0;
    bool loaded = false;
    for (int frame = 0; frame < 60 * 90 && delivered == 0; ++frame) {
      const int carried = worker->m_nowPickCount;
      Frames(1);
      loaded |= worker->m_nowPickCount > 0;
      if (worker->m_nowWorkerState == WorkerBase::EWorkerState::Put && worker->m_nowPickCount < carried)
        delivered += carried - worker->m_nowPickCount;
    }
    EXPECT_TRUE(loaded);
    EXPECT_GT(delivered, 0);
    for (const auto& line : log.lines())
      if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception ||
          line.type == engine::LogType::Warning)
        ADD_FAILURE() << line.message;
    Restart();
  }
}

}  // namespace
}  // namespace farmtest
