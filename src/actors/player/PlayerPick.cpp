#include "actors/player/PlayerPick.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "core/GameMgr.h"
#include "data/tuning/DataMgr.h"
#include "goods/Box.h"
#include "goods/Feed.h"
#include "goods/StackFollow.h"
#include "platform/loop/Time.h"

namespace {

// Calls an area's callback held in `slot`. The area may switch the mode from inside the call
// (the feed machine closes the pick when it runs dry, the rack closes the put when it fills up),
// which replaces `slot` while it runs: the callback is moved out for the call and put back only
// when nobody set the slot meanwhile (`version` counts the sets).
template <class Slot, class... Args>
auto CallSlot(Slot& slot, const unsigned& version, Args&&... args) {
  Slot call = std::move(slot);
  slot = nullptr;
  const unsigned before = version;
  struct PutBack {
    Slot& slot;
    Slot& call;
    const unsigned& version;
    unsigned before;
    ~PutBack() {
      if (version == before) slot = std::move(call);
    }
  } putBack{slot, call, version, before};
  return call(std::forward<Args>(args)...);
}

// A good already destroyed (nullptr) is not searched for: RearrangePosition drops it.
void RemoveLast(std::vector<PlayerPick::PileItem>& pile, const ICollectableItem* item) {
  if (!item) return;
  const auto it = std::find_if(pile.rbegin(), pile.rend(), [item](const auto& entry) { return entry.get() == item; });
  if (it != pile.rend()) pile.erase(std::next(it).base());
}

}  // namespace

engine::Vec3 PlayerPick::MoneyFlyPos() const {
  const engine::Transform* anchor = m_moneyFlyTra.get();
  return anchor ? anchor->position() : transform().position();
}

void PlayerPick::SetPickBox(bool isPick, PickSource callBack, ICarrierRack* targetRack) {
  m_isPickBox = isPick;
  m_boxCallBack = std::move(callBack);
  ++m_boxSourceVersion;
  m_targetBoxRack = targetRack;
  m_pickTimeCount_Box = 0.f;
  if (m_nowPickCount < m_maxPickCount) m_isFull = false;
}

void PlayerPick::SetPick(bool isPick, PickSource callBack) {
  m_createCallBack = std::move(callBack);
  ++m_pickSourceVersion;
  m_isPick = isPick;
  m_pickTimeCount = 0.f;
  if (m_nowPickCount < m_maxPickCount) m_isFull = false;
}

void PlayerPick::OpenPick(PickSource callBack) {
  const float running = m_isPick ? m_pickTimeCount : 0.f;
  SetPick(true, std::move(callBack));
  m_pickTimeCount = running;
}

void PlayerPick::SetPut(bool isPut, ICarrierRack* rack, PutCallBack callBack) {
  m_isPut = isPut;
  m_targetRack = rack;
  m_putCallBack = std::move(callBack);
  ++m_putCallBackVersion;
  m_putTimeCount = 0.f;
}

void PlayerPick::SetPutOffAt(const ICarrierRack* rack) {
  if (rack && m_targetRack.get() == rack) SetPut(false, nullptr, {});
}

void PlayerPick::SetPickBoxOffAt(const ICarrierRack* rack) {
  if (rack && m_targetBoxRack.get() == rack) SetPickBox(false, {}, nullptr);
}

void PlayerPick::RefreshLevel() {
  GameMgr* root = GameMgr::Instance();
  DataMgr* data = root ? root->dataMgr() : nullptr;
  if (!data) return;
  LevelValue value;
  data->GetLevel(ELevelType::Player_Capacity, value);
  // A level without a row keeps the capacity the farmer has.
  if (const int* capacity = std::get_if<int>(&value)) m_maxPickCount = *capacity;
}

float PlayerPick::NextStackHeight() const {
  for (auto it = m_collList.rbegin(); it != m_collList.rend(); ++it)
    if (const ICollectableItem* top = it->get()) return top->FollowOffsetHeight() + top->Thickness();
  return 0.f;
}

engine::Vec3 PlayerPick::GetPickPos() const {
  const engine::Transform* anchor = m_pickFirstTra.get();
  const engine::Vec3 base = anchor ? anchor->position() : transform().position();
  return base + engine::math::Up * (m_pickOffsetHeight * static_cast<float>(m_nowPickCount - 1));
}

void PlayerPick::RearrangePosition() {
  std::erase_if(m_collList, [](const PileItem& entry) { return !entry.get(); });
  engine::Transform* anchor = m_pickFirstTra.get();
  float height = 0.f;
  for (std::size_t i = 0; i < m_collList.size(); ++i) {
    if (i > 0) height += m_collList[i - 1].item->Thickness();
    m_collList[i].item->SetUpdatePos(anchor, height, {m_maxPickCount, static_cast<int>(i)});
  }
}

void PlayerPick::UpdatePick() {
  if (!m_isPick || m_isFull) return;
  m_pickTimeCount += engine::Time::deltaTime();
  if (m_pickTimeCount < m_pickInterval) return;
  m_pickTimeCount = 0.f;
  if (!m_createCallBack) return;

  // A source that has nothing (the machine ran dry) hands nothing over: nothing is picked.
  Feed* feed = dynamic_cast<Feed*>(CallSlot(m_createCallBack, m_pickSourceVersion));
  if (!feed) return;

  m_isEmpty = false;
  const int index = m_nowPickCount;
  const float height = NextStackHeight();
  m_nowPickCount += 1;
  if (m_nowPickCount >= m_maxPickCount) m_isFull = true;
  feed->SetUpdatePos(m_pickFirstTra.get(), height, {m_maxPickCount, index});
  feed->SetMove(GetPickPos(), [landed = engine::Ref<Feed>(feed)] {
    if (Feed* f = landed.get()) f->BeginFollow();
  });
  m_feedList.emplace_back(feed);
  m_collList.push_back({feed, feed});
  if (PickCallBack) PickCallBack(true);
}

