#include "guide/FirstLoopGuide.h"

#include "actors/player/Player.h"
#include "actors/player/PlayerPick.h"
#include "core/GameMgr.h"
#include "data/loader/GameConsts.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/rack/AreaRack.h"
#include "guide/GuideProgress.h"
#include "guide/ZoneMark.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Scene.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"

namespace {

// The purse pays for a plate on show.
bool Affordable(const GuideFarm& farm) {
  engine::Vec3 plate;
  std::int32_t price = 0;
  return farm.CheapestPlate(plate, price) && farm.Purse() >= price;
}

// The step that carries the loop on from what lies about now: coins to collect, boxes to sell,
// a plate the purse pays for, boxes on their way, feed to hand over, else feed to fetch.
EGuideStep Resume(const GuideFarm& farm) {
  if (farm.CoinsOut()) return EGuideStep::Coins;
  if (farm.BoxesCarried() > 0) return EGuideStep::Truck;
  if (Affordable(farm)) return EGuideStep::Plate;
  if (farm.BoxesComing()) return EGuideStep::BoxZone;
  if (farm.FeedCarried() > 0) return EGuideStep::RackPut;
  return EGuideStep::FeedMachine;
}

}  // namespace

void FirstLoopGuide::Awake() {
  pointer_.Hide();
  // The root manager loads every area's saved state as it wakes; this object comes first in the
  // scene, so the areas still hold what a new game gives them.
  if (const engine::Scene* scene = gameObject().scene())
    for (const engine::GameObject* root : scene->GetRootGameObjects())
      for (AreaUnlockBase* area : root->GetComponentsInChildren<AreaUnlockBase>(true))
        newGameOpen_.emplace_back(engine::Ref<AreaUnlockBase>(area), area->m_isInitUnlock);
}

bool FirstLoopGuide::OldSaveHasOpenedAreas() const {
  // Only a farm after the first is reached by opening areas.
  if (GameSaver::Instance().Record().levels.currentLevelID != GameConsts::LevelFirst) return true;
  for (const auto& [ref, open] : newGameOpen_)
    if (const AreaUnlockBase* area = ref.get(); area && !open && area->IsUnlock()) return true;
  return false;
}

void FirstLoopGuide::Begin(GameMgr& game) {
  begun_ = true;
  game_ = engine::Ref<GameMgr>(&game);
  farm_.Catalogue(game);
  if (std::optional<EGuideStep> stored = GuideProgress::Load(game))
    step_ = *stored;
  else if (game.IsStartGameEnter && !game.IsFirstGame && OldSaveHasOpenedAreas())
    step_ = EGuideStep::Done;
  else
    step_ = EGuideStep::FeedMachine;
  newGameOpen_.clear();
  newGameOpen_.shrink_to_fit();
  feedAtRack_ = farm_.FeedCarried();
  if (KV::Debugger::logSwitch) KV::Debugger::Log(std::string("[Guide] begins at ") + GuideStepName(step_));
}

void FirstLoopGuide::Enter(EGuideStep step) {
  if (step == step_) return;
  step_ = step;
  if (step == EGuideStep::RackPut) feedAtRack_ = farm_.FeedCarried();
  route_.Forget();
  if (KV::Debugger::logSwitch) KV::Debugger::Log(std::string("[Guide] step ") + GuideStepName(step));
}

void FirstLoopGuide::Advance() {
  if (farm_.AnyOpened()) {
    Enter(EGuideStep::Done);
    return;
  }
  const PlayerPick* pile = farm_.pile();
  // At most once round the loop in one look.
  for (int moves = 0; moves < kGuideStepCount; ++moves) {
    const EGuideStep before = step_;
    const int feed = farm_.FeedCarried();
    const int boxes = farm_.BoxesCarried();
    switch (step_) {
      case EGuideStep::FeedMachine:
        // Picked: the pile is full, or he walked off with what there was.
        if (feed > 0 && (farm_.Room() == 0 || !farm_.AtAMachine())) {
          Enter(EGuideStep::RackPut);
        } else if (feed == 0) {
          // Coins to collect, boxes to sell or a plate paid for already: the loop is further on.
          const EGuideStep further = Resume(farm_);
          if (further == EGuideStep::Coins || further == EGuideStep::Truck || further == EGuideStep::Plate) Enter(further);
        }
        break;
      case EGuideStep::RackPut:
        if (feed == 0)
          Enter(Resume(farm_));
        else if (feed < feedAtRack_ && pile && !pile->m_isPut)
          Enter(EGuideStep::BoxZone);  // some went in and the rack takes no more
        break;
      case EGuideStep::BoxZone:
        // Taken: the pile is full, the racks make no more, or he took what he has to a truck.
        if (boxes > 0 && (farm_.Room() == 0 || !farm_.BoxesComing() || (pile && pile->IsPutBox())))
          Enter(EGuideStep::Truck);
        else if (boxes == 0 && (!farm_.BoxesComing() || Affordable(farm_) || farm_.CoinsOut()))
          Enter(Resume(farm_));
        break;
      case EGuideStep::Truck:
        if (boxes == 0) Enter(Resume(farm_));
        break;
      case EGuideStep::Coins:
        if (!farm_.CoinsOut()) Enter(Resume(farm_));
        break;
      case EGuideStep::Plate: {
        engine::Vec3 at;
        std::int32_t price = 0;
        const AreaUnlockBase* plate = farm_.CheapestPlate(at, price);
        if (plate && !plate->m_isPay && farm_.Purse() < price) Enter(Resume(farm_));
        break;
      }
      case EGuideStep::Done:
        return;
    }
    if (step_ == before) return;
  }
}

