#pragma once
// The real farm scenes from the built content root, loaded as the game loads them: with the start
// scene's "_AppObject" present (so the farm saves and restores) and the player's data in the test's
// temporary folder. A test drives the farmer with the input driver through FarmWalker.
#include <string>

#include "core/GameMgr.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace farmtest {

class FarmSceneTest : public WorldTest {
 protected:
  FarmSceneTest();
  // Skips while the farm's parts are not all in the game yet (GameParts.h): their scene types
  // are not registered, so no farm file can load.
  void SetUp() override;

  // Loads scenes/<name>.json additively and makes it the active scene; fails the test when the
  // scene is refused. With `appObject` the start scene's "_AppObject" exists first, and the farmer
  // is started as the UI's start panel starts him.
  GameMgr* LoadFarm(const std::string& name, bool appObject = true);
  // The game loses focus and gets it back (every area, the levels and the record are saved).
  void LoseFocus();
  // Starts a new world on the same data folder, as the next run of the game on the same device.
  void Restart();

  engine::Scene* farm() const { return farm_; }

 private:
  engine::Scene* farm_ = nullptr;
};

}  // namespace farmtest
