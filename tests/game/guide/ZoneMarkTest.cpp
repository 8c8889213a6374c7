// The working zones of every farm as the player sees them: each is marked on the ground by an
// outlined square inside its trigger, shown exactly while the zone works; the feed pick zone lies
// in front of the sack stack, where the farmer stands, and a truck's zone in front of its pad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaUpgrade.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "guide/ZoneMark.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/MeshView.h"

namespace farmtest {
namespace {

// Half the farmer's width, and half a sack's width along the belt's depth.
constexpr float kBody = 0.4f;
constexpr float kHalfSack = 0.275f;

struct ZoneBox {
  engine::Vec3 centre;  // on the ground
  engine::Vec2 half;    // x, z
};

ZoneBox BoxOf(const TriggerCallBack& zone) {
  const auto* box = zone.gameObject().GetComponent<engine::BoxCollider>();
  const engine::Vec3 size = box ? box->size.get() : engine::Vec3(0.f);
  return {FarmPlay::Ground(zone.transform()), {size.x * 0.5f, size.z * 0.5f}};
}

class ZoneMarkTest : public FarmSceneTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Every working zone of the farm, named for the messages.
  std::vector<std::pair<std::string, TriggerCallBack*>> Zones(FarmPlay& play) const {
    std::vector<std::pair<std::string, TriggerCallBack*>> zones;
    for (const auto& m : play.areas().m_areaPickList) zones.emplace_back(m->gameObject().name() + " pick", m->m_pickTCB.get());
    for (const auto& g : play.areas().m_ctrlList)
      for (const auto& r : g->m_areaRackList) {
        zones.emplace_back(r->gameObject().name() + " put", r->m_putTCB.get());
        zones.emplace_back(r->gameObject().name() + " boxes", r->m_eggBoxTCB.get());
      }
    for (const auto& t : play.areas().m_areaTruckList) zones.emplace_back(t->gameObject().name() + " boxes", t->m_eggBoxTCB.get());
    if (const AreaUpgrade* up = play.areas().m_areaUpgrade.get())
      for (const AreaUpgrade_Unlock* s : {up->m_chickenUpgrade.get(), up->m_workerUpgrade.get()})
        if (s) zones.emplace_back(s->gameObject().name() + " panel", s->m_showUpgradeTCB.get());
    return zones;
  }
};

TEST_P(ZoneMarkTest, EveryWorkingZoneIsMarkedOnTheGroundWhileItWorks) {
  GameMgr* game = LoadFarm(GetParam());
  ASSERT_NE(game, nullptr);
  Frames(2);
  FarmPlay play(world(), *game);
  // Open every area, so that every zone has shown once and made its mark.
  for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
    if (!area->IsUnlock() && area->gameObject().activeInHierarchy()) area->SetUnlock();
  Frames(1);
  const auto zones = Zones(play);
  ASSERT_GE(zones.size(), 5u);
  for (const auto& [name, zone] : zones) {
    SCOPED_TRACE(name);
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone->gameObject().GetComponent<ZoneMark>(), nullptr) << "no mark";
    const ZoneBox box = BoxOf(*zone);
    int edges = 0;
    for (engine::MeshView* view : zone->gameObject().GetComponentsInChildren<engine::MeshView>(true)) {
      if (view->gameObject().name() != "MarkEdge") continue;
      ++edges;
      // Flat on the ground, inside the trigger's square.
      const engine::Vec3 c = view->WorldCenter();
      const engine::Vec3 s = view->size();
      EXPECT_LT(c.y, 0.06f);
      EXPECT_LT(s.y, 0.05f);
      EXPECT_LE(std::abs(c.x - box.centre.x) + s.x * 0.5f, box.half.x + 1e-3f);
      EXPECT_LE(std::abs(c.z - box.centre.z) + s.z * 0.5f, box.half.y + 1e-3f);
      EXPECT_EQ(view->gameObject().activeInHierarchy(), zone->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(edges, 4);
  }
}

TEST_P(ZoneMarkTest, TheFeedPickZoneLiesInFrontOfTheSacksAndATrucksInFrontOfItsPad) {
  GameMgr* game = LoadFarm(GetParam());
  ASSERT_NE(game, nullptr);
  FarmPlay play(world(), *game);
  for (const auto& ref : play.areas().m_areaPickList) {
    const AreaPick& machine = *ref.get();
    SCOPED_TRACE(machine.gameObject().name());
    const ZoneBox zone = BoxOf(*machine.m_pickTCB.get());
    float front = -1e9f;  // the stack's edge towards the zone, along x
    for (const auto& slot : machine.m_feedTraList) {
      const engine::Vec3 at = slot->position();
      const bool under = std::abs(at.x - zone.centre.x) < zone.half.x + kHalfSack &&
                         std::abs(at.z - zone.centre.z) < zone.half.y + kHalfSack;
      EXPECT_FALSE(under) << "a sack lies in the zone at " << at.x << ", " << at.z;
      front = std::max(front, at.x + kHalfSack);
    }
    // A farmer standing against the stack is in the zone.
    EXPECT_LE(zone.centre.x - zone.half.x, front + kBody);
  }
  for (const auto& ref : play.areas().m_areaTruckList) {
    const AreaTruck& truck = *ref.get();
    SCOPED_TRACE(truck.gameObject().name());
    const ZoneBox zone = BoxOf(*truck.m_eggBoxTCB.get());
    const engine::Vec3 pad = truck.m_createBoxTra->position();
    const engine::Vec3 body = truck.transform().position();
    // Beyond the pad, seen from the truck, and close enough that he stands at its edge.
    const float padSide = pad.x - body.x;
    const float zoneSide = zone.centre.x - body.x;
    EXPECT_GT(std::abs(zoneSide), std::abs(padSide));
    EXPECT_GT(padSide * zoneSide, 0.f);
    EXPECT_GE(std::abs(zone.centre.x - pad.x), zone.half.x) << "the zone covers the pad";
    EXPECT_LE(std::abs(zone.centre.x - pad.x) - zone.half.x, 0.5f + kBody) << "the zone is far from the pad";
  }
}

// A farmer standing in a feed pick zone or a truck's zone touches no other working zone: he would
// hand over what he just took (the two zones that moved away from their machine and pad).
TEST_P(ZoneMarkTest, TheMovedZonesKeepClearOfTheOtherZones) {
  GameMgr* game = LoadFarm(GetParam());
  ASSERT_NE(game, nullptr);
  FarmPlay play(world(), *game);
  const auto zones = Zones(play);
  std::vector<const TriggerCallBack*> moved;
  for (const auto& m : play.areas().m_areaPickList) moved.push_back(m->m_pickTCB.get());
  for (const auto& t : play.areas().m_areaTruckList) moved.push_back(t->m_eggBoxTCB.get());
  for (const TriggerCallBack* zone : moved) {
    const ZoneBox a = BoxOf(*zone);
    for (const auto& [name, other] : zones) {
      if (other == zone) continue;
      const ZoneBox b = BoxOf(*other);
      // The gap between the two squares: narrower than the farmer, and one spot touches both.
      const float gapX = std::max(0.f, std::abs(a.centre.x - b.centre.x) - a.half.x - b.half.x);
      const float gapZ = std::max(0.f, std::abs(a.centre.z - b.centre.z) - a.half.y - b.half.y);
      EXPECT_GE(std::hypot(gapX, gapZ), 2.f * kBody) << zone->transform().parent()->gameObject().name() << " zone at " << a.centre.x << ", "
                         << a.centre.z << " is within reach of " << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Farms, ZoneMarkTest, ::testing::Values("Farm_01", "Farm_02", "Farm_03"));

}  // namespace
}  // namespace farmtest
