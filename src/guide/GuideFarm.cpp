/*
 * Answers the guide's questions about the farm: what the farmer carries and can pay, and which
 * zone, coin or plate suits him. Catalogue must run first, since it fills the lists that the
 * queries walk; they then read live state through those references and check each for null. The
 * target searches mostly keep the nearest candidate by ground distance, with infinity standing for
 * none found, so their output is written only when something qualifies.
 */
#include "guide/GuideFarm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "actors/player/PlayerPick.h"
#include "core/GameMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "goods/EggMoney.h"
#include "goods/MoneyRotate.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/WorldText.h"
#include "runtime/pool/PoolManager.h"

namespace {

// Half the farmer's width: he touches a zone this far outside its box.
constexpr float kBodyRadius = 0.4f;
// How far beyond a box zone's outer edge the farmer waits for boxes.
constexpr float kWaitBeyondZone = 1.2f;

// Null counts as hidden, so a caller may use the pointer once this has returned true.
bool Shows(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

// Half the zone's box on the ground, in the zone's own axes (a zone without a box: a small square).
engine::Vec2 HalfExtent(const TriggerCallBack& zone) {
  if (const auto* box = zone.gameObject().GetComponent<engine::BoxCollider>()) {
    const engine::Vec3 size = box->size;
    // The second component holds the depth along z, which is why callers read it as y.
    return {size.x * 0.5f, size.z * 0.5f};
  }
  return {0.5f, 0.5f};
}

}  // namespace

// Rebuilds everything from scratch, so a second call leaves no entries of an earlier farm behind.
void GuideFarm::Catalogue(GameMgr& game) {
  game_ = engine::Ref<GameMgr>(&game);
  const PlayerMgr* players = game.playerMgr();
  farmer_ = engine::Ref<Player>(players ? players->player() : nullptr);
  machines_.clear();
  racks_.clear();
  trucks_.clear();
  locked_.clear();
  coinPool_.clear();
  if (const AreaMgr* areas = game.areaMgr()) {
    for (const auto& m : areas->m_areaPickList) machines_.push_back(m);
    // Racks hang under group controllers; they are flattened into one list so that searches
    // compare them all together.
    for (const auto& group : areas->m_ctrlList)
      if (const AreaCtrl* g = group.get())
        for (const auto& r : g->m_areaRackList) racks_.push_back(r);
    for (const auto& t : areas->m_areaTruckList) trucks_.push_back(t);
    // The coin template's object name is the key NearestCoin looks the pool up by. Without a
    // template it stays empty and that lookup is skipped.
    if (const AreaItem* goods = areas->areaItem())
      if (const EggMoney* coin = goods->m_eggMoney.get()) coinPool_ = coin->gameObject().name();
  }
  for (AreaUnlockBase* area : game.gameObject().GetComponentsInChildren<AreaUnlockBase>(true)) {
    // Only areas still locked at this moment are kept. AnyOpened relies on it: an entry found
    // unlocked later must have been opened since.
    if (area->IsUnlock()) continue;
    // Every plate carries the remaining price; its label's object is the plate.
    const engine::WorldText* label = area->m_remainPriceTx.get();
    // An area without a label is still listed with a null plate: it counts for AnyOpened, but
    // CheapestPlate passes over it.
    locked_.push_back({engine::Ref<AreaUnlockBase>(area),
                       engine::Ref<engine::Transform>(label ? &label->gameObject().transform() : nullptr)});
  }
}

PlayerPick* GuideFarm::pile() const {
  const Player* farmer = farmer_.get();
  return farmer ? farmer->playerPick() : nullptr;
}

engine::Vec3 GuideFarm::FarmerAt() const {
  const Player* farmer = farmer_.get();
  return farmer ? Ground(farmer->transform().position()) : engine::Vec3(0.f);
}

int GuideFarm::FeedCarried() const {
  const PlayerPick* p = pile();
  return p ? static_cast<int>(p->m_feedList.size()) : 0;
}

int GuideFarm::BoxesCarried() const {
  const PlayerPick* p = pile();
  return p ? static_cast<int>(p->m_boxList.size()) : 0;
}

int GuideFarm::Room() const {
  const PlayerPick* p = pile();
  // Feed and boxes share one limit: a maximum of 6 with 4 feed and 1 box leaves 1. A pile above
  // its limit gives 0, and so does having no pile.
  return p ? std::max(0, p->m_maxPickCount - FeedCarried() - BoxesCarried()) : 0;
}

std::int32_t GuideFarm::Purse() const {
  const GameMgr* game = game_.get();
  const GoldMgr* gold = game ? game->goldMgr() : nullptr;
  return gold ? gold->GetGold(EGoldType::Coin) : 0;
}

float GuideFarm::GroundDistance(const engine::Vec3& p) const {
  const engine::Vec3 at = FarmerAt();
  // Height is left out, so a target on a raised platform is as near as one on the ground below it.
  return std::hypot(p.x - at.x, p.z - at.z);
}

bool GuideFarm::AnyOpened() const {
  for (const Locked& l : locked_)
    if (const AreaUnlockBase* area = l.area.get(); area && area->IsUnlock()) return true;
  return false;
}

bool GuideFarm::AtAMachine() const {
  for (const auto& ref : machines_)
    if (const AreaPick* m = ref.get(); m && m->IsUnlock() && m->m_isPlayInside) return true;
  return false;
}

bool GuideFarm::MachineZone(Zone& out) const {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : machines_) {
    const AreaPick* m = ref.get();
    const TriggerCallBack* zone = m ? m->m_pickTCB.get() : nullptr;
    // Locked machines and hidden zones are passed over, so the arrow leads only to a zone the
    // farmer can see in use.
    if (!m || !m->IsUnlock() || !Shows(zone)) continue;
    const engine::Vec3 at = Ground(zone->transform().position());
    if (const float d = GroundDistance(at); d < best) {
      best = d;
      out = {at, zone};
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

bool GuideFarm::PutZone(Zone& out) const {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : racks_) {
    const AreaRack* r = ref.get();
    const TriggerCallBack* zone = r ? r->m_putTCB.get() : nullptr;
    // A full rack is passed over even when it is nearest, so the target shifts to the next rack
    // that still takes feed.
    if (!r || !r->IsUnlock() || r->CheckIsFeedFull() || !Shows(zone)) continue;
    const engine::Vec3 at = Ground(zone->transform().position());
    if (const float d = GroundDistance(at); d < best) {
      best = d;
      out = {at, zone};
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

bool GuideFarm::Busy(const AreaRack& rack) {
  // Any one sign of work is enough: a rack with a feed count of 1 and every other sign clear is
  // still busy.
  return rack.m_isEat || rack.m_isEggMoving || rack.m_nowFeedCount > 0 || rack.m_movingFeedCount > 0 ||
         !rack.m_eggFlights.empty();
}

// Keeps two searches in one pass: the nearest rack with boxes lying, and the nearest empty one at
// work. Boxes win over distance, so a rack with boxes 20 away is chosen before a busy one 3 away.
// Null means that neither kind exists.
const AreaRack* GuideFarm::BoxRack() const {
  const AreaRack* withBoxes = nullptr;
  const AreaRack* laying = nullptr;
  float bestBoxes = std::numeric_limits<float>::infinity();
  float bestLaying = bestBoxes;
  for (const auto& ref : racks_) {
    const AreaRack* r = ref.get();
    if (!r || !r->IsUnlock() || !Shows(r->m_eggBoxTCB.get())) continue;
    // The zone pointer is known to be set here, because Shows rejects null just above.
    const float d = GroundDistance(r->m_eggBoxTCB->transform().position());
    if (!r->m_boxesList.empty() && d < bestBoxes) {
      bestBoxes = d;
      withBoxes = r;
    } else if (r->m_boxesList.empty() && Busy(*r) && d < bestLaying) {
      bestLaying = d;
      laying = r;
    }
  }
  return withBoxes ? withBoxes : laying;
}

GuideFarm::Zone GuideFarm::BoxZoneOf(const AreaRack& rack) {
  const TriggerCallBack* zone = rack.m_eggBoxTCB.get();
  return {zone ? Ground(zone->transform().position()) : Ground(rack.transform().position()), zone};
}

engine::Vec3 GuideFarm::OutsideBoxZone(const AreaRack& rack) {
  const TriggerCallBack* zone = rack.m_eggBoxTCB.get();
  if (!zone) return Ground(rack.transform().position());
  // Straight out of the zone along the rack's depth axis, on the zone's side of the rack.
  const engine::Transform& z = zone->transform();
  // The sign of z in the rack's own axes tells which side the zone lies on, however the rack is
  // turned. A zone exactly at 0 counts as the positive side.
  const engine::Vec3 local = rack.transform().InverseTransformPoint(z.position());
  const float side = local.z < 0.f ? -1.f : 1.f;
  // A zone 3 deep gives 1.5 + 0.4 + 1.2 = 3.1 from its centre. That lies beyond the reach Inside
  // tests for, so a farmer waiting there counts as outside and can walk in afresh.
  const float out = HalfExtent(*zone).y + kBodyRadius + kWaitBeyondZone;
  return Ground(z.position() + rack.transform().TransformDirection({0.f, 0.f, side * out}));
}

bool GuideFarm::Inside(const TriggerCallBack* zone) const {
  const Player* farmer = farmer_.get();
  if (!zone || !farmer) return false;
  // Testing in the zone's own axes keeps the check right for a rotated zone. A box 2 wide accepts
  // x up to 1 + 0.4 = 1.4 either way.
  const engine::Vec3 local = zone->transform().InverseTransformPoint(farmer->transform().position());
  const engine::Vec2 half = HalfExtent(*zone);
  return std::abs(local.x) <= half.x + kBodyRadius && std::abs(local.z) <= half.y + kBodyRadius;
}

bool GuideFarm::TruckZone(Zone& out) const {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : trucks_) {
    const AreaTruck* t = ref.get();
    const TriggerCallBack* zone = t ? t->m_eggBoxTCB.get() : nullptr;
    // A truck whose money is full is no target, even if it is the nearest.
    if (!t || !t->IsUnlock() || t->IsMoneyFull() || !Shows(zone)) continue;
    const engine::Vec3 at = Ground(zone->transform().position());
    if (const float d = GroundDistance(at); d < best) {
      best = d;
      out = {at, zone};
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

bool GuideFarm::CoinsOut() const {
  // Judged by the trucks' counts, not by coins on the ground, so it is already true while a truck
  // holds boxes it has yet to pay for.
  for (const auto& ref : trucks_)
    if (const AreaTruck* t = ref.get(); t && (t->m_nowMoneyCount > 0 || t->m_nowBoxCount > 0)) return true;
  return false;
}

bool GuideFarm::NearestCoin(engine::Vec3& out) const {
  float best = std::numeric_limits<float>::infinity();
  std::shared_ptr<Utils::Pool<EggMoney>> coins;
  if (!coinPool_.empty() && Utils::PoolManager::TryGetPool<EggMoney>(coinPool_, coins))
    for (EggMoney* c : coins->ActiveList()) {
      if (!c || !c->gameObject().activeInHierarchy()) continue;
      const MoneyRotate* spin = c->gameObject().GetComponent<MoneyRotate>();
      // A coin already caught can still be active while it flies to the farmer; aiming at it would
      // make the arrow chase him.
      if (spin && spin->hasBeenCollected) continue;
      const engine::Vec3 at = Ground(c->transform().position());
      if (const float d = GroundDistance(at); d < best) {
        best = d;
        out = at;
      }
    }
  if (best < std::numeric_limits<float>::infinity()) return true;
  // None down yet: they come out of the truck that still owes them.
  for (const auto& ref : trucks_) {
    const AreaTruck* t = ref.get();
    if (!t || (t->m_nowMoneyCount <= 0 && t->m_nowBoxCount <= 0)) continue;
    // The first truck that owes coins is taken, not the nearest. Without an outlet its own
    // position serves.
    const engine::Transform* outlet = t->m_createMoneyTra.get();
    out = Ground(outlet ? outlet->position() : t->transform().position());
    return true;
  }
  return false;
}

const AreaUnlockBase* GuideFarm::CheapestPlate(engine::Vec3& at, std::int32_t& price) const {
  const AreaUnlockBase* cheapest = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Locked& l : locked_) {
    const AreaUnlockBase* area = l.area.get();
    const engine::Transform* plate = l.plate.get();
    if (!area || area->IsUnlock() || !plate || !plate->gameObject().activeInHierarchy()) continue;
    const engine::Vec3 p = Ground(plate->position());
    const float d = GroundDistance(p);
    // The price is read only after a first plate has set it, so callers need not initialise it.
    // Plates at 50, then 30 at distance 12, then 30 at distance 5 end with the third: the lower
    // price wins and distance settles ties.
    if (!cheapest || area->m_nowRemainPrice < price || (area->m_nowRemainPrice == price && d < nearest)) {
      cheapest = area;
      price = area->m_nowRemainPrice;
      nearest = d;
      at = p;
    }
  }
  return cheapest;
}

// True for boxes already lying as well as for racks still at work. Unlike BoxRack it does not ask
// whether the box zone shows, so it can be true while BoxRack finds nothing.
bool GuideFarm::BoxesComing() const {
  for (const auto& ref : racks_)
    if (const AreaRack* r = ref.get(); r && r->IsUnlock() && (!r->m_boxesList.empty() || Busy(*r))) return true;
  return false;
}
