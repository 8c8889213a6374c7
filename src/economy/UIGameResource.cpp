#include "economy/UIGameResource.h"

#include <cmath>
#include <string>

#include "core/GameItemManager.h"
#include "core/GameMgr.h"
#include "data/loader/GameConsts.h"
#include "economy/GoldMgr.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Sequence.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"
#include "save/GameSaver.h"

namespace {

void ShowWhole(engine::Text* text, double value) {
  if (text) text->setText(std::to_string(static_cast<long long>(std::floor(value))));
}

}  // namespace

bool UIGameResource::CountChanged(IEvent& /*evt*/) {
  // The item events do not say which item changed, and their count may be another item's: the
  // counter reads its own item again, and a change of another item leaves it as it was.
  const std::int32_t count = StoredCount();
  if (count == m_followed) return true;
  m_followed = count;
  IncreaseAnim(m_count.get(), count, count);
  return true;
}

void UIGameResource::IncreaseAnim(engine::Text* text, std::int32_t startValue, std::int32_t targetValue) {
  // A count still running would keep writing its older amount.
  m_countTween.Kill();
  // The start is the amount now: shown at once, not a frame later (a change raised inside a
  // tween step is counted from the next frame on).
  ShowWhole(text, startValue);
  engine::Ref<engine::Text> label(text);
  // The tween carries the progress; the amount is worked out in double, since a float holds whole
  // numbers exactly only up to 2^24 and the purse goes up to the int32 limit.
  const double from = startValue;
  const double span = static_cast<double>(targetValue) - from;
  engine::Sequence count = engine::Sequence::Create();
  count.Append(engine::Tween::Value(0.f, 1.f, kCountTime, [label, from, span](float progress) {
    ShowWhole(label.get(), from + span * progress);
  }));
  count.SetLink(&gameObject());
  m_countTween = count;
}

std::int32_t UIGameResource::StoredCount() const {
  if (m_itemID == GameConsts::Coin)
    if (const GameMgr* game = GameMgr::Instance())
      if (const GoldMgr* gold = game->goldMgr()) return gold->GetGold(EGoldType::Coin);
  const ObjItem* item = GameSaver::Instance().Record().bag.GetItem(m_itemID);
  return item ? item->count : 0;
}

void UIGameResource::Start() {
  if (EventManager* events = EventManager::Instance()) {
    events->AddListener(EEventType::Logic_AddItem, EventHandle(this, &UIGameResource::CountChanged), &gameObject());
    events->AddListener(EEventType::Logic_ReduceItem, EventHandle(this, &UIGameResource::CountChanged), &gameObject());
  }
  if (engine::Image* icon = m_icon.get())
    if (GameItemManager* items = GameItemManager::Instance()) items->SetItemIcon(m_itemID, *icon);
  m_followed = StoredCount();
  ShowWhole(m_count.get(), m_followed);
}

void UIGameResource::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_icon", m_icon);
  engine::Field(v, "m_count", m_count);
  engine::Field(v, "m_itemID", m_itemID);
}
