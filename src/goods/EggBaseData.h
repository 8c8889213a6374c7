#pragma once
// One egg level of the egg template: its model, how many coins and of what value it is worth.
#include <cstdint>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Reflect.h"

class EggBaseData {
 public:
  engine::Ref<engine::GameObject> m_obj;
  std::int32_t m_level = 1;
  std::int32_t m_createMoneyNumber = 1;
  std::int32_t m_createMoneyPrice = 10;

  engine::GameObject* EggObj() const { return m_obj.get(); }
  std::int32_t EggLevel() const { return m_level; }
  std::int32_t CreateMoneyNumber() const { return m_createMoneyNumber; }
  std::int32_t CreateMoneyPrice() const { return m_createMoneyPrice; }
  void SetShow(bool isShow) const {
    if (engine::GameObject* obj = m_obj.get()) obj->SetActive(isShow);
  }

  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_obj", m_obj);
    engine::Field(v, "m_level", m_level);
    engine::Field(v, "m_createMoneyNumber", m_createMoneyNumber);
    engine::Field(v, "m_createMoneyPrice", m_createMoneyPrice);
  }
};
