#include "farm/areas/AreaUnlockBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/GameMgr.h"
#include "core/NameCenter.h"
#include "runtime/log/Debugger.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaMgr.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/view/MeshView.h"
#include "platform/view/WorldText.h"
#include "runtime/util/Format.h"
#include "save/SaveMgr.h"

namespace {

const char* const kPlateAnimState = "State";

GoldMgr* SceneGold() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->goldMgr() : nullptr;
}

}  // namespace

// The frame time expected from the target rate, not a measured one, so a slow frame does not
// change the payment step. At a target of 60 it is 1/60 s; without a target rate the fixed time
// step stands in.
float AreaUnlockBase::NominalFrameTime() {
  const int fps = engine::Application::targetFrameRate();
  return fps > 0 ? 1.f / static_cast<float>(fps) : engine::Time::fixedDeltaTime();
}

// Coins per frame so that the full price takes about unlockPayTime seconds. A price of 500 over 2
// s at 60 frames per second gives 500 / 120 = 4.17, cut to 4, so paying takes 125 frames, slightly
// longer than asked.
std::int32_t AreaUnlockBase::ComputeSingleUnlockPay(std::int32_t unlockPrice, float unlockPayTime, float frameTime) {
  // Single precision on purpose: the step must come out as the game has always paid it.
  const float quotient = static_cast<float>(unlockPrice) / (unlockPayTime / frameTime);
  // Not finite (a pay time of 0), below one coin or negative: one coin per frame.
  if (!std::isfinite(quotient) || !(quotient >= 1.f)) return 1;
  // A pay time a hair above 0 gives a finite quotient beyond any int: one frame pays everything.
  if (quotient >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(quotient);
}

void AreaUnlockBase::InitUnlockState(UnlockCallBack unlockCallBack) {
  SaveOrLoad(false);
  m_isStateLoaded = true;
  FindPlateView();
  if (engine::GameObject* lockObj = m_lockObj.get()) lockObj->SetActive(!m_isUnlock);
  if (engine::GameObject* unlockObj = m_unlockObj.get()) unlockObj->SetActive(m_isUnlock);
  if (!m_isUnlock) {
    // From the full price even when part of it was paid before: the step is per area, not per visit.
    m_singleUnlockPay = ComputeSingleUnlockPay(m_unlockPrice, m_unlockPayTime, NominalFrameTime());
    SetShowTx(true);
    UpdatePriceTx();
    return;
  }
  m_nowRemainPrice = 0;
  if (unlockCallBack) unlockCallBack();
}

void AreaUnlockBase::SetUnlockPay(bool isPay) {
  m_isPay = isPay;
  SetUnlockPriceAnim(isPay);
}

void AreaUnlockBase::SetUnlockPriceAnim(bool isPay) {
  if (engine::Animator* anim = m_unlockPriceAnim.get()) anim->SetInteger(kPlateAnimState, isPay ? 1 : 0);
}

void AreaUnlockBase::UpdateUnlockPay() {
  // A paused game (time scale 0) pays nothing: the step is per frame, not per second.
  if (m_isUnlock || engine::Time::deltaTime() <= 0.f) return;
  if (!m_isPay) {
    if (m_payCoinsFlying > 0) UpdatePayCoins(false);
    return;
  }
  GoldMgr* gold = SceneGold();
  if (!gold) return;
  const std::int32_t purse = std::max<std::int32_t>(0, gold->GetGold(EGoldType::Coin));
  const std::int32_t pay = std::min({m_singleUnlockPay, m_nowRemainPrice, purse});
  if (pay > 0) {
    gold->ReduceGold(EGoldType::Coin, pay);
    m_nowRemainPrice -= pay;
  }
  UpdatePriceTx();
  UpdatePayCoins(pay > 0);
  if (m_nowRemainPrice <= 0) {
    SetUnlock();
    m_isPay = false;
    SetUnlockPriceAnim(false);
  } else if (gold->GetGold(EGoldType::Coin) <= 0) {
    // Coins that arrive later do not resume it: the farmer steps off and on again.
    m_isPay = false;
    SetUnlockPriceAnim(false);
  }
}

void AreaUnlockBase::SetShowTx(bool isShow) {
  // The label alone: its object may carry the plate's other parts.
  if (engine::WorldText* text = m_remainPriceTx.get()) text->setEnabled(isShow);
}

void AreaUnlockBase::UpdatePriceTx() {
  UpdatePlateFill();
  engine::WorldText* text = m_remainPriceTx.get();
  if (!text) return;
  // A price fits the string's inline buffer: no allocation while paying.
  text->setText(std::to_string(m_nowRemainPrice));
}

float AreaUnlockBase::PaidShare() const {
  if (m_isUnlock) return 1.f;
  if (m_unlockPrice <= 0) return 0.f;
  const float remain = static_cast<float>(std::clamp(m_nowRemainPrice, 0, m_unlockPrice));
  return 1.f - remain / static_cast<float>(m_unlockPrice);
}

int AreaUnlockBase::PayCoinsInFlight() const { return m_payCoinsFlying; }

void AreaUnlockBase::FindPlateView() {
  const engine::WorldText* text = m_remainPriceTx.get();
  if (!text) return;
  const engine::Transform& plate = text->transform();
  m_plateFill = plate.Find("Fill");
  if (const engine::Transform* fill = m_plateFill.get())
    if (const engine::MeshView* shape = fill->gameObject().GetComponent<engine::MeshView>())
      m_plateFillHalfDepth = 0.5f * shape->size().z;
  const engine::Transform* coins = plate.Find("PayCoins");
  const int count = coins ? std::min<int>(coins->childCount(), static_cast<int>(kPayCoins)) : 0;
  for (int i = 0; i < count; ++i) {
    m_payCoins[static_cast<std::size_t>(i)].coin = coins->GetChild(i);
    coins->GetChild(i)->gameObject().SetActive(false);
  }
}

void AreaUnlockBase::UpdatePlateFill() {
  engine::Transform* fill = m_plateFill.get();
  if (!fill) return;
  const float share = PaidShare();
  fill->gameObject().SetActive(share > 0.f && !m_isUnlock);
  if (share <= 0.f) return;
  // From the near edge (towards the camera) to the far one; the fill's own size is the plate's.
  const engine::Vec3 at = fill->localPosition();
  fill->setLocalScale({1.f, 1.f, share});
  fill->setLocalPosition({at.x, at.y, m_plateFillHalfDepth * (share - 1.f)});
}

void AreaUnlockBase::UpdatePayCoins(bool paidThisFrame) {
  const engine::WorldText* text = m_remainPriceTx.get();
  if (!text || !m_payCoins[0].coin) return;
  const float dt = engine::Time::deltaTime();
  // The coins land on the plate's near half, in front of the farmer standing in its middle, in a
  // row across it so each one shows.
  const engine::Transform& plate = text->transform();
  const auto landing = [&plate](std::size_t i) {
    constexpr float kAcross[kPayCoins] = {-0.45f, 0.15f, -0.15f, 0.45f};
    return plate.TransformPoint({kAcross[i % kPayCoins], 0.1f, -0.55f});
  };
  if (paidThisFrame) {
    m_payCoinTimer += dt;
    if (m_payCoinTimer >= kPayCoinInterval || m_payCoinsFlying == 0) {
      m_payCoinTimer = 0.f;
      PayCoin& next = m_payCoins[m_nextPayCoin];
      m_nextPayCoin = (m_nextPayCoin + 1) % kPayCoins;
      if (engine::Transform* coin = next.coin.get()) {
        const Player* farmer = GetPlayer();
        next.from = farmer ? farmer->GetMoneyFlyPos() : plate.position() + engine::Vec3(0.f, 1.5f, 0.f);
        if (next.time < 0.f) ++m_payCoinsFlying;
        next.time = 0.f;
        coin->setPosition(next.from);
        coin->gameObject().SetActive(true);
      }
    }
  }
  for (std::size_t i = 0; i < kPayCoins; ++i) {
    PayCoin& flight = m_payCoins[i];
    engine::Transform* coin = flight.coin.get();
    if (!coin || flight.time < 0.f) continue;
    flight.time += dt;
    const float t = std::min(1.f, flight.time / kPayCoinFlight);
    coin->setPosition(glm::mix(flight.from, landing(i), t) + engine::Vec3(0.f, 4.f * kPayCoinArc * t * (1.f - t), 0.f));
    if (t >= 1.f) {
      flight.time = -1.f;
      --m_payCoinsFlying;
      coin->gameObject().SetActive(false);
    }
  }
}

void AreaUnlockBase::SetUnlock() {
  SetShowTx(false);
  for (PayCoin& flight : m_payCoins) {
    flight.time = -1.f;
    if (engine::Transform* coin = flight.coin.get()) coin->gameObject().SetActive(false);
  }
  m_payCoinsFlying = 0;
  if (engine::GameObject* lockObj = m_lockObj.get()) lockObj->SetActive(false);
  if (engine::GameObject* unlockObj = m_unlockObj.get()) unlockObj->SetActive(true);
  // What the area shows now may stand in the workers' way (a group's racks): paths are found anew.
  engine::NavMeshSystem::Get().MarkDirty();
  m_isUnlock = true;
  if (engine::ParticleEffect* fx = m_unlockFx.get()) fx->Play();
  if (m_usePushPlayer) PushPlayerOut();
}

// The nearest AreaMgr above the area comes first; the scene's manager is asked only when there is
// none or it holds no goods factory.
AreaItem* AreaUnlockBase::GetAreaItem() const {
  if (const AreaMgr* own = gameObject().GetComponentInParent<AreaMgr>())
    if (AreaItem* item = own->areaItem()) return item;
  GameMgr* game = GameMgr::Instance();
  const AreaMgr* scene = game ? game->areaMgr() : nullptr;
  return scene ? scene->areaItem() : nullptr;
}

Player* AreaUnlockBase::GetPlayer() {
  GameMgr* game = GameMgr::Instance();
  const PlayerMgr* players = game ? game->playerMgr() : nullptr;
  return players ? players->player() : nullptr;
}

// Only x and z come from the target, so the farmer keeps his height.
void AreaUnlockBase::PushPlayerOut() {
  const engine::Transform* pushTra = m_pushTra.get();
  Player* farmer = GetPlayer();
  if (!pushTra || !farmer) return;
  engine::Transform& body = farmer->transform();
  const engine::Vec3 to = pushTra->position();
  body.setPosition({to.x, body.position().y, to.z});
}

void AreaUnlockBase::SaveOrLoad(bool isSave) {
  GameMgr* game = GameMgr::Instance();
  SaveMgr* store = game ? game->saveMgr() : nullptr;
  if (!game || !game->IsStartGameEnter || !store) {
    // Opened on its own: the editor's state, and nothing is stored.
    if (!isSave) {
      m_isUnlock = m_isInitUnlock;
      m_nowRemainPrice = m_unlockPrice;
    }
    return;
  }
  if (isSave && !m_isStateLoaded) return;
  const std::string stateKey = KV::Format("{0},UnlockState", m_unlockID);
  const std::string priceKey = KV::Format("{0},UnlockRemainPrice", m_unlockID);
  if (isSave) {
    store->SetSave(stateKey, m_isUnlock);
    store->SetSave(priceKey, m_nowRemainPrice);
    return;
  }
  if (game->IsFirstGame) {
    m_isUnlock = m_isInitUnlock;
    m_nowRemainPrice = m_unlockPrice;
    store->SetSave(stateKey, m_isUnlock);
    store->SetSave(priceKey, m_nowRemainPrice);
    return;
  }
  const std::optional<bool> state = store->SetLoad<bool>(stateKey);
  std::optional<std::int32_t> remain = store->SetLoad<std::int32_t>(priceKey);
  if (remain && *remain < 0) {
    // Never written by the game (the area would open for nothing): damage. The full price
    // stands, and the entry is written again at once.
    KV::Debugger::LogError("[AreaUnlock] stored {0} is negative ({1}): the entry is damaged, the price {2} is used",
                           priceKey, *remain, m_unlockPrice);
    remain.reset();
  }
  m_isInitUnlock = state.value_or(m_isInitUnlock);
  m_isUnlock = m_isInitUnlock;
  m_nowRemainPrice = remain.value_or(m_unlockPrice);
  if (!state || !remain) {
    store->SetSave(stateKey, m_isUnlock);
    store->SetSave(priceKey, m_nowRemainPrice);
  }
}

// Payment goes first, so on the frame that completes the price OnUpdate already sees the area
// unlocked.
void AreaUnlockBase::Update() {
  UpdateUnlockPay();
  OnUpdate();
}

// Stored on losing focus as well, since a system may end an app in the background without a
// regular quit.
void AreaUnlockBase::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveOrLoad(true);
}

