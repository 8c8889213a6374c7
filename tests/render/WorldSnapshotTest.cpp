// What the renderer reads of the scenes each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/ParticleEffect.h"
#include "platform/object/GameObject.h"
#include "platform/view/MeshView.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/ViewRegistry.h"
#include "platform/view/WorldText.h"
#include "render/world/WorldSnapshot.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::MeshView;
using render::MeshKey;

class WorldSnapshotTest : public farmtest::WorldTest {
 protected:
  // The view belongs to the object made for it, so the returned pointer is dead once that object
  // or its parent is destroyed. The default colour has alpha 1, which puts a shape among the
  // opaque ones.
  MeshView* Shape(const char* name, MeshShape shape, glm::vec3 size, glm::vec4 color = glm::vec4(1.f),
                  engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* view = go->AddComponent<MeshView>();
    view->setShape(shape);
    view->setSize(size);
    view->setColor(color);
    return view;
  }
  void Collect() { snapshot.Collect(world().scenes()); }
  // Gives 0 both when there is no batch for the key and when its batch is empty, so the tests do
  // not depend on whether emptied batches are kept between frames.
  std::size_t Count(const std::vector<render::ShapeBatch>& batches, MeshKey key) const {
    for (const auto& b : batches)
      if (b.mesh == key) return b.instances.size();
    return 0;
  }

  // One snapshot serves every Collect of a test, so what it keeps from the frame before is under
  // test too.
  render::WorldSnapshot snapshot;
};

TEST_F(WorldSnapshotTest, DrawsWhatShowsAndSortsItByMeshAndSeeThrough) {
  MeshView* box = Shape("Box", MeshShape::Box, {2.f, 1.f, 1.f});
  box->transform().setPosition({3.f, 0.f, 0.f});
  box->setOffset({0.f, 0.5f, 0.f});
  // Alpha sorts the shapes: 0.5 goes to the transparent batches, while the 0 of the next shape is
  // not drawn. "Flat" has no height and is left out as well, though its colour is opaque.
  Shape("Glass", MeshShape::Box, glm::vec3(1.f), {1.f, 1.f, 1.f, 0.5f});
  Shape("Invisible", MeshShape::Sphere, glm::vec3(1.f), {1.f, 1.f, 1.f, 0.f});
  Shape("Flat", MeshShape::Box, {1.f, 0.f, 1.f});
  Shape("Disabled", MeshShape::Cylinder, glm::vec3(1.f))->setEnabled(false);
  Shape("Hidden", MeshShape::Cylinder, glm::vec3(1.f))->gameObject().SetActive(false);
  Collect();
  EXPECT_EQ(Count(snapshot.opaque(), {MeshKey::Kind::Box, 0}), 1u);
  EXPECT_EQ(Count(snapshot.transparent(), {MeshKey::Kind::Box, 0}), 1u);
  EXPECT_EQ(Count(snapshot.opaque(), {MeshKey::Kind::Cylinder, 0}), 0u);
  // The total also covers the invisible sphere, which has no check under its own key: six shapes
  // were made and two are drawn.
  EXPECT_EQ(snapshot.instanceCount(), 2u);

  // The instance maps the unit box's corner to the world: pose, offset, size.
  const render::ShapeInstance& drawn = snapshot.opaque().front().instances.front();
  // Traced for x: half of size 2 is 1, plus position 3 gives 4. For y: half of size 1 is 0.5, plus
  // offset 0.5 gives 1. For z there is just the half size, 0.5.
  const glm::vec4 corner = drawn.model * glm::vec4(0.5f, 0.5f, 0.5f, 1.f);
  EXPECT_NEAR(corner.x, 4.f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.f, 1e-5f);
  EXPECT_NEAR(corner.z, 0.5f, 1e-5f);

  // A frame later the same vectors hold the new state.
  box->gameObject().SetActive(false);
  Collect();
  EXPECT_EQ(Count(snapshot.opaque(), {MeshKey::Kind::Box, 0}), 0u);
}

