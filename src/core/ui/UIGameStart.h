#pragma once
// The start panel. Initialising it hides it and lets the farmer move: the farm scene's root
// manager is up by then, since the farm scene's objects are created before the UI scene's.
#include "platform/object/Component.h"

class UIGameStart : public engine::Component {
 public:
  std::string TypeName() const override { return "UIGameStart"; }

  void Init();
  void StartGame();
};
