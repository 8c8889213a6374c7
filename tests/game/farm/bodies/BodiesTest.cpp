// The farm's bodies on the shipped farms: the farmer pushed by the stick into a feed machine, its
// sack stack or a truck stays outside them, and the navigation mesh keeps workers off them too; a
// hired worker and the farmer keep apart, and the worker still does its work when the farmer stands
// on its spot; the figures swing their limbs while they walk and stand still when they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/figure/BodySpacing.h"
#include "actors/figure/FigureWalk.h"
#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "actors/player/PlayerMove.h"
#include "actors/player/PlayerPick.h"
#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaMgr.h"
#include "farm/feed_machine/AreaPick.h"
#include "core/GameMgr.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "platform/input/InputDriver.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace farmtest {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFarmerRadius = 0.4f;

class BodiesTest : public FarmSceneTest {
 protected:
  engine::Transform& Farmer() { return GameMgr::Instance()->playerMgr()->player()->transform(); }

  // Puts the farmer at `at` facing the world direction (x, z) and holds the stick that way for
  // `seconds`, running `each` after every frame.
  template <class Each>
  void PushFrom(const Vec3& at, Vec2 direction, double seconds, Each each) {
    Farmer().setPosition(at);
    Farmer().setRotation(engine::math::LookRotation({direction.x, 0.f, direction.y}));
    Frames(1);
    const Vec2 anchor{540.f, 1400.f};
    engine::InputDriver finger;
    finger.Press(anchor);
    Frames(1);
    // Screen up (y grows upwards, as the engine counts pixels) is world +Z.
    finger.MoveTo(anchor + direction * 150.f);
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      Frames(1);
      each();
    }
    finger.Release();
    Frames(1);
  }
  void PushFrom(const Vec3& at, Vec2 direction, double seconds) {
    PushFrom(at, direction, seconds, [] {});
  }

  // A worker hired now (every upgrade is paid for).
  WorkerBase* Hire() {
    GameMgr* game = GameMgr::Instance();
    game->goldMgr()->AddGold(EGoldType::Coin, 100000);
    WorkerMgr* workers = game->workerMgr();
    const std::size_t before = workers->m_workerList.size();
    game->dataMgr()->Upgrade(ELevelType::Worker_Number);
    EXPECT_GT(workers->m_workerList.size(), before);
    return workers->m_workerList.empty() ? nullptr : workers->m_workerList.back().get();
  }

  float FromFarmer(const engine::Transform& t) {
    const Vec3 d = t.position() - Farmer().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  // The solid box at `path` below the scene object `root` (its collider's world bounds).
  static engine::Aabb Solid(const std::string& root, const std::string& path) {
    engine::Transform* part = GameMgr::Instance()->transform().Find(root + "/" + path);
    EXPECT_NE(part, nullptr) << root << "/" << path;
    engine::BoxCollider* box = part ? part->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
    EXPECT_NE(box, nullptr) << root << "/" << path;
    return box ? box->ComputeWorldShape().bounds : engine::Aabb{};
  }

  // How far the ground point p lies outside the box's footprint (negative: inside).
  static float OutsideBy(const Vec3& p, const engine::Aabb& box) {
    const float dx = std::max({box.min.x - p.x, 0.f, p.x - box.max.x});
    const float dz = std::max({box.min.z - p.z, 0.f, p.z - box.max.z});
    if (dx > 0.f || dz > 0.f) return std::sqrt(dx * dx + dz * dz);
    return -std::min({p.x - box.min.x, box.max.x - p.x, p.z - box.min.z, box.max.z - p.z});
  }
};

struct WallCase {
  const char* name;
  const char* root;  // the area's object in Farm_01, below the root manager (areas are named by kind and number)
  const char* part;  // its solid part
  Vec3 start;
  Vec2 direction;
  bool carrying = false;  // with a pile in front of him, which stops at the wall as well
  double seconds = 3.0;   // an aslant push slides him along: short enough to stay by the face
};

