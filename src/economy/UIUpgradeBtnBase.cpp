/*
 * Runs one upgrade card: it shows the level and price of m_levelType, can be pressed only while
 * unlocked and affordable, and buys on a click. Init wires the events and reads the top level but
 * does not fill the card; that waits for a Refresh, by event or through SetUnlockState. Refresh
 * caches the price, and coin changes are then compared with that cached price alone. Reaching the
 * top level is final: m_isMaxLevel ends both kinds of update.
 */
#include "economy/UIUpgradeBtnBase.h"

#include <cmath>
#include <string>

#include "core/GameMgr.h"
#include "core/ui/UIBind.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"

namespace {

DataMgr* Levels() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->dataMgr() : nullptr;
}

// Without a gold manager the purse reads as 0, so a price above 0 counts as not affordable.
std::int32_t Coins() {
  GameMgr* game = GameMgr::Instance();
  GoldMgr* gold = game ? game->goldMgr() : nullptr;
  return gold ? gold->GetGold(EGoldType::Coin) : 0;
}

// The pop runs 1 to 0.88 to 1.12 and back to 1, taking 0.06 + 0.1 + 0.14 = 0.3 seconds.
constexpr float kPressScale = 0.88f, kPopScale = 1.12f;
constexpr float kPressTime = 0.06f, kPopTime = 0.1f, kSettleTime = 0.14f;
constexpr float kSparkleTime = 0.5f;
constexpr float kSparkleReach = 190.f;  // canvas units from the card's middle

}  // namespace

void UIUpgradeBtnBase::Init() {
  InitBtn();
  InitEvent();
  InitOther();
}

void UIUpgradeBtnBase::InitBtn() { UIBind::Click(m_upgradeBtn.get(), this, &UIUpgradeBtnBase::OnClickUpgrade); }

