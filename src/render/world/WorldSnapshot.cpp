#include "render/world/WorldSnapshot.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/anim/ParticleEffect.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/view/MeshView.h"
#include "platform/view/WorldText.h"
#include "render/ui/UiSnapshot.h"
#include "render/world/ShapeCache.h"

namespace render {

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
  if (!(diameter > 0.f) || height <= diameter) return {MeshKey::Kind::Sphere, 0};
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
  batches.push_back({key, {}});
  return batches.back().instances;
}

WorldSnapshot::Drawn WorldSnapshot::KindOf(const std::type_info& type) {
  // Component classes are few: each is told once, by name, then by the address of its type_info.
  for (const auto& [known, kind] : kinds_)
    if (known == &type) return kind;
  Drawn kind = Drawn::Nothing;
  if (type == typeid(engine::MeshView)) kind = Drawn::Shape;
  else if (type == typeid(engine::WorldText)) kind = Drawn::Label;
  else if (type == typeid(engine::ParticleEffect)) kind = Drawn::Effect;
  else if (type == typeid(engine::Canvas)) kind = Drawn::Canvas;
  kinds_.emplace_back(&type, kind);
  return kind;
}

void WorldSnapshot::Visit(const engine::GameObject& go) {
  bool canvasSeen = false;
  const auto& components = go.components();
  // The first component is the object's Transform, which draws nothing.
  const std::size_t first = !components.empty() && components[0].get() == &go.transform() ? 1 : 0;
  for (std::size_t i = first; i < components.size(); ++i) {
    engine::Component* c = components[i].get();
    // Exact types, cheaper than casts over every component of every object: nothing derives
    // from these.
    const Drawn kind = KindOf(typeid(*c));
    if (kind == Drawn::Nothing) continue;
    if (kind == Drawn::Canvas) {
      if (canvasSeen) continue;
      canvasSeen = true;  // the object's first canvas is the one the UI uses
      if (engine::Canvas* canvas = UiSnapshot::AsRootCanvas(*c)) canvases_.push_back(canvas);
      continue;
    }
    if (!c->enabled()) continue;
    if (kind == Drawn::Shape) {
      const ShapeCache::Shape& shape = shapes_->Get(*static_cast<const engine::MeshView*>(c));
      if (shape.shown) BatchFor(shape.transparent ? transparent_ : opaque_, shape.key).push_back(shape.instance);
    } else if (kind == Drawn::Label) {
      const auto* text = static_cast<const engine::WorldText*>(c);
      if (text->text().empty() || text->size() <= 0.f) continue;
      if (labelCount_ == labels_.size()) labels_.emplace_back();
      WorldLabel& label = labels_[labelCount_++];
      label.text.assign(text->text());
      label.anchor = text->AnchorWorld();
      label.rotation = text->WorldRotation();
      label.faceCamera = text->faceCamera();
      label.size = text->size();
      label.color = text->color();
    } else {
      const auto* effect = static_cast<const engine::ParticleEffect*>(c);
      if (!effect->isPlaying()) continue;
      emitters_.push_back({reinterpret_cast<std::uintptr_t>(effect), effect->playCount(),
                           effect->transform().position(), effect->duration(), effect->time(), effect->loop()});
    }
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
  scenes.VisitObjects(false, [this](const engine::GameObject& go) {
    ++objectsVisited_;
    Visit(go);
    return true;
  });
}

}  // namespace render
