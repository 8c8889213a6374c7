#include "render/world/SunLight.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace render {

GroundFootprint ViewFootprint(const WorldView& view, float maxDistance) {
  const glm::mat4 clipToWorld = glm::inverse(view.viewProjection());
  glm::vec3 points[4];
  int n = 0;
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f}) {
      const glm::vec4 near = clipToWorld * glm::vec4(x, y, -1.f, 1.f);
      const glm::vec4 far = clipToWorld * glm::vec4(x, y, 1.f, 1.f);
      const glm::vec3 a = glm::vec3(near) / near.w;
      const glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - a);
      float along = maxDistance;
      if (dir.y < -1e-4f) along = std::min(along, -a.y / dir.y);
      if (along < 0.f) along = 0.f;
      points[n++] = a + dir * along;
    }
  GroundFootprint f;
  for (const glm::vec3& p : points) f.centre += p * 0.25f;
  f.centre.y = 0.f;
  for (const glm::vec3& p : points) f.radius = std::max(f.radius, glm::length(glm::vec2(p.x - f.centre.x, p.z - f.centre.z)));
  return f;
}

glm::mat4 SunLight::ShadowViewProjection(const WorldView& view, int mapSize) const {
  const GroundFootprint f = ViewFootprint(view, 90.f);
  // Room for the shadows of what stands at the edge; in steps, so the texels keep their size.
  const float radius = std::ceil((f.radius + 4.f) / 4.f) * 4.f;
  const glm::vec3 up = std::abs(towardSun.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  glm::mat4 lightView = glm::lookAtLH(f.centre + towardSun * 60.f, f.centre, up);
  // Whole texels: the light's view slides so that the world's origin sits on the texel grid; the
  // sun never turns, so the grid stays put in the world while the square follows the camera.
  const float texel = 2.f * radius / static_cast<float>(std::max(mapSize, 1));
  const glm::vec2 origin(lightView * glm::vec4(0.f, 0.f, 0.f, 1.f));
  const glm::vec2 slide = glm::round(origin / texel) * texel - origin;
  lightView = glm::translate(glm::mat4(1.f), glm::vec3(slide, 0.f)) * lightView;
  return glm::orthoLH_NO(-radius, radius, -radius, radius, 1.f, 140.f) * lightView;
}

}  // namespace render
