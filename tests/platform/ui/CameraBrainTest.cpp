/*
 * Checks how the brain picks one virtual camera and carries its view over to the real camera. The
 * fixture builds the real camera with its brain, and the tests add virtual cameras that differ
 * mainly in priority and x position. Changes to priority, enabling or activity show at once in
 * FindBestVirtualCamera, whereas the real camera and activeVirtualCamera are read after a frame
 * has run.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraBrainTest : public farmtest::WorldTest {
 protected:
  CameraBrainTest() {
    auto* go = GameObject::Create("Main Camera");
    go->setTag(Camera::kMainCameraTag);
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    brain->setDefaultBlendTime(1.f);  // 60 frames of 1/60 s
  }
  // Creation order matters to callers: with equal priorities the camera enabled last wins, so the
  // one made later comes first.
  VirtualCamera* MakeVirtual(const char* name, int priority, Vec3 position, float fov = 60.f) {
    auto* go = GameObject::Create(name);
    go->transform().setPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->setPriority(priority);
    v->setFieldOfView(fov);
    return v;
  }
  // The virtual cameras stand at different x, so this one number tells which view is shown or how
  // far a blend has come.
  float x() const { return camera->transform().position().x; }

  Camera* camera;
  CameraBrain* brain;
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityAndBlendsOverTheDefaultBlendTime) {
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 1.f);
  VirtualCamera* follow = MakeVirtual("CM_Follow", 0, {0.f, 5.f, -10.f}, 40.f);
  VirtualCamera* start = MakeVirtual("CM_Start", 100, {10.f, 5.f, -10.f}, 60.f);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), start);
  EXPECT_FALSE(brain->isBlending()) << "the first view is a cut";
  EXPECT_FLOAT_EQ(x(), 10.f);

  follow->setPriority(100);
  start->setPriority(0);
  // The weight fits 3t² - 2t³: for t = 0.25 that is 0.1875 - 0.03125 = 0.15625, which puts x at
  // 8.4375.
  Frames(15);  // a quarter of the way: EaseInOut weight 0.15625
  EXPECT_EQ(brain->activeVirtualCamera(), follow);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_NEAR(x(), 10.f - 10.f * 0.15625f, 1e-3f);
  // The weight is 0.5 here, so both position and field of view are plain averages: (60 + 40) / 2 =
  // 50.
  Frames(15);  // half way
  EXPECT_NEAR(x(), 5.f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView(), 50.f, 1e-3f);
  // Frame 59 must still be blending, which pins the end of the blend to frame 60.
  Frames(29);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_GT(x(), 0.f);
  Frames(1);  // 60 frames: one second
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FLOAT_EQ(x(), 0.f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.f);
}

TEST_F(CameraBrainTest, CutsWhenTheBlendTimeIsZeroOrTheStyleIsCut) {
  VirtualCamera* a = MakeVirtual("A", 10, {0.f, 0.f, 0.f});
  VirtualCamera* b = MakeVirtual("B", 5, {4.f, 0.f, 0.f});
  Frames(1);
  brain->setDefaultBlendTime(0.f);
  b->setPriority(20);
  Frames(1);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FLOAT_EQ(x(), 4.f);
  // A blend time above zero leaves the style as the only reason for the next cut.
  brain->setDefaultBlendTime(2.f);
  // The blend is changed in place through the returned reference, so the 2 s just set stay as they
  // are.
  brain->defaultBlend().m_Style = CameraBlendStyle::Cut;
  a->setPriority(30);
  Frames(1);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FLOAT_EQ(x(), 0.f);
}

// Both cameras have priority 10, so only the order of enabling decides. Switching a off and on
// again makes it the latest, and hiding its object hands the choice back to b.
TEST_F(CameraBrainTest, LiveCamerasOnlyAndTiesGoToTheLatestEnabled) {
  VirtualCamera* a = MakeVirtual("A", 10, {1.f, 0.f, 0.f});
  VirtualCamera* b = MakeVirtual("B", 10, {2.f, 0.f, 0.f});
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), b);
  a->setEnabled(false);
  a->setEnabled(true);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), a);
  a->gameObject().SetActive(false);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), b);
  b->setEnabled(false);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), nullptr);
  // An arbitrary place no virtual camera has used, so any write by the brain would show.
  camera->transform().setPosition({7.f, 7.f, 7.f});
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  EXPECT_EQ(camera->transform().position(), Vec3(7.f)) << "no live virtual camera leaves the camera alone";
}

TEST_F(CameraBrainTest, ACameraLeavesWhenDestroyedOrHiddenUnderAnInactiveParentAndComesBackWhenShown) {
  VirtualCamera* low = MakeVirtual("Low", 1, {1.f, 0.f, 0.f});
  VirtualCamera* high = MakeVirtual("High", 50, {2.f, 0.f, 0.f});
  GameObject* rig = GameObject::Create("Rig");
  rig->SetActive(false);
  // Being parented under an inactive object is enough to drop out; the camera's own enabled flag
  // is not touched.
  high->transform().SetParent(&rig->transform());
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), low);
  rig->SetActive(true);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), high);
  // The high camera is a child of the rig by now, so it goes with it.
  GameObject::Destroy(rig);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), high) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), low);
  // The rig went at the end of the previous frame, so the brain gets one more frame to choose
  // again before it is asked.
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), low);
  GameObject::DestroyImmediate(low);
  EXPECT_EQ(CameraBrain::FindBestVirtualCamera(), nullptr);
  // Priority 0 is enough when no other camera is live.
  EXPECT_EQ(MakeVirtual("Next", 0, {3.f, 0.f, 0.f}), CameraBrain::FindBestVirtualCamera());
}

TEST_F(CameraBrainTest, VirtualCameraFollowsAndLooksAtItsTargets) {
  auto* farmer = GameObject::Create("Player");
  farmer->transform().setPosition({3.f, 0.f, 4.f});
  VirtualCamera* v = MakeVirtual("CM_Follow", 10, {0.f, 0.f, 0.f});
  v->setFollow(&farmer->transform());
  v->setLookAt(&farmer->transform());
  v->setFollowOffset({0.f, 10.f, -10.f});
  Frames(1);
  // Target (3, 0, 4) plus offset (0, 10, -10). The virtual camera's own starting position plays no
  // part.
  EXPECT_EQ(camera->transform().position(), Vec3(3.f, 10.f, -6.f));
  const Vec3 screen = camera->WorldToScreenPoint(farmer->transform().position());
  // Looking at the target puts it in the middle of the 1080 x 1920 screen.
  EXPECT_NEAR(screen.x, 540.f, 1e-2f);
  EXPECT_NEAR(screen.y, 960.f, 1e-2f);
  farmer->transform().setPosition({8.f, 0.f, 4.f});
  // A single frame covers the whole 5 units, so the follow has no lag in this setup.
  Frames(1);
  EXPECT_EQ(camera->transform().position(), Vec3(8.f, 10.f, -6.f));
  GameObject::DestroyImmediate(farmer);
  Frames(1);  // a lost target leaves the view where it was
  EXPECT_EQ(camera->transform().position(), Vec3(8.f, 10.f, -6.f));
}

}  // namespace
