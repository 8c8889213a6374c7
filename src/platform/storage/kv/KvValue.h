#pragma once
// The values the key/value save store holds. Each value keeps its type on disk and comes back as
// the same type, so a level saved as an int32 is never read back as an int64 or a bool.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine::storage {

using KvValue = std::variant<std::int32_t, std::int64_t, bool, float, double, std::string>;

// Type codes as written in the file. They are part of the file format: never renumber them.
enum class KvType : int {
  Int32 = 1,
  Int64 = 2,
  Bool = 3,
  Float = 4,
  Double = 5,
  String = 6,
};

KvType TypeOf(const KvValue& value);
std::string_view TypeName(KvType type);

// Compile-time map from a C++ type to its stored type, used by the typed getters.
template <typename T> struct KvTypeOf;
template <> struct KvTypeOf<std::int32_t> { static constexpr KvType value = KvType::Int32; };
template <> struct KvTypeOf<std::int64_t> { static constexpr KvType value = KvType::Int64; };
template <> struct KvTypeOf<bool> { static constexpr KvType value = KvType::Bool; };
template <> struct KvTypeOf<float> { static constexpr KvType value = KvType::Float; };
template <> struct KvTypeOf<double> { static constexpr KvType value = KvType::Double; };
template <> struct KvTypeOf<std::string> { static constexpr KvType value = KvType::String; };

}  // namespace engine::storage
