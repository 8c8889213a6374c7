#pragma once
// Starts the game from the first scene: keeps "_AppObject" alive for the whole run, sets the frame
// rate, starts the analytics, ad and publisher services and loads the player's current level.
#include <functional>
#include <string>

#include "platform/object/GameObject.h"

class SetupGame : public engine::Component {
 public:
  static constexpr const char* m_gameObjName = "_AppObject";
  static constexpr int kTargetFrameRate = 60;
  // The analytics account of every run: no account ID or name, this game's server, no login.
  static constexpr const char* kServerName = "Kolvi";
  static constexpr const char* kLoginPlatform = "None";

  // The persistent application object found at start-up, or nothing.
  static inline engine::Ref<engine::GameObject> m_gameObj;

  void Start() override;
};
