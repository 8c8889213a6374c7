/*
 * Rebuilds, on each Collect, the flat lists the renderer and the UI read. Shapes come from the
 * view registry through the shape cache and are sorted into opaque or see-through batches by mesh;
 * texts fill reusable label slots. Effects and canvases pass through one temporary list, are
 * sorted by walk order and then split into emitters and canvases. The lists are members
 * overwritten by the next Collect, so references into them hold only for the current frame.
 */
#include "render/world/WorldSnapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ParticleEffect.h"
#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/view/MeshView.h"
#include "platform/view/ViewRegistry.h"
#include "platform/view/WorldText.h"
#include "render/ui/UiSnapshot.h"
#include "render/world/ShapeCache.h"
#include "render/world/WalkOrder.h"

namespace render {

// One entry is either an effect or a canvas: the other pointer is null, and a set canvas decides
// which it is.
struct WorldSnapshot::Ordered {
  WalkOrder order;
  const engine::ParticleEffect* effect;
  engine::Canvas* canvas;
};

// Constructor and destructor live here because the header only forward-declares ShapeCache, and
// unique_ptr needs the whole type to delete it.
WorldSnapshot::WorldSnapshot() : shapes_(std::make_unique<ShapeCache>()) {}
WorldSnapshot::~WorldSnapshot() = default;

std::size_t WorldSnapshot::shapesReused() const { return shapes_->reused(); }
std::size_t WorldSnapshot::shapesWorkedOut() const { return shapes_->workedOut(); }

MeshKey WorldSnapshot::KeyFor(int shape, const glm::mat4& model) {
  switch (static_cast<engine::MeshShape>(shape)) {
    case engine::MeshShape::Box: return {MeshKey::Kind::Box, 0};
    case engine::MeshShape::Sphere: return {MeshKey::Kind::Sphere, 0};
    case engine::MeshShape::Cylinder: return {MeshKey::Kind::Cylinder, 0};
    case engine::MeshShape::Capsule: break;
  }
  // The capsule's true proportions are those of the world shape: parents' scales count too.
  const float height = glm::length(glm::vec3(model[1]));
  const float diameter = 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[2])));
  // Written as a negation so that a NaN diameter, as well as zero, ends here before the division.
  if (!(diameter > 0.f) || height <= diameter) return {MeshKey::Kind::Sphere, 0};
  // Column lengths of 1, 3 and 1 give a ratio of 3, so 30 tenths; a ratio of 25 gives 250 and is
  // capped at 200, before the narrowing cast.
  const float tenths = std::round(height / diameter * 10.f);
  return {MeshKey::Kind::Capsule, static_cast<std::uint16_t>(std::min(tenths, float(kMaxCapsuleTenths)))};
}

std::size_t WorldSnapshot::instanceCount() const {
  std::size_t n = 0;
  for (const auto* batches : {&opaque_, &transparent_})
    for (const ShapeBatch& b : *batches) n += b.instances.size();
  return n;
}

std::vector<ShapeInstance>& WorldSnapshot::BatchFor(std::vector<ShapeBatch>& batches, MeshKey key) {
  for (ShapeBatch& b : batches)
    if (b.mesh == key) return b.instances;
  // Growing the list can move the batches, so a reference returned earlier must not be used after
  // another call.
  batches.push_back({key, {}});
  return batches.back().instances;
}

void WorldSnapshot::CollectEffectsAndCanvases(const engine::SceneManager& scenes) {
  ordered_.clear();
  for (engine::ParticleEffect* effect : engine::ParticleEffect::Live()) {
    if (!effect->isPlaying() || !effect->enabled()) continue;
    Ordered o{{}, effect, nullptr};
    if (o.order.Of(effect->gameObject(), scenes)) ordered_.push_back(o);
  }
  for (engine::Canvas* canvas : engine::Canvas::Live()) {
    const engine::GameObject& go = canvas->gameObject();
    // The object's first canvas is the one the UI uses.
    if (go.GetComponent<engine::Canvas>() != canvas || !UiSnapshot::AsRootCanvas(*canvas)) continue;
    Ordered o{{}, nullptr, canvas};
    if (o.order.Of(go, scenes)) ordered_.push_back(o);
  }
  objectsVisited_ += engine::ParticleEffect::Live().size() + engine::Canvas::Live().size();
  // A handful: an insertion sort, stable and without a buffer.
  for (std::size_t i = 1; i < ordered_.size(); ++i)
    for (std::size_t j = i; j > 0 && ordered_[j].order < ordered_[j - 1].order; --j) std::swap(ordered_[j], ordered_[j - 1]);
  for (const Ordered& o : ordered_) {
    if (o.canvas) {
      canvases_.push_back(o.canvas);
      continue;
    }
    const engine::ParticleEffect& e = *o.effect;
    emitters_.push_back({reinterpret_cast<std::uintptr_t>(&e), e.playCount(), e.transform().position(), e.duration(),
                         e.time(), e.loop()});
  }
}

void WorldSnapshot::Collect(const engine::SceneManager& scenes) {
  for (auto* batches : {&opaque_, &transparent_})
    for (ShapeBatch& b : *batches) b.instances.clear();
  labelCount_ = 0;
  emitters_.clear();
  canvases_.clear();
  shapes_->BeginWalk();
  objectsVisited_ = 0;
  if (const auto* views = engine::World::Current().FindSystem<engine::ViewRegistry>()) {
    for (const engine::MeshView* view : views->shapes()) {
      if (!view) continue;
      const ShapeCache::Shape& shape = shapes_->Get(*view);
      if (shape.shown) BatchFor(shape.transparent ? transparent_ : opaque_, shape.key).push_back(shape.instance);
    }
    for (const engine::WorldText* text : views->texts()) {
      if (!text || text->text().empty() || text->size() <= 0.f) continue;
      // Slots are reused: after five labels, a frame with three overwrites the first three and
      // leaves two spare behind labelCount_.
      if (labelCount_ == labels_.size()) labels_.emplace_back();
      WorldLabel& label = labels_[labelCount_++];
      label.text.assign(text->text());
      label.anchor = text->AnchorWorld();
      label.rotation = text->WorldRotation();
      label.faceCamera = text->faceCamera();
      label.size = text->size();
      label.color = text->color();
    }
    // Assigns rather than adds, so it has to run before CollectEffectsAndCanvases, which adds its
    // own count on top.
    objectsVisited_ = views->shapeCount() + views->textCount();
  }
  CollectEffectsAndCanvases(scenes);
}

}  // namespace render
