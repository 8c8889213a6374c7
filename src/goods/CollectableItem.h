#pragma once
// A marker on goods objects in content; it has no behaviour.
#include "platform/object/Component.h"

class CollectableItem : public engine::Component {
 public:
  std::string TypeName() const override { return "CollectableItem"; }
};
