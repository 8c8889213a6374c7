/*
 * Hands out goods from the scene's pools, with each template serving as the key to its own pool.
 * InitPool must run before the first getter, which is why AreaMgr calls it before starting any
 * other area. Chickens and eggs are given their level on the way out; feed, money and boxes leave
 * as the pool returns them.
 */
#include "farm/areas/AreaItem.h"

#include "core/GameMgr.h"
#include "farm/rack/ChickenBase.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "goods/Feed.h"
#include "runtime/pool/PoolMgr.h"

namespace {

// Looked up anew on each call, so no pointer to the manager is kept here; nullptr without a
// GameMgr.
PoolMgr* ScenePools() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->poolMgr() : nullptr;
}

template <class T>
T* Take(const engine::Ref<T>& templ) {
  PoolMgr* pools = ScenePools();
  return pools ? pools->GetPoolObj(templ.get()) : nullptr;
}

}  // namespace

void AreaItem::Init() { InitPool(); }

void AreaItem::InitPool() {
  PoolMgr* pools = ScenePools();
  if (!pools) return;
  pools->CreatePool(m_chickenFeed.get(), nullptr, kFeedPoolSize);
  pools->CreatePool(m_eggMoney.get(), nullptr, kMoneyPoolSize);
  pools->CreatePool(m_chickenBase.get(), nullptr, kChickenPoolSize);
  pools->CreatePool(m_eggBase.get(), nullptr, kEggPoolSize);
  pools->CreatePool(m_eggBox.get(), nullptr, kBoxPoolSize);
}

Feed* AreaItem::GetFeed() { return Take(m_chickenFeed); }

EggMoney* AreaItem::GetMoney() { return Take(m_eggMoney); }

Box* AreaItem::GetBox() { return Take(m_eggBox); }

// The level is set at every take, so a reused chicken does not keep its earlier look.
ChickenBase* AreaItem::GetChicken(int level) {
  ChickenBase* chicken = Take(m_chickenBase);
  if (chicken) chicken->SetLevelShow(level);
  return chicken;
}

EggBase* AreaItem::GetEgg(int level) {
  EggBase* egg = Take(m_eggBase);
  if (egg) {
    egg->SetLevelShow(level);
    // The egg keeps the type it was laid as, whatever the chickens become before it is boxed.
    egg->EggLevel(level);
  }
  return egg;
}

void AreaItem::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_chickenFeed", m_chickenFeed);
  engine::Field(v, "m_eggMoney", m_eggMoney);
  engine::Field(v, "m_chickenBase", m_chickenBase);
  engine::Field(v, "m_eggBase", m_eggBase);
  engine::Field(v, "m_eggBox", m_eggBox);
}
