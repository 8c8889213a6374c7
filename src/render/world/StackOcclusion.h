#pragma once
// Shapes shut in between stacked boxes: an egg in a box with another box on top of it cannot be
// seen, from the camera or from the sun, and a full pile holds hundreds of them. A shape counts as
// shut in when its bottom is inside an upright opaque box and its top inside the same or another
// one stacked above it, turned the same way, its footprint inside both with room to spare, and
// what a line of sight can see of it through the gap between the two boxes (entering at their
// sides and running down, or up, across the gap) is under a set depth in pixels (texels in the
// shadow map). Only shapes that meet all of this are left out; anything else is drawn. (A shape's
// outline is not counted: through such a gap it could only show as a sliver of its dark rim
// inside the dark line between two boxes.)
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "render/world/Frustum.h"
#include "render/world/WorldSnapshot.h"

namespace render {

// A pass's lines of sight: from a point (the camera) or along one direction (the sun).
struct Sight {
  bool fromPoint = true;
  glm::vec3 eye{0.f};        // fromPoint
  glm::vec3 forward{0.f, 0.f, 1.f};
  float pixelsPerMetreAtOne = 1.f;  // fromPoint: pixels a metre covers one metre in front of the eye
  glm::vec3 along{0.f, -1.f, 0.f};  // !fromPoint: the direction of the lines
  float pixelsPerMetre = 1.f;       // !fromPoint
  float seenBelowPixels = 0.5f;     // a shape seen less deep than this into a gap counts as hidden
};

class StackOcclusion {
 public:
  // Takes this frame's opaque boxes (the unit box placed by each model matrix).
  void Index(std::span<const ShapeInstance> boxes);
  // Whether a shape with this model and world box is shut in, for these lines of sight.
  bool Hidden(const ShapeInstance& shape, const WorldBounds& bounds, const Sight& sight) const;
  std::size_t boxesIndexed() const { return boxes_.size(); }

 private:
  struct Box {
    glm::vec3 centre;
    glm::vec2 xAxis;  // unit, in the ground plane; z is its turn by a right angle
    glm::vec2 half;   // along x and z
    float bottom;
    float top;
    float reach;  // half the diagonal of its footprint
  };
  struct Entry {
    std::uint64_t cell;
    std::uint32_t box;
    std::uint32_t next;  // index + 1 into entries_, 0 ends
  };
  static std::uint64_t CellOf(int x, int z);
  // The box shut-in test for one lower and one upper box (the same box when the shape fits one).
  bool ShutIn(const Box& low, const Box& high, const ShapeInstance& shape, const WorldBounds& bounds,
              const Sight& sight) const;

  std::vector<Box> boxes_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> buckets_;  // index + 1 into entries_, 0 empty
};

}  // namespace render
