/*
 * Checks helpers that walk, measure or change a tree of transforms, using one small fixed
 * hierarchy that is built anew for each fixture test. A probe component on its objects writes
 * their names to a global list when destroyed, which lets the tests see how many went and in which
 * order. The math tests at the end need no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/util/TransformHelper.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

std::vector<std::string> g_destroyed;

class DestroyProbe : public engine::Component {
 public:
  // Records the name while the object can still be asked for it; afterwards the list is the only
  // trace left.
  void OnDestroy() override { g_destroyed.push_back(gameObject().name()); }
};

// root
//   a
//     x (deep, first branch)
//   b
//     c
//       d
//   x (shallow, later branch)
class TransformHelperTest : public farmtest::WorldTest {
 protected:
  // The list is global, so names recorded by an earlier test would otherwise spoil the counts.
  TransformHelperTest() { g_destroyed.clear(); }
  GameObject* Make(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<DestroyProbe>();
    return go;
  }
  // Members are initialized in the order of declaration, so a parent must stand above its
  // children. That order also makes a, b and the shallow x the first, second and third child of
  // root, which the search and destruction tests rely on.
  GameObject* root = Make("root", nullptr);
  GameObject* a = Make("a", root);
  GameObject* deepX = Make("x", a);
  GameObject* b = Make("b", root);
  GameObject* c = Make("c", b);
  GameObject* d = Make("d", c);
  GameObject* shallowX = Make("x", root);
};

TEST_F(TransformHelperTest, FindChildWithNameSearchesDepthFirstFromTheNodeItself) {
  EXPECT_EQ(KV::TransformHelper::FindChildWithName(&root->transform(), "root"), &root->transform());
  EXPECT_EQ(KV::TransformHelper::FindChildWithName(&root->transform(), "d"), &d->transform());
  // The walk finishes the branch of a before it looks at later children of root, so the deeper x
  // is met first.
  EXPECT_EQ(KV::TransformHelper::FindChildWithName(&root->transform(), "x"), &deepX->transform());
  EXPECT_EQ(KV::TransformHelper::FindChildWithName(&b->transform(), "x"), nullptr);
  EXPECT_EQ(KV::TransformHelper::FindChildWithName(&root->transform(), "missing"), nullptr);
  EXPECT_EQ(KV::TransformHelper::FindChildWithName(nullptr, "root"), nullptr);
}

TEST_F(TransformHelperTest, GetPathJoinsTheNamesFromTheRoot) {
  EXPECT_EQ(KV::TransformHelper::GetPath(&d->transform()), "root/b/c/d");
  EXPECT_EQ(KV::TransformHelper::GetPath(&root->transform()), "root");
  EXPECT_EQ(KV::TransformHelper::GetPath(nullptr), "");
}

TEST_F(TransformHelperTest, DestroyChildrenRemovesEveryChildLastFirstAtTheEndOfTheFrame) {
  KV::TransformHelper::DestroyChildren(&root->transform());
  EXPECT_EQ(root->transform().childCount(), 3) << "not before the frame ends";
  Frames(1);
  EXPECT_EQ(root->transform().childCount(), 0);
  EXPECT_TRUE(root->IsAlive());
  ASSERT_GE(g_destroyed.size(), 3u);
  // Three direct children plus the deep x, c and d; root itself is not among them.
  EXPECT_EQ(g_destroyed.size(), 6u) << "the children's children go with them";
  KV::TransformHelper::DestroyChildren(nullptr);
  // By now root has no children, and neither an empty parent nor a null one may cause trouble.
  KV::TransformHelper::DestroyChildren(&root->transform());
  Frames(1);
}

TEST_F(TransformHelperTest, DestroyChildrenImmediateRemovesThemAtOnceLastFirst) {
  // These references turn false when their object dies, which the fixture's raw pointers cannot
  // show.
  engine::Ref<GameObject> first(a), last(shallowX);
  KV::TransformHelper::DestroyChildrenImmediate(&root->transform());
  EXPECT_EQ(root->transform().childCount(), 0);
  EXPECT_FALSE(first);
  EXPECT_FALSE(last);
  ASSERT_FALSE(g_destroyed.empty());
  EXPECT_EQ(g_destroyed.front(), "x") << "the last child goes first";
  // Two objects record the name x, so the front entry alone does not tell which one went first.
  // Finding b ahead of a settles that the children were taken from the end.
  const auto aAt = std::find(g_destroyed.begin(), g_destroyed.end(), "a");
  const auto bAt = std::find(g_destroyed.begin(), g_destroyed.end(), "b");
  EXPECT_LT(bAt, aAt);
  KV::TransformHelper::DestroyChildrenImmediate(nullptr);
}

TEST_F(TransformHelperTest, BothLayerSettersReachEveryDescendantAndNothingAbove) {
  using Setter = void (*)(Transform*, int);
  for (Setter set : {Setter{&KV::TransformHelper::SetLayer}, Setter{&KV::TransformHelper::MoveToLayer}}) {
    // Resetting the layers keeps the second setter from passing on what the first one left behind.
    for (GameObject* go : {root, a, deepX, b, c, d, shallowX}) go->setLayer(0);
    set(&b->transform(), 5);
    EXPECT_EQ(b->layer(), 5);
    EXPECT_EQ(c->layer(), 5);
    EXPECT_EQ(d->layer(), 5);
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(a->layer(), 0);
    EXPECT_EQ(shallowX->layer(), 0);
    set(nullptr, 3);
  }
}

TEST_F(TransformHelperTest, GetMinDistanceFindsTheNearestAndTheFirstOfEquals) {
  root->transform().setPosition(Vec3(0.f));
  a->transform().setPosition(Vec3(3.f, 0.f, 0.f));
  b->transform().setPosition(Vec3(0.f, 0.f, -2.f));
  shallowX->transform().setPosition(Vec3(2.f, 0.f, 0.f));
  // The distances from root are 3, 2 and 2, with a null entry that must be skipped. b and the
  // shallow x tie, and b wins because it comes earlier in the list.
  const std::vector<Transform*> targets{&a->transform(), &b->transform(), nullptr, &shallowX->transform()};
  EXPECT_EQ(KV::TransformHelper::GetMinDistance(&root->transform(), targets), &b->transform());
  EXPECT_EQ(KV::TransformHelper::GetMinDistance(&root->transform(), {}), nullptr);
  EXPECT_EQ(KV::TransformHelper::GetMinDistance(nullptr, targets), nullptr);
}

TEST(TransformHelperMathTest, VectorAngleIsSignedByTheCrossProduct) {
  struct Case {
    Vec2 from, to;
    float degrees;
  };
  // The sign is opposite to that of the cross product's z: from (2, 0) to (0, -5) it is 2 * -5 =
  // -10, which gives +90. Lengths do not matter unless a vector is zero or nearly so, which gives
  // 0. Opposite vectors have no cross product to take a sign from and give +180.
  const Case cases[] = {
      {{1, 0}, {0, 1}, -90.f},  // counter-clockwise: cross z > 0
      {{0, 1}, {1, 0}, 90.f},   {{1, 0}, {1, 0}, 0.f},       {{1, 0}, {-1, 0}, 180.f},
      {{1, 0}, {1, 1}, -45.f},  {{2, 0}, {0, -5}, 90.f},     {{0, 0}, {1, 0}, 0.f},
      {{1e-6f, 0}, {0, 1}, 0.f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(KV::TransformHelper::VectorAngle(c.from, c.to), c.degrees, 1e-3f)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(TransformHelperMathTest, GetCastPositionScalesOntoTheTargetDepth) {
  // The factor is the target depth over the point's own depth, 6 / 2 = 3, and it applies to all
  // three coordinates.
  const Vec3 cast = KV::TransformHelper::GetCastPosition(Vec3(2.f, 4.f, 2.f), 6.f);
  EXPECT_FLOAT_EQ(cast.x, 6.f);
  EXPECT_FLOAT_EQ(cast.y, 12.f);
  EXPECT_FLOAT_EQ(cast.z, 6.f);
  // A target behind the origin gives a negative factor, -2 / 4 = -0.5, so x and y change sign too.
  const Vec3 back = KV::TransformHelper::GetCastPosition(Vec3(-3.f, 1.f, 4.f), -2.f);
  EXPECT_FLOAT_EQ(back.x, 1.5f);
  EXPECT_FLOAT_EQ(back.y, -0.5f);
  EXPECT_FLOAT_EQ(back.z, -2.f);
}

}  // namespace
