#pragma once
// Loads one data table from the resource "Data/" + its type name ("Data/ITEMS").
//
// A missing resource is nothing, without a message. Bytes that do not decode as that table log
// "can not Deserialize file <name> <failure>" at error level and are nothing too. Nothing is
// cached: every call reads and decodes the file again.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/TableCodec.h"
#include "data/tables/TableType.h"
#include "platform/storage/resources/Resources.h"

class DataLoader {
 public:
  template <class TableT>
  static std::optional<TableT> Load();

  // "Data/" + name.
  static std::string ResourcePathOf(std::string_view tableName);

 private:
  static void LogUndecodable(std::string_view tableName, const std::exception& failure);
};

template <class TableT>
std::optional<TableT> DataLoader::Load() {
  const std::string_view name = TableTraits<TableT>::Name;
  std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(ResourcePathOf(name));
  if (!bytes) return std::nullopt;
  try {
    return DecodeTable<TableT>(*bytes);
  } catch (const std::exception& failure) {
    LogUndecodable(name, failure);
    return std::nullopt;
  }
}
