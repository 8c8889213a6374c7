#pragma once
// Lengths on the ground for the built-in player. std::hypot is not correctly rounded and its
// last bit differs between maths libraries; a square root is exact everywhere, so the player
// measures the same and plays the same game for a seed on every platform.
#include <cmath>

namespace sim {

inline float GroundLength(float x, float z) { return std::sqrt(x * x + z * z); }

}  // namespace sim
