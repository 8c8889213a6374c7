#pragma once
// What the world looks like this frame, read from the loaded scenes: every active and enabled
// MeshView as an instance of its shape's mesh, every WorldText as a label, every particle
// effect that plays as an emitter, and for the UI the root canvases. The renderer draws only
// this, so reading the scenes and drawing them stay apart (and the reading is tested without a
// window).
//
// Nothing walks the scenes: views and labels come from the world's ViewRegistry, effects and
// canvases (a handful) from their live lists, put in the scenes' order. The vectors are kept from
// frame to frame, so a steady scene collects without allocating, and each MeshView's drawn form is
// kept too (ShapeCache): a shape that has not changed is not worked out again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Canvas;
class GameObject;
class SceneManager;
}  // namespace engine

namespace render {

// The mesh an instance is drawn with. Capsules come in ratios of height to diameter, in steps of
// a tenth, so the caps of a stretched capsule stay round.
struct MeshKey {
  enum class Kind : std::uint8_t { Box, Sphere, Cylinder, Capsule };
  Kind kind = Kind::Box;
  std::uint16_t capsuleTenths = 0;  // height over diameter, in tenths (capsules only)
  bool operator==(const MeshKey&) const = default;
};

struct ShapeInstance {
  glm::mat4 model;   // the unit shape to the world
  glm::mat3 normal;  // the inverse transpose of model's rotation and scale
  glm::vec4 color;
};

struct ShapeBatch {
  MeshKey mesh;
  std::vector<ShapeInstance> instances;
};

struct WorldLabel {
  std::string text;
  glm::vec3 anchor{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  bool faceCamera = true;
  float size = 1.f;  // line height in world units
  glm::vec4 color{1.f};
};

struct Emitter {
  std::uintptr_t id = 0;  // stable while the effect lives
  int playCount = 0;      // goes up with every play
  glm::vec3 position{0.f};
  float duration = 1.f;
  double time = 0.0;  // into the current play
  bool loop = false;
};

class ShapeCache;

class WorldSnapshot {
 public:
  WorldSnapshot();
  ~WorldSnapshot();
  WorldSnapshot(const WorldSnapshot&) = delete;
  WorldSnapshot& operator=(const WorldSnapshot&) = delete;

  static constexpr std::uint16_t kMaxCapsuleTenths = 200;

  // Reads the current world anew; `scenes` (the world's) says which effects and canvases are in it.
  void Collect(const engine::SceneManager& scenes);

  // Opaque and see-through batches, each one mesh; empty batches are kept for reuse.
  const std::vector<ShapeBatch>& opaque() const { return opaque_; }
  const std::vector<ShapeBatch>& transparent() const { return transparent_; }
  std::span<const WorldLabel> labels() const { return {labels_.data(), labelCount_}; }
  const std::vector<Emitter>& emitters() const { return emitters_; }
  // The UI's root canvases met on the way (UiSnapshot paints them), so a frame walks the scenes once.
  const std::vector<engine::Canvas*>& canvases() const { return canvases_; }
  std::size_t instanceCount() const;
  // Of the last Collect: shapes whose drawn form was kept from the frame before, and shapes
  // worked out afresh (new, moved or changed).
  std::size_t shapesReused() const;
  std::size_t shapesWorkedOut() const;
  std::size_t objectsVisited() const { return objectsVisited_; }  // views, labels, effects and canvases read

  // The mesh a MeshView of `shape` (MeshShape's order) with this world matrix is drawn with.
  static MeshKey KeyFor(int shape, const glm::mat4& model);

 private:
  void CollectEffectsAndCanvases(const engine::SceneManager& scenes);
  std::vector<ShapeInstance>& BatchFor(std::vector<ShapeBatch>& batches, MeshKey key);

  std::vector<ShapeBatch> opaque_;
  std::vector<ShapeBatch> transparent_;
  std::vector<WorldLabel> labels_;
  std::size_t labelCount_ = 0;  // labels_ beyond this are spare, kept for their text buffers
  std::vector<Emitter> emitters_;
  std::vector<engine::Canvas*> canvases_;
  std::unique_ptr<ShapeCache> shapes_;
  std::size_t objectsVisited_ = 0;
  struct Ordered;
  std::vector<Ordered> ordered_;  // this frame's effects and canvases with their walk order
};

}  // namespace render
