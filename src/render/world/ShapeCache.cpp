#include "render/world/ShapeCache.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/object/Transform.h"
#include "platform/view/MeshView.h"

namespace render {

namespace {

std::size_t Hash(const engine::MeshView* view) {
  // Objects are at least 16 bytes apart: the low bits say nothing.
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(view) >> 4) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

ShapeCache::Shape ShapeCache::Make(int shape, const glm::mat4& model, const glm::vec4& color) {
  Shape s;
  // A shape flattened to nothing along an axis shows nothing and has no normals.
  if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f || color.a <= 0.f) return s;
  s.shown = true;
  s.transparent = color.a < 1.f;
  s.key = WorldSnapshot::KeyFor(shape, model);
  // A capsule too short for its width is a ball of its width.
  glm::mat4 drawn = model;
  if (static_cast<engine::MeshShape>(shape) == engine::MeshShape::Capsule && s.key.kind == MeshKey::Kind::Sphere) {
    const float width = 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[2])));
    const float height = glm::length(glm::vec3(model[1]));
    if (height > 0.f) drawn[1] *= width / height;
  }
  s.instance = {drawn, glm::inverseTranspose(glm::mat3(drawn)), color};
  return s;
}

void ShapeCache::BeginWalk() {
  metLastWalk_ = reused_ + workedOut_;
  reused_ = workedOut_ = 0;
  // Entries of views gone for good pile up as the farm changes: sweep once they outnumber the
  // views still met, so the sweep's cost is spread over as many walks.
  if (entries_.size() > 2 * metLastWalk_ + 1024) Forget();
  ++walk_;
}

void ShapeCache::Forget() {
  std::erase_if(entries_, [this](const Entry& e) { return e.walk != walk_; });
  Rehash(slots_.size());
}

void ShapeCache::Rehash(std::size_t slots) {
  slots_.assign(std::max<std::size_t>(slots, 64), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t at = Hash(entries_[i].view) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

std::uint32_t& ShapeCache::Slot(const engine::MeshView* view) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(std::max<std::size_t>(slots_.size() * 2, 64));
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = Hash(view) & mask;
  while (slots_[at] != 0 && entries_[slots_[at] - 1].view != view) at = (at + 1) & mask;
  return slots_[at];
}

const ShapeCache::Shape& ShapeCache::Get(const engine::MeshView& view) {
  const std::uint64_t pose = view.transform().poseSerial();
  std::uint32_t& slot = Slot(&view);
  if (slot != 0) {
    Entry& e = entries_[slot - 1];
    if (e.pose == pose && e.offset == view.offset() && e.size == view.size() && e.color == view.color() &&
        e.shape == static_cast<int>(view.shape())) {
      e.walk = walk_;
      ++reused_;
      return e.drawn;
    }
  } else {
    entries_.emplace_back();
    slot = static_cast<std::uint32_t>(entries_.size());
  }
  Entry& e = entries_[slot - 1];
  e.view = &view;
  e.walk = walk_;
  e.pose = pose;
  e.offset = view.offset();
  e.size = view.size();
  e.color = view.color();
  e.shape = static_cast<int>(view.shape());
  e.drawn = Make(e.shape, view.ShapeToWorld(), e.color);
  ++workedOut_;
  return e.drawn;
}

}  // namespace render
