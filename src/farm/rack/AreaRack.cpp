#include "farm/rack/AreaRack.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "actors/player/Player.h"
#include "actors/player/PlayerPick.h"
#include "core/GameMgr.h"
#include "data/tuning/DataMgr.h"
#include "farm/areas/AreaItem.h"
#include "farm/rack/AreaRackHouse.h"
#include "farm/rack/ChickenBase.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/Feed.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventName.h"

namespace {

constexpr float kEggIntoBoxTime = 0.2f;

// Null while there is no game manager; callers test for it and skip the level work or fall back.
DataMgr* Levels() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->dataMgr() : nullptr;
}

// The world position of a box's egg place `slot`: its egg display, the first child of the slot's
// node (see Box). GetLastPos answers the same for the next free slot only.
engine::Vec3 EggPlace(const Box& box, int slot) {
  // The box answers for its own next free slot; the lookup below serves the slots after it, needed
  // while earlier eggs are still in the air.
  if (slot == box.NowPutCount()) return box.GetLastPos();
  const engine::Transform& boxTra = box.transform();
  // A slot with no node falls back to the next free place, which keeps GetChild within range.
  if (slot < 0 || slot >= boxTra.childCount()) return box.GetLastPos();
  const engine::Transform* slotTra = boxTra.GetChild(slot);
  return slotTra->childCount() > 0 ? slotTra->GetChild(0)->position() : slotTra->position();
}

// Accepts a whole number too, so a time entered as 3 reads as 3.0. get_if gives null on a type
// mismatch where std::get would throw.
float FloatValue(const LevelValue& value, float fallback) {
  if (const float* f = std::get_if<float>(&value)) return *f;
  if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  return fallback;
}

// Unlike FloatValue it does not convert: a float entry yields the fallback.
int IntValue(const LevelValue& value, int fallback) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  return fallback;
}

}  // namespace

engine::Vec3 AreaRack::WorkerNavPoint() const {
  if (const engine::Transform* nav = m_workerNavTra.get()) return nav->position();
  return transform().position();
}

void AreaRack::Init() {
  EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(this, &AreaRack::Upgrade));

  m_rackHouse = engine::Ref<AreaRackHouse>(gameObject().GetComponentInChildren<AreaRackHouse>());
  if (AreaRackHouse* house = m_rackHouse.get()) house->Init(1);

  InitTrigger();
  InitUnlockState([this] { RefreshLevel(); });
  AreaItem* goods = GetAreaItem();

  SetShowEatFx(false);
  if (m_maxBoxCount < 1) {
    engine::Log::Error(kBadMaxBoxCountMessage);
    m_maxBoxCount = kDefaultMaxBoxCount;
  }
  const Box* boxTemplate = goods ? goods->m_eggBox.get() : nullptr;
  const std::int32_t slots = boxTemplate && boxTemplate->m_maxPutCount > 0 ? boxTemplate->m_maxPutCount : 1;
  m_pileEggCapacity = m_maxBoxCount * slots;
  m_pileEggCount = 0;
  RefreshBoxFull();
  m_createEggWait = engine::WaitForSeconds(m_delayCreateEggTime);
  m_eggMovePath.clear();
  for (const engine::Ref<engine::Transform>& point : m_eggMoveTraList)
    if (const engine::Transform* t = point.get()) m_eggMovePath.push_back(t->position());

  // The store: slot j lies on node j mod L, raised by one layer height per full layer below it.
  m_feedLayerCount = static_cast<std::int32_t>(m_feedTraList.size());
  m_feedItemList.clear();
  if (m_feedLayerCount > 0 && m_maxFeedCapacity > 0) {
    m_feedItemList.reserve(static_cast<std::size_t>(m_maxFeedCapacity));
    for (std::int32_t j = 0; j < m_maxFeedCapacity; ++j) {
      const engine::Transform* node = m_feedTraList[static_cast<std::size_t>(j % m_feedLayerCount)].get();
      engine::Vec3 pos = node ? node->position() : transform().position();
      pos.y += m_feedOffsetHeight * static_cast<float>(j / m_feedLayerCount);
      Feed* feed = goods ? goods->GetFeed() : nullptr;
      if (feed) {
        feed->transform().setPosition(pos);
        feed->gameObject().SetActive(false);
      }
      m_feedItemList.emplace_back(feed, pos);
    }
  }

  // The per-frame paths only reuse these.
  m_eggStack.reserve(32);
  m_boxesList.reserve(16);
  m_arrangeBoxesList.reserve(16);
  m_boxEggsInFlight.reserve(16);
  m_eggFlights.reserve(32);
}

