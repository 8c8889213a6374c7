/*
 * Starts the game in a world and can then step that world until play can begin. StartGame
 * registers the component types before it loads the start scene, because scene files refer to
 * components by name. RunUntilPrepared then polls the game's singletons between frames.
 */
#include "core/GameBoot.h"

#include "core/GameComponents.h"
#include "core/GameController.h"
#include "core/SceneChangeController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/EngineComponents.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/resources/Content.h"
#include "runtime/log/Debugger.h"

bool StartGame(engine::World& world, const GameBootOptions& options) {
  engine::RegisterEngineComponents();
  RegisterGameComponents(engine::ComponentRegistry::Global());
  if (!options.contentRoot.empty()) engine::Content::SetRoot(options.contentRoot);
  engine::UseContentScenes(world.scenes());
  // The logger copies every engine message to "Debug.log" from its first use: start it first, so
  // the file holds the whole run.
  KV::Debugger::EnsureInitialised();
  return world.scenes().LoadScene(options.startScene, engine::LoadSceneMode::Single) != nullptr;
}

namespace {

// A missing controller means not prepared yet, while a missing scene changer counts as no change
// running.
bool Prepared() {
  const SceneChangeController* changer = SceneChangeController::Instance();
  const GameController* controller = GameController::Instance();
  return controller && controller->GameState() == EGameState::GamePrepare && !(changer && changer->IsChanging());
}

}  // namespace

bool RunUntilPrepared(engine::World& world, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    // Tested before each step, so a game that is already prepared runs no extra frame.
    if (Prepared()) return true;
    world.Step();
  }
  // Covers the last step: with maxFrames 1, one frame runs and its result is read here.
  return Prepared();
}
