// The farm's camera rigs (CameraMgr) and the billboards that face the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/player/CameraMgr.h"
#include "actors/player/SetFaceCamera.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/GameObject.h"
#include "core/GameMgr.h"
#include "data/tuning/DataMgr.h"
#include "game/data/FarmFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Checks how the camera manager hands the view from one rig to another, and how a billboard copies
// the main camera's rotation. The constructor builds a main camera with a director and two rigs
// listed in the manager. Init then finds the director and settles the blend times, ChangeCamera
// sets rig priorities and the director's blend time, and the director picks the live rig on the
// next frame. The constructor does not call Init, so a test can first change the flag, the
// director or the parent.
class FarmCameraTest : public farmtest::FarmFixture {
 protected:
  FarmCameraTest() {
    GameObject* main = GameObject::Create("Main Camera");
    main->setTag(engine::Camera::kMainCameraTag);
    camera = main->AddComponent<engine::Camera>();
    brain = main->AddComponent<engine::CameraBrain>();
    brain->setDefaultBlendTime(2.f);
    mgr = GameObject::Create("CameraMgr")->AddComponent<CameraMgr>();
    // The rigs' own times, 3 and 5, differ from the director's 2, so an expected blend time shows
    // which source it came from.
    follow = AddRig("CM_Follow", ECMState::CM_Follow, 3.f, {0.f, 10.f, -10.f});
    start = AddRig("CM_Start", ECMState::CM_Start, 5.f, {20.f, 10.f, -10.f});
  }

  engine::VirtualCamera* AddRig(const char* name, ECMState state, float switchTime, const Vec3& at) {
    GameObject* object = GameObject::Create(name);
    object->transform().setPosition(at);
    engine::VirtualCamera* rig = object->AddComponent<engine::VirtualCamera>();
    // Both rigs start at 10, a value ChangeCamera does not assign in these tests, so a later 100
    // or 0 proves that it wrote the priority.
    rig->setPriority(10);
    CameraData data;
    data.m_camera = rig;
    data.m_state = state;
    data.m_switchTime = switchTime;
    mgr->m_cameraDataList.push_back(data);
    return rig;
  }

  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  CameraMgr* mgr = nullptr;
  engine::VirtualCamera* follow = nullptr;
  engine::VirtualCamera* start = nullptr;
};

TEST_F(FarmCameraTest, InitTakesTheDirectorsBlendTimeForEveryRig) {
  mgr->Init();
  EXPECT_EQ(mgr->m_cmBrain.get(), brain);
  EXPECT_FLOAT_EQ(mgr->m_initChangeTime, 2.f);
  for (const CameraData& data : mgr->m_cameraDataList) EXPECT_FLOAT_EQ(data.SwitchTime(), 2.f);
}

TEST_F(FarmCameraTest, TheRootManagerInitialisesTheCameraManagerBelowItButCreatesNone) {
  GameObject* root = GameObject::Create("GameMgr");
  GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
  // The manager must hang below the root before GameMgr is added, because the checks follow with
  // no frame in between.
  mgr->transform().SetParent(&root->transform());
  GameMgr* game = root->AddComponent<GameMgr>();
  EXPECT_EQ(game->cameraMgr(), mgr);
  EXPECT_FLOAT_EQ(mgr->m_initChangeTime, 2.f);
  EXPECT_FLOAT_EQ(mgr->m_cameraDataList[1].SwitchTime(), 2.f);

  GameObject::DestroyImmediate(root);
  GameMgr* bare = OpenFarm(false);
  EXPECT_EQ(bare->cameraMgr(), nullptr);
}

TEST_F(FarmCameraTest, WithOwnTimesEachRigKeepsItsBlendTime) {
  // The flag has to be off before Init, since Init is where the shared time would replace each
  // rig's own.
  mgr->m_isUseSameTime = false;
  mgr->Init();
  EXPECT_FLOAT_EQ(mgr->m_cameraDataList[0].SwitchTime(), 3.f);
  mgr->ChangeCamera(ECMState::CM_Start);
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 5.f);
  mgr->ChangeCamera(ECMState::CM_Follow);
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 3.f);
}

TEST_F(FarmCameraTest, ChangingTheStateMakesItsRigLiveAndTheOthersIdle) {
  mgr->Init();
  mgr->ChangeCamera(ECMState::CM_Start);
  EXPECT_EQ(start->priority(), 100);
  EXPECT_EQ(follow->priority(), 0);
  EXPECT_EQ(mgr->m_nowCMState, ECMState::CM_Start);
  // The priorities change at once, but the director needs a frame to choose its live rig from
  // them.
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), start);

  // The same state again changes nothing, even priorities set since.
  start->setPriority(7);
  mgr->ChangeCamera(ECMState::CM_Start);
  EXPECT_EQ(start->priority(), 7);

  // This 0 is there to be overwritten: switching to the follow rig puts that rig's time, 2 since
  // Init, back on the director.
  mgr->ChangeBlendTime(0.f);
  mgr->ChangeCamera(ECMState::CM_Follow);
  EXPECT_EQ(follow->priority(), 100);
  EXPECT_EQ(start->priority(), 0);
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 2.f) << "the rig's own (shared) blend time";
}

TEST_F(FarmCameraTest, WithoutADirectorNothingBreaks) {
  // Only the director component goes; the camera object stays. Rig priorities must still switch
  // without it.
  GameObject::DestroyImmediate(brain);
  mgr->Init();
  EXPECT_EQ(mgr->m_cmBrain.get(), nullptr);
  mgr->ChangeCamera(ECMState::CM_Start);
  EXPECT_EQ(start->priority(), 100);
  mgr->ChangeBlendTime(1.f);
}

TEST_F(FarmCameraTest, ABillboardFacesTheMainCameraOnceOrEveryFrame) {
  GameObject::DestroyImmediate(brain);  // the camera stays where the test puts it
  for (bool everyFrame : {false, true}) {
    SCOPED_TRACE(everyFrame ? "every frame" : "once");
    camera->transform().setEulerAngles({30.f, 45.f, 0.f});
    GameObject* label = GameObject::Create("Label");
    SetFaceCamera* face = label->AddComponent<SetFaceCamera>();
    face->m_isOpenUpdate = everyFrame;
    Frames(1);
    const engine::Quat first = camera->transform().rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(label->transform().rotation(), first)), 1.f, 1e-5f);

    camera->transform().setEulerAngles({10.f, -60.f, 0.f});
    Frames(1);
    // After the camera turns, the updating label must match the new rotation, while the other
    // keeps the one from its first frame.
    const engine::Quat expected = everyFrame ? camera->transform().rotation() : first;
    EXPECT_NEAR(std::abs(glm::dot(label->transform().rotation(), expected)), 1.f, 1e-5f);
    GameObject::DestroyImmediate(label);
  }
}

}  // namespace