void AreaRack::InitTrigger() {
  // These handlers are not wrapped like those below: the plate has to react while the rack is
  // still locked.
  if (TriggerCallBack* plate = m_unlockTCB.get()) {
    plate->m_onTriggerEnter = [this](engine::Collider& other) { OnUnlockPlayerEnter(other); };
    plate->m_onTriggerExit = [this](engine::Collider& other) { OnUnlockPlayerExit(other); };
  }
  // The working zones act for the farmer only, and only once the rack is unlocked.
  const auto zone = [this](void (AreaRack::*handler)(engine::Collider&)) {
    // A handler is reached only through both filters, so the OnPut and OnBox methods need not test
    // who entered or whether the rack is locked.
    return WhenUnlocked(ForPlayer([this, handler](engine::Collider& other) { (this->*handler)(other); }));
  };
  if (TriggerCallBack* put = m_putTCB.get()) {
    put->m_onTriggerEnter = zone(&AreaRack::OnPutEnter);
    put->m_onTriggerExit = zone(&AreaRack::OnPutExit);
  }
  if (TriggerCallBack* boxes = m_eggBoxTCB.get()) {
    boxes->m_onTriggerEnter = zone(&AreaRack::OnBoxEnter);
    boxes->m_onTriggerExit = zone(&AreaRack::OnBoxExit);
  }
}

// ---- chickens ----

void AreaRack::RefreshLevel() {
  DataMgr* levels = Levels();
  if (!levels) return;
  LevelValue value;
  levels->GetLevel(ELevelType::Chicken_CreateEggTime, value);
  // A value that is not a number keeps the time held so far.
  m_createEggTime = FloatValue(value, m_createEggTime);
  m_createEggTimeCount = m_createEggTime;

  // One call gives two results: the level picks the house model and its places, the value is the
  // number of chickens. Level 3 with value 5 shows house 3 and asks for 5 chickens.
  const int houseLevel = levels->GetLevel(ELevelType::Chicken_Number, value);
  const int count = IntValue(value, 0);
  const int chickenType = levels->GetLevel(ELevelType::Chicken_Type);
  if (AreaRackHouse* house = m_rackHouse.get()) house->SetLevelShow(houseLevel, false);
  PlaceChickens(chickenType, houseLevel, count);
  // Comes after PlaceChickens because the state is passed on only to chickens already in the list.
  SetChickenState(EChickenState::Rest);
}

void AreaRack::PlaceChickens(int chickenType, int houseLevel, int count) {
  m_chickenTraList.clear();
  if (const AreaRackHouse* house = m_rackHouse.get())
    if (const auto* places = house->GetChickenTraList(houseLevel)) m_chickenTraList = *places;
  AreaItem* goods = GetAreaItem();
  if (!goods) return;
  // A house level with fewer places than chickens gets as many chickens as it has places.
  const int placed = count < static_cast<int>(m_chickenTraList.size()) ? count : static_cast<int>(m_chickenTraList.size());
  for (int k = 0; k < placed; ++k) {
    ChickenBase* chicken = goods->GetChicken(chickenType);
    if (!chicken) return;
    if (const engine::Transform* place = m_chickenTraList[static_cast<std::size_t>(k)].get()) {
      engine::Transform& tra = chicken->transform();
      tra.setPosition(place->position());
      tra.setRotation(place->rotation());
      tra.setLocalScale(place->localScale());
    }
    chicken->gameObject().SetActive(gameObject().activeInHierarchy());
    m_chickenList.emplace_back(chicken);
  }
}

