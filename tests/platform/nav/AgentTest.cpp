#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/loop/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class AgentTest : public farmtest::WorldTest {
 protected:
  // A 20 x 20 ground with a 4 x 4 barn in the middle; the worker starts south of it.
  AgentTest() {
    auto* ground = GameObject::Create("Ground");
    surface = ground->AddComponent<NavMeshSurface>();
    surface->size = {20.f, 20.f};
    barn = AddBox("Barn", {0, 1, 0}, {4, 2, 4});
    auto* worker = GameObject::Create("Worker");
    worker->transform().setPosition({0, 0, -6});
    agent = worker->AddComponent<NavMeshAgent>();
    agent->speed = 4.f;
  }
  BoxCollider* AddBox(const std::string& name, Vec3 at, Vec3 size) {
    auto* go = GameObject::Create(name);
    go->transform().setPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  bool InsideBarn(const Vec3& p) const { return std::fabs(p.x) < 2.f && std::fabs(p.z) < 2.f; }
  Vec3 pos() const { return agent->transform().position(); }

  NavMeshSurface* surface;
  BoxCollider* barn;
  NavMeshAgent* agent;
};

TEST_F(AgentTest, WalksAroundTheBarnToThePointBehindItAndArrives) {
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_GT(agent->remainingDistance(), 12.5f);  // longer than the straight 12 units
  EXPECT_GE(agent->pathCorners().size(), 2u);
  float widest = 0.f;
  bool facedMotion = true;
  for (int frame = 0; frame < 600 && agent->remainingDistance() > agent->stoppingDistance; ++frame) {
    Frames(1);
    ASSERT_FALSE(InsideBarn(pos())) << "entered the barn at frame " << frame;
    widest = std::max(widest, std::fabs(pos().x));
    // Once turned, it faces where it walks.
    if (frame > 60 && glm::length(agent->velocity()) > 0.1f)
      facedMotion &= glm::dot(agent->transform().forward(), glm::normalize(agent->velocity())) > 0.5f;
  }
  EXPECT_NEAR(pos().x, 0.f, 0.05f);
  EXPECT_NEAR(pos().z, 6.f, 0.05f);
  EXPECT_GE(widest, 2.3f);  // went round, clear of the wall by the agent radius
  EXPECT_TRUE(facedMotion);
  EXPECT_LE(agent->remainingDistance(), 0.f);
  // It took about the path's length over its speed: a frame moves speed / 60.
  EXPECT_GT(Time::frameCount(), 12.5f / 4.f * 60.f);
}

TEST_F(AgentTest, StopsAtTheStoppingDistanceAndObeysIsStopped) {
  agent->stoppingDistance = 1.5f;
  ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
  agent->isStopped = true;
  Frames(30);
  EXPECT_NEAR(pos().x, 0.f, 1e-5f);
  agent->isStopped = false;
  Frames(180);
  EXPECT_NEAR(pos().x, 4.5f, 0.05f);
  EXPECT_NEAR(agent->remainingDistance(), 1.5f, 0.05f);
  EXPECT_TRUE(agent->hasPath());
}

// Float positions leave a walker a hair short of where it stops; it must still count as arrived
// on the frame that reaches the stopping point, not creep or hang forever just short of it.
TEST_F(AgentTest, ArrivesOnTheFrameItReachesTheStoppingPointWhateverTheRoundingLeaves) {
  for (float stop : {0.f, 0.25f, 0.7f, 1.5f})
    for (float speed : {3.5f, 4.f, 7.3f})
      for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("stopping distance " + std::to_string(stop) + ", speed " + std::to_string(speed) +
                     ", direction " + std::to_string(k));
        agent->stoppingDistance = stop;
        agent->speed = speed;
        ASSERT_TRUE(agent->Warp({0, 0, -6}));
        const float a = static_cast<float>(k) * 0.5236f;
        ASSERT_TRUE(agent->SetDestination({7.f * std::sin(a), 0, 7.f * std::cos(a)}));
        const float walk = agent->remainingDistance() - stop;
        const int due = static_cast<int>(std::ceil(walk / (speed / 60.f))) + 1;
        int frames = 0;
        while (frames < due && agent->remainingDistance() > agent->stoppingDistance) {
          Frames(1);
          ++frames;
        }
        ASSERT_LE(agent->remainingDistance(), agent->stoppingDistance) << "after " << frames << " frames";
        EXPECT_NEAR(agent->remainingDistance(), std::min(stop, walk + stop), 1e-3f);
        const Vec3 at = pos();
        Frames(3);  // and then it stays put
        EXPECT_EQ(pos(), at);
        EXPECT_TRUE(agent->hasPath());
      }
}

