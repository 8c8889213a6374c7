#pragma once
// Saves the record when the application pauses or quits, where a scene holds one.
#include "platform/object/Component.h"

class GameSaverApplication : public engine::Component {
 public:
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
};
