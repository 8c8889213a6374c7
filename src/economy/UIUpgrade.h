#pragma once
// The upgrade layer of the in-game HUD: the chicken and the worker panels, opened and closed by
// the upgrade stations (EventName::ShowUpgradeChickenUI / ShowUpgradeWorkerUI). Showing a panel
// refreshes its buttons; a hidden panel's buttons still follow purchases made elsewhere.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "runtime/events/EventcHandle.h"

class UIUpgrade_Chicken;
class UIUpgrade_Worker;

class UIUpgrade : public engine::Component {
 public:
  engine::Ref<UIUpgrade_Chicken> m_uiUpgradeChicken;  // found among the children
  engine::Ref<UIUpgrade_Worker> m_uiUpgradeWorker;

  std::string TypeName() const override { return "UIUpgrade"; }

  void Init() { InitPanel(); }
  // Finds and initialises both panels, registers for the show events and hides both.
  void InitPanel();
  void ShowUpgradeChickenUI(bool isShow);
  void ShowUpgradeWorkerUI(bool isShow);

  void OnDestroy() override;

 private:
  // The show listeners on the process-wide chains, holding this layer weakly (see OnDestroy).
  EventcHandle<bool> m_chickenHandle;
  EventcHandle<bool> m_workerHandle;
};
