/*
 * InitFind picks the mode, and until it runs the balance reads 0 and both AddGold and ReduceGold
 * do nothing. In saving mode they pass through SetGold, which refuses negative amounts, and on to
 * CoinItem, which supplies the item to change.
 */
#include "economy/GoldMgr.h"

#include <stdexcept>
#include <string>

#include "core/SetupGame.h"
#include "data/loader/GameConsts.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "runtime/util/Format.h"
#include "save/GameSaver.h"

void GoldMgr::Init() { InitFind(); }

void GoldMgr::InitFind() {
  if (engine::GameObject::Find(SetupGame::m_gameObjName)) {
    m_isCanSave = true;
  } else {
    m_noSaverGold += kNoSaverGold;
  }
}

void GoldMgr::AddGold(EGoldType type, std::int32_t number) {
  if (m_isCanSave) SetGold(true, type, number);
}

void GoldMgr::ReduceGold(EGoldType type, std::int32_t number) {
  if (m_isCanSave) SetGold(false, type, number);
}

// Does not look at m_isCanSave: AddGold and ReduceGold do that, and a direct call reaches the
// saved item in either mode.
void GoldMgr::SetGold(bool isAdd, EGoldType type, std::int32_t number) {
  // A negative amount would turn a reduce into a gift and an add into a charge that no balance
  // check guards: it is a caller's mistake, refused before anything changes.
  if (number < 0) {
    engine::Log::Warning(KV::Format("[Kolvi] GoldMgr.{0} refused a negative amount: {1}",
                                    isAdd ? "AddGold" : "ReduceGold", number));
    return;
  }
  ObjItem& coin = CoinItem(type);
  if (isAdd) {
    coin.Add(number);
  } else {
    coin.Reduce(number);
  }
}

// In saving mode a read can create the missing coin item, or throw on an unknown type; the fixed
// purse ignores the type.
std::int32_t GoldMgr::GetGold(EGoldType type) const { return m_isCanSave ? CoinItem(type).count : m_noSaverGold; }

ObjItem& GoldMgr::CoinItem(EGoldType type) {
  if (type != EGoldType::Coin && type != EGoldType::Diamond)
    throw std::invalid_argument("GoldMgr: no currency " + std::to_string(static_cast<int>(type)));
  ObjBag& bag = GameSaver::Instance().Record().bag;
  if (ObjItem* item = bag.GetItem(GameConsts::Coin)) return *item;
  bag.CreateItem(GameConsts::Coin, 0);
  return *bag.GetItem(GameConsts::Coin);
}
