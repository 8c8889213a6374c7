/*
 * Answers whether a type name is known by asking the component registry first and then a locked,
 * process-wide set of names filled by RegisterType.
 */
#include "runtime/util/Define.h"

#include <mutex>
#include <set>

#include "platform/content/ComponentRegistry.h"

namespace {

// Process-wide, like the types of a loaded module; guarded because start-up code may register
// from any thread.
struct KnownTypes {
  std::mutex lock;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> names;
};

// Built on the first call, so registration from another file's static initialisers finds a ready
// set.
KnownTypes& Known() {
  static KnownTypes known;
  return known;
}

}  // namespace

void Define::RegisterType(std::string fullName) {
  if (fullName.empty()) return;
  KnownTypes& known = Known();
  std::lock_guard<std::mutex> guard(known.lock);
  known.names.insert(std::move(fullName));
}

bool Define::IsRegistered(std::string_view fullName) {
  if (fullName.empty()) return false;
  // Asked before the lock is taken, so the registry never runs while this mutex is held.
  if (engine::ComponentRegistry::Global().Has(fullName)) return true;
  KnownTypes& known = Known();
  std::lock_guard<std::mutex> guard(known.lock);
  return known.names.find(fullName) != known.names.end();
}

bool Define::TypeExists(const std::vector<std::string>& typeNames) {
  for (const auto& name : typeNames)
    if (IsRegistered(name)) return true;
  return false;
}

bool Define::TypeExists(std::initializer_list<std::string_view> typeNames) {
  for (std::string_view name : typeNames)
    if (IsRegistered(name)) return true;
  return false;
}
