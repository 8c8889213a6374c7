#pragma once
// An egg box: piled and filled at a rack, carried on the farmer's pile (following its anchor, moved
// by the carrier with the rest of the pile), handed to a truck, swallowed there and returned to its
// pool. It has no per-frame work of its own.
//
// Layout of the template: one child per egg slot, in slot order (m_maxPutCount of them); the first
// child of each slot is an egg display with an EggBase, hidden while the slot is empty. The box shows
// eggs by showing its own displays, never by holding pooled eggs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "goods/ICollectableItem.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "runtime/pool/IPoolObj.h"

class EggBase;

class Box : public engine::Component, public IPoolObj, public ICollectableItem {
 public:
  using MoveCallBack = std::function<void()>;

  static constexpr const char* kBadMaxPutCountMessage = "鸡蛋盒子最大放置数量设置有误";

  float m_basketMoveTime = 0.5f;       // an ordinary flight
  float m_basketMoveTruckTime = 0.5f;  // the flight into a truck
  float m_minLerpSpeed = 1.f;
  float m_maxLerpSpeed = 1.f;
  bool m_isUseMinLerp = false;
  bool m_isUseMaxLerp = false;
  float m_itemThickness = 0.f;  // editor-set: Thickness
  bool m_useBoxPrice = true;    // the truck pays each egg at its own price
  std::int32_t m_maxPutCount = 0;  // editor-set: egg slots, at least 1
  std::int32_t m_nowPutCount = 0;
  // The egg displays in filling order. Kept readable after the box is reset.
  std::vector<engine::Ref<EggBase>> eggList;
  bool m_isFollow = false;
  bool m_isEating = false;  // no behaviour for boxes
  float m_followOffsetHeight = 0.f;
  float m_followLerpSpeed = 0.f;
  float m_eatTime = 0.f;        // no behaviour for boxes
  float m_eatSingleTime = 0.f;  // no behaviour for boxes
  float m_eatTimeCount = 0.f;   // no behaviour for boxes
  std::int32_t m_headCoumt = 0;  // no behaviour for boxes
  engine::Ref<engine::Transform> m_targetTra;  // the anchor followed
  engine::Vec3 m_originScale{1.f};             // local scale at Init
  engine::Quat m_originRotation{1.f, 0.f, 0.f, 0.f};  // world rotation at Init

  std::string TypeName() const override { return "Box"; }

  // ICollectableItem.
  float Thickness() const override { return m_itemThickness; }
  float FollowOffsetHeight() const override { return m_followOffsetHeight; }
  void FollowOffsetHeight(float value) override { m_followOffsetHeight = value; }
  void SetUpdatePos(engine::Transform* targetTra, float offsetHeight, std::pair<int, int> offsetMsg) override;
  void StepFollow(StackFollow::PileStep& step) override;

  std::int32_t NowPutCount() const { return m_nowPutCount; }
  bool UseBoxPrice() const { return m_useBoxPrice; }
  bool BoxIsFull() const { return m_nowPutCount >= m_maxPutCount; }

  // IPoolObj: checks the slot count (logs kBadMaxPutCountMessage and uses 1 when below 1) and
  // records the scale and rotation.
  void Init() override;
  // Empty, unfollowed, scale and rotation restored, every display hidden; back to the pool.
  void SetReset() override;

  // World position to `pos` over m_basketMoveTime, or, when `smaller`, over m_basketMoveTruckTime
  // while the scale shrinks to zero; then `callBack`.
  void SetMove(const engine::Vec3& pos, MoveCallBack callBack = {}, bool smaller = false);
  // Local position to `pos` over m_basketMoveTime, then `callBack`.
  void SetMoveLocal(const engine::Vec3& pos, MoveCallBack callBack = {});
  void SetFollowState(bool isFollow) { m_isFollow = isFollow; }
  // One egg of `eggLevel` into the next slot; false (and nothing changed) when the box is full.
  bool AddEgg(int eggLevel);
  // The world position of the next free slot's display; only meaningful while the box is not full.
  engine::Vec3 GetLastPos() const;
  void ResetRotation();

  void reflect(engine::FieldVisitor& v) override;
  // Load-time check of content (its definition: src/farm/checks/, beside the others).
  void Validate(engine::ContentCheck& check) override;

 private:
  // The egg display of slot `slot` (first child of the slot's node), or nullptr.
  EggBase* SlotEgg(int slot) const;
};
