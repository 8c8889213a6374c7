#pragma once
// What each MeshView was last drawn as, so a shape that has not changed since the last frame is
// not worked out again: piled boxes and their eggs stand still for minutes. An entry is reused only
// when everything the drawn form comes from is as it was (the object's world pose, by its
// transform's pose serial, and the view's shape, size, offset and colour), so a moved, resized or
// recoloured shape is worked out afresh the frame it changes; a view that is destroyed or hidden is
// not met by the walk, and its entry goes once the walks have left it behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/world/WorldSnapshot.h"

namespace engine {
class MeshView;
}

namespace render {

class ShapeCache {
 public:
  struct Shape {
    bool shown = false;  // false: flattened to nothing or fully see-through
    bool transparent = false;
    MeshKey key;
    ShapeInstance instance{};
  };

  // Starts a walk of the scenes.
  void BeginWalk();
  // The drawn form of `view` as it is now.
  const Shape& Get(const engine::MeshView& view);

  // Of the current walk: shapes taken from the cache and shapes worked out afresh.
  std::size_t reused() const { return reused_; }
  std::size_t workedOut() const { return workedOut_; }
  std::size_t size() const { return entries_.size(); }

  // The drawn form of a view with these inputs (`model` the unit shape to the world).
  static Shape Make(int shape, const glm::mat4& model, const glm::vec4& color);

 private:
  struct Entry {
    const engine::MeshView* view = nullptr;
    std::uint32_t walk = 0;  // the last walk that met it
    std::uint64_t pose = 0;  // the transform's pose serial
    glm::vec3 offset{0.f};
    glm::vec3 size{0.f};
    glm::vec4 color{0.f};
    int shape = 0;
    Shape drawn;
  };
  std::uint32_t& Slot(const engine::MeshView* view);
  void Rehash(std::size_t slots);
  // Drops the entries the last walk did not meet.
  void Forget();

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // open addressing over entries_: index + 1, 0 empty
  std::uint32_t walk_ = 0;
  std::size_t metLastWalk_ = 0;
  std::size_t reused_ = 0;
  std::size_t workedOut_ = 0;
};

}  // namespace render
