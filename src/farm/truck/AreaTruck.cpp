#include "farm/truck/AreaTruck.h"

#include <cstddef>

#include "actors/player/Player.h"
#include "actors/player/PlayerPick.h"
#include "farm/areas/AreaItem.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "goods/MoneyRotate.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"

namespace {

const char* const kSwellTrigger = "Do";
// Room for the boxes of a full pile in flight at once, so handing over does not allocate.
constexpr std::size_t kBoxListReserve = 32;

// Every collider of the coin, also on objects switched off: the floor contact switched the solid
// ones off, and the throw needs them back.
void EnableColliders(engine::GameObject& coin) {
  coin.VisitDepthFirst(true, [](const engine::GameObject& node) {
    for (const auto& component : node.components())
      if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) collider->setEnabled(true);
    return true;
  });
}

}  // namespace

void AreaTruck::Init() {
  if (m_maxMoneyCount < 1) {
    engine::Log::Error(kBadMaxMoneyCountMessage);
    m_maxMoneyCount = kDefaultMaxMoneyCount;
  }
  m_boxList.reserve(kBoxListReserve);
  m_thrownMoneyList.reserve(static_cast<std::size_t>(m_maxMoneyCount) + kBoxListReserve);
  InitTrigger();
  InitUnlockState([] {});
}

void AreaTruck::InitTrigger() {
  if (TriggerCallBack* plate = m_unlockTCB.get()) {
    plate->m_onTriggerEnter = [this](engine::Collider& other) { OnUnlockPlayerEnter(other); };
    plate->m_onTriggerExit = [this](engine::Collider& other) { OnUnlockPlayerExit(other); };
  }
  if (TriggerCallBack* zone = m_eggBoxTCB.get()) {
    zone->m_onTriggerEnter = WhenUnlocked(ForPlayer([this](engine::Collider&) {
      Player* farmer = GetPlayer();
      if (PlayerPick* pick = farmer ? farmer->playerPick() : nullptr) {
        pick->m_targetTruck = this;
        pick->IsPutBox(true);
      }
    }));
    // The target truck stays recorded: boxes already on their way still land here.
    zone->m_onTriggerExit = WhenUnlocked(ForPlayer([](engine::Collider&) {
      Player* farmer = GetPlayer();
      if (PlayerPick* pick = farmer ? farmer->playerPick() : nullptr) pick->IsPutBox(false);
    }));
  }
}

engine::Vec3 AreaTruck::GetBoxPosition() const {
  const engine::Transform* base = m_createBoxTra.get();
  const engine::Vec3 at = base ? base->position() : transform().position();
  return at + engine::math::Up * (m_boxThickness * static_cast<float>(m_nowBoxCount));
}

void AreaTruck::AddBox(Box* box) {
  if (box) m_boxList.emplace_back(box);
}

void AreaTruck::OnUpdate() {
  ConsumeBox();
  SettleStrayMoney();
}

void AreaTruck::SettleStrayMoney() {
  if (m_thrownMoneyHead == m_thrownMoneyList.size()) return;
  const double now = engine::Time::time();
  while (m_thrownMoneyHead < m_thrownMoneyList.size()) {
    const ThrownMoney& thrown = m_thrownMoneyList[m_thrownMoneyHead];
    const EggMoney* coin = thrown.coin.get();
    MoneyRotate* spin = thrown.spin.get();
    // Landed, caught by the farmer, or back in its pool and perhaps thrown again since: not ours to mind.
    const bool mine = coin && spin && coin->m_throwId == thrown.throwId;
    if (mine && !spin->hasCollidedWithGround && !spin->hasBeenCollected) {
      if (now < thrown.landBy) break;
      const engine::Transform* outlet = m_createMoneyTra.get();
      spin->SettleOnFloor(outlet ? outlet->position() : transform().position());
    }
    ++m_thrownMoneyHead;
  }
  if (m_thrownMoneyHead == m_thrownMoneyList.size()) {
    m_thrownMoneyList.clear();
    m_thrownMoneyHead = 0;
  }
}

