#include "render/world/WalkOrder.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace render {

bool WalkOrder::Of(const engine::GameObject& go, const engine::SceneManager& scenes) {
  if (!go.activeInHierarchy() || !go.scene()) return false;
  const engine::Scene* scene = go.scene();
  int rank = -1;
  for (int i = 0, loaded = 0; i < scenes.sceneCount(); ++i) {
    const engine::Scene* s = scenes.GetSceneAt(i);
    if (!s->isLoaded()) continue;
    if (s == scene) rank = loaded;
    ++loaded;
  }
  if (rank < 0) {
    // The kept objects' scene has no const accessor; only its address is read.
    if (scene != &const_cast<engine::SceneManager&>(scenes).dontDestroyOnLoadScene()) return false;
    rank = scenes.sceneCount();
  }
  // Sibling indices from the object up, then turned round.
  std::array<std::uint32_t, 256> up{};
  int n = 0;
  for (const engine::GameObject* g = &go; g && n < static_cast<int>(up.size()); g = g->parentObject())
    up[static_cast<std::size_t>(n++)] = static_cast<std::uint32_t>(g->transform().GetSiblingIndex());
  path_[0] = static_cast<std::uint32_t>(rank);
  depth_ = std::min(n, kMaxDepth);
  for (int i = 0; i < depth_; ++i) path_[static_cast<std::size_t>(i + 1)] = up[static_cast<std::size_t>(n - 1 - i)];
  return true;
}

bool WalkOrder::operator<(const WalkOrder& other) const {
  // A prefix comes first: a parent before its children.
  return std::lexicographical_compare(path_.begin(), path_.begin() + depth_ + 1, other.path_.begin(),
                                      other.path_.begin() + other.depth_ + 1);
}

}  // namespace render
