#pragma once
// A feed sack: made at a feed machine, carried on the farmer's or a worker's pile (following its
// anchor), handed into a rack, and there eaten down layer by layer over one laying period.
// While carried its carrier moves it with the rest of the pile (StepFollow); its own update only
// eats (UpdateEating) and leaves the update list when not eating, until SetEating wakes it.
#include <cstdint>
#include <functional>
#include <utility>

#include "goods/FeedHeap.h"
#include "goods/ICollectableItem.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "runtime/pool/IPoolObj.h"

class Feed : public engine::Component, public IPoolObj, public ICollectableItem {
 public:
  using MoveCallBack = std::function<void()>;

  engine::Ref<FeedHeap> m_feedHeap;  // editor-set
  float m_basketMoveTime = 0.5f;     // duration of a flight
  float m_minLerpSpeed = 1.f;
  float m_maxLerpSpeed = 1.f;
  bool m_isUseMinLerp = false;
  bool m_isUseMaxLerp = false;
  float m_itemThickness = 0.f;  // editor-set: Thickness
  bool m_isFollow = false;
  bool m_isEating = false;
  float m_followOffsetHeight = 0.f;
  float m_followLerpSpeed = 0.f;
  float m_eatTime = 0.f;        // remaining eating time at which the next layer goes
  float m_eatSingleTime = 0.f;  // eating time per layer
  float m_eatTimeCount = 0.f;   // eating time left
  std::int32_t m_headCoumt = 0;  // layers
  engine::Ref<engine::Transform> m_targetTra;  // the anchor followed

  std::string TypeName() const override { return "Feed"; }

  // ICollectableItem.
  float Thickness() const override { return m_itemThickness; }
  float FollowOffsetHeight() const override { return m_followOffsetHeight; }
  void FollowOffsetHeight(float value) override { m_followOffsetHeight = value; }
  void SetUpdatePos(engine::Transform* targetTra, float offsetHeight, std::pair<int, int> offsetMsg) override;
  void StepFollow(StackFollow::PileStep& step) override;

  // IPoolObj: the heap's layers, counted.
  void Init() override;
  // Stops following, shows every layer, back to the pool.
  void SetReset() override;

  // World position to `pos` over m_basketMoveTime, then `callBack`.
  void SetMove(const engine::Vec3& pos, MoveCallBack callBack = {});
  // Local position to `pos` over m_basketMoveTime, then `callBack`.
  void SetMoveLocal(const engine::Vec3& pos, MoveCallBack callBack = {});
  void BeginFollow();
  // Eats for `eatTime` seconds, losing one layer per m_headCoumt-th of it, then goes back to the pool.
  void SetEating(float eatTime);
  void SetHeapReduce();

  void UpdateEating();
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
};
