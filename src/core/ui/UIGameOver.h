#pragma once
// The game-over panel; it is only hidden at start.
#include "platform/object/Component.h"

class UIGameOver : public engine::Component {
 public:
  std::string TypeName() const override { return "UIGameOver"; }

  void Init();
};