void AreaRack::ShowChickens(bool shown) {
  for (const engine::Ref<ChickenBase>& chicken : m_chickenList)
    if (ChickenBase* c = chicken.get()) c->gameObject().SetActive(shown);
}

void AreaRack::ClearChickens() {
  for (const engine::Ref<ChickenBase>& chicken : m_chickenList)
    if (ChickenBase* c = chicken.get()) c->SetReset();
  m_chickenList.clear();
}

void AreaRack::Upgrade(ELevelType levelType) {
  // A locked rack can skip the event, since RefreshLevel reads all three levels when it is
  // unlocked.
  if (!IsUnlock()) return;
  DataMgr* levels = Levels();
  if (!levels) return;
  switch (levelType) {
    case ELevelType::Chicken_Type: {
      const int chickenType = levels->GetLevel(ELevelType::Chicken_Type);
      for (const engine::Ref<ChickenBase>& chicken : m_chickenList) {
        ChickenBase* c = chicken.get();
        if (!c) continue;
        c->SetLevelShow(chickenType);
        c->ChangeState(m_nowChickenState, true);  // the new model's animator starts in the rack's state
      }
      break;
    }
    case ELevelType::Chicken_Number: {
      const int chickenType = levels->GetLevel(ELevelType::Chicken_Type);
      LevelValue value;
      const int houseLevel = levels->GetLevel(ELevelType::Chicken_Number, value);
      // All chickens are replaced, not just the extra ones added, because the places can differ
      // from one house level to the next.
      ClearChickens();
      if (AreaRackHouse* house = m_rackHouse.get()) house->SetLevelShow(houseLevel, true);
      PlaceChickens(chickenType, houseLevel, IntValue(value, 0));
      for (const engine::Ref<ChickenBase>& chicken : m_chickenList)
        if (ChickenBase* c = chicken.get()) c->ChangeState(m_nowChickenState, true);
      break;
    }
    case ELevelType::Chicken_CreateEggTime: {
      // A running countdown keeps its remaining time; the next feed counts the new one.
      LevelValue value;
      levels->GetLevel(ELevelType::Chicken_CreateEggTime, value);
      m_createEggTime = FloatValue(value, m_createEggTime);
      break;
    }
    default:
      break;
  }
}

// Passing the state already set does nothing, so effects are not restarted. That is also why
// Upgrade calls ChangeState on the chickens directly.
void AreaRack::SetChickenState(EChickenState state) {
  if (state == m_nowChickenState) return;
  m_nowChickenState = state;
  for (const engine::Ref<ChickenBase>& chicken : m_chickenList)
    if (ChickenBase* c = chicken.get()) c->ChangeState(state);
  AreaRackHouse* house = m_rackHouse.get();
  // The sleep and eat effects stay as last switched, so each state from Idle to Rest sets both;
  // the laying effect is simply played.
  switch (state) {
    case EChickenState::Idle:
      if (house) house->SetShowSleepFx(false);
      SetShowEatFx(false);
      break;
    case EChickenState::Eat:
      if (house) house->SetShowSleepFx(false);
      SetShowEatFx(true);
      break;
    case EChickenState::Egg:
      if (house) {
        house->SetShowSleepFx(false);
        house->SetPlayEggFx();
      }
      SetShowEatFx(false);
      break;
    case EChickenState::Rest:
      SetShowEatFx(false);
      if (house) house->SetShowSleepFx(true);
      break;
    case EChickenState::None:
      break;
  }
}

void AreaRack::SetShowEatFx(bool isShow) {
  if (engine::GameObject* fx = m_eatFxObj.get()) fx->SetActive(isShow);
}

// ---- feed ----

