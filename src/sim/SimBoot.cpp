/*
 * Hands the world to StartGame and turns a false result into an error text.
 */
#include "sim/SimBoot.h"

#include "core/GameBoot.h"

namespace sim {

bool EnterGame(engine::World& world, std::string& error) {
  if (StartGame(world)) return true;
  error = "the start scene could not be loaded (see Debug.log in the data folder)";
  return false;
}

}  // namespace sim
