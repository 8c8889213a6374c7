#pragma once
// The worker upgrade panel, with two tabs: the workers (number, speed, capacity) and the farmer
// (speed, capacity). The farmer tab is selected first; the tab chosen last stays selected.
// Before the first worker is hired, the workers' other upgrades are locked: buying the first
// worker opens them.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class UIUpgradeBtnBase;

class UIUpgrade_Worker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_workerShowObj;     // the workers tab's contents
  engine::Ref<engine::GameObject> m_playerShowObj;     // the farmer tab's contents
  engine::Ref<engine::GameObject> m_workerNoSelectObj;  // the workers header, not selected
  engine::Ref<engine::GameObject> m_playerNoSelectObj;  // the farmer header, not selected
  engine::Ref<engine::Button> m_workerBtn;
  engine::Ref<engine::Button> m_playerBtn;
  std::vector<engine::Ref<UIUpgradeBtnBase>> m_workerBtnList;
  std::vector<engine::Ref<UIUpgradeBtnBase>> m_playerBtnList;

  std::string TypeName() const override { return "UIUpgrade_Worker"; }

  void Init();
  void InitList();
  void InitBtn();
  void SetPlayerOrWorkerShow(bool isPlayer);
  void OnShow();

  void reflect(engine::FieldVisitor& v) override;

 private:
  void ShowWorkers() { SetPlayerOrWorkerShow(false); }
  void ShowPlayer() { SetPlayerOrWorkerShow(true); }
  void UnlockWorkerUpgrades();
};
