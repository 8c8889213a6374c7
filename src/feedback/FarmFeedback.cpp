/*
 * Turns changes in the farm into sounds and vibration pulses. Coins and upgrades arrive as events,
 * while opened areas, truck loads and hires are found in Update by comparing the present state
 * with the remembered one. Catalogue fills that memory without playing anything, at Start and when
 * the GameMgr instance changes, so what already exists stays silent.
 */
#include "feedback/FarmFeedback.h"

#include "actors/workers/WorkerMgr.h"
#include "core/GameMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/truck/AreaTruck.h"
#include "feedback/AudioSwitches.h"
#include "feedback/GameHaptics.h"
#include "feedback/GameSounds.h"
#include "platform/device/Sound.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"

namespace {

std::int32_t Purse(const GameMgr* game) {
  const GoldMgr* gold = game ? game->goldMgr() : nullptr;
  return gold ? gold->GetGold(EGoldType::Coin) : 0;
}

std::size_t Workers(const GameMgr* game) {
  const WorkerMgr* workers = game ? game->workerMgr() : nullptr;
  return workers ? workers->m_workerList.size() : 0;
}

}  // namespace

void FarmFeedback::Start() {
  // The switches reach the sound service before anything plays.
  AudioSwitches::Get().EnsureRead();
  engine::Sound::Get().PlayMusic(GameSounds::kFarmMusic);
  if (EventManager* events = EventManager::Instance()) {
    events->AddListener(EEventType::Logic_AddItem, EventHandle(this, &FarmFeedback::CoinAdded), &gameObject());
    events->AddListener(EEventType::Logic_ReduceItem, EventHandle(this, &FarmFeedback::CoinsSpent), &gameObject());
  }
  EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(this, &FarmFeedback::Upgraded));
  upgradeRegistered_ = true;
  Catalogue(GameMgr::Instance());
}

void FarmFeedback::OnDestroy() {
  // The flag is set only by Start, so an object destroyed before it has nothing to unregister.
  if (upgradeRegistered_) EventCenter::UnRegister(EventName::Upgrade, EventcHandle<ELevelType>(this, &FarmFeedback::Upgraded));
  upgradeRegistered_ = false;
}

void FarmFeedback::Catalogue(GameMgr* game) {
  game_ = engine::Ref<GameMgr>(game);
  locked_.clear();
  trucks_.clear();
  loads_.clear();
  if (!game) return;
  for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
    if (!area->IsUnlock()) locked_.emplace_back(area);
  if (const AreaMgr* areas = game->areaMgr())
    for (const auto& truck : areas->m_areaTruckList) {
      // Both lists grow together, even for a null truck, because Update uses one index for the
      // two.
      trucks_.push_back(truck);
      loads_.push_back(truck.get() ? truck->NowBoxCount() : 0);
    }
  workers_ = Workers(game);
  coins_ = Purse(game);
}

void FarmFeedback::PlaySpaced(const char* effect, double& last) {
  const double now = engine::Time::realtimeSinceStartup();
  // A negative last lets the sound through at once. A skipped sound leaves last unchanged, so the
  // gap runs from the one actually played.
  if (last >= 0.0 && now - last < kRepeatGap) return;
  last = now;
  engine::Sound::Get().Play(effect);
}

bool FarmFeedback::CoinAdded(IEvent& /*evt*/) {
  // The event does not name its item: the purse tells whether it was coins.
  const std::int32_t purse = Purse(game_.get());
  if (purse > coins_) PlaySpaced(GameSounds::kCoin, lastCoin_);
  coins_ = purse;
  return true;
}

void FarmFeedback::Upgraded(ELevelType /*type*/) {
  engine::Sound::Get().Play(GameSounds::kPurchase);
  GameHaptics::Pulse(EVibrateType::Short);
}

void FarmFeedback::Update() {
  GameMgr* game = GameMgr::Instance();
  if (game != game_.get()) {
    Catalogue(game);
    return;
  }
  if (!game) return;
  bool opened = false;
  // Only the areas still locked are looked at; an opened one leaves the list (in place).
  for (std::size_t i = 0; i < locked_.size();) {
    const AreaUnlockBase* area = locked_[i].get();
    if (area && !area->IsUnlock()) {
      ++i;
      continue;
    }
    // An area that no longer exists is dropped silently; several opened together share one sound
    // and pulse.
    opened = opened || area;
    // i stays put so the entry moved here is checked next: in [A, B, C] with A opened, C takes
    // slot 0.
    locked_[i] = locked_.back();
    locked_.pop_back();
  }
  if (opened) {
    engine::Sound::Get().Play(GameSounds::kUnlock);
    GameHaptics::Pulse(EVibrateType::Middle);
  }
  for (std::size_t i = 0; i < trucks_.size(); ++i) {
    const AreaTruck* truck = trucks_[i].get();
    if (!truck) continue;
    const std::int32_t load = truck->NowBoxCount();
    // A load going from 2 to 3 sounds; a fall to 2 is only remembered, so the next box sounds
    // again. The trucks share lastLoad_, and with it the gap.
    if (load > loads_[i]) PlaySpaced(GameSounds::kTruck, lastLoad_);
    loads_[i] = load;
  }
  const std::size_t workers = Workers(game);
  if (workers > workers_) engine::Sound::Get().Play(GameSounds::kHire);
  workers_ = workers;
}

// Keeps coins_ from staying too high: after spending 40 of 100, a gain of 5 gives 65, which
// CoinAdded must compare with 60 to hear it.
bool FarmFeedback::CoinsSpent(IEvent& /*evt*/) {
  // Plates and upgrades lower the purse: the next coin counts from there.
  coins_ = Purse(game_.get());
  return true;
}
