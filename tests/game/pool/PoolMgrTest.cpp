/*
 * Tests the component that builds pools of game objects by copying a template and hands the copies
 * out. CreatePool files the pool under the template's name and parks the copies below a "Pool_"
 * node; GetPoolObj wakes one or makes another. An object goes back through its own SetReset, whose
 * callback moves it to the pool's sleeping list and deactivates it. The tests follow that circle,
 * including after the registry has forgotten the pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "runtime/pool/PoolMgr.h"
#include "support/TestWorld.h"

namespace {

// A pooled good that counts its set-ups and resets.
struct TestGood : engine::Component, IPoolObj {
  int initCount = 0;
  int resetCount = 0;
  int m_value = 0;
  // Lets the copy check see whether a template's field values arrive in its copies.
  void reflect(engine::FieldVisitor& v) override { engine::Field(v, "m_value", m_value); }
  void Init() override { ++initCount; }
  void SetReset() override {
    ++resetCount;
    // This call is what returns the object to its pool; without it the good would stay on the
    // active list.
    InvokeResetCallBack();
  }
};

class PoolMgrTest : public farmtest::WorldTest {
 protected:
  PoolMgrTest() {
    // The type is registered before any test copies the template, so that copies can carry this
    // component.
    engine::ComponentRegistry::Global().Register<TestGood>("TestGood");
    mgr = engine::GameObject::Create("PoolMgr")->AddComponent<PoolMgr>();
    feed = engine::GameObject::Create("Feed")->AddComponent<TestGood>();
    // A value other than the default 0, so a copy that lost its fields would show.
    feed->m_value = 7;
  }
  engine::Transform* PoolNode(engine::Transform& under, const std::string& name) { return under.Find(name); }

  PoolMgr* mgr;
  TestGood* feed;
};

TEST_F(PoolMgrTest, PreCreationLeavesSleepingInactiveCopiesUnderThePoolNode) {
  auto pool = mgr->CreatePool(feed, nullptr, 200);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->SleepCount(), 200);
  EXPECT_EQ(pool->ActiveCount(), 0);

  engine::Transform* all = mgr->AllParent();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->gameObject().name(), "AllRubbishParent");
  EXPECT_EQ(all->gameObject().parentObject(), &mgr->gameObject());
  engine::Transform* node = PoolNode(*all, "Pool_Feed");
  ASSERT_NE(node, nullptr);
  const auto& children = node->gameObject().children();
  ASSERT_EQ(children.size(), 200u);
  for (const auto& child : children) {
    EXPECT_FALSE(child->activeSelf());
    const TestGood* copy = child->GetComponent<TestGood>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->initCount, 1);
    // Pre-creation sets each copy up once and then resets it once, so a good's SetReset already
    // runs before its first use.
    EXPECT_EQ(copy->resetCount, 1);
    EXPECT_EQ(copy->m_value, 7) << "a copy of the template, fields included";
  }
  EXPECT_EQ(feed->initCount, 0) << "the template itself is never pooled";

  // A second build for the same template name returns the first pool and makes nothing.
  engine::Transform* elsewhere = &engine::GameObject::Create("Elsewhere")->transform();
  EXPECT_EQ(mgr->CreatePool(feed, elsewhere, 50), pool);
  EXPECT_EQ(pool->AllCount(), 200);
  EXPECT_EQ(elsewhere->childCount(), 0);
}

TEST_F(PoolMgrTest, HandedOutObjectsAreActiveAndComeBackInTheOrderTheyWereRetired) {
  auto pool = mgr->CreatePool(feed, nullptr, 3);
  // A copy of the list, taken now because handing the objects out empties the pool's own.
  const std::vector<TestGood*> precreated = pool->SleepList();
  TestGood* a = mgr->GetPoolObj(feed);
  TestGood* b = mgr->GetPoolObj(feed);
  TestGood* c = mgr->GetPoolObj(feed);
  EXPECT_EQ((std::vector<TestGood*>{a, b, c}), precreated);
  for (TestGood* t : {a, b, c}) EXPECT_TRUE(t->gameObject().activeInHierarchy());

  // Returned in the order b, c, a, unlike the order of handing out, so that first-in, first-out
  // reuse can be told from the other orders.
  b->SetReset();
  c->SetReset();
  a->SetReset();
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(mgr->GetPoolObj(feed), b);
  EXPECT_EQ(mgr->GetPoolObj(feed), c);
  EXPECT_EQ(mgr->GetPoolObj(feed), a);
  // The three pooled objects are out again, so a fourth is made on demand: it gets its Init too,
  // and the total grows from 3 to 4.
  TestGood* fresh = mgr->GetPoolObj(feed);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->initCount, 1);
  EXPECT_EQ(pool->AllCount(), 4);
}

TEST_F(PoolMgrTest, ASecondResetRunsTheObjectsStepsButLeavesThePoolAlone) {
  // With nothing pre-created, both objects below are made on demand.
  auto pool = mgr->CreatePool(feed, nullptr, 0);
  TestGood* t = mgr->GetPoolObj(feed);
  TestGood* other = mgr->GetPoolObj(feed);
  t->SetReset();
  // The object is already asleep, so its own reset steps run again (count 2), but it must not be
  // listed twice or push the other object off the active list.
  t->SetReset();
  EXPECT_EQ(t->resetCount, 2);
  EXPECT_EQ(pool->SleepCount(), 1);
  EXPECT_EQ(pool->ActiveCount(), 1);
  EXPECT_EQ(pool->ActiveList().front(), other);
}

TEST_F(PoolMgrTest, AnObjectOutWhenTheRegistryForgetsItsPoolStillReturnsToThatPool) {
  // The test keeps just a weak pointer, so a successful lock after Clear proves that something
  // other than the test and the registry owns the pool.
  std::weak_ptr<Utils::Pool<TestGood>> watched = mgr->CreatePool(feed, nullptr, 1);
  TestGood* t = mgr->GetPoolObj(feed);
  Utils::PoolManager::Clear();
  auto pool = watched.lock();
  ASSERT_NE(pool, nullptr) << "the handed-out object holds its pool";
  t->SetReset();
  EXPECT_EQ(pool->SleepCount(), 1);
  EXPECT_EQ(pool->ActiveCount(), 0);
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(PoolMgrTest, AnInactiveTemplateStillGivesActiveObjectsUnderTheNamedParent) {
  // Copies of an inactive template would start inactive as well, so handing out has to switch them
  // on.
  feed->gameObject().SetActive(false);
  engine::Transform* canvas = &engine::GameObject::Create("Canvas")->transform();
  mgr->CreatePool(feed, canvas, 2);
  engine::Transform* node = PoolNode(*canvas, "Pool_Feed");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->childCount(), 2);
  TestGood* t = mgr->GetPoolObj(feed);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->gameObject().activeInHierarchy());
  EXPECT_EQ(&t->transform().parent()->gameObject(), &node->gameObject());
}

TEST_F(PoolMgrTest, WithoutAPoolThereIsNothingToHandOut) {
  EXPECT_EQ(mgr->GetPoolObj(feed), nullptr);
  mgr->CreatePool(feed, nullptr, 2);
  // The old pool's two objects are not reused after this: the pool built below under the same name
  // has its own two.
  Utils::PoolManager::Clear();
  EXPECT_EQ(mgr->GetPoolObj(feed), nullptr);

  // Built again, it is a fresh pool with its own pre-created objects.
  auto pool = mgr->CreatePool(feed, nullptr, 2);
  EXPECT_EQ(pool->SleepCount(), 2);
  EXPECT_NE(mgr->GetPoolObj(feed), nullptr);

  // A null template yields null from both calls instead of failing.
  EXPECT_EQ(mgr->CreatePool<TestGood>(nullptr, nullptr, 5), nullptr);
  EXPECT_EQ(mgr->GetPoolObj<TestGood>(nullptr), nullptr);
  EXPECT_NO_THROW(mgr->Init());
}

}  // namespace
