#pragma once

#include <cstdint>
#include <optional>
#include <utility>

// One key/row pair of a table file: the map entry that carries a row under its dictionary key.
// The row may be missing from the file, and then the entry holds none.
template <class Row>
using TableEntry = std::pair<std::int32_t, std::optional<Row>>;
