#pragma once
// The player's own map of where the farmer can walk: a navigation mesh of the loaded farm, built
// from the same obstacles as the workers' mesh but keeping a wider berth round them, so the
// farmer's paths do not graze the corners his body catches on. Reading the scene's boxes is how
// the player sees the racks and fences; the game's own mesh is left alone.
#include "platform/nav/NavMesh.h"

namespace sim {

class WalkMap {
 public:
  // Half the farmer's width and a little room: how far paths keep from obstacles.
  static constexpr float kBerth = 0.65f;

  // The map for the scenes as they are now. It is built again when `farm` (FarmView::farmNumber)
  // or `openAreas` differ from the last build's (an opened area can raise a rack). nullptr
  // without a walkable surface.
  const engine::NavMesh* For(int farm, int openAreas);

 private:
  engine::NavMesh mesh_;
  bool usable_ = false;
  int builtForFarm_ = -1;
  int builtForOpen_ = -1;
};

}  // namespace sim
