#include "runtime/pool/PoolManager.h"

#include "platform/loop/World.h"

namespace Utils {

std::map<std::string, std::shared_ptr<IPool>>& PoolManager::Pools() {
  static std::map<std::string, std::shared_ptr<IPool>> pools;
  static const bool resetRegistered = [] {
    // The pools hold the last world's objects: a new world must not hand them out.
    engine::RegisterWorldReset([] { pools.clear(); });
    return true;
  }();
  (void)resetRegistered;
  return pools;
}

}  // namespace Utils
