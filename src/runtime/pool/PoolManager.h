#pragma once
// The process-wide registry of pools by name. A new World starts it empty, like a new run.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runtime/pool/IPool.h"
#include "runtime/pool/Pool.h"
#include "runtime/pool/PoolError.h"

namespace Utils {

class PoolManager {
 public:
  static std::map<std::string, std::shared_ptr<IPool>>& Pools();

  // The pool of that name with `createFunc` as its factory, made and registered if new.
  template <class T>
  static std::shared_ptr<Pool<T>> CreatePool(const std::string& poolName, typename Pool<T>::CreateFn createFunc) {
    std::shared_ptr<Pool<T>> pool;
    if (TryGetPool<T>(poolName, pool)) {
      pool->CreateFunc = std::move(createFunc);
      return pool;
    }
    pool = std::make_shared<Pool<T>>(poolName, std::move(createFunc));
    Pools()[poolName] = pool;
    return pool;
  }

  // Fails with "The object pool cannot be found！" and the name when there is none.
  template <class T>
  static std::shared_ptr<Pool<T>> GetPool(const std::string& poolName) {
    std::shared_ptr<Pool<T>> pool;
    if (!TryGetPool<T>(poolName, pool)) throw PoolNotFoundError(std::string(kNotFoundMessage) + poolName);
    return pool;
  }

  // False (and `pool` empty) when there is none; a pool of another element type is an error.
  template <class T>
  static bool TryGetPool(const std::string& poolName, std::shared_ptr<Pool<T>>& pool) {
    pool.reset();
    auto& pools = Pools();
    auto it = pools.find(poolName);
    if (it == pools.end() || !it->second) return false;
    pool = std::dynamic_pointer_cast<Pool<T>>(it->second);
    if (!pool) throw PoolTypeError("The object pool " + poolName + " holds another element type");
    return true;
  }

  // Empties the pool (no callbacks) and forgets it; false when there is none.
  template <class T>
  static bool RemovePool(const std::string& poolName) {
    std::shared_ptr<Pool<T>> pool;
    if (!TryGetPool<T>(poolName, pool)) return false;
    pool->ClearAll();
    Pools().erase(poolName);
    return true;
  }

  // Forgets every pool; the pooled objects are left alone.
  static void Clear() { Pools().clear(); }

  static constexpr const char* kNotFoundMessage = "The object pool cannot be found\xEF\xBC\x81";
};

}  // namespace Utils
