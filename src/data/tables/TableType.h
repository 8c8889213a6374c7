/*
 * Ties each table class to its enum value, its row class and its names. Generic code such as the
 * codec and the JSON conversion takes a table class as template argument and gets the rest from
 * TableTraits, while the two functions translate between enum and name at run time. A new table
 * needs an enum value and a specialization here, plus an entry in the name array behind those
 * functions.
 */
#pragma once

#include <optional>
#include <string_view>

#include "data/tables/GAME_CONSTANT.h"
#include "data/tables/ITEMS.h"
#include "data/tables/ITEMS_TYPE.h"
#include "data/tables/LEVEL.h"

// The four table types. Their names are part of the file contract: a table is found as "Data/" + name.
enum class TableType { GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL };

std::string_view TableTypeName(TableType type);
// The table type with exactly this name, or nothing.
std::optional<TableType> TableTypeFromName(std::string_view name);

// Left undefined, so using a class that is not a table fails to compile.
template <class TableT>
struct TableTraits;

template <>
struct TableTraits<GAME_CONSTANT> {
    using Row = GAME_CONSTANT_DATA;
    static constexpr TableType Type = TableType::GAME_CONSTANT;
    // This string is also the "type" value in the JSON form, so changing it breaks existing
    // documents.
    static constexpr std::string_view Name = "GAME_CONSTANT";
    static constexpr std::string_view RowName = "GAME_CONSTANT_DATA";
    static constexpr std::string_view EntryName = "GAME_CONSTANT entry";
};

template <>
struct TableTraits<ITEMS> {
    using Row = ITEMS_DATA;
    static constexpr TableType Type = TableType::ITEMS;
    static constexpr std::string_view Name = "ITEMS";
    static constexpr std::string_view RowName = "ITEMS_DATA";
    static constexpr std::string_view EntryName = "ITEMS entry";
};

template <>
struct TableTraits<ITEMS_TYPE> {
    using Row = ITEMS_TYPE_DATA;
    static constexpr TableType Type = TableType::ITEMS_TYPE;
    static constexpr std::string_view Name = "ITEMS_TYPE";
    static constexpr std::string_view RowName = "ITEMS_TYPE_DATA";
    static constexpr std::string_view EntryName = "ITEMS_TYPE entry";
};

template <>
struct TableTraits<LEVEL> {
    using Row = LEVEL_DATA;
    static constexpr TableType Type = TableType::LEVEL;
    static constexpr std::string_view Name = "LEVEL";
    static constexpr std::string_view RowName = "LEVEL_DATA";
    static constexpr std::string_view EntryName = "LEVEL entry";
};