bool FirstLoopGuide::Aim(engine::Vec3& spot, engine::Vec3& mark, const TriggerCallBack*& at) const {
  GuideFarm::Zone zone;
  at = nullptr;
  switch (step_) {
    case EGuideStep::FeedMachine:
      if (!farm_.MachineZone(zone)) return false;
      spot = mark = zone.centre;
      at = zone.zone;
      return true;
    case EGuideStep::RackPut:
      if (!farm_.PutZone(zone)) return false;
      spot = mark = zone.centre;
      at = zone.zone;
      return true;
    case EGuideStep::BoxZone: {
      const AreaRack* rack = farm_.BoxRack();
      if (!rack) return false;
      zone = GuideFarm::BoxZoneOf(*rack);
      mark = zone.centre;
      // The zone hands boxes only to a farmer who walks in while they lie there: he waits outside
      // until the rack has laid what it will (or enough to fill his pile), then walks in.
      const PlayerPick* pile = farm_.pile();
      const int lying = static_cast<int>(rack->m_boxesList.size());
      const bool ready = lying > 0 && (!GuideFarm::Busy(*rack) || lying >= farm_.Room());
      const bool picking = pile && pile->m_isPickBox;
      const bool walkIn = ready && (picking || !farm_.Inside(zone.zone));
      spot = walkIn ? zone.centre : GuideFarm::OutsideBoxZone(*rack);
      at = zone.zone;
      return true;
    }
    case EGuideStep::Truck:
      if (!farm_.TruckZone(zone)) return false;
      spot = mark = zone.centre;
      at = zone.zone;
      return true;
    case EGuideStep::Coins:
      if (!farm_.NearestCoin(spot)) return false;
      mark = spot;
      return true;
    case EGuideStep::Plate: {
      std::int32_t price = 0;
      if (!farm_.CheapestPlate(spot, price)) return false;
      mark = spot;
      return true;
    }
    case EGuideStep::Done:
      return false;
  }
  return false;
}

void FirstLoopGuide::Update() {
  if (!begun_) {
    GameMgr* game = GameMgr::Instance();
    const Player* farmer = AreaUnlockBase::GetPlayer();
    // The farm of this scene, once play began (the preparation panel is gone).
    if (!game || game->gameObject().scene() != gameObject().scene() || !farmer || !farmer->m_isStart) return;
    Begin(*game);
  }
  if (!game_.get() || !farm_.ready()) return;
  const double now = engine::Time::time();
  // What the farm holds is looked at a few times a second; the arrow follows the farmer each frame.
  if (now >= nextLook_) {
    nextLook_ = now + kLookSeconds;
    if (step_ != EGuideStep::Done) Advance();
    const TriggerCallBack* zone = nullptr;
    pointing_ = step_ != EGuideStep::Done && Aim(spot_, mark_, zone);
    Light(pointing_ ? zone : nullptr);
  }
  if (step_ == EGuideStep::Done) {
    // Over for good: nothing of it shows and it leaves the frame. It still writes its step at
    // each save point.
    pointing_ = false;
    pointer_.Hide();
    SetUpdateEnabled(false);
    return;
  }
  if (!pointing_) {
    pointer_.Hide();
    return;
  }
  const engine::Vec3 farmer = farm_.FarmerAt();
  towards_ = route_.Next(farmer, spot_, now);
  pointer_.Show(farmer, towards_, spot_, mark_, now);
}

void FirstLoopGuide::Light(const TriggerCallBack* zone) {
  if (zone == litZone_.get() && (zone || !lit_.get())) return;
  litZone_ = engine::Ref<TriggerCallBack>(const_cast<TriggerCallBack*>(zone));
  ZoneMark* mark = zone ? zone->gameObject().GetComponent<ZoneMark>() : nullptr;
  if (mark == lit_.get()) return;
  if (ZoneMark* before = lit_.get()) before->SetLit(false);
  lit_ = engine::Ref<ZoneMark>(mark);
  if (mark) mark->SetLit(true);
}

void FirstLoopGuide::Save() {
  // Before play began there is nothing of its own to write: a stored step stays as it is.
  if (GameMgr* game = game_.get(); begun_ && game) GuideProgress::Store(*game, step_);
}

void FirstLoopGuide::WriteSavePoint() { Save(); }

void FirstLoopGuide::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save();
}

void FirstLoopGuide::OnApplicationQuit() { Save(); }

void FirstLoopGuide::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_arrowTra", m_arrowTra);
  engine::Field(v, "m_markerTra", m_markerTra);
}
