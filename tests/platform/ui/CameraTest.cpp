/*
 * Checks the mapping between world points and pixels, and the choice of the main camera, in a
 * headless world. The conversion tests move, turn or re-frame one camera and convert straight
 * away, with no frame run in between, so each result has to reflect the current transform,
 * viewport and screen size. The selection tests change tags, enabled flags, active state and
 * lifetime, then ask for the main camera again. Expected pixels assume the 1080 x 1920 screen a
 * new world starts with, unless a test sets another size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraTest : public farmtest::WorldTest {
 protected:
  // The default tag makes the camera a candidate for Camera::main(); pass another tag for one that
  // must never be chosen.
  Camera* MakeCamera(const char* name = "Main Camera", const char* tag = Camera::kMainCameraTag) {
    auto* go = GameObject::Create(name);
    go->setTag(tag);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ViewportChangeMovesWorldToScreenPoint) {
  Camera* camera = MakeCamera();
  const Vec3 ahead{0.f, 0.f, 10.f};
  const Vec3 above{0.f, 1.f, 10.f};  // tan(30 deg) * 10 = 5.7735 is half the view height at that depth
  struct Case {
    const char* name;
    Rect viewport;
    Vec3 ahead, above;
  };
  // The viewport's centre gives the pixel for the point ahead: the right half spans x 540 to 1080,
  // so 810. Its height alone sets the vertical scale: the letterbox has 675 pixels per half
  // height, so one unit up is 675 / 5.7735 = 116.9 pixels, against 166.3 on the full screen. A
  // width of 1 starting at 0.5 is cut to 0.5, which gives the right half again.
  const std::vector<Case> cases{
      {"full screen", {0.f, 0.f, 1.f, 1.f}, {540.f, 960.f, 10.f}, {540.f, 960.f + 960.f / 5.7735027f, 10.f}},
      {"right half", {0.5f, 0.f, 0.5f, 1.f}, {810.f, 960.f, 10.f}, {810.f, 960.f + 960.f / 5.7735027f, 10.f}},
      // The 4:5 letterbox of the debug panel on a 1080 x 1920 screen: 1350 pixels high from y 285.
      {"letterbox", {0.f, 0.1484375f, 1.f, 0.703125f}, {540.f, 960.f, 10.f}, {540.f, 960.f + 675.f / 5.7735027f, 10.f}},
      {"clipped to the screen", {0.5f, 0.f, 1.f, 1.f}, {810.f, 960.f, 10.f}, {810.f, 960.f + 960.f / 5.7735027f, 10.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->setRect(c.viewport);
    ExpectNear(camera->WorldToScreenPoint(ahead), c.ahead, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint(above), c.above, 1e-2f);
  }
}

TEST_F(CameraTest, ScreenAndWorldConversionsAreInverse) {
  Camera* camera = MakeCamera();
  camera->transform().setPosition({3.f, 12.f, -8.f});
  camera->transform().setEulerAngles({40.f, 25.f, 0.f});
  const std::vector<Vec3> points{{0.f, 0.f, 0.f}, {5.f, 1.f, 4.f}, {-3.f, 0.5f, 2.f}};
  for (bool ortho : {false, true}) {
    // The second viewport is offset and smaller, so a conversion that left out either its origin
    // or its size would fail here, though it would pass on the full screen.
    for (Rect viewport : {Rect{0.f, 0.f, 1.f, 1.f}, Rect{0.1f, 0.2f, 0.5f, 0.6f}}) {
      SCOPED_TRACE(ortho ? "orthographic" : "perspective");
      camera->setOrthographic(ortho);
      camera->setRect(viewport);
      for (const Vec3& p : points) {
        const Vec3 screen = camera->WorldToScreenPoint(p);
        EXPECT_GT(screen.z, 0.f);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f);
        // Dropping z leaves only a direction to test, as the depth is what lets ScreenToWorldPoint
        // return the exact point.
        const Ray ray = camera->ScreenPointToRay(Vec2(screen));
        const Vec3 toPoint = p - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.f, 1e-3f) << "the ray passes through it";
        // The cross product is also zero for a point behind the origin, so the sign of the dot
        // product is needed to show the ray heads towards it.
        EXPECT_GT(glm::dot(ray.direction, toPoint), 0.f);
        ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(p)), screen, 1e-2f);
      }
    }
  }
}

TEST_F(CameraTest, FollowsTheEngineAxesAndTheScreenSize) {
  Camera* camera = MakeCamera();
  camera->transform().setEulerAngles({0.f, 90.f, 0.f});  // yaw 90 looks along +X
  ExpectNear(camera->WorldToScreenPoint({10.f, 0.f, 0.f}), {540.f, 960.f, 10.f}, 1e-2f);
  EXPECT_GT(camera->WorldToScreenPoint({10.f, 0.f, -1.f}).x, 540.f) << "-Z is to the right when facing +X";
  EXPECT_LT(camera->WorldToScreenPoint({-10.f, 0.f, 0.f}).z, 0.f) << "behind the camera";
  Screen::SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.f / 1080.f);
  ExpectNear(camera->WorldToScreenPoint({10.f, 0.f, 0.f}), {960.f, 540.f, 10.f}, 1e-2f);
  // Each side is held to at least 1, which keeps the aspect ratio's divisor above zero.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("UICamera", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera();
  EXPECT_EQ(Camera::main(), main);
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->setEnabled(true);
  main->setDepth(-1.f);
  ui->setDepth(1.f);
  // The UI camera was created first, so this order can only come from depth, lowest first.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, ui}));
  main->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OfSeveralMainCamerasTheFirstInTheScenesOrderIsMain) {
  Camera* ui = MakeCamera("UICamera", "Untagged");
  Camera* main = MakeCamera();
  EXPECT_EQ(Camera::main(), main);
  // Of two, the first in the scene's order; a destroyed one is forgotten.
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), main);
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Enabled last, yet main again: the order in the scene decides, not which camera was switched on
  // most recently.
  main->setEnabled(true);
  GameObject::DestroyImmediate(&ui->gameObject());
  EXPECT_EQ(Camera::main(), main);
  GameObject::DestroyImmediate(&main->gameObject());
  EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, EachWorldHasItsOwnScreenStartingAtThePortraitDefault) {
  Screen::SetSize(800, 600);
  {
    // The inner world is the current one until the block ends; after that the outer world's 800
    // must be back.
    World inner({dataPath()});
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
  }
  EXPECT_EQ(Screen::width(), 800);
}

}  // namespace
