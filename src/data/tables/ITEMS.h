#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/tables/TableDictionary.h"

// One item kind the player's bag can hold.
class ITEMS_DATA {
public:
    std::int32_t ID = 0;
    std::optional<std::string> NAME;
    std::optional<std::string> DESCRIPTION;
    std::int32_t TYPE = 0;        // an ITEMS_TYPE_DATA id; the game does not read it
    std::int32_t INIT_COUNT = 0;  // what a new bag starts with
    std::optional<std::string> ATLAS;
    std::optional<std::string> ICON;
    std::optional<std::string> COMMENT;

    friend bool operator==(const ITEMS_DATA&, const ITEMS_DATA&) = default;
};

class ITEMS {
public:
    TableDictionary<ITEMS_DATA> Para;

    friend bool operator==(const ITEMS&, const ITEMS&) = default;
};
