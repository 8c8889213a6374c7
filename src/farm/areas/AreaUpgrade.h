#pragma once
// The two upgrade stations of the farm.
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class AreaUpgrade : public engine::Component {
 public:
  engine::Ref<AreaUpgrade_Unlock> m_chickenUpgrade;  // optional
  engine::Ref<AreaUpgrade_Unlock> m_workerUpgrade;   // optional

  std::string TypeName() const override { return "AreaUpgrade"; }

  // The chicken station, then the worker station, each when set.
  void Init();

  void reflect(engine::FieldVisitor& v) override;
};
