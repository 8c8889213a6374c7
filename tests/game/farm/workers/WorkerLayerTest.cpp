// A rack group's price plate pays for any collider that enters it; workers sit on a layer that
// never meets the plates, so one walking across a plate spends nothing of the farmer's purse.
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "farm/areas/TriggerCallBack.h"
#include "game/farm/workers/WorkerFixture.h"
#include "platform/physics/Physics.h"
#include "runtime/util/TransformHelper.h"

namespace workertest {
namespace {

class WorkerOverAPlate : public NoWorkersAtStart {
 protected:
  // A locked group whose plate lies across the way from the spawn node to the wander nodes.
  WorkerOverAPlate() {
    locked = Child(&areaManager->gameObject(), "LockedGroup")->AddComponent<AreaCtrl>();
    locked->m_isInitUnlock = false;
    locked->m_unlockID = 901;
    locked->m_unlockPrice = 100;
    locked->m_lockObj = Child(&locked->gameObject(), "Lock");
    locked->m_unlockObj = Child(&locked->gameObject(), "Unlock");
    engine::GameObject* plate = Child(&locked->gameObject(), "Plate");
    plate->setLayer(GameLayers::kUnlockPlate);
    plate->transform().setPosition({0.f, 0.5f, 0.f});
    engine::BoxCollider* volume = plate->AddComponent<engine::BoxCollider>();
    volume->size = engine::Vec3{16.f, 1.f, 2.f};
    volume->isTrigger = true;
    locked->m_unlockTCB = plate->AddComponent<TriggerCallBack>();
    Open();
  }

  int Purse() const { return game->goldMgr()->GetGold(EGoldType::Coin); }

  // Hires one worker (on `layer` when given) and lets it walk from the spawn node past the plate.
  WorkerBase* WalkOneAcross(int layer = -1) {
    game->dataMgr()->Upgrade(ELevelType::Worker_Number);
    WorkerBase* worker = workerMgr->m_workerList.back().get();
    if (layer >= 0) KV::TransformHelper::SetLayer(&worker->transform(), layer);
    paidWhileCrossing = false;
    EXPECT_TRUE(RunUntil(
        [&] {
          paidWhileCrossing |= locked->m_isPay;
          return Pos(worker).z > 3.f;
        },
        10.0));
    return worker;
  }

  AreaCtrl* locked = nullptr;
  bool paidWhileCrossing = false;
};

TEST_F(WorkerOverAPlate, AWorkerWalkingOverAGroupPlatePaysNothing) {
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(GameLayers::kWorker, GameLayers::kUnlockPlate));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(GameLayers::kDefault, GameLayers::kUnlockPlate));
  const int purse = Purse();
  WalkOneAcross();
  EXPECT_FALSE(paidWhileCrossing);
  EXPECT_EQ(locked->m_nowRemainPrice, 100);
  EXPECT_EQ(Purse(), purse - 1);  // only the upgrade's price went
}

TEST_F(WorkerOverAPlate, TheSamePlatePaysForABodyOnTheDefaultLayer) {
  // What the worker's layer guards against: the plate is live and takes coins from anything else.
  const int purse = Purse();
  WalkOneAcross(GameLayers::kDefault);
  EXPECT_TRUE(paidWhileCrossing);
  EXPECT_LT(locked->m_nowRemainPrice, 100);
  EXPECT_LT(Purse(), purse - 1);
}

}  // namespace
}  // namespace workertest
