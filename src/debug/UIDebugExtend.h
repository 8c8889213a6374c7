#pragma once
// A place for further debug widgets; it does nothing.
#include "platform/object/Component.h"

class UIDebugExtend : public engine::Component {
 public:
  std::string TypeName() const override { return "UIDebugExtend"; }
};
