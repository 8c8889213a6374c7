#pragma once
// What a player hears and feels of the farm's moments: an area opening (a sound and a middle
// pulse), a purchase (a sound and a short pulse), coins picked up, a box loaded onto a truck and
// a worker hired (a sound each), and the farms' music. It lives in the UI scene and looks at the
// farm that is up: the parts of the farm announce nothing themselves. Coins and loads come in
// quick runs, so their sound repeats at most every kRepeatGap seconds.
#include <cstdint>
#include <vector>

#include "data/tuning/ELevelType.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "runtime/events/IEvent.h"

class AreaUnlockBase;
class AreaTruck;
class GameMgr;

class FarmFeedback : public engine::Component {
 public:
  static constexpr double kRepeatGap = 0.08;

  std::string TypeName() const override { return "FarmFeedback"; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Catalogue(GameMgr* game);
  bool CoinAdded(IEvent& evt);
  bool CoinsSpent(IEvent& evt);
  void Upgraded(ELevelType type);
  // Plays `effect` unless it played less than kRepeatGap ago (real time).
  static void PlaySpaced(const char* effect, double& last);

  engine::Ref<GameMgr> game_;
  std::vector<engine::Ref<AreaUnlockBase>> locked_;
  std::vector<engine::Ref<AreaTruck>> trucks_;
  std::vector<std::int32_t> loads_;
  std::size_t workers_ = 0;
  std::int32_t coins_ = 0;
  double lastCoin_ = -1.0;
  double lastLoad_ = -1.0;
  bool upgradeRegistered_ = false;
};
