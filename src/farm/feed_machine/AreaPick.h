#pragma once
// A feed machine, the farm's only source of feed. Once unlocked and after its start delay it makes
// one feed per cycle of its production animation ("CreateAnimEnd"); each feed flies from the outlet
// onto the lowest free place of the store (neither holding a feed nor awaiting one in flight). A
// full store (counting feeds in flight) stops production; every feed taken resumes it. The farmer
// takes feed in the pick zone (m_pickTCB, "Player" only, and only while the machine is unlocked),
// workers at WorkerNavPoint().
//
// Nobody takes from an empty store: the take that empties it closes the farmer's picking when he
// stands in the pick zone (also when a worker took it), and the next landing opens it again.
#include <cstdint>
#include <functional>
#include <vector>

#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/feed_machine/AreaPickFeedItem.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace engine {
class Animator;
}
class AnimatorCallBack;
class Feed;

class AreaPick : public AreaUnlockBase {
 public:
  // The animator's integer "State" is the value.
  enum class EPickMachineState { Idle = 0, Unlock = 1, Create = 2 };

  // Editor-set.
  std::vector<engine::Ref<engine::Transform>> m_feedTraList;  // the places of one store layer, in fill order
  engine::Ref<engine::Transform> m_craeteShowTra;  // the outlet, where each new feed starts its flight
  engine::Ref<engine::Transform> m_workerNavTra;   // where a worker stands to take feed
  std::int32_t m_maxCapacity = 60;   // counting feeds in flight
  float m_feedOffsetHeight = 1.f;    // height of one store layer
  float m_delayCreateTime = 3.f;     // from ready to the start of production
  engine::Ref<TriggerCallBack> m_unlockTCB;
  engine::Ref<TriggerCallBack> m_pickTCB;
  // Raises "UnlockAnimEnd" and "CreateAnimEnd" through the AnimatorCallBack on its object.
  engine::Ref<engine::Animator> m_machineAnim;

  // Run-time.
  engine::Ref<AnimatorCallBack> m_animCallBack;
  EPickMachineState m_nowState = EPickMachineState::Idle;
  std::int32_t m_createGoodsCount = 0;  // made and not yet taken (flying and lying): the capacity count
  std::int32_t m_nowGoodsCount = 0;     // lying in the store
  std::int32_t m_layerCount = 0;        // places per layer
  bool m_isPlayInside = false;          // the farmer is in the pick zone
  bool m_isEmpty = true;
  bool m_isFull = false;
  std::vector<AreaPickFeedItem> m_feedItemList;  // one per store place

  std::string TypeName() const override { return "AreaPick"; }

  engine::Vec3 WorkerNavPoint() const;

  // Start-up, called by the area manager.
  void Init();
  void InitAnim();
  void InitTrigger();
  bool CheckIsEmpty() const { return m_isEmpty; }
  // A worker takes one feed: `feedPos` is where it lay (the origin when none was taken), `isEmpty`
  // whether the store is empty after the take.
  void SetWorkerPick(engine::Vec3& feedPos, bool& isEmpty);
  // The farmer's feed source: a new feed from the pool at the place of the top feed, which leaves
  // the store; closes the farmer's picking when the store is then empty. nullptr (nothing picked,
  // picking closed) when no feed lies in the store.
  Feed* GetPlayerFeed();

  // Waits m_delayCreateTime, then runs `action`.
  engine::Routine DelayCreate(std::function<void()> action);
  void ChangeState(EPickMachineState state);
  // On "CreateAnimEnd".
  void CreateFeed();
  // Takes the top feed off the store and answers where it lay. With no feed lying there it changes
  // nothing and answers the origin.
  engine::Vec3 SetBasketReduce();

  void SetUnlock() override;
  void reflect(engine::FieldVisitor& v) override;
  // Load-time check of content (its definition: src/farm/checks/, beside the others).
  void Validate(engine::ContentCheck& check) override;

 private:
  void BuildStore();
  // A feed landed on place `index`.
  void OnFeedLanded(std::size_t index);
  // The farmer's picking on from this store. Entering the zone starts his pick interval afresh;
  // a landing (`keepInterval`) opens a closed pick and leaves a running interval alone.
  void OpenPlayerPick(bool keepInterval = false);
  void ClosePlayerPick();
};

template <>
struct engine::EnumNames<AreaPick::EPickMachineState> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Idle", "Unlock", "Create"};
    return names;
  }
};
