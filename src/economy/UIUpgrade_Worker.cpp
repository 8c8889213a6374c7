/*
 * Runs the two tabs of the worker panel. InitList gathers the buttons of each tab and, at worker
 * level 1, locks the workers' other upgrades and hangs their unlocking on the Worker_Number
 * button, whose next successful purchase triggers it. Switching tabs only shows and hides objects;
 * the button contents are refreshed by OnShow.
 */
#include "economy/UIUpgrade_Worker.h"

#include "core/GameMgr.h"
#include "core/ui/UIBind.h"
#include "data/tuning/DataMgr.h"
#include "economy/UIUpgradeBtnBase.h"

namespace {

// A tab without a contents object gives an empty list, which the loops over it accept.
std::vector<engine::Ref<UIUpgradeBtnBase>> InitButtonsBelow(engine::GameObject* contents) {
  std::vector<engine::Ref<UIUpgradeBtnBase>> list;
  if (!contents) return list;
  for (UIUpgradeBtnBase* button : contents->GetComponentsInChildren<UIUpgradeBtnBase>(true)) {
    button->Init();
    list.emplace_back(button);
  }
  return list;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* o = object.get()) o->SetActive(visible);
}

}  // namespace

void UIUpgrade_Worker::Init() {
  InitList();
  InitBtn();
  SetPlayerOrWorkerShow(true);
}

void UIUpgrade_Worker::InitList() {
  m_workerBtnList = InitButtonsBelow(m_workerShowObj.get());
  const GameMgr* game = GameMgr::Instance();
  const DataMgr* levels = game ? game->dataMgr() : nullptr;
  // Level 1 means that no worker has been bought yet. At a higher level, or without level data,
  // nothing is locked here.
  if (levels && levels->GetLevel(ELevelType::Worker_Number) == 1) {
    engine::Ref<UIUpgrade_Worker> self(this);
    for (const auto& ref : m_workerBtnList) {
      UIUpgradeBtnBase* button = ref.get();
      if (!button) continue;
      if (button->LevelType() == ELevelType::Worker_Number) {
        button->UnlockCallBack = [self] {
          if (UIUpgrade_Worker* panel = self.get()) panel->UnlockWorkerUpgrades();
        };
      } else {
        button->SetUnlockState(false);
      }
    }
  }
  m_playerBtnList = InitButtonsBelow(m_playerShowObj.get());
}

// Worker_Number is skipped because it was never locked. Unlocking the others also refreshes them,
// so they are enabled only where the coins suffice.
void UIUpgrade_Worker::UnlockWorkerUpgrades() {
  for (const auto& ref : m_workerBtnList)
    if (UIUpgradeBtnBase* button = ref.get(); button && button->LevelType() != ELevelType::Worker_Number)
      button->SetUnlockState(true);
}

void UIUpgrade_Worker::InitBtn() {
  UIBind::Click(m_workerBtn.get(), this, &UIUpgrade_Worker::ShowWorkers);
  UIBind::Click(m_playerBtn.get(), this, &UIUpgrade_Worker::ShowPlayer);
}

// The headers are the unselected looks, so each is shown opposite to its own contents: with
// isPlayer true, the farmer's contents and the workers' header are visible.
void UIUpgrade_Worker::SetPlayerOrWorkerShow(bool isPlayer) {
  Show(m_workerShowObj, !isPlayer);
  Show(m_playerShowObj, isPlayer);
  Show(m_workerNoSelectObj, isPlayer);
  Show(m_playerNoSelectObj, !isPlayer);
}

// Both tabs are refreshed, the hidden one too, because switching tabs refreshes nothing.
void UIUpgrade_Worker::OnShow() {
  for (const auto& ref : m_workerBtnList)
    if (UIUpgradeBtnBase* button = ref.get()) button->Refresh();
  for (const auto& ref : m_playerBtnList)
    if (UIUpgradeBtnBase* button = ref.get()) button->Refresh();
}

void UIUpgrade_Worker::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_workerShowObj", m_workerShowObj);
  engine::Field(v, "m_playerShowObj", m_playerShowObj);
  engine::Field(v, "m_workerNoSelectObj", m_workerNoSelectObj);
  engine::Field(v, "m_playerNoSelectObj", m_playerNoSelectObj);
  engine::Field(v, "m_workerBtn", m_workerBtn);
  engine::Field(v, "m_playerBtn", m_playerBtn);
}
