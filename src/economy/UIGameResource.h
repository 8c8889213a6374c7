#pragma once
// A HUD counter of one bag item (the money counter shows the coin item). It follows the item
// events: every change starts a short count tween on the label, showing whole numbers. A change
// stops the count still running, so the newest amount always wins over an older one.
#include <cstdint>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runtime/events/IEvent.h"

class UIGameResource : public engine::Component {
 public:
  static constexpr float kCountTime = 2.f;

  engine::Ref<engine::Image> m_icon;   // editor-set
  engine::Ref<engine::Text> m_count;   // editor-set
  std::int32_t m_itemID = 0;           // editor-set: the bag item shown

  std::string TypeName() const override { return "UIGameResource"; }

  // Listener of Logic_AddItem and Logic_ReduceItem: counts to the item's stored count read now
  // (the events do not name their item, so their count may be another item's).
  bool CountChanged(IEvent& evt);
  // Counts the label from startValue to targetValue over kCountTime.
  void IncreaseAnim(engine::Text* text, std::int32_t startValue, std::int32_t targetValue);
  // What the counter stands for now: the purse for the coin item (a farm opened on its own has a
  // fixed one), otherwise the item's count in the saved bag (0 without the item).
  std::int32_t StoredCount() const;

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Tween m_countTween;
  std::int32_t m_followed = 0;  // the count last shown
};
