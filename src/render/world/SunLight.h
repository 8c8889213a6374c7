#pragma once
// The one light of the farm: a sun high in the sky behind the camera's left shoulder, and the
// square of ground its shadow map covers. The square follows what the camera sees of the ground
// (the viewport's corners projected onto y = 0), so the map's texels go where the player looks.
#include <glm/glm.hpp>

#include "render/world/WorldView.h"

namespace render {

struct SunLight {
  glm::vec3 towardSun = glm::normalize(glm::vec3(-0.45f, 1.f, -0.55f));
  glm::vec3 color{0.62f, 0.6f, 0.55f};
  glm::vec3 sky{0.62f, 0.66f, 0.72f};     // ambient from above
  glm::vec3 ground{0.38f, 0.36f, 0.32f};  // ambient from below

  // World to the shadow map's clip space for this view. `mapSize` texels a side: the square is
  // moved in whole texels, so the shadows do not shimmer as the camera glides.
  glm::mat4 ShadowViewProjection(const WorldView& view, int mapSize) const;
};

// Where the view's rays through the viewport's corners meet the ground (y = 0), no farther than
// `maxDistance` along each ray; rays that miss the ground stop at that distance. Centre and radius
// of the circle round those points.
struct GroundFootprint {
  glm::vec3 centre{0.f};
  float radius = 0.f;
};
GroundFootprint ViewFootprint(const WorldView& view, float maxDistance);

}  // namespace render
