#pragma once
// Component look-ups without dynamic_cast: whether a component of a given class is a T (and where
// its T part sits) depends on its class alone, so the answer is worked out once per pair of classes
// (with dynamic_cast) and kept in a table indexed by a small number per component class.
// GetComponent and its kin walk many components a frame; this makes each test an index and a compare.
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "platform/object/Component.h"

namespace engine {
namespace detail {

// A dense number for a component class, given its type_info: 0, 1, 2... in order of first asking.
std::uint32_t ComponentClassIndex(const std::type_info& type);

// Per target type T: by component class index, the byte offset from the Component to its T part,
// or one of the two marks below.
inline constexpr std::int64_t kCastUnknown = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kCastNone = std::numeric_limits<std::int64_t>::min() + 1;

// Never destroyed: a world torn down by another static's destructor still looks components up.
template <class T>
std::vector<std::int64_t>& CastTable() {
  static auto* table = new std::vector<std::int64_t>();
  return *table;
}

}  // namespace detail

// The component as a T, or nullptr when it is not one: what dynamic_cast<T*> answers.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  std::vector<std::int64_t>& table = detail::CastTable<T>();
  const std::uint32_t index = c->classIndex();
  if (index >= table.size()) table.resize(index + 1, detail::kCastUnknown);
  std::int64_t offset = table[index];
  if (offset == detail::kCastUnknown) {
    T* t = dynamic_cast<T*>(c);
    offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : detail::kCastNone;
    table[index] = offset;
    return t;
  }
  return offset == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace engine