void AreaUnlockBase::OnApplicationQuit() { SaveOrLoad(true); }

bool AreaUnlockBase::IsPlayer(const engine::Collider& other) {
  return other.gameObject().CompareTag(NameCenter::Player);
}

TriggerCallBack::TriggerFn AreaUnlockBase::ForPlayer(TriggerCallBack::TriggerFn handler) {
  return [handler = std::move(handler)](engine::Collider& other) {
    if (handler && IsPlayer(other)) handler(other);
  };
}

// The lock is tested at each trigger, not when the handler is wrapped, so a handler set on a
// locked area starts working once it is bought. The weak reference makes it do nothing after the
// area is gone.
TriggerCallBack::TriggerFn AreaUnlockBase::WhenUnlocked(TriggerCallBack::TriggerFn handler) {
  return [area = engine::Ref<AreaUnlockBase>(this), handler = std::move(handler)](engine::Collider& other) {
    const AreaUnlockBase* owner = area.get();
    if (handler && owner && owner->IsUnlock()) handler(other);
  };
}

void AreaUnlockBase::OnUnlockPlayerEnter(engine::Collider& other) {
  if (IsPlayer(other)) SetUnlockPay(true);
}

void AreaUnlockBase::OnUnlockPlayerExit(engine::Collider& other) {
  if (IsPlayer(other)) SetUnlockPay(false);
}

// The current state and the remaining price are not listed, because SaveOrLoad sets them.
void AreaUnlockBase::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_isInitUnlock", m_isInitUnlock);
  engine::Field(v, "m_unlockPayTime", m_unlockPayTime);
  engine::Field(v, "m_unlockPrice", m_unlockPrice);
  engine::Field(v, "m_unlockID", m_unlockID);
  engine::Field(v, "m_usePushPlayer", m_usePushPlayer);
  engine::Field(v, "m_pushTra", m_pushTra);
  engine::Field(v, "m_lockObj", m_lockObj);
  engine::Field(v, "m_unlockObj", m_unlockObj);
  engine::Field(v, "m_unlockPriceAnim", m_unlockPriceAnim);
  engine::Field(v, "m_remainPriceTx", m_remainPriceTx);
  engine::Field(v, "m_unlockFx", m_unlockFx);
}
