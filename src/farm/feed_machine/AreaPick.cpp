/*
 * Runs a feed machine that fills a small store with sacks and hands them to the farmer or to
 * workers. Init wires the animator events and trigger zones; each finished making animation then
 * sends one sack flying to a free place, and its landing makes it available and calls the workers.
 * Two counts drive everything: sacks made, including those in flight, decide when the machine
 * pauses, while sacks landed decide what can be taken. Every take goes through SetBasketReduce,
 * which lowers both and sets the machine making again.
 */
#include "farm/feed_machine/AreaPick.h"

#include <utility>

#include "actors/player/Player.h"
#include "farm/areas/AreaItem.h"
#include "goods/Feed.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "runtime/events/EventCenter.h"
#include "runtime/util/AnimatorCallBack.h"

namespace {

// The parameter receives the number of the EPickMachineState value, so renumbering that enum
// changes what the animator plays.
const char* const kMachineAnimState = "State";
const char* const kUnlockAnimEnd = "UnlockAnimEnd";
const char* const kCreateAnimEnd = "CreateAnimEnd";

}  // namespace

engine::Vec3 AreaPick::WorkerNavPoint() const {
  const engine::Transform* nav = m_workerNavTra.get();
  return nav ? nav->position() : transform().position();
}

void AreaPick::Init() {
  InitAnim();
  InitTrigger();
  // This callback serves an area that loads already unlocked: it goes straight to making after the
  // delay. An area bought during play gets there through SetUnlock and the animator's
  // "UnlockAnimEnd" event instead.
  InitUnlockState([this] { StartRoutine(DelayCreate([this] { ChangeState(EPickMachineState::Create); })); });
  BuildStore();
}

void AreaPick::InitAnim() {
  engine::Animator* anim = m_machineAnim.get();
  if (!anim) return;
  AnimatorCallBack* relay = anim->gameObject().GetComponent<AnimatorCallBack>();
  // The events reach code only through a relay next to the animator; content may leave it out.
  if (!relay) relay = anim->gameObject().AddComponent<AnimatorCallBack>();
  m_animCallBack = relay;
  if (!relay) return;
  relay->SetCallBack(kUnlockAnimEnd,
                     [this] { StartRoutine(DelayCreate([this] { ChangeState(EPickMachineState::Create); })); });
  relay->SetCallBack(kCreateAnimEnd, [this] { CreateFeed(); });
}

void AreaPick::InitTrigger() {
  if (TriggerCallBack* plate = m_unlockTCB.get()) {
    plate->m_onTriggerEnter = [this](engine::Collider& other) { OnUnlockPlayerEnter(other); };
    plate->m_onTriggerExit = [this](engine::Collider& other) { OnUnlockPlayerExit(other); };
  }
  if (TriggerCallBack* zone = m_pickTCB.get()) {
    zone->m_onTriggerEnter = WhenUnlocked(ForPlayer([this](engine::Collider&) {
      m_isPlayInside = true;
      // With nothing landed yet only the flag is set; OnFeedLanded reads it and opens picking when
      // a sack arrives.
      if (m_nowGoodsCount > 0) OpenPlayerPick();
    }));
    zone->m_onTriggerExit = WhenUnlocked(ForPlayer([this](engine::Collider&) {
      m_isPlayInside = false;
      ClosePlayerPick();
    }));
  }
}

void AreaPick::BuildStore() {
  const std::size_t layer = m_feedTraList.size();
  m_layerCount = static_cast<std::int32_t>(layer);
  m_feedItemList.clear();
  // Without places there is no store: the machine makes nothing.
  if (layer == 0 || m_maxCapacity <= 0) return;
  AreaItem* goods = GetAreaItem();
  m_feedItemList.reserve(static_cast<std::size_t>(m_maxCapacity));
  // Places are filled layer by layer: with 4 places and a capacity of 10, sack 9 stands on place 1
  // (9 % 4), two offsets up (9 / 4). Each entry keeps its own Feed as a display that is shown and
  // hidden, never handed out.
  for (std::size_t j = 0; j < static_cast<std::size_t>(m_maxCapacity); ++j) {
    const engine::Transform* node = m_feedTraList[j % layer].get();
    engine::Vec3 pos = node ? node->position() : transform().position();
    pos += engine::math::Up * (m_feedOffsetHeight * static_cast<float>(j / layer));
    Feed* feed = goods ? goods->GetFeed() : nullptr;
    if (feed) {
      feed->transform().setPosition(pos);
      feed->gameObject().SetActive(false);
    }
    m_feedItemList.emplace_back(feed, pos);
  }
}

// The action is taken by value so that the coroutine holds its own copy across the wait.
engine::Routine AreaPick::DelayCreate(std::function<void()> action) {
  co_await engine::WaitForSeconds(m_delayCreateTime);
  if (action) action();
}

void AreaPick::ChangeState(EPickMachineState state) {
  if (state == m_nowState) return;
  m_nowState = state;
  if (engine::Animator* anim = m_machineAnim.get()) anim->SetInteger(kMachineAnimState, static_cast<int>(state));
}

