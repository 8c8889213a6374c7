#pragma once
// What the first-loop guide looks at on the farm that is up: the farmer and his pile, the open
// machines, racks and trucks, the coins lying out, and the areas still locked with their plates.
// Found once per farm (Catalogue); each look afterwards reads a few fields of those parts and
// allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Ref.h"

namespace engine {
class Transform;
}
class AreaPick;
class AreaRack;
class AreaTruck;
class AreaUnlockBase;
class GameMgr;
class Player;
class PlayerPick;
class TriggerCallBack;

class GuideFarm {
 public:
  // A spot on the ground (y 0) and the zone it stands for.
  struct Zone {
    engine::Vec3 centre{0.f};
    const TriggerCallBack* zone = nullptr;
  };

  // Finds the parts of `game`'s farm; the areas locked now are the ones whose opening ends the guide.
  void Catalogue(GameMgr& game);
  bool ready() const { return farmer_.get() != nullptr; }

  Player* farmer() const { return farmer_.get(); }
  PlayerPick* pile() const;
  engine::Vec3 FarmerAt() const;
  int FeedCarried() const;
  int BoxesCarried() const;
  // Room left on the pile.
  int Room() const;
  std::int32_t Purse() const;

  // An area locked when the guide began has opened since.
  bool AnyOpened() const;
  // The farmer stands in the pick zone of an open machine.
  bool AtAMachine() const;

  // The nearest open machine's pick zone.
  bool MachineZone(Zone& out) const;
  // The nearest open rack that still takes feed: its put zone.
  bool PutZone(Zone& out) const;
  // The rack to take boxes from: the nearest with boxes lying, else the nearest still laying (eggs
  // on their way). Nothing when no rack has or makes boxes.
  const AreaRack* BoxRack() const;
  static bool Busy(const AreaRack& rack);
  // The rack's box zone, and a spot just outside it, on the side away from the rack.
  static Zone BoxZoneOf(const AreaRack& rack);
  static engine::Vec3 OutsideBoxZone(const AreaRack& rack);
  // Whether the farmer's body overlaps the zone's trigger (its box, grown by his radius).
  bool Inside(const TriggerCallBack* zone) const;
  // The nearest open truck that takes boxes: its box zone.
  bool TruckZone(Zone& out) const;
  // Coins still to be collected: lying, flying out, or owed by boxes a truck swallowed.
  bool CoinsOut() const;
  // The nearest coin lying, else the coin outlet of a truck that still owes coins (on the ground).
  bool NearestCoin(engine::Vec3& out) const;
  // The cheapest plate on show (ties: the nearer); its remaining price.
  const AreaUnlockBase* CheapestPlate(engine::Vec3& at, std::int32_t& price) const;
  // Feed carried to a rack or waiting at one: boxes are on their way.
  bool BoxesComing() const;

  // Ground point of a transform.
  static engine::Vec3 Ground(const engine::Vec3& p) { return {p.x, 0.f, p.z}; }

 private:
  float GroundDistance(const engine::Vec3& p) const;

  engine::Ref<GameMgr> game_;
  engine::Ref<Player> farmer_;
  std::vector<engine::Ref<AreaPick>> machines_;
  std::vector<engine::Ref<AreaRack>> racks_;
  std::vector<engine::Ref<AreaTruck>> trucks_;
  struct Locked {
    engine::Ref<AreaUnlockBase> area;
    engine::Ref<engine::Transform> plate;
  };
  std::vector<Locked> locked_;
  std::string coinPool_;
};