void AreaRack::SetPutFeed(const engine::Vec3& startPos) {
  // size() stands for "no slot found". The lowest free slot wins, so layers fill from the bottom
  // up.
  std::size_t slot = m_feedItemList.size();
  for (std::size_t j = 0; j < m_feedItemList.size(); ++j)
    if (m_feedItemList[j].IsFree()) {
      slot = j;
      break;
    }
  if (slot == m_feedItemList.size() || m_movingFeedCount >= m_maxFeedCapacity) return;

  // Counted at take-off, not at landing, so feeds in the air cannot overbook the store. With a
  // capacity of 60, 58 lying and 2 flying is already full.
  ++m_movingFeedCount;
  AreaRackFeedItem& item = m_feedItemList[slot];
  item.IsMoving(true);
  if (Feed* feed = item.m_itemFeed.get()) {
    feed->gameObject().SetActive(true);
    feed->transform().setPosition(startPos);
    feed->SetMove(item.ItemPos(), [this, slot] { OnFeedLanded(slot); });
  } else {
    // This landing may call SetEat at once and lower m_movingFeedCount again, so the full test
    // below has to come after it.
    OnFeedLanded(slot);
  }

  if (m_movingFeedCount >= m_maxFeedCapacity) {
    m_isFeedFull = true;
    // Whoever filled the store, the farmer stops putting here; a put aimed at another rack goes on.
    if (Player* farmer = GetPlayer()) farmer->SetPutOffAt(this);
  }
}

void AreaRack::OnFeedLanded(std::size_t slot) {
  if (slot >= m_feedItemList.size()) return;
  AreaRackFeedItem& item = m_feedItemList[slot];
  item.IsMoveComplete(true);
  item.IsMoving(false);
  ++m_nowFeedCount;
  // Does nothing while another feed is being eaten; this one then waits until DelayCreateEggEnd
  // asks again.
  SetEat();
}

void AreaRack::SetEat() {
  if (m_isEat) return;
  // The top of the store: the lying feed of highest slot.
  std::size_t top = m_feedItemList.size();
  for (std::size_t j = m_feedItemList.size(); j-- > 0;)
    if (m_feedItemList[j].IsMoveComplete()) {
      top = j;
      break;
    }
  if (top == m_feedItemList.size()) return;  // nothing lies in the store
  // Eggs waiting at the laying point stay bounded: with more than a batch still there (the pile is
  // full, or laying outruns the conveyor) the feed waits until they leave.
  m_isWaitEggs = static_cast<int>(m_eggStack.size()) > MaxWaitingEggs();
  if (m_isWaitEggs) return;

  m_isEat = true;
  // Each feed counts the laying time current when it is taken.
  m_createEggTimeCount = m_createEggTime;
  AreaRackFeedItem& item = m_feedItemList[top];
  item.IsMoveComplete(false);
  item.IsMoving(false);
  if (Feed* lying = item.m_itemFeed.get()) lying->gameObject().SetActive(false);

  --m_nowFeedCount;
  --m_movingFeedCount;
  if (m_movingFeedCount < m_maxFeedCapacity) m_isFeedFull = false;

  AreaItem* goods = GetAreaItem();
  Feed* eaten = goods ? goods->GetFeed() : nullptr;
  m_nowEatFeed = engine::Ref<Feed>(eaten);
  if (!eaten) return;
  eaten->transform().setPosition(item.ItemPos());
  const engine::Vec3 eatPos = m_eatTra ? m_eatTra->position() : transform().position();
  // The move tween belongs to the feed, so the callback only runs while the feed lives.
  eaten->SetMove(eatPos, [this, eaten] {
    SetChickenState(EChickenState::Eat);
    eaten->SetEating(m_createEggTime);
  });
}

int AreaRack::MaxWaitingEggs() const { return static_cast<int>(m_chickenList.size()); }

void AreaRack::ResumeEat() {
  if (m_isWaitEggs && !m_isEat && m_nowFeedCount > 0 && static_cast<int>(m_eggStack.size()) <= MaxWaitingEggs()) SetEat();
}

void AreaRack::UpdateEatFeed() {
  if (!m_isEat) return;
  m_createEggTimeCount -= engine::Time::deltaTime();
  // The overshoot of the last frame is dropped, because the next feed starts from the full time.
  if (m_createEggTimeCount > 0.f) return;
  m_nowEatFeed.Reset();
  m_isEat = false;
  m_createEggTimeCount = m_createEggTime;
  SetCreateEgg();
  SetChickenState(EChickenState::Egg);
  StartRoutine(DelayCreateEggEnd());
}

