#pragma once
// The one way the whole game starts in a world: the content's component types and scenes, the
// game's logger (a fresh "Debug.log"), then the start scene. From there the game runs itself:
// SetupGame starts the services and loads the player's current level behind the loading screen,
// and the level flow enters the preparation state once the farm and the UI are up.
//
//   engine::World world(options);
//   StartGame(world);
//   RunUntilPrepared(world);   // the preparation panel shows; the start button begins play
//
// Tests, the headless player and the desktop window all start the game through here.
#include <filesystem>
#include <string>

namespace engine {
class World;
}

struct GameBootOptions {
  std::string startScene = "GameStart";
  // Where scenes, templates and tables are read from; empty keeps the content root already set
  // (or found next to the executable).
  std::filesystem::path contentRoot;
};

// Loads the start scene in place of every loaded scene (kept objects stay). False, with the
// scene manager's error line, when the start scene cannot be loaded.
bool StartGame(engine::World& world, const GameBootOptions& options = {});

// Runs frames until the game is in its preparation state with no scene change running, or until
// `maxFrames` frames ran; true when it got there.
bool RunUntilPrepared(engine::World& world, int maxFrames = 600);
