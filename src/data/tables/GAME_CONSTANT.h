#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/TableDictionary.h"

// One named constant. The array properties are plain vectors: they can never read as absent, and an
// array that was never set reads as empty.
class GAME_CONSTANT_DATA {
public:
    std::int32_t ID = 0;
    std::optional<std::string> DESCRIPTION;
    std::int32_t INT_VALUE = 0;
    float FLOAT_VALUE = 0.0f;
    std::optional<std::string> STRING_VALUE;
    std::vector<std::int32_t> INT_ARRAY;
    std::vector<float> FLOAT_ARRAY;
    // Elements may be absent when set by code; absent elements are not written to a file.
    std::vector<std::optional<std::string>> STRING_ARRAY;

    friend bool operator==(const GAME_CONSTANT_DATA&, const GAME_CONSTANT_DATA&) = default;
};

class GAME_CONSTANT {
public:
    TableDictionary<GAME_CONSTANT_DATA> Para;

    friend bool operator==(const GAME_CONSTANT&, const GAME_CONSTANT&) = default;
};
