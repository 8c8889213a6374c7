#pragma once
// The value of a quantity at a level: a float (times, speeds), an int (numbers, capacities), or
// nothing (the chicken type, whose level is its own value). Callers know from the type which to take.
#include <variant>

using LevelValue = std::variant<std::monostate, int, float>;