void UIUpgradeBtnBase::InitEvent() {
  // The process-wide chain may outlive this button, so the listener holds it weakly. The handle is
  // kept because OnDestroy needs it to unregister.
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

// Must run before the first Refresh, which compares the level with m_maxLevel to recognise the
// top.
void UIUpgradeBtnBase::InitOther() {
  if (const DataMgr* levels = Levels()) m_maxLevel = levels->GetMaxLevel(m_levelType);
}

void UIUpgradeBtnBase::Refresh() {
  if (m_isMaxLevel) return;
  const DataMgr* levels = Levels();
  if (!levels) return;
  m_upgradeCost = levels->GetCost(m_levelType);
  const int level = levels->GetLevel(m_levelType);
  // A price equal to the purse is affordable: 50 coins enable a price of 50 but not 51.
  SetBtnEnable(Coins() >= m_upgradeCost);
  SetTx(level, m_upgradeCost);
  if (level == m_maxLevel) {
    m_isMaxLevel = true;
    // Disabling turns the mask on, so the mask is hidden after this call, not before; the finished
    // card cannot be pressed yet shows no mask.
    SetBtnEnable(false);
    if (engine::Image* mask = m_maskImage.get()) mask->gameObject().SetActive(false);
    if (engine::Image* coin = m_costIcon.get()) coin->gameObject().SetActive(false);
    StopListeningToCoins();
  }
}

void UIUpgradeBtnBase::SetUnlockState(bool isUnlock) {
  // Set before Refresh, because SetBtnEnable ignores calls while the card is locked. For the same
  // reason the locking path below sets the button and mask directly.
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
  // Keeps a coin change or a refresh from enabling a locked card.
  if (!m_isUnlock) return;
  if (engine::Button* button = m_upgradeBtn.get()) button->setInteractable(isEnable);
  if (engine::Image* mask = m_maskImage.get()) mask->gameObject().SetActive(!isEnable);
}

void UIUpgradeBtnBase::SetTx(int level, int cost) {
  if (engine::Text* text = m_levelTx.get()) text->setText(std::to_string(level));
  if (engine::Text* text = m_costTx.get()) text->setText(level == m_maxLevel ? kMaxText : std::to_string(cost));
}

// Uses the price from the last Refresh, so a level changed elsewhere counts here only after the
// next one.
bool UIUpgradeBtnBase::CheckGoldEvent(IEvent& /*evt*/) {
  if (m_isMaxLevel) return true;
  // Parameter 1 is the new count of whichever item changed, not necessarily the coins.
  SetBtnEnable(Coins() >= m_upgradeCost);
  return true;
}

void UIUpgradeBtnBase::OnClickUpgrade() {
  DataMgr* levels = Levels();
  if (!levels) return;
  // Neither the purse nor the lock is checked here; Upgrade decides, and a changed level is the
  // sign that it bought.
  const int before = levels->GetLevel(m_levelType);
  levels->Upgrade(m_levelType);
  // A purchase that was refused opens nothing: the callback waits for the one that buys.
  if (levels->GetLevel(m_levelType) == before) return;
  PlayPurchased();
  // Taken out and cleared before the call, so it runs once for each time it is set, and a callback
  // that sets a new one does not have it wiped. The explicit nullptr is needed because a
  // moved-from std::function has no specified content.
  std::function<void()> unlock = std::move(UnlockCallBack);
  UnlockCallBack = nullptr;
  if (unlock) unlock();
}

void UIUpgradeBtnBase::PlayPurchased() {
  engine::Transform& card = transform();
  // A purchase during the last one's pop starts again from the card's own size.
  engine::Tween::Kill(card);
  card.setLocalScale(engine::Vec3(1.f));
  engine::Sequence::Create()
      .Append(engine::Tween::Scale(card, kPressScale, kPressTime).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tween::Scale(card, kPopScale, kPopTime).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tween::Scale(card, 1.f, kSettleTime).SetEase(engine::Ease::InOutQuad))
      .SetLink(&card);
  engine::Transform* sparkles = m_sparkleRoot.get();
  if (!sparkles) return;
  const int count = sparkles->childCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform& sparkle = *sparkles->GetChild(i);
    engine::Tween::Kill(sparkle);
    sparkle.gameObject().SetActive(true);
    sparkle.setLocalPosition(engine::Vec3(0.f));
    sparkle.setLocalScale(engine::Vec3(0.4f));
    // Spreads the sparkles evenly, shifted by half a step. Four of them go to 45, 135, 225 and 315
    // degrees, the first ending near (134, 134). With no children the loop never runs, so count is
    // not 0 here.
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const engine::Vec3 to(std::cos(angle) * kSparkleReach, std::sin(angle) * kSparkleReach, 0.f);
    engine::Ref<engine::Image> image(sparkle.gameObject().GetComponent<engine::Image>());
    engine::Vec4 color = image ? image->color() : engine::Vec4(1.f);
    // A fade cut short can leave the image partly transparent; each burst starts opaque and keeps
    // the image's own red, green and blue.
    color.a = 1.f;
    if (image) image->setColor(color);
    engine::Tween::LocalMove(sparkle, to, kSparkleTime).SetEase(engine::Ease::OutQuad);
    // Full size is reached after 0.2 of the 0.5 seconds, while the sparkle is still moving and
    // fading.
    engine::Tween::Scale(sparkle, 1.f, kSparkleTime * 0.4f).SetEase(engine::Ease::OutQuad);
    engine::Tween::Value(1.f, 0.f, kSparkleTime,
                         [image, color](float alpha) {
                           if (engine::Image* shown = image.get()) shown->setColor({color.r, color.g, color.b, alpha});
                         })
        .SetEase(engine::Ease::InQuad)
        .SetLink(&sparkle)
        .OnComplete([self = engine::Ref<engine::Transform>(&sparkle), image, color] {
          // Restores the opaque colour before hiding, so the image is not left at alpha 0.
          if (engine::Image* shown = image.get()) shown->setColor(color);
          if (engine::Transform* done = self.get()) done->gameObject().SetActive(false);
        });
  }
}

// A card hidden in mid-pop could return at any size from 0.88 to 1.12. This drops the rest of the
// pop, restores size 1 and hides the sparkles; a card at rest is left untouched.
void UIUpgradeBtnBase::OnEnable() {
  engine::Transform& card = transform();
  if (!engine::Tween::IsTweening(card) && card.localScale() == engine::Vec3(1.f)) return;
  engine::Tween::Kill(card);
  card.setLocalScale(engine::Vec3(1.f));
  if (engine::Transform* sparkles = m_sparkleRoot.get())
    for (int i = 0; i < sparkles->childCount(); ++i) {
      engine::Transform& sparkle = *sparkles->GetChild(i);
      engine::Tween::Kill(sparkle);
      sparkle.gameObject().SetActive(false);
    }
}

// Builds new handles from the same object and method as InitEvent, so the two must be changed
// together.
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

// The price, top level and m_isMaxLevel are left out: they are worked out at run time from the
// level data.
void UIUpgradeBtnBase::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_levelType", m_levelType);
  engine::Field(v, "m_upgradeBtn", m_upgradeBtn);
  engine::Field(v, "m_maskImage", m_maskImage);
  engine::Field(v, "m_levelTx", m_levelTx);
  engine::Field(v, "m_costTx", m_costTx);
  engine::Field(v, "m_costIcon", m_costIcon);
  engine::Field(v, "m_lockObj", m_lockObj);
  engine::Field(v, "m_sparkleRoot", m_sparkleRoot);
  engine::Field(v, "m_isUnlock", m_isUnlock);
}