engine::Routine AreaRack::DelayCreateEggEnd() {
  co_await m_createEggWait;
  // Counts lying feeds only. One still in the air leaves the chickens at rest and calls SetEat
  // itself when it lands.
  if (m_nowFeedCount != 0) {
    // Idle covers the time until the taken feed arrives and its callback sets Eat.
    SetChickenState(EChickenState::Idle);
    SetEat();
  } else {
    SetChickenState(EChickenState::Rest);
  }
}

// ---- eggs ----

void AreaRack::SetCreateEgg() {
  AreaItem* goods = GetAreaItem();
  if (!goods) return;
  const engine::Transform* show = m_eggShowTra.get();
  for (const engine::Ref<ChickenBase>& chicken : m_chickenList) {
    const ChickenBase* c = chicken.get();
    if (!c) continue;
    EggBase* egg = goods->GetEgg(c->ChickenLevel());
    if (!egg) continue;
    if (show) {
      egg->transform().setPosition(show->position());
      egg->transform().setRotation(show->rotation());
    }
    // Added to whatever has not left yet, so a new batch discards no waiting eggs.
    m_eggStack.emplace_back(egg);
  }
  m_isEggMoving = !m_eggStack.empty();
}

void AreaRack::UpdateEggMove() {
  if (!m_isEggMoving) return;
  m_eggShowTimeCount += engine::Time::deltaTime();
  if (m_eggShowTimeCount < m_nextEggShowTime) return;
  if (m_pileEggCount >= m_pileEggCapacity) {
    // No slot left on the pile: the egg waits here and leaves as soon as a box is taken.
    m_eggShowTimeCount = m_nextEggShowTime;
    return;
  }
  // The excess is kept while a batch drains, so its eggs leave at a steady pace instead of each
  // interval rounding up to whole frames; the next batch starts from 0 again.
  m_eggShowTimeCount -= m_nextEggShowTime;
  while (!m_eggStack.empty()) {
    EggBase* egg = m_eggStack.back().get();
    m_eggStack.pop_back();
    if (!egg) continue;
    ++m_pileEggCount;
    // The path tween belongs to the egg, so the callback only runs while the egg lives.
    egg->SetMove(m_eggMovePath, [this, egg] { OnEggReachEnd(egg); });
    break;
  }
  if (m_eggStack.empty()) {
    m_isEggMoving = false;
    m_eggShowTimeCount = 0.f;
  }
  RefreshBoxFull();
  ResumeEat();
}

void AreaRack::RefreshBoxFull() {
  const bool full = m_pileEggCount >= m_pileEggCapacity;
  if (full == m_isBoxFull) return;
  m_isBoxFull = full;
  engine::GameObject* sign = m_fullSignObj.get();
  if (!sign) return;
  if (full) {
    // Over the pile at its most boxes, where eggs still on the conveyor may yet start the top one.
    const AreaItem* goods = GetAreaItem();
    const Box* boxTemplate = goods ? goods->m_eggBox.get() : nullptr;
    const float height = boxTemplate ? boxTemplate->Thickness() * static_cast<float>(m_maxBoxCount) : 0.f;
    const engine::Vec3 base = m_createBoxTra ? m_createBoxTra->position() : transform().position();
    sign->transform().setPosition(base + engine::math::Up * height);
  }
  sign->SetActive(full);
}