TEST_F(BodiesTest, TheFarmerPushedIntoAMachineItsStackOrATruckStaysOutside) {
  ASSERT_NE(LoadFarm("Farm_01"), nullptr);
  Frames(2);
  // Machine1 stands at (-9, -3) with its stack on the +x side; Truck1 at (11, -4); both open.
  const WallCase cases[] = {
      {"the machine from behind", "Areas/Machines/AreaPick_0", "Footprint", {-9.f, 0.f, -7.f}, {0.f, 1.f}},
      {"the stack from the side", "Areas/Machines/AreaPick_0", "Unlocked/StackBlock", {-4.f, 0.f, -3.f}, {-1.f, 0.f}},
      {"the stack from the front", "Areas/Machines/AreaPick_0", "Unlocked/StackBlock", {-7.f, 0.f, 0.5f}, {0.f, -1.f}},
      {"the truck's side", "Areas/Trucks/AreaTruck_0", "Footprint", {7.f, 0.f, -3.f}, {1.f, 0.f}},
      {"the truck's cab", "Areas/Trucks/AreaTruck_0", "Footprint", {11.f, 0.f, -9.f}, {0.f, 1.f}},
      {"the truck's side, carrying", "Areas/Trucks/AreaTruck_0", "Footprint", {7.f, 0.f, -3.f}, {1.f, 0.f}, true},
      {"the stack, carrying", "Areas/Machines/AreaPick_0", "Unlocked/StackBlock", {-4.f, 0.f, -3.f}, {-1.f, 0.f}, true},
      {"the truck a little aslant, carrying", "Areas/Trucks/AreaTruck_0", "Footprint", {7.f, 0.f, -4.5f}, {1.f, 0.15f}, true, 1.5},
  };
  Player& farmer = *GameMgr::Instance()->playerMgr()->player();
  PlayerMove& walk = *farmer.m_playerMove;
  // The pile's front: its anchor in front of him and half a box's depth.
  ASSERT_NE(farmer.playerPick()->m_pickFirstTra.get(), nullptr);
  const float pileFront = farmer.playerPick()->m_pickFirstTra->localPosition().z + 0.2f;
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Aabb solid = Solid(c.root, c.part);
    walk.ChangePickState(c.carrying);
    // Over the whole push: how near his body came, and how near (or how deep) the front of his
    // pile, its middle and both sides. (Walking at a wall well aslant, or round its end, the
    // pile may graze it: his body alone takes him along there.)
    float body = 1e9f, pile = 1e9f;
    PushFrom(c.start, c.direction, c.seconds, [&] {
      const engine::Transform& t = Farmer();
      body = std::min(body, OutsideBy(t.position(), solid));
      const Vec3 front = t.position() + t.forward() * pileFront;
      for (float side : {-0.25f, 0.f, 0.25f}) pile = std::min(pile, OutsideBy(front + t.right() * side, solid));
    });
    EXPECT_GE(body, kFarmerRadius - 0.02f) << "the farmer's body entered it";
    if (c.carrying) {
      EXPECT_GE(pile, -0.08f) << "the pile went into it (more than its last few cm)";
      EXPECT_LE(pile, 0.1f) << "the push never reached it";
    } else {
      EXPECT_LE(body, kFarmerRadius + 0.1f) << "the push never reached it";
    }
  }
  walk.ChangePickState(false);
}

TEST_F(BodiesTest, ACarryingFarmerPushedAtACornerSlidesRoundItInsteadOfStoppingThere) {
  ASSERT_NE(LoadFarm("Farm_01"), nullptr);
  Frames(2);
  const engine::Aabb truck = Solid("Areas/Trucks/AreaTruck_0", "Footprint");
  // Towards the cab's south-west corner, which lies a little right of his line: the pile's two
  // sides meet two faces there.
  const Vec2 heading = Vec2(1.f, 1.f) / std::sqrt(2.f);
  const Vec3 corner{truck.min.x, 0.f, truck.min.z};
  const Vec3 start = corner - Vec3(heading.x, 0.f, heading.y) * 3.f - Vec3(heading.y, 0.f, -heading.x) * 0.15f;
  PlayerMove& walk = *GameMgr::Instance()->playerMgr()->player()->m_playerMove;
  walk.ChangePickState(true);
  float body = 1e9f;
  PushFrom(start, heading, 3.f, [&] { body = std::min(body, OutsideBy(Farmer().position(), truck)); });
  walk.ChangePickState(false);
  EXPECT_GE(body, kFarmerRadius - 0.02f);
  const Vec3 at = Farmer().position();
  EXPECT_GT(std::hypot(at.x - start.x, at.z - start.z), 5.f) << "stopped at the corner";
}

