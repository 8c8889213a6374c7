#pragma once
// Base of the plain process-wide services (GameSaver, GameSaverStorage, ConsoleMgr). Creation is
// guarded by a lock (test, lock, test again); a new World drops the instance, like a new process.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/loop/World.h"

namespace KV {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    T* current = _instance.load(std::memory_order_acquire);
    if (current) return *current;
    std::lock_guard<std::mutex> guard(_lock);
    current = _instance.load(std::memory_order_relaxed);
    if (!current) {
      Storage().reset(new T());
      current = Storage().get();
      _instance.store(current, std::memory_order_release);
      static bool registered = false;
      if (!registered) {
        registered = true;
        engine::RegisterWorldReset([] {
          std::lock_guard<std::mutex> g(_lock);
          _instance.store(nullptr);
          Storage().reset();
        });
      }
    }
    return *current;
  }
  static bool Exists() { return _instance.load() != nullptr; }

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& Storage() {
    static std::unique_ptr<T> storage;
    return storage;
  }
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex _lock;
};

}  // namespace KV

namespace Utils {
// The unguarded twin, for main-thread-only services.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!Storage()) {
      Storage().reset(new T());
      static bool registered = false;
      if (!registered) {
        registered = true;
        engine::RegisterWorldReset([] { Storage().reset(); });
      }
    }
    return *Storage();
  }
  static T& CreateInstance() { return Instance(); }

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& Storage() {
    static std::unique_ptr<T> storage;
    return storage;
  }
};
}  // namespace Utils
