#include "farm/areas/GoodsBound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "actors/player/PlayerPick.h"
#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "core/GameMgr.h"
#include "data/tuning/DataMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/rack/AreaRackHouse.h"
#include "farm/truck/AreaTruck.h"
#include "goods/Box.h"
#include "goods/Feed.h"

namespace {

template <class Row, class F>
int MaxOf(const std::vector<Row>& rows, F&& value, int none) {
  int most = none;
  for (const Row& row : rows) most = std::max(most, value(row));
  return most;
}

// Items alive at once when one starts every `interval` seconds and each lives `life` seconds.
int AtRate(float life, float interval) {
  if (interval <= 0.f) interval = 1.f / 60.f;  // at most one a frame
  return static_cast<int>(std::ceil(life / interval)) + 1;
}

// The most chickens the rack's house places at any level.
int MostChickens(const AreaRack& rack) {
  const AreaRackHouse* house = rack.m_rackHouse.get();
  if (!house) return static_cast<int>(rack.m_chickenList.size());
  std::size_t most = rack.m_chickenList.size();
  for (const AreaRackHouseData& level : house->m_houseDataList) most = std::max(most, level.ChickenTraList().size());
  return static_cast<int>(most);
}

}  // namespace

int FarmGoodsBound(const GameMgr& game) {
  const AreaMgr* areas = game.areaMgr();
  if (!areas) return 0;
  const DataMgr* data = game.dataMgr();
  const AreaItem* goods = areas->areaItem();
  const Box* boxTemplate = goods ? goods->m_eggBox.get() : nullptr;
  const Feed* feedTemplate = goods ? goods->m_chickenFeed.get() : nullptr;
  const int slots = boxTemplate ? std::max(1, boxTemplate->m_maxPutCount) : 1;
  const float boxFlight = boxTemplate ? boxTemplate->m_basketMoveTime : 0.5f;
  const float boxIntoTruck = boxTemplate ? boxTemplate->m_basketMoveTruckTime : 0.5f;
  const float feedFlight = feedTemplate ? feedTemplate->m_basketMoveTime : 0.5f;

  int bound = 0;
  for (const auto& ref : areas->m_areaPickList)
    if (const AreaPick* machine = ref.get()) bound += static_cast<int>(machine->m_feedItemList.size());

  // A rack eats one feed at a time, but a feed's eating display outlasts its countdown by its flight
  // to the eating point, so with short laying times several eaten feeds overlap.
  float fastestLaying = 1.f;
  if (data) {
    const auto& times = data->chickenLevelData().DataList_CreateEggTime();
    if (!times.empty()) {
      fastestLaying = times.front().CreateTime();
      for (const auto& row : times) fastestLaying = std::min(fastestLaying, row.CreateTime());
    }
  }
  const int eatenFeeds = 1 + AtRate(feedFlight, fastestLaying);
  for (const auto& group : areas->m_ctrlList) {
    const AreaCtrl* ctrl = group.get();
    if (!ctrl) continue;
    for (const auto& ref : ctrl->m_areaRackList) {
      const AreaRack* rack = ref.get();
      if (!rack) continue;
      bound += static_cast<int>(rack->m_feedItemList.size()) + eatenFeeds;
      bound += 2 * MostChickens(*rack);        // eggs waiting at the laying point
      bound += rack->m_maxBoxCount * slots;    // eggs on the conveyor or flying into a box
      bound += rack->m_maxBoxCount;            // the pile
    }
  }

  const Player* farmer = game.playerMgr() ? game.playerMgr()->player() : nullptr;
  const PlayerPick* pile = farmer ? farmer->playerPick() : nullptr;
  const float putInterval = pile ? pile->m_putInterval : 0.3f;
  for (const auto& ref : areas->m_areaTruckList) {
    const AreaTruck* truck = ref.get();
    if (!truck) continue;
    bound += truck->m_maxMoneyCount + slots - 1;   // the last box swallowed under the limit pays in full
    bound += AtRate(boxFlight, putInterval);       // boxes that landed while the truck waits
  }
  // Boxes on their way from the farmer into a truck: one per hand-over interval.
  if (!areas->m_areaTruckList.empty()) bound += AtRate(boxFlight + boxIntoTruck, putInterval);

  // Carried goods at the top levels.
  int farmerCapacity = pile ? pile->m_maxPickCount : 0;
  int workers = 0;
  int workerCapacity = 0;
  if (data) {
    farmerCapacity = MaxOf(data->playerLevelData().DataList_Capacity(), [](const auto& r) { return r.Capacity(); }, farmerCapacity);
    workers = MaxOf(data->workerLevelData().DataList_Number(), [](const auto& r) { return r.Number(); }, 0);
    workerCapacity = MaxOf(data->workerLevelData().DataList_Capacity(), [](const auto& r) { return r.Capacity(); }, 0);
  }
  if (const WorkerMgr* crew = game.workerMgr()) {
    workers = std::max(workers, static_cast<int>(crew->m_workerList.size()));
    for (const auto& ref : crew->m_workerList)
      if (const WorkerBase* worker = ref.get()) workerCapacity = std::max(workerCapacity, worker->m_maxCapacity);
  }
  bound += farmerCapacity + workers * workerCapacity;
  return bound;
}
