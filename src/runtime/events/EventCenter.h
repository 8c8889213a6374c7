#pragma once
// The process-wide table from an event key to its chain of callbacks. Every key carries one
// payload shape (nothing, or one T), fixed by its first registration; a callback of another shape
// is refused. Failures reach the sender. A new World starts with an empty table, like a new run.
//
// Chains are immutable snapshots: a dispatch walks the chain it found when it started, so what its
// callbacks register or remove takes effect at the next dispatch.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "runtime/events/EventCenterError.h"
#include "runtime/events/EventName.h"
#include "runtime/events/EventcHandle.h"

class EventCenter {
 public:
  static constexpr const char* kMismatchMessage =
      "This event method parameter does not match the method parameter in the dictionary";

  template <class E>
    requires std::is_enum_v<E>
  static void Register(E key, EventcHandle<> handle) {
    RegisterChain<>(KeyOf(key), std::move(handle));
  }
  template <class T, class E>
    requires std::is_enum_v<E>
  static void Register(E key, EventcHandle<T> handle) {
    RegisterChain<T>(KeyOf(key), std::move(handle));
  }

  template <class E>
    requires std::is_enum_v<E>
  static void UnRegister(E key, const EventcHandle<>& handle) {
    UnRegisterChain<>(KeyOf(key), handle);
  }
  template <class T, class E>
    requires std::is_enum_v<E>
  static void UnRegister(E key, const EventcHandle<T>& handle) {
    UnRegisterChain<T>(KeyOf(key), handle);
  }
  // Removes the key and its whole chain.
  template <class E>
    requires std::is_enum_v<E>
  static void UnRegister(E key) {
    Table().erase(KeyOf(key));
  }

  // Calls the key's chain in order, then `callback` (may be empty). A key nobody registered is
  // silent and skips `callback` too.
  template <class E>
    requires std::is_enum_v<E>
  static void Dispatch(E key, const std::function<void()>& callback = {}) {
    DispatchChain<>(KeyOf(key), callback);
  }
  template <class T, class E>
    requires(std::is_enum_v<E> && !std::invocable<const T&>)
  static void Dispatch(E key, const T& args, const std::function<void()>& callback = {}) {
    DispatchChain<std::decay_t<T>>(KeyOf(key), callback, args);
  }

  static void Clear() { Table().clear(); }

 private:
  // Keys compare by enumeration type and value.
  struct Key {
    std::type_index type;
    std::int64_t value;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : value < o.value; }
  };
  struct IChain {
    virtual ~IChain() = default;
  };
  template <class... T>
  struct Chain final : IChain {
    std::vector<KV::Delegate<void(T...)>> handles;
  };
  using Entry = std::shared_ptr<const IChain>;  // null: a key with an empty entry

  template <class E>
  static Key KeyOf(E key) {
    return Key{std::type_index(typeid(E)), static_cast<std::int64_t>(key)};
  }
  static std::map<Key, Entry>& Table();

  template <class... T>
  static void RegisterChain(const Key& key, KV::Delegate<void(T...)> handle) {
    // Adding nothing changes nothing.
    if (!handle) return;
    auto& table = Table();
    auto it = table.find(key);
    auto next = std::make_shared<Chain<T...>>();
    if (it != table.end() && it->second) {
      const auto* chain = dynamic_cast<const Chain<T...>*>(it->second.get());
      if (!chain) throw EventCenterError(kMismatchMessage);
      next->handles.reserve(chain->handles.size() + 1);
      next->handles = chain->handles;
    }
    next->handles.push_back(std::move(handle));
    table[key] = std::move(next);
  }

  template <class... T>
  static void UnRegisterChain(const Key& key, const KV::Delegate<void(T...)>& handle) {
    auto& table = Table();
    auto it = table.find(key);
    if (it == table.end()) return;
    const auto* chain = it->second ? dynamic_cast<const Chain<T...>*>(it->second.get()) : nullptr;
    if (!chain) throw EventCenterError(kMismatchMessage);
    // The last occurrence goes, as removing a delegate from a multicast one does.
    const auto& handles = chain->handles;
    for (std::size_t i = handles.size(); i-- > 0;) {
      if (!(handles[i] == handle)) continue;
      if (handles.size() == 1) {
        table.erase(it);
        return;
      }
      auto next = std::make_shared<Chain<T...>>();
      next->handles.reserve(handles.size() - 1);
      next->handles.insert(next->handles.end(), handles.begin(), handles.begin() + static_cast<std::ptrdiff_t>(i));
      next->handles.insert(next->handles.end(), handles.begin() + static_cast<std::ptrdiff_t>(i) + 1, handles.end());
      it->second = std::move(next);
      return;
    }
  }

  template <class... T>
  static void DispatchChain(const Key& key, const std::function<void()>& callback, const T&... args) {
    auto& table = Table();
    auto it = table.find(key);
    if (it == table.end()) return;
    const Entry captured = it->second;  // keeps this snapshot alive whatever the callbacks change
    try {
      const auto* chain = captured ? dynamic_cast<const Chain<T...>*>(captured.get()) : nullptr;
      if (!chain) throw EventCenterError(kMismatchMessage);
      for (const auto& handle : chain->handles) handle(args...);
      if (callback) callback();
    } catch (...) {
      throw EventDispatchError(engine::Log::Describe(std::current_exception()));
    }
  }
};
