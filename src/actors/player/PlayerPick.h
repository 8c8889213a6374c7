#pragma once
// The farmer's carrying: one swaying pile of feed sacks and egg boxes, limited by one capacity.
// The areas' zones switch picking and putting on and off; while a mode is on, one item moves per
// interval between the area and the pile. Each frame: feed pick, box pick, feed put, box put.
#include <cstdint>
#include <functional>
#include <vector>

#include "actors/player/CarrierRef.h"
#include "actors/player/ICarrierRack.h"
#include "actors/player/ICarrierTruck.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

class Box;
class Feed;
class ICollectableItem;

class PlayerPick : public engine::Component {
 public:
  // An area's source of goods: answers the next Feed (feed machine) or Box (rack), or nothing when
  // it has none (nothing is picked then).
  using PickSource = std::function<ICollectableItem*()>;
  // A rack's feed intake: takes the world position where the carried sack was.
  using PutCallBack = std::function<void(const engine::Vec3& from)>;
  // One good on the pile. Goods are pooled and normally outlive the pile; one destroyed while
  // carried reads as nothing instead of leaving a dangling pointer, and the pile closes its gap.
  struct PileItem {
    ICollectableItem* item = nullptr;
    engine::Ref<engine::Component> life;  // the good's component, empty once it is destroyed
    ICollectableItem* get() const { return life ? item : nullptr; }
  };

  std::int32_t m_maxPickCount = 10;  // capacity; the Player_Capacity level's value
  float m_pickOffsetHeight = 1.f;    // editor-set: spacing of the landing points on the pile
  float m_pickInterval = 0.3f;       // editor-set
  float m_putInterval = 0.3f;        // editor-set
  engine::Ref<engine::Transform> m_pickFirstTra;  // editor-set: the pile's anchor
  engine::Ref<engine::Transform> m_moneyFlyTra;   // editor-set, may be absent: where coins fly
  std::function<void(bool isPick)> PickCallBack;  // true after every pick, false when the pile empties
  std::int32_t m_nowPickCount = 0;
  bool m_isEmpty = true;     // no feed carried
  bool m_isEmptyBox = true;  // no box carried
  bool m_isFull = false;
  bool m_isPick = false;     // feed picking on
  bool m_isPut = false;      // feed putting on
  bool m_isPickBox = false;  // box picking on

 private:
  bool m_isPutBox = false;  // IsPutBox

 public:
  // The rack the feed put hands into. Feed putting and box picking each keep their own rack, so
  // leaving one zone (or a rack filling up) never stalls the other mode or reaches another rack.
  CarrierRef<ICarrierRack> m_targetRack;
  CarrierRef<ICarrierRack> m_targetBoxRack;  // the rack the box pick takes from
  CarrierRef<ICarrierTruck> m_targetTruck;   // set by the truck's zone
  PutCallBack m_putCallBack;
  PickSource m_createCallBack;  // answers a Feed
  PickSource m_boxCallBack;     // answers a Box
  std::vector<engine::Ref<Feed>> m_feedList;  // in pick order
  std::vector<engine::Ref<Box>> m_boxList;    // in pick order
  // The whole pile, bottom first.
  std::vector<PileItem> m_collList;
  float m_pickTimeCount = 0.f;
  float m_pickTimeCount_Box = 0.f;
  float m_putTimeCount = 0.f;
  float m_putTimeCount_Box = 0.f;

  std::string TypeName() const override { return "PlayerPick"; }

  bool IsPutBox() const { return m_isPutBox; }
  void IsPutBox(bool value) { m_isPutBox = value; }
  // The world position of m_moneyFlyTra, or of this component's object when it is absent.
  engine::Vec3 MoneyFlyPos() const;

  ICarrierRack* PutTargetRack() const { return m_targetRack.get(); }
  ICarrierRack* BoxTargetRack() const { return m_targetBoxRack.get(); }

  void SetPickBox(bool isPick, PickSource callBack, ICarrierRack* targetRack);
  void SetPick(bool isPick, PickSource callBack);
  // Feed picking on with `callBack`, as SetPick(true, ...), except that a pick interval already
  // running goes on: a source that gains feed while the farmer picks from it must not make him wait
  // a whole interval again (a source refilled faster than the interval would starve him).
  void OpenPick(PickSource callBack);
  void SetPut(bool isPut, ICarrierRack* rack, PutCallBack callBack);
  // Feed putting off when its rack is `rack`; a put into another rack goes on.
  void SetPutOffAt(const ICarrierRack* rack);
  // Box picking off when it takes from `rack`; a pick at another rack goes on.
  void SetPickBoxOffAt(const ICarrierRack* rack);
  // m_maxPickCount from the Player_Capacity level.
  void RefreshLevel();

  void UpdatePick();
  void UpdatePickBox();
  void UpdtaePut();
  void UpdatePutBox();
  // The landing point of a flight onto the pile, with the count already raised for the new item.
  engine::Vec3 GetPickPos() const;
  // Every item to its place: item 0 on the anchor, item i on item i - 1 plus its thickness. Goods
  // destroyed while carried leave the pile here.
  void RearrangePosition();
  // The carried goods follow the anchor, the whole pile in one pass after the frame's hand-overs.
  void StepPile();

  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  // Height above the anchor for a new item on top of the pile.
  float NextStackHeight() const;
  // Counts every change of the three area callbacks, so a call that changes its own slot (a feed
  // machine closing the pick from inside its source, a rack closing the put from inside its
  // intake) is seen and the new value kept.
  unsigned m_pickSourceVersion = 0;
  unsigned m_boxSourceVersion = 0;
  unsigned m_putCallBackVersion = 0;
};
