#pragma once
// The UI root of the UI scene. When it is created it hides the start panel (starting the
// farmer), sets up the in-game overlay and hides the game-over panel, each found below it.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class UIGameStart;
class UIOnGame;
class UIGameOver;

class UIMgr : public engine::Component {
 public:
  std::string TypeName() const override { return "UIMgr"; }

  // The UI root; made (an object "UIMgr" with a new UIMgr) when there is none.
  static UIMgr* Instance();

  engine::Ref<UIGameStart> UI_GameStart;
  engine::Ref<UIOnGame> UI_OnGame;
  engine::Ref<UIGameOver> UI_GameOver;

  void Init() { InitCtrl(); }
  // A panel missing below the root is skipped.
  void InitCtrl();

  void Awake() override;

 private:
  static inline engine::Ref<UIMgr> m_instance;
};