void AreaRack::OnEggReachEnd(EggBase* egg) {
  if (AreaRackHouse* house = m_rackHouse.get()) house->SetPlayBigAnim();
  const int index = ChooseBox();
  if (index < 0) {
    --m_pileEggCount;
    RefreshBoxFull();
    egg->SetReset();
    return;
  }
  Box* box = m_arrangeBoxesList[static_cast<std::size_t>(index)].get();
  std::int32_t& inFlight = m_boxEggsInFlight[static_cast<std::size_t>(index)];
  // Eggs land in the order they were aimed, so this egg fills the slot after the ones already aimed.
  const engine::Vec3 place = EggPlace(*box, box->NowPutCount() + inFlight);
  ++inFlight;
  // A pooled egg whose last flight was cut short (reset mid-air) still has its entry: reuse it.
  auto flight = std::find_if(m_eggFlights.begin(), m_eggFlights.end(), [egg](const EggFlight& f) { return f.egg == egg; });
  if (flight == m_eggFlights.end()) flight = m_eggFlights.insert(m_eggFlights.end(), EggFlight{egg, {}});
  flight->box = engine::Ref<Box>(box);
  // The move tween belongs to the egg, so the callback only runs while the egg lives.
  engine::Tween::Move(egg->transform(), place, kEggIntoBoxTime).OnComplete([this, egg] { OnEggLanded(egg); });
}

void AreaRack::OnEggLanded(EggBase* egg) {
  Box* box = nullptr;
  auto flight = std::find_if(m_eggFlights.begin(), m_eggFlights.end(), [egg](const EggFlight& f) { return f.egg == egg; });
  if (flight != m_eggFlights.end()) {
    box = flight->box.get();
    *flight = std::move(m_eggFlights.back());
    m_eggFlights.pop_back();
  }
  if (box) {
    const int index = ArrangeIndexOf(box);
    if (index >= 0) {
      std::int32_t& inFlight = m_boxEggsInFlight[static_cast<std::size_t>(index)];
      if (inFlight > 0) --inFlight;
      if (!IsOffered(box)) AddNewBoxToList(box);
    }
    // A box the farmer took while this egg flew still gets it: its slot was held for it. The egg
    // goes in as the type that laid it, not as the chickens are now.
    box->AddEgg(egg ? egg->EggLevel() : 1);
  }
  if (egg) egg->SetReset();
}

int AreaRack::ChooseBox() {
  if (!m_arrangeBoxesList.empty()) {
    const std::size_t top = m_arrangeBoxesList.size() - 1;
    const Box* box = m_arrangeBoxesList[top].get();
    // Landed and flying eggs fill the box together. With m_maxPutCount at 6, 4 landed and 2 flying
    // make the next egg start a new box.
    if (box && box->NowPutCount() + m_boxEggsInFlight[top] < box->m_maxPutCount) return static_cast<int>(top);
  }
  if (!AddNewBox()) return -1;
  return static_cast<int>(m_arrangeBoxesList.size()) - 1;
}

Box* AreaRack::AddNewBox() {
  AreaItem* goods = GetAreaItem();
  Box* box = goods ? goods->GetBox() : nullptr;
  if (!box) return nullptr;
  // Above every box already started, whether or not its first egg has landed.
  const engine::Vec3 base = m_createBoxTra ? m_createBoxTra->position() : transform().position();
  // The list size is read before the box is added, so the third box sits 2 thicknesses above the
  // base.
  box->transform().setPosition(base + engine::math::Up * (box->Thickness() * static_cast<float>(m_arrangeBoxesList.size())));
  m_arrangeBoxesList.emplace_back(box);
  // Must grow and shrink together with m_arrangeBoxesList, since both are read with the same
  // index.
  m_boxEggsInFlight.push_back(0);
  return box;
}

void AreaRack::AddNewBoxToList(Box* box) {
  m_boxesList.emplace_back(box);
  ++m_nowBoxCount;
}

void AreaRack::RearrangeBoxes() {
  const engine::Vec3 base = m_createBoxTra ? m_createBoxTra->position() : transform().position();
  // Heights follow from the index, so boxes above a removed one drop by one place.
  for (std::size_t k = 0; k < m_arrangeBoxesList.size(); ++k)
    if (Box* box = m_arrangeBoxesList[k].get())
      box->transform().setPosition(base + engine::math::Up * (box->Thickness() * static_cast<float>(k)));
}

int AreaRack::ArrangeIndexOf(const Box* box) const {
  for (std::size_t k = 0; k < m_arrangeBoxesList.size(); ++k)
    if (m_arrangeBoxesList[k].get() == box) return static_cast<int>(k);
  return -1;
}

