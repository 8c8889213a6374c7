#pragma once
// One level of a rack's chicken house: its model and the chicken places of that level (position,
// rotation and scale per chicken). A level needs at least as many places as the chicken-number
// table gives chickens for it.
#include <cstdint>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Reflect.h"
#include "platform/object/Transform.h"

class AreaRackHouseData {
 public:
  engine::Ref<engine::GameObject> m_houseObj;
  std::int32_t m_level = 0;
  std::vector<engine::Ref<engine::Transform>> m_chickenTraList;
  std::vector<engine::Ref<engine::Transform>> m_eggTraList;  // not read by the game

  std::int32_t HouseLevel() const { return m_level; }
  const std::vector<engine::Ref<engine::Transform>>& ChickenTraList() const { return m_chickenTraList; }
  const std::vector<engine::Ref<engine::Transform>>& EggTraList() const { return m_eggTraList; }

  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_houseObj", m_houseObj);
    engine::Field(v, "m_level", m_level);
    engine::Field(v, "m_chickenTraList", m_chickenTraList);
    engine::Field(v, "m_eggTraList", m_eggTraList);
  }
};