TEST_F(WorldSnapshotTest, CapsulesGetTheMeshOfTheirWorldProportions) {
  struct Case {
    glm::vec3 size;
    glm::vec3 parentScale;
    MeshKey expected;
  };
  const Case cases[] = {
      {{0.6f, 1.8f, 0.6f}, glm::vec3(1.f), {MeshKey::Kind::Capsule, 30}},
      {{0.6f, 1.8f, 0.6f}, {1.f, 2.f, 1.f}, {MeshKey::Kind::Capsule, 60}},  // the parent stretches it
      {{1.f, 0.8f, 1.f}, glm::vec3(1.f), {MeshKey::Kind::Sphere, 0}},       // shorter than wide: a ball
      {{0.1f, 100.f, 0.1f}, glm::vec3(1.f), {MeshKey::Kind::Capsule, render::WorldSnapshot::kMaxCapsuleTenths}},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().setLocalScale(c.parentScale);
    Shape("Capsule", MeshShape::Capsule, c.size, glm::vec4(1.f), &parent->transform());
    Collect();
    EXPECT_EQ(Count(snapshot.opaque(), c.expected), 1u) << c.size.y << " tall under a scale of " << c.parentScale.y;
    // Destroying the parent takes the capsule with it. Otherwise the ball of the third case would
    // still be drawn below, where exactly one sphere is expected.
    GameObject::DestroyImmediate(parent);
  }
  // The ball of a short capsule is as tall as it is wide.
  Shape("Short", MeshShape::Capsule, {1.f, 0.5f, 1.f});
  Collect();
  for (const auto& batch : snapshot.opaque())
    if (batch.mesh == MeshKey{MeshKey::Kind::Sphere, 0}) {
      ASSERT_EQ(batch.instances.size(), 1u);
      // Column 1 of the matrix is where the mesh's y axis ends up, so its length is the drawn
      // height: 1, the width, and not the 0.5 that was set.
      EXPECT_NEAR(glm::length(glm::vec3(batch.instances[0].model[1])), 1.f, 1e-5f);
    }
}

TEST_F(WorldSnapshotTest, LabelsAndPlayingEffectsAreCollected) {
  GameObject* plate = GameObject::Create("Plate");
  plate->transform().setPosition({1.f, 0.f, 2.f});
  auto* price = plate->AddComponent<engine::WorldText>();
  price->setText("120");
  price->setOffset({0.f, 1.f, 0.f});
  price->setSize(0.6f);
  plate->AddComponent<engine::WorldText>()->setText("");  // nothing to write: no label
  auto* effect = GameObject::Create("Fx")->AddComponent<engine::ParticleEffect>();
  effect->setDuration(0.5f);
  Collect();
  ASSERT_EQ(snapshot.labels().size(), 1u);
  EXPECT_EQ(snapshot.labels()[0].text, "120");
  // The anchor is the object's position plus the label's offset: (1, 0, 2) + (0, 1, 0).
  EXPECT_EQ(snapshot.labels()[0].anchor, glm::vec3(1.f, 1.f, 2.f));
  EXPECT_TRUE(snapshot.emitters().empty()) << "an effect that does not play throws nothing";

  effect->Play();
  Collect();
  ASSERT_EQ(snapshot.emitters().size(), 1u);
  EXPECT_EQ(snapshot.emitters()[0].playCount, 1);
  Frames(40);  // past its half second
  Collect();
  EXPECT_TRUE(snapshot.emitters().empty());
  price->setText("60");
  Collect();
  EXPECT_EQ(snapshot.labels()[0].text, "60");
}

