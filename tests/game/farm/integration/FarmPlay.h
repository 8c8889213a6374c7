#pragma once
// A player's errands on a loaded farm, done with the stick only: fetch feed at a machine, hand it
// to a rack, take the rack's boxes, sell them at a truck, pick up the coins, stand on a plate.
// Each errand walks to the zone the area offers for it and waits there as a player would.
#include <vector>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/GameMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "platform/loop/World.h"
#include "support/StickWalker.h"

namespace farmtest {

class FarmPlay {
 public:
  FarmPlay(engine::World& world, GameMgr& game);

  Player& farmer() const { return *farmer_; }
  PlayerPick& pile() const { return *farmer_->playerPick(); }
  AreaMgr& areas() const { return *game_.areaMgr(); }
  StickWalker& walker() { return walker_; }
  int Coins() const { return game_.goldMgr()->GetGold(EGoldType::Coin); }

  // The zones' points on the ground.
  static engine::Vec3 Ground(const engine::Transform& t) { return {t.position().x, 0.f, t.position().z}; }

  // Walks to the machine's pick zone and stays until the pile holds `count` more sacks (waiting for
  // the machine to make them). False when that takes longer than `maxSeconds`.
  bool FetchFeed(AreaPick& machine, int count, double maxSeconds = 40.0);
  // Walks into the rack's feed zone and stays until every carried sack went in.
  bool DeliverFeed(AreaRack& rack, double maxSeconds = 20.0);
  // Waits at the rack's box zone until `eggs` eggs lie in its boxes, then takes every box.
  bool TakeBoxes(AreaRack& rack, int eggs, double maxSeconds = 90.0);
  // Walks into the truck's box zone and stays until every carried box went in.
  bool SellBoxes(AreaTruck& truck, double maxSeconds = 20.0);
  // Walks over every coin lying out (or still flying) until none is left. False if some stay.
  bool CollectCoins(double maxSeconds = 30.0);
  // Steps onto the area's plate; stays until it unlocks or the purse is empty (or `seconds` pass).
  bool StandOnPlate(AreaUnlockBase& area, TriggerCallBack& plate, double maxSeconds = 20.0);
  // Walks to `target` around the areas in the way, along the corners of the navigation mesh's
  // shortest path (the scene's mesh, which the game keeps up to date as areas open).
  bool GoTo(const engine::Vec3& target, float radius = 0.5f);

  // Eggs lying in the rack's offered boxes.
  static int EggsInBoxes(const AreaRack& rack);
  // Eggs in the boxes on the farmer's pile, and what they are worth.
  int CarriedEggs() const;
  int CarriedEggValue() const;

 private:
  engine::World& world_;
  GameMgr& game_;
  Player* farmer_;
  StickWalker walker_;
};

}  // namespace farmtest