bool AreaRack::IsOffered(const Box* box) const {
  for (const engine::Ref<Box>& offered : m_boxesList)
    if (offered.get() == box) return true;
  return false;
}

Box* AreaRack::GetPlayerBox() {
  if (m_boxesList.empty()) return nullptr;
  Box* box = m_boxesList.back().get();
  m_boxesList.pop_back();
  const int index = ArrangeIndexOf(box);
  if (index >= 0) {
    // Its eggs, landed and still flying into it, leave the pile with it.
    m_pileEggCount -= (box ? box->NowPutCount() : 0) + m_boxEggsInFlight[static_cast<std::size_t>(index)];
    m_arrangeBoxesList.erase(m_arrangeBoxesList.begin() + index);
    m_boxEggsInFlight.erase(m_boxEggsInFlight.begin() + index);
  }
  RearrangeBoxes();
  RefreshBoxFull();
  return box;
}

// ---- zones ----

void AreaRack::OnPutEnter(engine::Collider&) {
  if (Player* farmer = GetPlayer())
    farmer->SetPutState(true, this, [this](const engine::Vec3& from) { SetPutFeed(from); });
}

void AreaRack::OnPutExit(engine::Collider&) {
  // Only a put aimed at this rack ends here; one already aimed at another rack goes on.
  if (Player* farmer = GetPlayer()) farmer->SetPutOffAt(this);
}

void AreaRack::OnBoxEnter(engine::Collider&) {
  Player* farmer = GetPlayer();
  if (!farmer) return;
  // Judged on entry. The box itself is chosen later, when the callback runs, and that returns null
  // if none is left on offer.
  if (!m_boxesList.empty())
    farmer->SetPickState(true, [this]() -> ICollectableItem* { return GetPlayerBox(); }, true, this);
  else
    farmer->SetPickBoxOffAt(this);  // a pick at an overlapping rack's box zone goes on
}

void AreaRack::OnBoxExit(engine::Collider&) {
  if (Player* farmer = GetPlayer()) farmer->SetPickBoxOffAt(this);
}

// ---- area ----

void AreaRack::SetUnlock() {
  AreaUnlockBase::SetUnlock();
  if (engine::Animator* anim = m_houseAnim.get()) anim->Play("Unlock");
  RefreshLevel();
}

void AreaRack::OnUpdate() {
  // Eating goes first so that eggs laid in this frame start their interval in the same frame.
  UpdateEatFeed();
  UpdateEggMove();
}

void AreaRack::OnDestroy() {
  // Left registered, the listener would point at a rack that no longer exists.
  EventCenter::UnRegister(EventName::Upgrade, EventcHandle<ELevelType>(this, &AreaRack::Upgrade));
}

void AreaRack::reflect(engine::FieldVisitor& v) {
  AreaUnlockBase::reflect(v);
  engine::Field(v, "m_feedTraList", m_feedTraList);
  engine::Field(v, "m_eggMoveTraList", m_eggMoveTraList);
  engine::Field(v, "m_eatTra", m_eatTra);
  engine::Field(v, "m_eggShowTra", m_eggShowTra);
  engine::Field(v, "m_createBoxTra", m_createBoxTra);
  engine::Field(v, "m_workerNavTra", m_workerNavTra);
  engine::Field(v, "m_eatFxObj", m_eatFxObj);
  engine::Field(v, "m_delayCreateEggTime", m_delayCreateEggTime);
  engine::Field(v, "m_nextEggShowTime", m_nextEggShowTime);
  engine::Field(v, "m_feedOffsetHeight", m_feedOffsetHeight);
  engine::Field(v, "m_maxFeedCapacity", m_maxFeedCapacity);
  engine::Field(v, "m_unlockTCB", m_unlockTCB);
  engine::Field(v, "m_putTCB", m_putTCB);
  engine::Field(v, "m_eggBoxTCB", m_eggBoxTCB);
  engine::Field(v, "m_houseAnim", m_houseAnim);
  engine::Field(v, "m_maxBoxCount", m_maxBoxCount);
  engine::Field(v, "m_fullSignObj", m_fullSignObj);
}