// Shapes that stand still are taken from the frame before; whatever changes about a shape shows
// the frame it changes.
TEST_F(WorldSnapshotTest, KeptShapesFollowEveryChange) {
  GameObject* pile = GameObject::Create("Pile");
  std::vector<MeshView*> boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.push_back(Shape("Box", MeshShape::Box, {0.6f, 0.25f, 0.5f}, glm::vec4(1.f), &pile->transform()));
    boxes.back()->transform().setLocalPosition({0.f, 0.3f * i, 0.f});
  }
  // The egg hangs from the top box at that box's own origin, so it follows both the box and the
  // pile. Five boxes and the egg make the 6 shapes counted below.
  MeshView* egg = Shape("Egg", MeshShape::Sphere, {0.16f, 0.21f, 0.16f}, glm::vec4(1.f), &boxes[4]->transform());
  const MeshKey box{MeshKey::Kind::Box, 0}, sphere{MeshKey::Kind::Sphere, 0};
  // Returns the last instance of the first batch that has the key and is not empty. On failure it
  // hands back a static empty instance, so that the reference stays valid and the test can go on
  // to report.
  const auto only = [&](MeshKey key) -> const render::ShapeInstance& {
    for (const auto& b : snapshot.opaque())
      if (b.mesh == key && !b.instances.empty()) return b.instances.back();
    ADD_FAILURE() << "nothing drawn";
    static const render::ShapeInstance none{};
    return none;
  };
  Collect();
  EXPECT_EQ(snapshot.shapesWorkedOut(), 6u);
  Collect();
  EXPECT_EQ(snapshot.shapesWorkedOut(), 0u) << "nothing moved, nothing to work out";
  EXPECT_EQ(snapshot.shapesReused(), 6u);

  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<void()> check;
  };
  // The order matters, as each change starts from what the ones before it left. Once the egg is a
  // box there are 6 boxes: hiding one leaves 5, destroying another leaves 4, and showing the
  // hidden one again gives 5.
  const Change changes[] = {
      {"the pile moves: every shape on it", [&] { pile->transform().setPosition({2.f, 0.f, 0.f}); },
       [&] {
         EXPECT_EQ(snapshot.shapesWorkedOut(), 6u);
         EXPECT_NEAR(only(sphere).model[3].x, 2.f, 1e-5f);
       }},
      {"the top box is lifted, its egg with it", [&] { boxes[4]->transform().setLocalPosition({0.f, 3.f, 0.f}); },
       [&] {
         // Just the lifted box and the egg below it in the hierarchy are worked out again; the
         // other four shapes are reused.
         EXPECT_EQ(snapshot.shapesWorkedOut(), 2u);
         EXPECT_NEAR(only(sphere).model[3].y, 3.f + 0.f, 1e-5f);
       }},
      {"the egg turns gold", [&] { egg->setColor({1.f, 0.72f, 0.08f, 1.f}); },
       [&] {
         EXPECT_EQ(snapshot.shapesWorkedOut(), 1u);
         EXPECT_EQ(only(sphere).color, glm::vec4(1.f, 0.72f, 0.08f, 1.f));
       }},
      {"the egg grows", [&] { egg->setSize({0.32f, 0.42f, 0.32f}); },
       [&] { EXPECT_NEAR(glm::length(glm::vec3(only(sphere).model[1])), 0.42f, 1e-5f); }},
      {"the egg becomes a box", [&] { egg->setShape(MeshShape::Box); },
       [&] { EXPECT_EQ(Count(snapshot.opaque(), sphere), 0u); }},
      {"a box is hidden", [&] { boxes[0]->gameObject().SetActive(false); },
       [&] { EXPECT_EQ(Count(snapshot.opaque(), box), 5u); }},
      {"a box is destroyed", [&] { GameObject::DestroyImmediate(&boxes[1]->gameObject()); },
       [&] { EXPECT_EQ(Count(snapshot.opaque(), box), 4u); }},
      {"the hidden box comes back", [&] { boxes[0]->gameObject().SetActive(true); },
       [&] { EXPECT_EQ(Count(snapshot.opaque(), box), 5u); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    Collect();
    c.check();
  }
  // Boxes made in place of destroyed ones (new objects may take the old ones' memory) are drawn
  // where they are.
  for (int round = 0; round < 20; ++round) {
    MeshView* fresh = Shape("Fresh", MeshShape::Box, {1.f, 1.f, 1.f}, glm::vec4(1.f), &pile->transform());
    fresh->transform().setLocalPosition({0.f, 0.f, static_cast<float>(round)});
    Collect();
    // This relies on the newest view being last in its batch. The other boxes all stand at z 0, so
    // from round 1 on a matrix left over from another box would show.
    EXPECT_NEAR(only(box).model[3].z, static_cast<float>(round), 1e-5f);
    GameObject::DestroyImmediate(&fresh->gameObject());
  }
}

// The registry the snapshot reads instead of walking the scenes holds exactly the views a walk
// finds active and enabled, through every way a view comes and goes.
TEST_F(WorldSnapshotTest, TheListedViewsAreTheOnesAWalkFinds) {
  std::vector<GameObject*> objects;
  std::vector<MeshView*> views;
  for (int i = 0; i < 120; ++i) {
    // The first ten objects are roots and each of the other 110 hangs from root i % 10, eleven to
    // a root, so switching one root touches many views at once.
    engine::Transform* parent = i >= 10 ? &objects[static_cast<std::size_t>(i % 10)]->transform() : nullptr;
    views.push_back(Shape("Part", MeshShape::Box, glm::vec3(1.f), glm::vec4(1.f), parent));
    objects.push_back(&views.back()->gameObject());
  }
  const auto walked = [&] {
    std::vector<const MeshView*> out;
    world().scenes().VisitObjects(false, [&](const GameObject& go) {
      for (const auto& c : go.components())
        if (auto* v = dynamic_cast<const MeshView*>(c.get()); v && v->enabled()) out.push_back(v);
      return true;
    });
    // Both lists are sorted by address because the walk and the registry need not give the views
    // in the same order.
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto listed = [&] {
    std::vector<const MeshView*> out;
    const engine::ViewRegistry& registry = engine::ViewRegistry::Current();
    // The registry's list can hold null entries, which are skipped here; shapeCount has to match
    // the views that remain.
    for (const MeshView* v : registry.shapes())
      if (v) out.push_back(v);
    EXPECT_EQ(out.size(), registry.shapeCount());
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_EQ(listed(), walked());
  std::uint32_t state = 7;
  const auto pick = [&](std::size_t n) {
    // A linear congruential generator that wraps at 32 bits. Its low bits repeat after short
    // periods, so the lowest eight are dropped before the remainder is taken. The fixed start
    // makes a failing step come up again on the next run.
    state = state * 1664525u + 1013904223u;
    return static_cast<std::size_t>(state >> 8) % n;
  };
  for (int step = 0; step < 600; ++step) {
    const std::size_t i = pick(objects.size());
    // The slot of a destroyed object is null, and drawing it uses up the step.
    if (!objects[i]) continue;
    switch (pick(6)) {
      case 0: objects[i]->SetActive(!objects[i]->activeSelf()); break;  // a parent takes its children along
      case 1: views[i]->setEnabled(!views[i]->enabled()); break;
      case 2: {  // a second view on the object, or its removal
        // The last view goes and the first stays, so views[i] still points at a live view and an
        // object never drops to none this way.
        if (auto extra = objects[i]->GetComponents<MeshView>(); extra.size() > 1)
          GameObject::DestroyImmediate(extra.back());
        else
          objects[i]->AddComponent<MeshView>();
        break;
      }
      case 3: {
        // Destroying a root would destroy its children too and leave their entries in objects and
        // views dangling.
        if (i < 10) break;  // the parents stay
        GameObject::DestroyImmediate(objects[i]);
        objects[i] = nullptr;
        views[i] = nullptr;
        break;
      }
      case 4: {
        if (i < 10) break;
        // The new parent may be inactive where the old one was active, or the reverse, so the move
        // alone can change whether the view is listed.
        objects[i]->transform().SetParent(&objects[pick(10)]->transform());
        break;
      }
      default: {  // destroyed at the frame's end
        if (i < 10) break;
        GameObject::Destroy(objects[i]);
        // Destroy takes effect when the frame ends, so a frame is run before the lists are
        // compared and the slot is cleared.
        Frames(1);
        objects[i] = nullptr;
        views[i] = nullptr;
        break;
      }
    }
    ASSERT_EQ(listed(), walked()) << "step " << step;
  }
  // What the snapshot draws is what is listed.
  Collect();
  // The extra views added above keep their default shape, size and colour, so the totals agree
  // only if such a view is drawn as well.
  EXPECT_EQ(snapshot.instanceCount(), walked().size());
}

}  // namespace