void AreaPick::CreateFeed() {
  if (m_isFull) return;
  std::size_t index = 0;
  while (index < m_feedItemList.size() && !m_feedItemList[index].IsFree()) ++index;
  if (index == m_feedItemList.size()) return;
  ++m_createGoodsCount;
  AreaPickFeedItem& place = m_feedItemList[index];
  place.IsMoving(true);
  if (Feed* feed = place.m_itemFeed.get()) {
    const engine::Transform* outlet = m_craeteShowTra.get();
    feed->transform().setPosition(outlet ? outlet->position() : transform().position());
    feed->gameObject().SetActive(true);
    feed->SetMove(place.ItemPos(), [this, index] { OnFeedLanded(index); });
  } else {
    // An entry without a Feed counts as landed at once, so the store works on without a visible
    // sack.
    OnFeedLanded(index);
  }
  // Sacks in flight count here: at a capacity of 3 the machine idles once the third is launched,
  // even if none has landed.
  if (m_createGoodsCount >= m_maxCapacity) {
    ChangeState(EPickMachineState::Idle);
    m_isFull = true;
  }
}

void AreaPick::OnFeedLanded(std::size_t index) {
  AreaPickFeedItem& place = m_feedItemList[index];
  place.IsMoving(false);
  place.IsMoveComplete(true);
  m_isEmpty = false;
  ++m_nowGoodsCount;
  EventCenter::Dispatch(EventName::CallWorkerPick);
  if (m_isPlayInside) OpenPlayerPick(true);
}

// Frees the highest landed sack and returns its position, skipping those in flight: with 0 and 1
// landed and 2 flying, it takes 1, and CreateFeed later refills that gap first. The zero vector
// for an empty store looks like a real position, so both callers test the landed count beforehand.
engine::Vec3 AreaPick::SetBasketReduce() {
  std::size_t index = m_feedItemList.size();
  while (index > 0 && !m_feedItemList[index - 1].IsMoveComplete()) --index;
  if (index == 0) return engine::Vec3(0.f);
  AreaPickFeedItem& top = m_feedItemList[index - 1];
  m_isFull = false;
  top.IsMoveComplete(false);
  if (Feed* feed = top.m_itemFeed.get()) feed->gameObject().SetActive(false);
  if (m_nowGoodsCount == 1) m_isEmpty = true;
  --m_nowGoodsCount;
  --m_createGoodsCount;
  ChangeState(EPickMachineState::Create);
  return top.ItemPos();
}

Feed* AreaPick::GetPlayerFeed() {
  if (m_nowGoodsCount <= 0) {
    ClosePlayerPick();
    return nullptr;
  }
  AreaItem* goods = GetAreaItem();
  Feed* feed = goods ? goods->GetFeed() : nullptr;
  // No sack to hand over: the store keeps its feed.
  if (!feed) return nullptr;
  // The new sack appears where the stored one was just hidden.
  feed->transform().setPosition(SetBasketReduce());
  if (m_nowGoodsCount == 0) ClosePlayerPick();
  return feed;
}

void AreaPick::SetWorkerPick(engine::Vec3& feedPos, bool& isEmpty) {
  feedPos = engine::Vec3(0.f);
  if (m_nowGoodsCount > 0) {
    feedPos = SetBasketReduce();
    // The farmer waiting in the zone must not pick from the store this take emptied.
    if (m_nowGoodsCount == 0 && m_isPlayInside) ClosePlayerPick();
  }
  // Read after the take, so whoever takes the last sack gets its position together with true.
  isEmpty = m_isEmpty;
}

void AreaPick::OpenPlayerPick(bool keepInterval) {
  Player* farmer = GetPlayer();
  if (!farmer) return;
  PlayerPick::PickSource source = [this]() -> ICollectableItem* { return GetPlayerFeed(); };
  // Landings can repeat while picking is already open, so they go through OpenPick; entering the
  // zone goes through SetPickState.
  if (keepInterval)
    farmer->OpenPick(std::move(source));
  else
    farmer->SetPickState(true, std::move(source), false, nullptr);
}

void AreaPick::ClosePlayerPick() {
  if (Player* farmer = GetPlayer()) farmer->SetPickState(false, {}, false, nullptr);
}

void AreaPick::SetUnlock() {
  AreaUnlockBase::SetUnlock();
  ChangeState(EPickMachineState::Unlock);
}

void AreaPick::reflect(engine::FieldVisitor& v) {
  AreaUnlockBase::reflect(v);
  engine::Field(v, "m_feedTraList", m_feedTraList);
  engine::Field(v, "m_craeteShowTra", m_craeteShowTra);
  engine::Field(v, "m_workerNavTra", m_workerNavTra);
  engine::Field(v, "m_maxCapacity", m_maxCapacity);
  engine::Field(v, "m_feedOffsetHeight", m_feedOffsetHeight);
  engine::Field(v, "m_delayCreateTime", m_delayCreateTime);
  engine::Field(v, "m_unlockTCB", m_unlockTCB);
  engine::Field(v, "m_pickTCB", m_pickTCB);
  engine::Field(v, "m_machineAnim", m_machineAnim);
}
