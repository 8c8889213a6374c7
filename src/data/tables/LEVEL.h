#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/tables/TableDictionary.h"

// One level, that is one playable farm scene.
class LEVEL_DATA {
public:
    std::int32_t ID = 0;
    std::optional<std::string> NAME;
    std::optional<std::string> DESCRIPTION;
    std::int32_t NEXT_ID = 0;  // 0 marks the last level
    std::int32_t CHAPTER_ID = 0;
    std::int32_t INDEX = 0;    // the ordinal the player sees
    std::optional<std::string> SCENE;
    std::optional<std::string> ATLAS;
    std::optional<std::string> ICON;
    std::optional<std::string> COMMENT;

    friend bool operator==(const LEVEL_DATA&, const LEVEL_DATA&) = default;
};

class LEVEL {
public:
    TableDictionary<LEVEL_DATA> Para;

    friend bool operator==(const LEVEL&, const LEVEL&) = default;
};
