#pragma once
// A chicken rack: carriers hand feed into its store, the chickens eat one feed at a time and each
// lays one egg per feed, the eggs ride the conveyor into boxes piled beside the rack, and the farmer
// takes the boxes. The chickens' number, type and laying time follow the chicken upgrades.
//
// Zones: m_putTCB (the farmer hands feed over), m_eggBoxTCB (the farmer takes boxes), both for the
// farmer ("Player") only; workers hand feed over at WorkerNavPoint().
#include <cstdint>
#include <vector>

#include "actors/player/ICarrierRack.h"
#include "data/tuning/ELevelType.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/rack/AreaRackFeedItem.h"
#include "farm/rack/EChickenState.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace engine {
class Animator;
}
class AreaRackHouse;
class Box;
class ChickenBase;
class EggBase;
class Feed;

class AreaRack : public AreaUnlockBase, public ICarrierRack {
 public:
  static constexpr std::int32_t kDefaultMaxBoxCount = 10;
  // Logged when the content gives a pile room for no box (m_maxBoxCount below 1).
  static constexpr const char* kBadMaxBoxCountMessage = "AreaRack.m_maxBoxCount must be at least 1: using 10";

  // Editor-set.
  std::vector<engine::Ref<engine::Transform>> m_feedTraList;     // the slots of one store layer, in fill order
  std::vector<engine::Ref<engine::Transform>> m_eggMoveTraList;  // the conveyor path, in travel order
  engine::Ref<engine::Transform> m_eatTra;        // where the feed being eaten lies
  engine::Ref<engine::Transform> m_eggShowTra;    // where new eggs appear (position and rotation)
  engine::Ref<engine::Transform> m_createBoxTra;  // base of the box pile
  engine::Ref<engine::Transform> m_workerNavTra;  // where a worker stands to hand feed over
  engine::Ref<engine::GameObject> m_eatFxObj;     // optional: active while the chickens eat
  float m_delayCreateEggTime = 0.5f;  // pause after laying before the next feed is taken
  float m_nextEggShowTime = 0.8f;     // interval at which laid eggs leave
  float m_feedOffsetHeight = 1.f;     // height of one store layer
  std::int32_t m_maxFeedCapacity = 60;
  engine::Ref<TriggerCallBack> m_unlockTCB;
  engine::Ref<TriggerCallBack> m_putTCB;
  engine::Ref<TriggerCallBack> m_eggBoxTCB;
  engine::Ref<engine::Animator> m_houseAnim;  // plays "Unlock" when the rack is unlocked by paying
  // The most boxes the pile holds. While it is full no egg leaves the laying point, and once a
  // batch waits there the chickens take no more feed; a box taken lets the eggs go on.
  std::int32_t m_maxBoxCount = kDefaultMaxBoxCount;
  engine::Ref<engine::GameObject> m_fullSignObj;  // optional: shown over the pile while it is full

  // Run-time.
  engine::Ref<AreaRackHouse> m_rackHouse;
  std::int32_t m_nowFeedCount = 0;     // feeds lying in the store
  std::int32_t m_movingFeedCount = 0;  // lying plus flying in: the capacity count
  std::int32_t m_feedLayerCount = 0;   // slots per layer
  float m_createEggTimeCount = 0.f;    // laying countdown, running while m_isEat
  float m_createEggTime = 0.f;         // laying time of the current level
  float m_eggShowTimeCount = 0.f;      // time since the last egg left
  std::int32_t m_nowBoxCount = 0;      // NowBoxCount: boxes offered for pick-up
  bool m_isFeedFull = false;
  bool m_isEat = false;
  bool m_isEggMoving = false;
  EChickenState m_nowChickenState = EChickenState::None;
  engine::WaitForSeconds m_createEggWait{0.5f};  // the laying pause, made once at start-up
  engine::Ref<Feed> m_nowEatFeed;
  std::vector<engine::Vec3> m_eggMovePath;         // world positions of the path nodes
  std::vector<engine::Ref<EggBase>> m_eggStack;    // laid eggs waiting to leave; the back leaves first
  std::vector<AreaRackFeedItem> m_feedItemList;    // one per store slot
  std::vector<engine::Ref<ChickenBase>> m_chickenList;
  std::vector<engine::Ref<engine::Transform>> m_chickenTraList;  // chicken places of the current house level
  std::vector<engine::Ref<Box>> m_boxesList;         // boxes holding at least one egg, bottom first
  std::vector<engine::Ref<Box>> m_arrangeBoxesList;  // every box of the pile, bottom first
  // Per box of m_arrangeBoxesList: eggs flying into it that have not landed. Each such egg holds
  // the slot it was aimed at, so a box whose slots are all held counts as full.
  std::vector<std::int32_t> m_boxEggsInFlight;
  // The box each egg flying into a box was aimed at. The egg's landing callback carries only the
  // rack and the egg (small enough for std::function to keep in place) and finds the box here.
  struct EggFlight {
    EggBase* egg = nullptr;
    engine::Ref<Box> box;
  };
  std::vector<EggFlight> m_eggFlights;
  // Eggs bound for the pile: in its boxes, flying into them and on the conveyor. Each holds a slot
  // of the pile, so the pile never grows past m_maxBoxCount boxes.
  std::int32_t m_pileEggCount = 0;
  std::int32_t m_pileEggCapacity = 0;  // m_maxBoxCount boxes of the box template's slots
  bool m_isBoxFull = false;            // no slot of the pile is left for another egg
  bool m_isWaitEggs = false;           // a feed lies ready, but a batch of eggs still waits to leave

