#pragma once
// One chicken type of the chicken template: its model and the type it stands for.
#include <cstdint>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Reflect.h"

class ChickenBaseData {
 public:
  engine::Ref<engine::GameObject> m_obj;
  std::int32_t m_level = 1;

  engine::GameObject* ChickenObj() const { return m_obj.get(); }
  std::int32_t ChickenLevel() const { return m_level; }

  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_obj", m_obj);
    engine::Field(v, "m_level", m_level);
  }
};
