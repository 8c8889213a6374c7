#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/tables/TableDictionary.h"

// One item type; shipped with the game but not read by it.
class ITEMS_TYPE_DATA {
public:
    std::int32_t ID = 0;
    std::optional<std::string> NAME;
    std::optional<std::string> DESCRIPTION;
    std::optional<std::string> ATLAS;
    std::optional<std::string> ICON;
    std::optional<std::string> COMMENT;

    friend bool operator==(const ITEMS_TYPE_DATA&, const ITEMS_TYPE_DATA&) = default;
};

class ITEMS_TYPE {
public:
    TableDictionary<ITEMS_TYPE_DATA> Para;

    friend bool operator==(const ITEMS_TYPE&, const ITEMS_TYPE&) = default;
};
