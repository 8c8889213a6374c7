#pragma once
// Leads a new game through its first loop, one step at a time: feed from a machine, into a rack,
// the rack's boxes, a truck, the coins it throws, and the first price plate the coins pay for. An
// arrow at the farmer's feet points the way (round what stands in it) and a marker floats over
// the target; each step moves on when it is done. Coins short of the plate's price send the
// player round the loop again. The guide ends for good at the first area unlocked, and sleeps.
//
// It lives in the farm scene, as its first object (see Awake), and waits for play to begin. Its
// step is kept with the save point (GuideProgress); a save from before the guide whose farm has
// areas opened since its new game counts as finished.
#include <utility>
#include <vector>

#include "guide/EGuideStep.h"
#include "guide/GuideFarm.h"
#include "guide/GuidePointer.h"
#include "guide/GuideRoute.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "save/ISaveWriter.h"

namespace engine {
class Transform;
}
class AreaUnlockBase;
class GameMgr;
class TriggerCallBack;
class ZoneMark;

class FirstLoopGuide : public engine::Component, public ISaveWriter {
 public:
  // Editor-set: the arrow on the ground (it points along its +Z) and the marker over the target.
  engine::Ref<engine::Transform> m_arrowTra;
  engine::Ref<engine::Transform> m_markerTra;

  std::string TypeName() const override { return "FirstLoopGuide"; }

  EGuideStep Step() const { return step_; }
  bool IsFinished() const { return step_ == EGuideStep::Done; }
  // Whether the guide shows now, and then where its arrow leads (the point a player walking along
  // it heads for now) and the target its marker floats over, on the ground.
  bool Pointing() const { return pointing_; }
  const engine::Vec3& Towards() const { return towards_; }
  const engine::Vec3& Target() const { return spot_; }

  // Seconds between two looks at the farm: steps move on and targets are chosen at this pace.
  static constexpr double kLookSeconds = 0.1;

  // Before the farm's root manager loads the areas' saved states: what a new game opens.
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void WriteSavePoint() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  // Once play has begun on `game`: the farm's parts, then the stored step or the old save's.
  void Begin(GameMgr& game);
  bool OldSaveHasOpenedAreas() const;
  // Moves on while the step is done (or cannot be done from here).
  void Advance();
  // Where the current step leads: the spot to walk to, the point to mark and the zone there (none
  // for coins and plates). False: nowhere.
  bool Aim(engine::Vec3& spot, engine::Vec3& mark, const TriggerCallBack*& zone) const;
  // The target zone's ground mark drawn lit, the one before as it was.
  void Light(const TriggerCallBack* zone);
  void Enter(EGuideStep step);
  void Save();

  GuideFarm farm_;
  GuideRoute route_;
  GuidePointer pointer_{m_arrowTra, m_markerTra};
  // Each area of the scene and whether a new game opens it, read before the saved states are.
  std::vector<std::pair<engine::Ref<AreaUnlockBase>, bool>> newGameOpen_;
  engine::Ref<GameMgr> game_;
  engine::Ref<ZoneMark> lit_;
  engine::Ref<TriggerCallBack> litZone_;
  EGuideStep step_ = EGuideStep::FeedMachine;
  bool begun_ = false;
  bool pointing_ = false;
  // The feed carried when the rack step began: less of it means some went in.
  int feedAtRack_ = 0;
  double nextLook_ = 0.0;
  engine::Vec3 spot_{0.f};  // where the step leads
  engine::Vec3 mark_{0.f};  // what the marker floats over
  engine::Vec3 towards_{0.f};
};
