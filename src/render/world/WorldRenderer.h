#pragma once
// Draws a WorldSnapshot through one view: the sun's shadow map, the lit shapes, dark outlines
// round them (to read depth on flat colours) and last the see-through shapes. Needs the GL
// context of the window current.
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "render/gl/GlProgram.h"
#include "render/world/GpuMesh.h"
#include "render/world/SunLight.h"
#include "render/world/WorldSnapshot.h"
#include "render/world/WorldView.h"

namespace render {

struct WorldDrawSettings {
  bool shadows = true;
  bool outlines = true;
  int shadowMapSize = 2048;  // texels a side: clean edges at a phone's resolution for about a millisecond
  glm::vec3 sky{0.55f, 0.74f, 0.9f};  // what shows where nothing is drawn
};

class WorldRenderer {
 public:
  explicit WorldRenderer(WorldDrawSettings settings = {});
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // `extra` batches (the particles) are drawn lit with the opaque shapes. Leaves the viewport set
  // to the view's, depth testing off and blending on, ready for overlays.
  void Draw(const WorldSnapshot& snapshot, std::span<const ShapeBatch> extra, const WorldView& view);

  const SunLight& sun() const { return sun_; }
  WorldDrawSettings& settings() { return settings_; }

 private:
  struct Run {
    const GpuMesh* mesh;
    std::size_t first;
    std::size_t count;
    bool outlined;
  };
  const GpuMesh& MeshFor(MeshKey key);
  void Upload(const WorldSnapshot& snapshot, std::span<const ShapeBatch> extra);
  void AddRuns(std::span<const ShapeBatch> batches, std::vector<Run>& runs);
  void DrawShadowMap(const glm::mat4& lightViewProjection);
  void EnsureShadowMap();

  WorldDrawSettings settings_;
  SunLight sun_;
  GlProgram lit_;
  GlProgram shadow_;
  GlProgram outline_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<ShapeInstance> staging_;
  std::vector<Run> solidRuns_;
  std::vector<Run> clearRuns_;
  std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> meshes_;
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowTextureSize_ = 0;
};

}  // namespace render
