#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/tables/TableType.h"

// Any one of the four tables, for tools that learn the type at run time (from a file name or the
// "type" of a JSON form).
using AnyTable = std::variant<GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL>;

TableType TypeOf(const AnyTable& table);

// Throw TableCodecError as their typed forms do.
AnyTable DecodeAnyTable(TableType type, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeAnyTable(const AnyTable& table);
nlohmann::ordered_json AnyTableToJson(const AnyTable& table);
AnyTable AnyTableFromJson(const nlohmann::ordered_json& json);
