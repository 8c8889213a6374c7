/*
 * Finds the stored type code of a held value through KvTypeOf, and gives each code a printable
 * name.
 */
#include "platform/storage/kv/KvValue.h"

namespace engine::storage {

KvType TypeOf(const KvValue& value) {
  return std::visit([](const auto& v) { return KvTypeOf<std::decay_t<decltype(v)>>::value; }, value);
}

std::string_view TypeName(KvType type) {
  switch (type) {
    case KvType::Int32: return "int32";
    case KvType::Int64: return "int64";
    case KvType::Bool: return "bool";
    case KvType::Float: return "float";
    case KvType::Double: return "double";
    case KvType::String: return "string";
  }
  // Reached by a number cast to KvType that lies outside 1 to 6.
  return "unknown";
}

}  // namespace engine::storage
