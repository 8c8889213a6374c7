/*
 * Loads a farm with the UI scene beside it and turns object paths into objects, shown states,
 * texts and screen points. Each path goes through one lookup that starts at the root objects of
 * the scene held in ui_, so a test whose UI scene was replaced must refresh that pointer before it
 * uses a path. A tap goes from path to widget, from widget to its centre, and from there to the
 * finger.
 */
#include "game/ui/GameUIFixture.h"

#include "debug/DeveloperControls.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace uitest {

// An ASSERT here leaves only this function; the calling test's body still goes on.
void GameUITest::LoadGame(bool appObject, const std::string& farm) {
  // Otherwise the stored setting decides (absent: the player's build).
  if (developer_) DeveloperControls::Get().SetOn(true);
  game_ = LoadFarm(farm, appObject);
  ASSERT_NE(game_, nullptr);
  ASSERT_NE(LoadUI(), nullptr);
  Frames(1);
  GameController::Instance()->GamePrepare();
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value; callers assert on
// the result.
engine::Scene* GameUITest::LoadUI() {
  ui_ = world().scenes().LoadScene("GameUI", engine::LoadSceneMode::Additive);
  EXPECT_NE(ui_, nullptr) << "scenes/GameUI.json was refused";
  return ui_;
}

void GameUITest::UnloadUI() {
  if (ui_) world().scenes().UnloadSceneNow(*ui_);
  // Cleared so that later lookups give null instead of reaching into the unloaded scene, and a
  // second unload does nothing.
  ui_ = nullptr;
}

engine::GameObject* GameUITest::UI(const std::string& path) const {
  if (!ui_) return nullptr;
  // For "UIMgr/OnGame/MoneyCounter" the slash is at 5: the root is "UIMgr" and Find gets
  // "OnGame/MoneyCounter". Without a slash the whole path is the root's name.
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::GameObject* root : ui_->GetRootGameObjects()) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root;
    engine::Transform* node = root->transform().Find(path.substr(slash + 1));
    return node ? &node->gameObject() : nullptr;
  }
  return nullptr;
}

bool GameUITest::Shown(const std::string& path) const {
  const engine::GameObject* object = UI(path);
  // A missing object is a failure of its own; otherwise a mistyped path would pass as hidden.
  EXPECT_NE(object, nullptr) << "no " << path;
  return object && object->activeInHierarchy();
}

engine::Vec2 GameUITest::ScreenPoint(const std::string& path) const {
  engine::UIRect* rect = UI<engine::UIRect>(path);
  EXPECT_NE(rect, nullptr) << "no widget " << path;
  return rect ? ScreenPoint(*rect) : engine::Vec2(0.f);
}

engine::Vec2 GameUITest::ScreenPoint(engine::UIRect& widget) {
  widget.Layout();
  // An overlay canvas's world points are screen points; the centre is half the size off the pivot.
  const engine::Rect local = widget.rect();
  const engine::Vec3 centre = widget.transform().TransformPoint(engine::Vec3(local.center(), 0.f));
  return {centre.x, centre.y};
}

void GameUITest::Tap(const std::string& path) { finger_.Tap(ScreenPoint(path)); }

std::string GameUITest::TextOf(const std::string& path) const {
  const engine::Text* text = UI<engine::Text>(path);
  EXPECT_NE(text, nullptr) << "no text " << path;
  return text ? text->text() : std::string();
}

}  // namespace uitest
