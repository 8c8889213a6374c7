/*
 * Switches an egg between its level models and moves it along a path. SetLevelShow also copies the
 * level's coin count and price into the egg, where they stay readable after SetReset.
 */
#include "goods/EggBase.h"

#include <utility>

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

void EggBase::Init() {
  for (const EggBaseData& data : m_eggDataList) data.SetShow(false);
}

void EggBase::SetReset() {
  // Stops a path still running, so it cannot move the egg once it is back in the pool.
  engine::Tween::Kill(gameObject());
  InvokeResetCallBack();
}

void EggBase::SetLevelShow(int level) {
  for (const EggBaseData& data : m_eggDataList) {
    const bool isLevel = data.EggLevel() == level;
    data.SetShow(isLevel);
    if (!isLevel) continue;
    m_craeteMoneyNumber = data.CreateMoneyNumber();
    m_createMoenyPrice = data.CreateMoneyPrice();
  }
}

void EggBase::SetMove(const std::vector<engine::Vec3>& points, MoveCallBack callBack) {
  engine::Tween::Path(transform(), points, m_conveyorMoveTime).OnComplete(std::move(callBack));
}

void EggBase::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_eggDataList", m_eggDataList);
  engine::Field(v, "m_isUseEggMoneyPrice", m_isUseEggMoneyPrice);
  engine::Field(v, "m_conveyorMoveTime", m_conveyorMoveTime);
}
