#pragma once
// The coin balance. In a game entered through the start scene ("_AppObject" exists) the balance is
// the count of the coin item in the saved bag, so it is saved with the rest of the progress and
// every change raises Logic_AddItem / Logic_ReduceItem. A farm scene opened on its own shows a
// fixed purse of 1000 that earnings and spendings do not change and that is never saved.
//
// A reduce the balance cannot cover changes nothing and reports nothing: callers that must not
// overspend read GetGold first. A negative amount is refused with a warning and changes nothing; a
// sum past the int32 range stops at its limit. An EGoldType outside the enumeration throws
// std::invalid_argument.
#include <cstdint>

#include "core/IMgr.h"
#include "economy/EGoldType.h"
#include "platform/object/Component.h"

class ObjItem;

class GoldMgr : public engine::Component, public IMgr {
 public:
  static constexpr std::int32_t kNoSaverGold = 1000;

  std::int32_t m_noSaverGold = 0;
  bool m_isCanSave = false;

  void Init() override;
  void InitFind();

  void AddGold(EGoldType type, std::int32_t number);
  void ReduceGold(EGoldType type, std::int32_t number);
  void SetGold(bool isAdd, EGoldType type, std::int32_t number);
  std::int32_t GetGold(EGoldType type) const;

 private:
  // The saved coin item; made (with count 0) if the bag lacks it, so coins are never dropped.
  static ObjItem& CoinItem(EGoldType type);
};
