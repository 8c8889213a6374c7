#pragma once
// The real UI scene "GameUI" beside the real Farm_01, loaded in the game's order (the farm first,
// then the UI), entered through the start scene so the purse is the saved coin item. A test taps
// the widgets with the input driver where a player's finger would go.
#include <string>

#include "core/GameController.h"
#include "core/GameMgr.h"
#include "economy/GoldMgr.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "platform/input/InputDriver.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRect.h"

namespace uitest {

class GameUITest : public farmtest::FarmSceneTest {
 protected:
  // Farm_01 and GameUI, a frame for the panels to start, then the preparation state as the level
  // flow enters it when the scene change is done.
  void LoadGame(bool appObject = true, const std::string& farm = "Farm_01");
  // GameUI (again) beside the farm that is loaded; fails the test when it is refused.
  engine::Scene* LoadUI();
  void UnloadUI();

  // An object of the UI scene by its path from the scene's root ("UIMgr/OnGame/MoneyCounter").
  engine::GameObject* UI(const std::string& path) const;
  template <class T>
  T* UI(const std::string& path) const {
    engine::GameObject* object = UI(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Whether the object at that path is shown (active in the hierarchy).
  bool Shown(const std::string& path) const;
  // Where the widget's centre is on the screen, in pixels.
  engine::Vec2 ScreenPoint(const std::string& path) const;
  static engine::Vec2 ScreenPoint(engine::UIRect& widget);
  // A finger taps the widget's centre.
  void Tap(const std::string& path);
  void Tap(engine::UIRect& widget) { finger_.Tap(ScreenPoint(widget)); }

  void Enter(EGameState state) { GameController::Instance()->ChangeState(state); }
  int Coins() const { return game_->goldMgr()->GetGold(EGoldType::Coin); }
  std::string TextOf(const std::string& path) const;

  // The developer's controls show (set before LoadGame).
  bool developer_ = false;
  GameMgr* game_ = nullptr;
  engine::Scene* ui_ = nullptr;
  engine::InputDriver finger_;
};

// The developer's build: Lose, the coin buttons and the debug panels show.
class DeveloperUITest : public GameUITest {
 protected:
  DeveloperUITest() { developer_ = true; }
};

}  // namespace uitest
