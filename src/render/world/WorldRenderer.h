#pragma once
// Draws a WorldSnapshot through one view: the sun's shadow map, the lit shapes, dark outlines
// round them (to read depth on flat colours) and last the see-through shapes. Needs the GL
// context of the window current.
//
// What a frame costs does not grow with what the farm holds out of sight: each pass draws only
// the shapes that can show in it (for the picture, those in the camera's frustum; for the shadow
// map, those in the sun's box whose shadow can fall inside the camera's frustum, so a shape just
// off screen still casts its shadow onto it), and round shapes that cover few pixels (an egg in a
// far box) are drawn with a mesh of fewer triangles.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "render/gl/GlProgram.h"
#include "render/world/Frustum.h"
#include "render/world/GpuMesh.h"
#include "render/world/StackOcclusion.h"
#include "render/world/SunLight.h"
#include "render/world/WorldSnapshot.h"
#include "render/world/WorldView.h"

namespace render {

struct WorldDrawSettings {
  bool shadows = true;
  bool outlines = true;
  int shadowMapSize = 2048;  // texels a side: clean edges at a phone's resolution for about a millisecond
  glm::vec3 sky{0.55f, 0.74f, 0.9f};  // what shows where nothing is drawn
  bool cull = true;  // leave out what a pass cannot see (and shadow-map texels it cannot look up)
  // A round shape narrower than this many pixels (texels in the shadow map) gets a coarse mesh:
  // its facets are then under half a pixel deep.
  float lowDetailBelowPixels = 20.f;
  float tinyBelowPixels = 8.f;  // and narrower than this, the coarsest
  // In the shadow map coarse meshes reach further (facets up to about a texel deep): the lookup's
  // filter softens a shadow's edge over two texels.
  float shadowLowBelowTexels = 40.f;
  float shadowTinyBelowTexels = 16.f;
  // Leave out round shapes shut in between stacked boxes (eggs in a pile's lower boxes) when what a
  // line of sight could see of them through the gap between two boxes is under this many pixels
  // (texels in the shadow map) deep; with cull.
  float shutInBelowPixels = 2.f;
};

// What the last frame's world cost the GPU.
struct WorldDrawStats {
  std::size_t triangles = 0;
  std::size_t drawCalls = 0;
  std::size_t instances = 0;  // shape instances drawn, over all passes
  std::size_t inPicture = 0;  // instances drawn lit into the picture (opaque and see-through)
  std::size_t inShadow = 0;   // instances drawn into the shadow map
  std::size_t lowDetail = 0;  // instances drawn with a coarse mesh, over all passes
  std::size_t shadowTriangles = 0;  // of the triangles, those of the shadow map
  std::size_t shutIn = 0;  // instances left out as shut in between stacked boxes, over the picture and shadow map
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
  const WorldDrawStats& stats() const { return stats_; }
  // The shadow-map texels the last frame drew (x, y, width, height).
  glm::ivec4 shadowTexelsDrawn() const { return shadowTexels_; }

 private:
  enum class Detail : std::uint8_t { Full, Low, Tiny };
  struct Run {
    const GpuMesh* mesh;
    std::size_t first;
    std::size_t count;
    bool outlined;
    bool low;
  };
  // How one instance is seen this frame (bits of a byte per instance).
  enum Seen : std::uint8_t {
    kInPicture = 1,
    kOutlined = 2,
    kInShadow = 4,
    kPictureDetailShift = 3,  // two bits of Detail
    kShadowDetailShift = 5,   // two bits of Detail
  };
  const GpuMesh& MeshFor(MeshKey key, Detail detail);
  static Detail DetailFor(float pixelsAcross, float lowBelow, float tinyBelow);
  void Prepare(const WorldSnapshot& snapshot, std::span<const ShapeBatch> extra, const WorldView& view,
               const glm::mat4& lightViewProjection);
  void Classify(const ShapeBatch& batch, bool solid, bool casts, bool outlines);
  // The box a caster and every shadow it can throw (down to the ground) fit in.
  WorldBounds ShadowReach(const WorldBounds& caster) const;
  // Stages the instances of `batch` whose seen bits under `mask` equal `want` as one run.
  // With nearFirst, nearer instances first (for the lit pass).
  void AddRun(const ShapeBatch& batch, std::uint8_t mask, std::uint8_t want, Detail detail, bool outlined,
              std::vector<Run>& runs, bool nearFirst = false);
  void AddBatches(std::span<const ShapeBatch> batches, bool solid);
  // Returns the instances drawn.
  std::size_t DrawRuns(const std::vector<Run>& runs, bool outlinedOnly = false);
  // The rectangle of shadow-map texels (x, y, width, height) the picture's fragments can look up.
  glm::ivec4 ShadowTexelsSampled(const WorldView& view, const glm::mat4& lightViewProjection) const;
  void DrawShadowMap(const glm::ivec4& texels, const glm::mat4& lightViewProjection);
  void EnsureShadowMap();

  WorldDrawSettings settings_;
  SunLight sun_;
  GlProgram lit_;
  GlProgram shadow_;
  GlProgram outline_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<ShapeInstance> staging_;
  std::vector<Run> solidRuns_;  // outlined
  std::vector<Run> plainRuns_;  // lit, not outlined
  std::vector<Run> shadowRuns_;
  std::vector<Run> clearRuns_;
  std::vector<std::uint8_t> seen_;  // per instance of the batch being staged
  std::vector<float> depth_;        // the same: its centre's depth before the eye
  std::vector<std::uint32_t> picked_;  // instances of the run being staged
  // This frame's volumes and scales of detail.
  Frustum picture_;
  Frustum light_;
  glm::vec3 eye_{0.f};
  glm::vec3 forward_{0.f, 0.f, 1.f};
  float pixelsPerMetreAtOne_ = 1.f;  // on screen, one metre in front of the eye
  float texelsPerMetre_ = 1.f;       // in the shadow map
  StackOcclusion stacks_;
  Sight pictureSight_;
  Sight sunSight_;
  bool shadowsThisFrame_ = false;
  float receiverTop_ = 0.f;  // the highest top of what the picture draws
  glm::ivec4 shadowTexels_{0};
  std::map<std::tuple<int, int, int>, std::unique_ptr<GpuMesh>> meshes_;
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowTextureSize_ = 0;
  WorldDrawStats stats_;
};

}  // namespace render
