/*
 * Sets up the world a farm test runs in and loads farm scenes into it. Component types are
 * registered and the scene source is attached before a scene is requested, for the first world and
 * again for each one Restart makes. LoadFarm reads GameMgr::Instance() only after the load, and
 * the farm pointer it stores lasts until Restart drops that world.
 */
#include "game/farm/integration/FarmSceneFixture.h"

#include "core/GameComponents.h"
#include "core/GameParts.h"
#include "core/SetupGame.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/EngineComponents.h"
#include "platform/loop/Application.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace farmtest {

namespace {

void UseGameContent(engine::World& world) {
  engine::RegisterEngineComponents();
  RegisterGameComponents(engine::ComponentRegistry::Global());
  engine::UseContentScenes(world.scenes());
}

}  // namespace

FarmSceneTest::FarmSceneTest() { UseGameContent(world()); }

void FarmSceneTest::SetUp() {
  if (!(GameParts::kAreas && GameParts::kPlayer && GameParts::kWorkers))
    GTEST_SKIP() << "the areas, the farmer and the workers are not all in the game yet";
}

GameMgr* FarmSceneTest::LoadFarm(const std::string& name, bool appObject) {
  // Looked up by name first, so a second load in the same world adds no duplicate.
  if (appObject && !engine::GameObject::Find(SetupGame::m_gameObjName)) {
    engine::GameObject* app = engine::GameObject::Create(SetupGame::m_gameObjName);
    engine::GameObject::DontDestroyOnLoad(app);
  }
  farm_ = world().scenes().LoadScene(name, engine::LoadSceneMode::Additive);
  EXPECT_NE(farm_, nullptr) << "scenes/" << name << ".json was refused";
  if (!farm_) return nullptr;
  world().scenes().SetActiveScene(farm_);
  GameMgr* game = GameMgr::Instance();
  // What the UI scene's start panel does once it is up; a farm opened on its own starts by itself.
  if (game && appObject) game->SetPlayGame();
  return game;
}

void FarmSceneTest::LoseFocus() {
  engine::Application::SendFocus(false);
  Frames(1);
  engine::Application::SendFocus(true);
  Frames(1);
}

void FarmSceneTest::Restart() {
  farm_ = nullptr;
  // Destroyed before the next is built; assigning the new world directly would construct it while
  // the old one still lived.
  world_.reset();
  engine::WorldOptions options;
  options.persistentDataPath = data_.Path();
  world_ = std::make_unique<engine::World>(options);
  world_->scenes().CreateScene("Test");
  UseGameContent(*world_);
}

}  // namespace farmtest
