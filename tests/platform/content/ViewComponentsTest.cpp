/*
 * Checks the data that MeshView and WorldText offer a renderer. The first test loads a scene from
 * JSON, compares the fields with the text, follows the shape and label positions through a moved,
 * turned and scaled parent, and then repeats the main checks on an instantiated copy. The second
 * adds the components in code and checks their defaults and the clamping of sizes.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/EngineComponents.h"
#include "platform/content/Instantiate.h"
#include "platform/view/MeshView.h"
#include "platform/view/WorldText.h"

using namespace engine;
using namespace contenttest;

namespace {

// What a renderer reads, set from content and carried through a template copy.
TEST_F(ContentTest, ViewsAreSetByContentAndTellARendererWhereAndHowToDraw) {
  // Registered before the load, because the scene text names its components by type.
  RegisterEngineComponents();
  Write("scenes/Plate.json", R"({"objects": [
    {"name": "Rack", "transform": {"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "MeshView", "fields": {"m_shape": "Capsule", "m_size": [1, 3, 1],
                                                     "m_offset": [0, 1.5, 0], "m_color": [1, 0.5, 0, 0.25]}}],
     "children": [{"name": "Price", "transform": {"position": [1, 0, 0]},
                   "components": [{"type": "WorldText", "fields": {"m_text": "100", "m_size": 0.5,
                     "m_color": [1, 1, 0, 1], "m_offset": [0, 2, 0], "m_faceCamera": false}}]}]}]})");
  // A failed load returns null, so the test stops here instead of failing on each object it cannot
  // find.
  ASSERT_NE(world().scenes().LoadScene("Plate", LoadSceneMode::Additive), nullptr);
  GameObject* rack = GameObject::Find("Rack");
  ASSERT_NE(rack, nullptr);
  const MeshView* view = rack->GetComponent<MeshView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shape(), MeshShape::Capsule);
  EXPECT_EQ(view->size(), Vec3(1, 3, 1));
  // 0.5 and 0.25 have exact binary forms, so an exact comparison holds after parsing.
  EXPECT_EQ(view->color(), Vec4(1, 0.5f, 0, 0.25f));
  // The shape's centre: 1.5 up in the rack's space, scaled by 2, at the rack's place.
  const Vec3 centre = view->WorldCenter();
  EXPECT_NEAR(glm::distance(centre, Vec3(10, 3, 0)), 0.f, 1e-4f);
  // The unit shape's top (0, 0.5, 0) lands 3 x 2 / 2 above the centre.
  const Vec4 top = view->ShapeToWorld() * Vec4(0, 0.5f, 0, 1);
  EXPECT_NEAR(glm::distance(Vec3(top), Vec3(10, 6, 0)), 0.f, 1e-4f);
  // Its local x (a diameter of 1, scaled by 2) now points along world -z after the quarter turn.
  const Vec4 side = view->ShapeToWorld() * Vec4(0.5f, 0, 0, 1);
  EXPECT_NEAR(glm::distance(Vec3(side), Vec3(10, 3, -1)), 0.f, 1e-4f);

  const WorldText* label = rack->transform().Find("Price")->gameObject().GetComponent<WorldText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "100");
  EXPECT_FLOAT_EQ(label->size(), 0.5f);
  EXPECT_EQ(label->color(), Vec4(1, 1, 0, 1));
  EXPECT_FALSE(label->faceCamera());
  // The first check ties the anchor to the label's own transform, the second to fixed numbers, so
  // an error shared by AnchorWorld and TransformPoint still shows.
  EXPECT_NEAR(glm::distance(label->AnchorWorld(), label->transform().TransformPoint(Vec3(0, 2, 0))), 0.f, 1e-5f);
  // The quarter turn and the scale of 2 carry the label's local (1, 0, 0) to (0, 0, -2) from the
  // rack, and its offset of 2 up becomes 4: (10, 0, 0) + (0, 4, -2).
  EXPECT_NEAR(glm::distance(label->AnchorWorld(), Vec3(10, 4, -2)), 0.f, 1e-4f);

  // A copy (a template placed again) carries every setting.
  GameObject* copy = Instantiate(*rack);
  const MeshView* copied = copy->GetComponent<MeshView>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->shape(), MeshShape::Capsule);
  EXPECT_EQ(copied->color(), view->color());
  // The label sits on a child object, so this also shows that the copy takes the whole subtree
  // along.
  EXPECT_EQ(copy->transform().Find("Price")->gameObject().GetComponent<WorldText>()->text(), "100");
}

TEST_F(ContentTest, ViewsDefaultToAWhiteUnitBoxAndAWhiteBillboardAndNeverHaveNegativeSizes) {
  GameObject* go = GameObject::Create("Thing");
  MeshView* view = go->AddComponent<MeshView>();
  EXPECT_EQ(view->shape(), MeshShape::Box);
  EXPECT_EQ(view->size(), Vec3(1.f));
  EXPECT_EQ(view->color(), Vec4(1.f));
  view->setSize({-1.f, 2.f, 3.f});
  // Only the negative component is raised to zero; the other two keep their values.
  EXPECT_EQ(view->size(), Vec3(0.f, 2.f, 3.f));
  WorldText* text = go->AddComponent<WorldText>();
  EXPECT_TRUE(text->faceCamera());
  EXPECT_EQ(text->text(), "");
  text->setSize(-2.f);
  EXPECT_FLOAT_EQ(text->size(), 0.f);
}

}  // namespace
