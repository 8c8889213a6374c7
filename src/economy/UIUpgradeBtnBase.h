#pragma once
// One upgrade button, bound to one level type: it shows the current level and the price of the
// next, can be pressed only while the coins cover that price (a cover image lies over it
// otherwise), and reads "MAX" at the last level. It follows the balance both ways: coins coming
// in enable it at once, coins going out disable it at once, and every purchase refreshes it.
// A locked button stays covered and off whatever the coins, and shows its lock. At the last level
// the price's coin icon goes. A purchase shows on the card: it presses in and pops back out (a
// tween on its scale) while its sparkles burst from the middle and fade (the purchase sound and
// pulse are the farm's feedback, on the same purchase).
#include <cstdint>
#include <functional>

#include "data/tuning/ELevelType.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runtime/events/EventcHandle.h"
#include "runtime/events/IEvent.h"

class UIUpgradeBtnBase : public engine::Component {
 public:
  static constexpr const char* kMaxText = "MAX";

  ELevelType m_levelType = ELevelType::Chicken_CreateEggTime;  // editor-set
  engine::Ref<engine::Button> m_upgradeBtn;
  engine::Ref<engine::Image> m_maskImage;  // shown over the button while it cannot be bought
  engine::Ref<engine::Text> m_levelTx;
  engine::Ref<engine::Text> m_costTx;
  engine::Ref<engine::Image> m_costIcon;     // optional: the coin beside the price
  engine::Ref<engine::GameObject> m_lockObj;  // optional: shown while the button is locked
  engine::Ref<engine::Transform> m_sparkleRoot;  // optional: its children are the purchase's sparkles
  // Run once after the next click that buys a level.
  std::function<void()> UnlockCallBack;
  bool m_isUnlock = true;
  bool m_isMaxLevel = false;
  std::int32_t m_maxLevel = 0;
  std::int32_t m_upgradeCost = 0;

  std::string TypeName() const override { return "UIUpgradeBtnBase"; }
  ELevelType LevelType() const { return m_levelType; }

  void Init();
  void InitBtn();
  void InitEvent();
  void InitOther();
  void OnShow() { Refresh(); }
  // Price, level, affordability and the last-level look, from the tuning and the purse now.
  void Refresh();

  void SetUnlockState(bool isUnlock);
  void SetBtnEnable(bool isEnable);
  void SetTx(int level, int cost);
  // Listener of the item events. They do not name their item: the purse is read again.
  bool CheckGoldEvent(IEvent& evt);
  // The click: buys the next level.
  void OnClickUpgrade();
  // The card's answer to a purchase: press, pop and sparkle.
  void PlayPurchased();

  // A card shown again starts still: a pop cut short by its panel closing is put back.
  void OnEnable() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  void StopListeningToCoins();

  // The refresh listener on the process-wide chain. It holds the button weakly: a button of a
  // hidden panel may never wake, so its OnDestroy may never run to take the listener back.
  EventcHandle<> m_refreshHandle;
};