void AreaTruck::ConsumeBox() {
  if (m_boxList.empty() || IsMoneyFull()) return;
  Box* box = m_boxList.back().get();
  m_boxList.pop_back();
  --m_nowBoxCount;
  if (!box) return;
  // Its coins are owed from now on, so boxes swallowed together cannot overrun the limit.
  const std::int32_t owed = box->NowPutCount();
  m_nowMoneyCount += owed;
  box->SetFollowState(false);
  box->ResetRotation();
  const engine::Transform* into = m_flyIntoTra.get();
  const engine::Vec3 target = into ? into->position() : transform().position();
  // The move tween belongs to the box, so the callback only runs while the box lives.
  box->SetMove(target, [this, swallowed = box, owed] {
    const std::int32_t eggs = swallowed->NowPutCount();
    m_nowMoneyCount += eggs - owed;
    const bool useBoxPrice = swallowed->UseBoxPrice();
    swallowed->SetReset();
    // The egg displays keep their prices after the reset; each coin takes its own at once.
    for (std::int32_t i = 0; i < eggs; ++i) {
      const std::size_t slot = static_cast<std::size_t>(i);
      const EggBase* egg = slot < swallowed->eggList.size() ? swallowed->eggList[slot].get() : nullptr;
      const std::int32_t price = egg ? egg->CreateMoenyPrice() : 0;
      StartRoutine(GiveMoney2(m_flyMoneyInteval * static_cast<float>(i), useBoxPrice && egg, price));
    }
  }, true);
}

engine::Routine AreaTruck::GiveMoney2(float delay, bool useBoxPrice, std::int32_t eggPrice) {
  co_await engine::WaitForSeconds(delay);
  AreaItem* goods = GetAreaItem();
  EggMoney* coin = goods ? goods->GetMoney() : nullptr;
  if (!coin) {
    --m_nowMoneyCount;
    co_return;
  }
  engine::Transform& node = coin->transform();
  // Finished before the coin is placed, so no leftover tween moves it off the outlet.
  engine::Tween::Kill(coin->gameObject(), true);
  // Back in its pool, collected (or the farm closing), the coin is no longer this truck's.
  coin->ReturnCallBack = [truck = engine::Ref<AreaTruck>(this)] {
    if (AreaTruck* t = truck.get()) --t->m_nowMoneyCount;
  };
  const engine::Transform* outlet = m_createMoneyTra.get();
  node.setPosition(outlet ? outlet->position() : transform().position());
  node.setEulerAngles(engine::Vec3(0.f));
  MoneyRotate* rotate = coin->gameObject().GetComponent<MoneyRotate>();
  if (rotate) {
    rotate->hasCollidedWithGround = false;
    rotate->hasBeenCollected = false;
    rotate->RotateSpeed(splashMoneyDataNew.RotateSpeedOnFloor());
    m_thrownMoneyList.push_back({coin, rotate, ++coin->m_throwId, engine::Time::time() + kMoneyLandTime});
  }
  if (useBoxPrice) coin->SetPrice(eggPrice);
  const float sideways = splashMoneyDataNew.InitSpeedX();
  const float r = engine::Random::Range(-sideways, sideways);
  if (engine::Rigidbody* body = coin->gameObject().GetComponent<engine::Rigidbody>()) {
    body->velocity = engine::math::Up * splashMoneyDataNew.InitSpeedY() + engine::math::Right * r;
    body->isKinematic = false;
  }
  EnableColliders(coin->gameObject());
  SwellTruck();
}

void AreaTruck::SwellTruck() {
  if (engine::Animator* swell = m_swellAniCon.get()) swell->SetTrigger(kSwellTrigger);
}

void AreaTruck::reflect(engine::FieldVisitor& v) {
  AreaUnlockBase::reflect(v);
  engine::Field(v, "m_createMoneyTra", m_createMoneyTra);
  engine::Field(v, "splashMoneyDataNew", splashMoneyDataNew);
  engine::Field(v, "m_createBoxTra", m_createBoxTra);
  engine::Field(v, "m_flyIntoTra", m_flyIntoTra);
  engine::Field(v, "m_flyMoneyInteval", m_flyMoneyInteval);
  engine::Field(v, "m_boxThickness", m_boxThickness);
  engine::Field(v, "m_unlockTCB", m_unlockTCB);
  engine::Field(v, "m_eggBoxTCB", m_eggBoxTCB);
  engine::Field(v, "m_swellAniCon", m_swellAniCon);
  engine::Field(v, "m_maxMoneyCount", m_maxMoneyCount);
}