TEST_F(BodiesTest, TheNavigationMeshKeepsWorkersOffTheMachinesTheirStacksAndTheTrucks) {
  ASSERT_NE(LoadFarm("Farm_01"), nullptr);
  Frames(2);
  const engine::NavMesh* mesh = engine::NavMeshSystem::Get().mesh();
  ASSERT_NE(mesh, nullptr);
  for (const char* part : {"Areas/Machines/AreaPick_0/Footprint", "Areas/Machines/AreaPick_0/Unlocked/StackBlock",
                           "Areas/Trucks/AreaTruck_0/Footprint"}) {
    SCOPED_TRACE(part);
    const engine::Aabb box = Solid(part, "");
    const Vec3 centre = (box.min + box.max) * 0.5f;
    Vec3 onMesh;
    ASSERT_TRUE(mesh->SamplePosition(centre, 5.f, onMesh));
    // The mesh keeps a worker's radius off a solid, less up to one voxel where a tile's edge cuts it.
    const engine::NavMeshSettings settings;
    EXPECT_GE(OutsideBy(onMesh, box), settings.agentRadius - settings.cellSize - 1e-4f)
        << "the nearest walkable point lies inside it";
  }
}

TEST_F(BodiesTest, AWorkerLoadsAtItsMachineWhileTheFarmerStandsOnItsSpotAndTheyKeepApart) {
  GameMgr* game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  Frames(2);
  AreaPick* machine = nullptr;
  for (const auto& pick : game->areaMgr()->m_areaPickList)
    if (pick && pick->IsUnlock()) machine = pick.get();
  ASSERT_NE(machine, nullptr);
  // Only this machine makes feed: the worker comes here.
  Farmer().setPosition(machine->WorkerNavPoint());
  Frames(1);
  WorkerBase* worker = Hire();
  ASSERT_NE(worker, nullptr);
  float nearest = 1e9f;
  bool loaded = false;
  for (int frame = 0; frame < 60 * 60 && !loaded; ++frame) {
    Frames(1);
    const BodySpacing* body = worker->m_body.get();
    ASSERT_NE(body, nullptr);
    if (!body->givingWay()) nearest = std::min(nearest, FromFarmer(worker->transform()));
    loaded = worker->m_nowPickCount > 0;
  }
  EXPECT_TRUE(loaded) << "the worker never got to load";
  EXPECT_GT(nearest, 0.85f) << "the worker walked into the farmer";
}

TEST_F(BodiesTest, TheFarmerWalkingIntoAWorkingWorkerDoesNotMergeWithIt) {
  GameMgr* game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  Frames(2);
  WorkerBase* worker = Hire();
  ASSERT_NE(worker, nullptr);
  for (int frame = 0; frame < 60 * 60 && worker->m_nowWorkerState != WorkerBase::EWorkerState::Pick; ++frame) Frames(1);
  ASSERT_EQ(worker->m_nowWorkerState, WorkerBase::EWorkerState::Pick);
  // From 3 m off, straight at it, for two seconds.
  const Vec3 at = worker->transform().position();
  float nearest = 1e9f;
  PushFrom(at + Vec3(0.f, 0.f, -3.f), {0.f, 1.f}, 2.0, [&] { nearest = std::min(nearest, FromFarmer(worker->transform())); });
  // A body's width is 0.5: at its machine the worker may stand against the sacks and give way only
  // so far, but the two stay well clear of overlapping.
  EXPECT_GT(nearest, 0.75f);
}

TEST_F(BodiesTest, TheFarmersLimbsSwingWhileHeWalksAndRestWhenHeStands) {
  ASSERT_NE(LoadFarm("Farm_01"), nullptr);
  Frames(2);
  FigureWalk* figure = Farmer().gameObject().GetComponentInChildren<FigureWalk>();
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(figure->m_leftLeg.get(), nullptr);
  engine::Transform& leg = *figure->m_leftLeg;
  const engine::Quat rest = leg.localRotation();
  EXPECT_TRUE(figure->resting());

  // Walking into the open ground in front of the start.
  const Vec2 anchor{540.f, 1400.f};
  engine::InputDriver finger;
  finger.Press(anchor);
  Frames(1);
  finger.MoveTo(anchor + Vec2(0.f, 150.f));
  float widest = 0.f;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    widest = std::max(widest, engine::math::Angle(rest * engine::math::Forward, leg.localRotation() * engine::math::Forward));
  }
  EXPECT_GT(widest, 20.f) << "the legs hardly moved";
  EXPECT_FALSE(figure->resting());

  finger.Release();
  Frames(30);
  EXPECT_TRUE(figure->resting());
  EXPECT_EQ(leg.localRotation(), rest);
}

}  // namespace
}  // namespace farmtest
