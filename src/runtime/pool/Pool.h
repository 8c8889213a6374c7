#pragma once
// A pool of T objects that it hands out and takes back but never owns: the handed-out (active)
// objects in the order they went out, the idle (sleeping) ones oldest retired first, and a factory
// for new ones. Membership is searched linearly, which is fine at a few hundred objects.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/pool/IPool.h"

namespace Utils {

template <class T>
class Pool : public IPool {
 public:
  using CreateFn = std::function<T*()>;
  using ObjFn = std::function<void(T*)>;

  Pool(std::string poolName, CreateFn createFunc) : m_poolName(std::move(poolName)), CreateFunc(std::move(createFunc)) {}

  const std::string& PoolName() const override { return m_poolName; }
  void PoolName(std::string name) override { m_poolName = std::move(name); }

  // The idlest sleeping object, or a new one; nullptr (and nothing recorded) when the factory
  // is missing or makes nothing.
  T* Get(const ObjFn& onGet = {}) {
    T* obj = nullptr;
    if (!sleepList.empty() && sleepList.front()) {
      obj = sleepList.front();
      sleepList.erase(sleepList.begin());
    } else {
      if (!CreateFunc) return nullptr;
      obj = CreateFunc();
      if (!obj) return nullptr;
    }
    activeList.push_back(obj);
    if (onGet) onGet(obj);
    return obj;
  }

  // Puts `obj` in one list; false for nothing or an object that list already holds.
  bool Add(T* obj, bool active) {
    if (!obj) return false;
    auto& list = active ? activeList : sleepList;
    if (Contains(list, obj)) return false;
    list.push_back(obj);
    return true;
  }

  // Retires a handed-out object; anything else is ignored.
  void Recycle(T* obj, const ObjFn& onRecycle = {}) {
    auto it = std::find(activeList.begin(), activeList.end(), obj);
    if (!obj || it == activeList.end()) return;
    // Add() may have listed it as sleeping already; twice in the sleep list, it would be handed
    // out to two owners at once.
    if (!Contains(sleepList, obj)) sleepList.push_back(obj);
    activeList.erase(it);
    if (onRecycle) onRecycle(obj);
    if (OnRecycle) OnRecycle();
  }

  // Retires every handed-out object, the last handed out first.
  void RecycleAll(const ObjFn& onRecycle = {}) {
    const std::vector<T*> active = activeList;
    for (auto it = active.rbegin(); it != active.rend(); ++it) Recycle(*it, onRecycle);
  }

  // Forgets `obj` (a sleeping one first); destroying it is up to `onClear`.
  void Clear(T* obj, const ObjFn& onClear = {}) {
    if (!obj) return;
    if (!Remove(sleepList, obj) && !Remove(activeList, obj)) return;
    if (onClear) onClear(obj);
    if (OnClear) OnClear();
  }

  // Forgets every sleeping object, then every active one, each from the last to the first.
  void ClearAll(const ObjFn& onClear = {}) {
    const std::vector<T*> sleeping = sleepList;
    for (auto it = sleeping.rbegin(); it != sleeping.rend(); ++it) Clear(*it, onClear);
    const std::vector<T*> active = activeList;
    for (auto it = active.rbegin(); it != active.rend(); ++it) Clear(*it, onClear);
  }

  int AllCount() const { return ActiveCount() + SleepCount(); }
  int ActiveCount() const { return static_cast<int>(activeList.size()); }
  int SleepCount() const { return static_cast<int>(sleepList.size()); }
  const std::vector<T*>& ActiveList() const { return activeList; }
  const std::vector<T*>& SleepList() const { return sleepList; }

  std::string m_poolName;
  CreateFn CreateFunc;
  std::function<void()> OnRecycle;
  std::function<void()> OnClear;

 private:
  static bool Contains(const std::vector<T*>& list, T* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
  }
  static bool Remove(std::vector<T*>& list, T* obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }

  std::vector<T*> activeList;
  std::vector<T*> sleepList;
};

}  // namespace Utils
