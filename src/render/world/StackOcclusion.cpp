#include "render/world/StackOcclusion.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kCell = 1.f;       // metres a side of the index's cells
constexpr float kLargest = 2.f;    // boxes whose footprint reaches further (floors, walls) are no stack
constexpr float kSquare = 1e-4f;   // how far from upright, or from square, a box may be

int CellCoord(float v) { return static_cast<int>(std::floor(v / kCell)); }

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

// Half the extent of the unit shape placed by `model` along the horizontal unit direction `u`.
float HalfAlong(const glm::mat4& model, glm::vec2 u) {
  float h = 0.f;
  for (int c = 0; c < 3; ++c) h += std::abs(model[c][0] * u.x + model[c][2] * u.y);
  return 0.5f * h;
}

}  // namespace

std::uint64_t StackOcclusion::CellOf(int x, int z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

void StackOcclusion::Index(std::span<const ShapeInstance> boxes) {
  boxes_.clear();
  entries_.clear();
  for (const ShapeInstance& s : boxes) {
    const glm::vec3 x(s.model[0]), y(s.model[1]), z(s.model[2]);
    const float lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
    if (!(lx > 0.f && ly > 0.f && lz > 0.f)) continue;
    // Upright and square: its footprint is a rectangle and its top and bottom are level.
    if (std::abs(y.x) > kSquare * ly || std::abs(y.z) > kSquare * ly || std::abs(x.y) > kSquare * lx ||
        std::abs(z.y) > kSquare * lz || std::abs(x.x * z.x + x.z * z.z) > kSquare * lx * lz)
      continue;
    Box b;
    b.centre = glm::vec3(s.model[3]);
    b.xAxis = glm::normalize(Ground(x));
    b.half = {0.5f * lx, 0.5f * lz};
    b.bottom = b.centre.y - 0.5f * ly;
    b.top = b.centre.y + 0.5f * ly;
    b.reach = glm::length(b.half);
    if (b.reach > kLargest) continue;
    boxes_.push_back(b);
  }
  for (std::uint32_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    for (int cx = CellCoord(b.centre.x - b.reach); cx <= CellCoord(b.centre.x + b.reach); ++cx)
      for (int cz = CellCoord(b.centre.z - b.reach); cz <= CellCoord(b.centre.z + b.reach); ++cz)
        entries_.push_back({CellOf(cx, cz), i, 0});
  }
  std::size_t size = 64;
  while (size < entries_.size() * 2) size *= 2;
  buckets_.assign(size, 0);
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    std::uint32_t& head = buckets_[(entries_[i].cell * 0x9E3779B97F4A7C15ull >> 20) & (size - 1)];
    entries_[i].next = head;
    head = i + 1;
  }
}

bool StackOcclusion::ShutIn(const Box& low, const Box& high, const ShapeInstance& shape, const WorldBounds& bounds,
                            const Sight& sight) const {
  const glm::vec2 ax = low.xAxis, az{-ax.y, ax.x};
  // The upper box turned the same way as the lower one, or by a right angle.
  const float turn = std::abs(glm::dot(ax, high.xAxis));
  glm::vec2 highHalf;
  if (turn > 1.f - kSquare) highHalf = high.half;
  else if (turn < kSquare) highHalf = {high.half.y, high.half.x};
  else return false;
  if (bounds.centre.y - bounds.half.y < low.bottom || bounds.centre.y + bounds.half.y > high.top) return false;
  // Footprints in the lower box's frame: the shape's must lie inside both boxes'.
  const glm::vec2 base = Ground(low.centre);
  const glm::vec2 at{glm::dot(Ground(bounds.centre) - base, ax), glm::dot(Ground(bounds.centre) - base, az)};
  const glm::vec2 half(HalfAlong(shape.model, ax), HalfAlong(shape.model, az));
  const glm::vec2 highAt{glm::dot(Ground(high.centre) - base, ax), glm::dot(Ground(high.centre) - base, az)};
  const glm::vec2 lo = glm::max(-low.half, highAt - highHalf), hi = glm::min(low.half, highAt + highHalf);
  const glm::vec2 before = (at - half) - lo, after = hi - (at + half);
  const float room = std::min({before.x, before.y, after.x, after.y});
  if (room < 0.f) return false;
  const float gap = high.bottom - low.top;
  if (&low == &high || gap <= 0.f) return true;  // inside solid boxes
  // A line of sight reaches into the gap from its sides; across it, it runs `gap * slope`.
  float slope = 0.f, perMetre = 0.f;
  if (sight.fromPoint) {
    const float below = sight.eye.y - high.bottom, above = low.top - sight.eye.y;
    if (below <= 0.f && above <= 0.f) return false;  // the eye is level with the gap
    const float rise = below > 0.f ? below : above;
    slope = (glm::distance(Ground(sight.eye), base) + low.reach) / rise;
    const float nearest = glm::dot(bounds.centre - sight.eye, sight.forward) - low.reach - gap;
    if (nearest <= 0.05f) return false;
    perMetre = sight.pixelsPerMetreAtOne / nearest;
  } else {
    if (std::abs(sight.along.y) < 1e-3f) return false;
    slope = glm::length(Ground(sight.along)) / std::abs(sight.along.y);
    perMetre = sight.pixelsPerMetre;
  }
  return (gap * slope - room) * perMetre < sight.seenBelowPixels;
}

bool StackOcclusion::Hidden(const ShapeInstance& shape, const WorldBounds& bounds, const Sight& sight) const {
  if (boxes_.empty()) return false;
  const float bottom = bounds.centre.y - bounds.half.y, top = bounds.centre.y + bounds.half.y;
  const std::uint64_t cell = CellOf(CellCoord(bounds.centre.x), CellCoord(bounds.centre.z));
  const std::size_t mask = buckets_.size() - 1;
  const std::uint32_t first = buckets_[(cell * 0x9E3779B97F4A7C15ull >> 20) & mask];
  for (std::uint32_t i = first; i != 0; i = entries_[i - 1].next) {
    if (entries_[i - 1].cell != cell) continue;
    const Box& low = boxes_[entries_[i - 1].box];
    if (bottom < low.bottom || bottom > low.top) continue;
    for (std::uint32_t j = first; j != 0; j = entries_[j - 1].next) {
      if (entries_[j - 1].cell != cell) continue;
      const Box& high = boxes_[entries_[j - 1].box];
      if (top < high.bottom || top > high.top || high.bottom < low.bottom) continue;
      if (ShutIn(low, high, shape, bounds, sight)) return true;
    }
  }
  return false;
}

}  // namespace render
