/*
 * Turns a type_info into readable text: the C++ ABI demangler gives the full name, and the short
 * form is cut out of it.
 */
#include "platform/object/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = DemangledName(type);
  // Drop template arguments, then the namespace qualifiers.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  // With the arguments gone, the last "::" belongs to the class itself: a::B<c::D> became a::B and
  // ends as B.
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace engine
