#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/tables/TableType.h"

// The readable form of a table, for content sources and the table tool:
//
//   {"type": "ITEMS", "entries": [{"key": 2010101, "row": {"ID": 2010101, "NAME": "Coin", ...}}]}
//
// Entries keep dictionary order. Every property of a row is present; absent text is null (empty text is
// ""), an entry stored without a row has "row": null. Floats print in their shortest exact form; the
// values JSON has no number for print as "NaN", "-NaN", "Infinity", "-Infinity" or, for any other NaN,
// its bit pattern "0x7fc00001". What TableToJson prints, TableFromJson reads back to the same table.
// TableFromJson throws TableCodecError naming the entry and the field for wrong types, missing or
// unknown members and duplicate keys.

nlohmann::ordered_json TableToJson(const GAME_CONSTANT& table);
nlohmann::ordered_json TableToJson(const ITEMS& table);
nlohmann::ordered_json TableToJson(const ITEMS_TYPE& table);
nlohmann::ordered_json TableToJson(const LEVEL& table);

template <class TableT>
TableT TableFromJson(const nlohmann::ordered_json& json);

// The table type a JSON form declares in "type"; throws TableCodecError when it names none.
TableType TableTypeOfJson(const nlohmann::ordered_json& json);

// Parses text as JSON; a syntax error is a TableCodecError too.
nlohmann::ordered_json ParseTableJson(std::string_view text);