TEST_F(AgentTest, ASwitchedOffSurfaceGivesWayToTheNextOne) {
  // A switched-off surface found first (earlier in the scene) must not hide an enabled one.
  auto* spare = GameObject::Create("Spare ground");
  spare->transform().SetSiblingIndex(0);
  spare->AddComponent<NavMeshSurface>()->setEnabled(false);
  ASSERT_TRUE(NavMeshSystem::Get().Rebuild());
  EXPECT_TRUE(agent->SetDestination({0, 0, 6}));
  EXPECT_EQ(NavMeshSurface::First(), surface);

  // Of two working surfaces the first in the scene's order is built on, wherever it was made.
  auto* small = GameObject::Create("Small ground");
  small->AddComponent<NavMeshSurface>()->size = {8.f, 8.f};
  EXPECT_EQ(NavMeshSurface::First(), surface);
  small->transform().SetSiblingIndex(0);
  ASSERT_EQ(NavMeshSurface::First(), small->GetComponent<NavMeshSurface>());
  ASSERT_TRUE(NavMeshSystem::Get().Rebuild());
  EXPECT_FALSE(agent->SetDestination({0, 0, 6})) << "the worker stands off the small ground";
  small->SetActive(false);
  EXPECT_EQ(NavMeshSurface::First(), surface);
  GameObject::DestroyImmediate(small);
  GameObject::DestroyImmediate(spare);
  EXPECT_EQ(NavMeshSurface::First(), surface);
}

TEST_F(AgentTest, RebuildTakesANewWallIntoAccountAndMovingBodiesNeverBlock) {
  const int before = NavMeshSystem::Get().buildCount();
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  const float around = agent->remainingDistance();
  // A falling crate (non-kinematic body) is not an obstacle; a new fence across the west side is.
  auto* crate = AddBox("Crate", {-5, 1, 0}, {6, 2, 1});
  crate->gameObject().AddComponent<Rigidbody>()->useGravity = false;
  AddBox("Fence", {-6, 1, 0}, {8, 2, 0.5f});
  AddBox("Fence2", {6, 1, 0}, {8, 2, 0.5f});
  EXPECT_EQ(NavMeshSystem::Get().buildCount(), before + 1);  // nothing rebuilt on its own
  ASSERT_TRUE(NavMeshSystem::Get().Rebuild());
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  // The way round is closed: the agent heads for the reachable point nearest the destination.
  EXPECT_LT(agent->destination().z, 0.f);
  Frames(600);
  EXPECT_LT(pos().z, 0.f);
  EXPECT_GT(around, 12.5f);
}

TEST_F(AgentTest, ASceneLoadRebuildsTheMeshOnNextUse) {
  world().scenes().RegisterScene("Yard", [](Scene&) {
    auto* go = GameObject::Create("Wall");
    go->transform().setPosition({0, 1, -3});
    go->AddComponent<BoxCollider>()->size = {19.f, 2.f, 1.f};
  });
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  const int builds = NavMeshSystem::Get().buildCount();
  world().scenes().LoadScene("Yard", LoadSceneMode::Additive);
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  EXPECT_EQ(NavMeshSystem::Get().buildCount(), builds + 1);
  EXPECT_LT(agent->destination().z, -3.f);  // the wall from the new scene cuts the yard
}

TEST_F(AgentTest, RefusedRequestsLeaveTheAgentWhereItIs) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void()> setUp;
    Vec3 target;
    LogType logged;
  };
  const std::vector<Case> cases = {
      {"destination far off the mesh", [] {}, {0, 0, 40}, LogType::Warning},
      {"destination not finite", [] {}, {nan, 0, 0}, LogType::Warning},
      {"agent off the mesh", [this] { agent->transform().setPosition({50, 0, 50}); }, {0, 0, 6}, LogType::Warning},
      {"agent disabled", [this] { agent->setEnabled(false); }, {0, 0, 6}, LogType::Error},
      {"no surface", [this] { GameObject::DestroyImmediate(&surface->gameObject()); }, {0, 0, 6}, LogType::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    const Vec3 before = pos();
    farmtest::LogCapture log;
    EXPECT_FALSE(agent->SetDestination(c.target));
    EXPECT_GE(log.Count(c.logged), 1);
    EXPECT_FALSE(agent->hasPath());
    Frames(10);
    EXPECT_EQ(pos(), before);
    agent->setEnabled(true);
    agent->transform().setPosition({0, 0, -6});
  }
}

TEST_F(AgentTest, WarpSnapsToTheMeshAndDropsThePath) {
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  ASSERT_TRUE(agent->Warp({0.5f, 3.f, 1.f}));  // inside the barn: the nearest walkable point
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(InsideBarn(pos()));
  EXPECT_FLOAT_EQ(pos().y, 0.f);
  const Vec3 at = pos();
  EXPECT_FALSE(agent->Warp({90, 0, 0}));
  EXPECT_EQ(pos(), at);
  // A switched-off agent is not moved either: that is the game's to do by its transform.
  for (bool objectOff : {false, true}) {
    SCOPED_TRACE(objectOff ? "object inactive" : "agent disabled");
    if (objectOff)
      agent->gameObject().SetActive(false);
    else
      agent->setEnabled(false);
    farmtest::LogCapture log;
    EXPECT_FALSE(agent->Warp({5, 0, 5}));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(pos(), at);
    agent->gameObject().SetActive(true);
    agent->setEnabled(true);
  }
}

}  // namespace
