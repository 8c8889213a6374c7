#pragma once
// Where an object comes in a depth-first walk of the loaded scenes (the scenes in their order,
// kept objects last; a parent before its children, children in order), for the few things a
// frame finds from a list of its own but must keep in the scenes' order: canvases of the same
// sorting order paint in it.
#include <array>
#include <cstdint>

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace render {

class WalkOrder {
 public:
  // false when the object is not in one of the loaded scenes of `scenes`, or is inactive.
  bool Of(const engine::GameObject& go, const engine::SceneManager& scenes);
  bool operator<(const WalkOrder& other) const;

 private:
  static constexpr int kMaxDepth = 32;  // deeper objects compare by their first levels
  int depth_ = 0;
  std::array<std::uint32_t, kMaxDepth + 1> path_{};  // the scene's rank, then sibling indices from the root
};

}  // namespace render