void PlayerPick::UpdatePickBox() {
  if (!m_isPickBox || m_isFull) return;
  ICarrierRack* rack = m_targetBoxRack.get();
  if (!rack || rack->IsBoxEmpty()) return;
  m_pickTimeCount_Box += engine::Time::deltaTime();
  if (m_pickTimeCount_Box < m_pickInterval) return;
  m_pickTimeCount_Box = 0.f;
  if (!m_boxCallBack) return;

  // The rack's hand-over expects its count lowered first.
  rack->NowBoxCount(rack->NowBoxCount() - 1);
  Box* box = dynamic_cast<Box*>(CallSlot(m_boxCallBack, m_boxSourceVersion));
  if (!box) {
    rack->NowBoxCount(rack->NowBoxCount() + 1);
    return;
  }

  m_isEmptyBox = false;
  const int index = m_nowPickCount;
  const float height = NextStackHeight();
  m_nowPickCount += 1;
  if (m_nowPickCount >= m_maxPickCount) m_isFull = true;
  box->SetUpdatePos(m_pickFirstTra.get(), height, {m_maxPickCount, index});
  box->SetMove(
      GetPickPos(),
      [landed = engine::Ref<Box>(box)] {
        if (Box* b = landed.get()) b->SetFollowState(true);
      },
      false);
  m_boxList.emplace_back(box);
  m_collList.push_back({box, box});
  if (PickCallBack) PickCallBack(true);
}

void PlayerPick::UpdtaePut() {
  if (!m_isPut || m_isEmpty || !m_putCallBack) return;
  // Checked before every hand-over: a full rack takes nothing, whoever filled it.
  ICarrierRack* rack = m_targetRack.get();
  if (!rack || rack->CheckIsFeedFull()) return;
  m_putTimeCount += engine::Time::deltaTime();
  if (m_putTimeCount < m_putInterval) return;
  m_putTimeCount = 0.f;
  if (m_feedList.empty()) {
    m_isEmpty = true;
    return;
  }

  // The most recently picked sack, wherever it sits in the pile.
  Feed* item = m_feedList.back().get();
  const engine::Vec3 from = item ? item->transform().position() : GetPickPos();
  CallSlot(m_putCallBack, m_putCallBackVersion, from);

  m_feedList.pop_back();
  RemoveLast(m_collList, item);
  if (item) item->SetReset();
  m_nowPickCount -= 1;
  RearrangePosition();
  if (m_nowPickCount == 0 && PickCallBack) PickCallBack(false);
  if (m_feedList.empty()) m_isEmpty = true;
}

void PlayerPick::UpdatePutBox() {
  if (!m_isPutBox || m_isEmptyBox) return;
  ICarrierTruck* truck = m_targetTruck.get();
  // A truck waiting for its coins to be collected takes no box: the hand-over waits with it.
  if (!truck || truck->IsMoneyFull()) return;
  m_putTimeCount_Box += engine::Time::deltaTime();
  if (m_putTimeCount_Box < m_putInterval) return;
  m_putTimeCount_Box = 0.f;
  if (m_boxList.empty()) {
    m_isEmptyBox = true;
    return;
  }

  m_nowPickCount -= 1;
  Box* box = m_boxList.back().get();
  m_boxList.pop_back();
  RemoveLast(m_collList, box);
  // A box already gone hands nothing over, so it takes no place on the truck's spot.
  if (box) {
    // Raised before the landing place is read: the first box of an empty spot lands one box up.
    truck->NowBoxCount(truck->NowBoxCount() + 1);
    box->SetFollowState(false);
    box->SetMove(
        truck->GetBoxPosition(),
        [to = CarrierRef<ICarrierTruck>(truck), landed = engine::Ref<Box>(box)] {
          ICarrierTruck* t = to.get();
          Box* b = landed.get();
          if (t && b) t->AddBox(b);
        },
        false);
  }
  RearrangePosition();
  if (m_nowPickCount == 0 && PickCallBack) PickCallBack(false);
  if (m_boxList.empty()) m_isEmptyBox = true;
}

void PlayerPick::StepPile() {
  const engine::Transform* anchor = m_pickFirstTra.get();
  if (!anchor || m_collList.empty()) return;
  StackFollow::PileStep step(*anchor);
  for (const PileItem& entry : m_collList)
    if (ICollectableItem* item = entry.get()) item->StepFollow(step);
}

void PlayerPick::Update() {
  UpdatePick();
  UpdatePickBox();
  UpdtaePut();
  UpdatePutBox();
  StepPile();
}

void PlayerPick::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_pickOffsetHeight", m_pickOffsetHeight);
  engine::Field(v, "m_pickInterval", m_pickInterval);
  engine::Field(v, "m_putInterval", m_putInterval);
  engine::Field(v, "m_pickFirstTra", m_pickFirstTra);
  engine::Field(v, "m_moneyFlyTra", m_moneyFlyTra);
}
