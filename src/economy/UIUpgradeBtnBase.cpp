#include "economy/UIUpgradeBtnBase.h"

#include <string>

#include "core/GameMgr.h"
#include "core/ui/UIBind.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "platform/object/GameObject.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"

namespace {

DataMgr* Levels() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->dataMgr() : nullptr;
}

std::int32_t Coins() {
  GameMgr* game = GameMgr::Instance();
  GoldMgr* gold = game ? game->goldMgr() : nullptr;
  return gold ? gold->GetGold(EGoldType::Coin) : 0;
}

}  // namespace

void UIUpgradeBtnBase::Init() {
  InitBtn();
  InitEvent();
  InitOther();
}

void UIUpgradeBtnBase::InitBtn() { UIBind::Click(m_upgradeBtn.get(), this, &UIUpgradeBtnBase::OnClickUpgrade); }

void UIUpgradeBtnBase::InitEvent() {
  m_refreshHandle = EventcHandle<>([self = engine::Ref<UIUpgradeBtnBase>(this)] {
    if (UIUpgradeBtnBase* button = self.get()) button->Refresh();
  });
  EventCenter::Register(EventName::UpgradeRefreshUI, m_refreshHandle);
  if (EventManager* events = EventManager::Instance()) {
    events->AddListener(EEventType::Logic_AddItem, EventHandle(this, &UIUpgradeBtnBase::CheckGoldEvent), &gameObject());
    events->AddListener(EEventType::Logic_ReduceItem, EventHandle(this, &UIUpgradeBtnBase::CheckGoldEvent),
                        &gameObject());
  }
}

void UIUpgradeBtnBase::InitOther() {
  if (const DataMgr* levels = Levels()) m_maxLevel = levels->GetMaxLevel(m_levelType);
}

void UIUpgradeBtnBase::Refresh() {
  if (m_isMaxLevel) return;
  const DataMgr* levels = Levels();
  if (!levels) return;
  m_upgradeCost = levels->GetCost(m_levelType);
  const int level = levels->GetLevel(m_levelType);
  SetBtnEnable(Coins() >= m_upgradeCost);
  SetTx(level, m_upgradeCost);
  if (level == m_maxLevel) {
    m_isMaxLevel = true;
    SetBtnEnable(false);
    if (engine::Image* mask = m_maskImage.get()) mask->gameObject().SetActive(false);
    if (engine::Image* coin = m_costIcon.get()) coin->gameObject().SetActive(false);
    StopListeningToCoins();
  }
}

void UIUpgradeBtnBase::SetUnlockState(bool isUnlock) {
  m_isUnlock = isUnlock;
  if (engine::GameObject* lock = m_lockObj.get()) lock->SetActive(!isUnlock);
  if (isUnlock) {
    Refresh();
    return;
  }
  if (engine::Button* button = m_upgradeBtn.get()) button->setInteractable(false);
  if (engine::Image* mask = m_maskImage.get()) mask->gameObject().SetActive(true);
}

void UIUpgradeBtnBase::SetBtnEnable(bool isEnable) {
  if (!m_isUnlock) return;
  if (engine::Button* button = m_upgradeBtn.get()) button->setInteractable(isEnable);
  if (engine::Image* mask = m_maskImage.get()) mask->gameObject().SetActive(!isEnable);
}

void UIUpgradeBtnBase::SetTx(int level, int cost) {
  if (engine::Text* text = m_levelTx.get()) text->setText(std::to_string(level));
  if (engine::Text* text = m_costTx.get()) text->setText(level == m_maxLevel ? kMaxText : std::to_string(cost));
}

bool UIUpgradeBtnBase::CheckGoldEvent(IEvent& /*evt*/) {
  if (m_isMaxLevel) return true;
  // Parameter 1 is the new count of whichever item changed, not necessarily the coins.
  SetBtnEnable(Coins() >= m_upgradeCost);
  return true;
}

void UIUpgradeBtnBase::OnClickUpgrade() {
  DataMgr* levels = Levels();
  if (!levels) return;
  const int before = levels->GetLevel(m_levelType);
  levels->Upgrade(m_levelType);
  // A purchase that was refused opens nothing: the callback waits for the one that buys.
  if (levels->GetLevel(m_levelType) == before) return;
  std::function<void()> unlock = std::move(UnlockCallBack);
  UnlockCallBack = nullptr;
  if (unlock) unlock();
}

void UIUpgradeBtnBase::StopListeningToCoins() {
  if (EventManager* events = EventManager::Instance()) {
    events->DetachListener(static_cast<int>(EEventType::Logic_AddItem), EventHandle(this, &UIUpgradeBtnBase::CheckGoldEvent));
    events->DetachListener(static_cast<int>(EEventType::Logic_ReduceItem),
                           EventHandle(this, &UIUpgradeBtnBase::CheckGoldEvent));
  }
}

void UIUpgradeBtnBase::OnDestroy() {
  // The refresh chain is process-wide; a button of an unloaded UI scene leaves it.
  if (m_refreshHandle) EventCenter::UnRegister(EventName::UpgradeRefreshUI, m_refreshHandle);
}

void UIUpgradeBtnBase::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_levelType", m_levelType);
  engine::Field(v, "m_upgradeBtn", m_upgradeBtn);
  engine::Field(v, "m_maskImage", m_maskImage);
  engine::Field(v, "m_levelTx", m_levelTx);
  engine::Field(v, "m_costTx", m_costTx);
  engine::Field(v, "m_costIcon", m_costIcon);
  engine::Field(v, "m_lockObj", m_lockObj);
  engine::Field(v, "m_isUnlock", m_isUnlock);
}