  std::string TypeName() const override { return "AreaRack"; }

  // Properties.
  engine::Vec3 WorkerNavPoint() const;
  bool IsBoxEmpty() const override { return m_nowBoxCount == 0; }
  bool IsBoxFull() const { return m_isBoxFull; }
  // The most eggs that wait at the laying point: one batch waiting while the next is laid.
  int MaxWaitingEggs() const;
  std::int32_t NowBoxCount() const override { return m_nowBoxCount; }
  // The farmer's carrying lowers it by one just before it calls GetPlayerBox.
  void NowBoxCount(std::int32_t value) override { m_nowBoxCount = value; }
  engine::Component* AsComponent() override { return this; }

  // Start-up, called by the rack's group.
  void Init();
  void InitTrigger();
  // A carrier hands over one feed whose carried object is at `startPos`. Must not be called while
  // CheckIsFeedFull() is true (a hand-over to a full store is refused and changes nothing).
  void SetPutFeed(const engine::Vec3& startPos);
  bool CheckIsFeedFull() const override { return m_isFeedFull; }
  // The box hand-over of the box zone: removes the top box of the pile and returns it.
  Box* GetPlayerBox();

  // EventName::Upgrade listener.
  void Upgrade(ELevelType levelType);
  // Builds the chickens from the current levels (when the rack loads unlocked or is unlocked).
  void RefreshLevel();

  void SetEat();
  void UpdateEatFeed();
  engine::Routine DelayCreateEggEnd();
  void SetCreateEgg();
  void UpdateEggMove();
  // A new box on top of the pile; it is offered once its first egg lands (AddNewBoxToList).
  Box* AddNewBox();
  void AddNewBoxToList(Box* box);
  void RearrangeBoxes();
  void SetChickenState(EChickenState state);
  void SetShowEatFx(bool isShow);

  void SetUnlock() override;
  void OnUpdate() override;
  // The chickens are the pool's objects, not the rack's children: they show while the rack does
  // (a rack inside a locked group is hidden with it).
  void OnEnable() override { ShowChickens(true); }
  void OnDisable() override { ShowChickens(false); }
  void ShowChickens(bool shown);
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  // Load-time check of content (its definition: src/farm/checks/, beside the others).
  void Validate(engine::ContentCheck& check) override;

 private:
  // The store slot `slot` received its flying feed.
  void OnFeedLanded(std::size_t slot);
  // An egg reached the end of the conveyor: it is aimed at a slot of the top box (or of a new one).
  void OnEggReachEnd(EggBase* egg);
  void OnEggLanded(EggBase* egg);
  // The index in m_arrangeBoxesList of the box to aim the next egg at, starting a box when the top
  // one has no slot left; -1 when no box can be had.
  int ChooseBox();
  int ArrangeIndexOf(const Box* box) const;
  bool IsOffered(const Box* box) const;
  // m_isBoxFull from the pile's count, with the sign over the pile.
  void RefreshBoxFull();
  // A feed that waited for the eggs before it is taken once they have left.
  void ResumeEat();
  void PlaceChickens(int chickenType, int houseLevel, int count);
  void ClearChickens();

  // Working zones, installed to act only for the farmer and only while the rack is unlocked.
  void OnPutEnter(engine::Collider& other);
  void OnPutExit(engine::Collider& other);
  void OnBoxEnter(engine::Collider& other);
  void OnBoxExit(engine::Collider& other);
};
