#pragma once
// What the headless player sees of the game, the way a person sees a phone's screen: where the
// farmer stands and what he carries, which areas are open, what their plates still ask, where feed,
// boxes and coins lie, which buttons show and what the upgrades cost. Read only: nothing here moves
// an object or calls an operation of the game.
//
// Look() refreshes the sight of the farm loaded now. It finds the farm's parts again when a new farm
// scene (or UI scene) came up, and reads nothing while none is up (the loading screen).
#include <cstdint>
#include <string>
#include <vector>

#include "data/tuning/ELevelType.h"
#include "farm/areas/EUpgradeType.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"

namespace engine {
class Button;
class Component;
class GameObject;
}
class AreaPick;
class AreaRack;
class AreaTruck;
class AreaUnlockBase;
class AreaUpgrade_Unlock;
class EggMoney;
class GameMgr;
class InputTouch;
class TriggerCallBack;
class UIUpgradeBtnBase;

namespace sim {

// A price plate in sight: its area is locked and the plate shows.
struct PlateSight {
  const AreaUnlockBase* area = nullptr;
  engine::Vec3 at{0.f};
  std::int32_t remaining = 0;
  std::int32_t unlockId = 0;
};

struct MachineSight {
  const AreaPick* machine = nullptr;
  engine::Vec3 pickZone{0.f};
  int feedLying = 0;
};

struct RackSight {
  const AreaRack* rack = nullptr;
  engine::Vec3 feedZone{0.f};
  engine::Vec3 boxZone{0.f};
  int feed = 0;          // lying in its store and on the way in
  int feedRoom = 0;      // feed it still takes
  bool feedFull = false;
  int boxes = 0;         // boxes offered beside it
  bool busy = false;     // the chickens eat or eggs still roll: more boxes are coming
};

struct CoinSight {
  const EggMoney* coin = nullptr;
  engine::Vec3 at{0.f};
};

struct TruckSight {
  const AreaTruck* truck = nullptr;
  engine::Vec3 boxZone{0.f};
};

struct StationSight {
  const AreaUpgrade_Unlock* station = nullptr;
  EUpgradeType type = EUpgradeType::Upgrade_Chicken;
  engine::Vec3 zone{0.f};
};

// An upgrade the player knows of from its button: not at its last level, not locked.
struct UpgradeOffer {
  ELevelType type = ELevelType::Chicken_CreateEggTime;
  EUpgradeType station = EUpgradeType::Upgrade_Chicken;
  std::int32_t cost = 0;
  const engine::Button* button = nullptr;  // pressable now (shown and interactable), or nullptr
  const engine::Button* tab = nullptr;     // the tab header to press first to show it, or nullptr
};

// A button on the screen the player may press, at its centre in screen pixels.
struct ButtonSight {
  const engine::Button* button = nullptr;
  engine::Vec2 screen{0.f};
};

struct FarmSight {
  bool farmUp = false;  // a farm scene with its farmer is loaded and play can be seen
  double gameTime = 0.0;
  std::int32_t levelId = 0;
  bool lastLevel = false;  // the level table has no farm after this one
  std::string scene;

  engine::Vec3 farmer{0.f};
  bool stickMirrored = false;
  int feedCarried = 0;
  int boxesCarried = 0;
  int capacity = 0;
  std::int32_t coins = 0;

  std::vector<PlateSight> plates;
  std::vector<MachineSight> machines;  // open ones
  std::vector<RackSight> racks;        // open ones
  std::vector<TruckSight> trucks;      // open ones
  std::vector<StationSight> stations;  // open ones
  std::vector<CoinSight> coinsLying;
  std::vector<UpgradeOffer> upgrades;
  int areasTotal = 0;
  int areasOpen = 0;
  bool UpgradePanelOpen(EUpgradeType type) const;
  bool allOpen() const { return areasTotal > 0 && areasOpen == areasTotal; }

  // Buttons that show now; empty when not on the screen.
  std::vector<ButtonSight> startButtons;
  std::vector<ButtonSight> winButtons;
  std::vector<ButtonSight> nextButtons;
  bool chickenPanelOpen = false;
  bool workerPanelOpen = false;
};

class FarmView {
 public:
  // Refreshes `sight`; keeps its vectors' room, so a look costs no allocation once warmed up.
  void Look(FarmSight& sight);

  // The unlock id of every area of the farm, open or not, in the farm's order; empty without a farm.
  std::vector<std::int32_t> AreaIds() const;
  std::vector<std::int32_t> OpenAreaIds() const;
  void OpenAreaIds(std::vector<std::int32_t>& ids) const;
  // Boxes on the farmer's pile now.
  int BoxesCarried() const;
  // Active goods of the farm's pools: feed, eggs, boxes and coins on their way.
  int GoodsInFlight() const;
  // Each rack's chickens laying now (they lay one egg each when the count turns): for counting eggs.
  void RackLayings(std::vector<int>& layingChickens) const;
  int Workers() const;
  // Where the farmer stands now, on the ground; false without a farm.
  bool FarmerAt(engine::Vec3& at) const;
  // Where the base of the stick is drawn while a finger holds it (screen pixels); false while no
  // finger holds it.
  bool StickCentre(engine::Vec2& centre) const;
  int Level(ELevelType type) const;
  GameMgr* game() const { return game_.get(); }
  // Counts the farms seen: it moves on each time another farm scene comes up (a farm's root
  // manager may take the address of the one before, so addresses do not tell them apart).
  int farmNumber() const { return farmNumber_; }

  // The screen point of a button's centre; false when it is not shown.
  static bool ButtonOnScreen(const engine::Button& button, engine::Vec2& screen);
  // Whether a press at `screen` reaches `button` (no other widget lies over it there). It asks the
  // event system to look through every widget: the player asks it only just before a press.
  static bool PressReaches(const engine::Button& button, engine::Vec2 screen);

 private:
  void Catalogue();
  void CatalogueUi();
  void AddOffers(FarmSight& sight) const;

  engine::Ref<GameMgr> game_;
  int farmNumber_ = 0;
  struct AreaParts {
    engine::Ref<AreaUnlockBase> area;
    engine::Ref<TriggerCallBack> plate;
  };
  std::vector<AreaParts> areas_;
  std::vector<engine::Ref<AreaPick>> machines_;
  std::vector<engine::Ref<AreaRack>> racks_;
  std::vector<engine::Ref<AreaTruck>> trucks_;
  std::vector<engine::Ref<AreaUpgrade_Unlock>> stations_;
  struct PoolNames {
    std::string feed, egg, box, coin;
  } pools_;

  // The UI scene's parts, found again when the UI scene changes.
  engine::Ref<engine::Component> uiAnchor_;
  double nextUiSearch_ = 0.0;
  double gameTime_ = 0.0;
  std::vector<engine::Ref<engine::Button>> startButtons_;
  std::vector<engine::Ref<engine::Button>> winButtons_;
  std::vector<engine::Ref<engine::Button>> nextButtons_;
  std::vector<engine::Ref<UIUpgradeBtnBase>> upgradeButtons_;
  std::vector<EUpgradeType> upgradeStations_;
  std::vector<engine::Ref<InputTouch>> sticks_;  // every stick input of the loaded scenes
  engine::Ref<engine::GameObject> chickenPanel_;
  engine::Ref<engine::GameObject> workerPanel_;
};

}  // namespace sim
