/*
 * Maps table types to their names and back by scanning one small array, whose names come from
 * TableTraits so that they are spelled in one place.
 */
#include "data/tables/TableType.h"

#include <array>

namespace {
constexpr std::array<std::pair<TableType, std::string_view>, 4> kNames{{
    {TableType::GAME_CONSTANT, TableTraits<GAME_CONSTANT>::Name},
    {TableType::ITEMS, TableTraits<ITEMS>::Name},
    {TableType::ITEMS_TYPE, TableTraits<ITEMS_TYPE>::Name},
    {TableType::LEVEL, TableTraits<LEVEL>::Name},
}};
}  // namespace

// Gives an empty view for a value outside the enum.
std::string_view TableTypeName(TableType type)
{
    for (const auto& [each, name] : kNames) {
        if (each == type) {
            return name;
        }
    }
    return {};
}

// The match is exact and case-sensitive: "items" finds nothing.
std::optional<TableType> TableTypeFromName(std::string_view name)
{
    for (const auto& [type, each] : kNames) {
        if (each == name) {
            return type;
        }
    }
    return std::nullopt;
}
