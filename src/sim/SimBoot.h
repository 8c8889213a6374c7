#pragma once
// How a run enters the game: the way the game itself starts, from the start scene. The player
// takes it from there (the loading screen, the preparation panel's start button).
#include <string>

namespace engine {
class World;
}

namespace sim {

// False, with the reason, when the game cannot be started.
bool EnterGame(engine::World& world, std::string& error);

}  // namespace sim
