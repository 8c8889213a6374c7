// The renderer's picture of small scenes, read back from a real GL context on a virtual display:
// lit shapes with their shadow and outline, labels hidden behind what stands before them, the UI
// on top, and the feedback the phone would give (the ad placeholder, the vibration's shake,
// particles). Run under xvfb-run: without a display the test starts itself again under it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/device/AdScreen.h"
#include "platform/device/Vibration.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/view/MeshView.h"
#include "platform/view/WorldText.h"
#include "render/FrameRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include <glm/gtc/matrix_transform.hpp>

#include "render/world/Frustum.h"
#include "render/world/ShapeMesh.h"
#include "render/world/WorldView.h"
#include "support/GlChildEnv.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace {

using namespace engine;

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Runs the current test again on a virtual display; true when this process should go on itself.
bool OnADisplay() {
  if (HasDisplay()) return true;
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    std::cout << "xvfb-run is not installed (./run installs it): nothing to draw on\n";
    return false;
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
  const std::string command = std::string(farmtest::kGlChildEnv) + "xvfb-run -a -s '-screen 0 1024x768x24' /proc/" + std::to_string(::getpid()) +
                              "/exe --gtest_filter=" + filter + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "the test failed on the virtual display: run it under xvfb-run";
  return false;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  int sum() const { return r + g + b; }
};

class FrameRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FARM_SKIP_IN_BROWSER_BUILD("a desktop window (OpenGL 3.3 on a display)");
    if (!OnADisplay()) {
      skipped = true;
      return;
    }
    window = std::make_unique<render::Window>(render::WindowOptions{540, 960, "test", false});
    WorldOptions options;
    options.persistentDataPath = data.Path();
    world = std::make_unique<World>(options);
    world->SetRealClock([this] { return now; });
    world->scenes().CreateScene("Test");
    Screen::SetSize(540, 960);
    renderer = std::make_unique<render::FrameRenderer>(render::FontFiles::Choose({}, {}));

    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag(Camera::kMainCameraTag);
    eye->transform().setPosition({0.f, 6.f, -8.f});
    eye->transform().setRotation(math::FromEuler({35.f, 0.f, 0.f}));
    camera = eye->AddComponent<Camera>();
    camera->setFieldOfView(45.f);
    Shape("Floor", MeshShape::Box, {0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f}, {0.5f, 0.8f, 0.4f, 1.f});
  }
  void TearDown() override {
    renderer.reset();
    world.reset();
    window.reset();
  }

  MeshView* Shape(const char* name, MeshShape shape, Vec3 at, Vec3 size, Vec4 color) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    auto* view = go->AddComponent<MeshView>();
    view->setShape(shape);
    view->setSize(size);
    view->setColor(color);
    return view;
  }
  // One frame of the world, drawn and read back.
  render::Pixels Frame() {
    world->Step();
    renderer->Draw({540, 960});
    return render::ReadFramebuffer(540, 960);
  }
  // The pixel where the camera sees a world point.
  static Rgb At(const render::Pixels& p, const Camera& camera, Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return At(p, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Screen point (origin bottom-left) in the picture (rows from the top).
  static Rgb At(const render::Pixels& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(p.height - 1 - y) * p.width + x) * 3;
    return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
  }
  static int Differing(const render::Pixels& a, const render::Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
      n += std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) + std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > 30;
    return n;
  }

  bool skipped = false;
  double now = 1.0;
  farmtest::TempDir data;
  std::unique_ptr<render::Window> window;
  std::unique_ptr<World> world;
  std::unique_ptr<render::FrameRenderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(FrameRendererTest, ShapesAreLitShadowedAndOutlinedUnderTheSky) {
  if (skipped) return;
  Shape("Crate", MeshShape::Box, {0.f, 0.5f, 0.f}, glm::vec3(1.f), {0.9f, 0.2f, 0.2f, 1.f});
  const render::Pixels p = Frame();
  const Rgb crate = At(p, *camera, {0.f, 0.5f, -0.5f});
  EXPECT_GT(crate.r, crate.g + 60) << "the red crate's front";
  const Rgb top = At(p, *camera, {0.f, 1.f, 0.f});
  EXPECT_NE(top.sum(), crate.sum()) << "faces turned differently to the sun are lit differently";
  // The sun stands behind the camera's left: the crate's shadow falls to its right and back.
  const Rgb shaded = At(p, *camera, {0.7f, 0.f, 0.85f});
  const Rgb open = At(p, *camera, {-3.f, 0.f, -2.f});
  EXPECT_LT(shaded.sum(), open.sum() * 0.85) << "no shadow beside the crate";
  // Along the row through the crate, its rim is darker than both the crate and the floor.
  const Vec3 mid = camera->WorldToScreenPoint({0.f, 0.5f, -0.5f});
  int darkest = 1000;
  for (int x = 0; x < 540; ++x) darkest = std::min(darkest, At(p, x, static_cast<int>(mid.y)).sum());
  EXPECT_LT(darkest, std::min(crate.sum(), open.sum()) / 2) << "no outline";
  // Above the floor's far edge: the sky.
  const Rgb sky = At(p, 270, 955);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 180);
}

TEST_F(FrameRendererTest, ALabelShowsInFrontAndHidesBehindAWall) {
  if (skipped) return;
  GameObject* plate = GameObject::Create("Plate");
  auto* price = plate->AddComponent<WorldText>();
  price->setText("888");
  price->setSize(1.f);
  price->setColor({1.f, 1.f, 1.f, 1.f});
  const auto whiteAround = [&](const render::Pixels& p) {
    const Vec3 s = camera->WorldToScreenPoint({0.f, 1.f, 0.f});
    int white = 0;
    for (int y = static_cast<int>(s.y) - 25; y < static_cast<int>(s.y) + 25; ++y)
      for (int x = static_cast<int>(s.x) - 60; x < static_cast<int>(s.x) + 60; ++x) white += At(p, x, y).sum() > 720;
    return white;
  };
  plate->transform().setPosition({0.f, 1.f, 0.f});
  EXPECT_GT(whiteAround(Frame()), 100) << "the figures show";
  // A wall between the camera and the label.
  Shape("Wall", MeshShape::Box, {0.f, 1.5f, -2.f}, {4.f, 3.f, 0.2f}, {0.4f, 0.3f, 0.2f, 1.f});
  EXPECT_EQ(whiteAround(Frame()), 0) << "seen through the wall";
}

TEST_F(FrameRendererTest, ALabelUnderTheHudIsLeftOutAndShowsAgainOnceClearOfIt) {
  if (skipped) return;
  GameObject* plate = GameObject::Create("Plate");
  plate->transform().setPosition({0.f, 1.f, 0.f});
  auto* price = plate->AddComponent<WorldText>();
  price->setText("4800");
  price->setSize(1.f);
  price->setColor({1.f, 1.f, 1.f, 1.f});
  const Vec3 s = camera->WorldToScreenPoint({0.f, 1.f, 0.f});
  const auto whiteAround = [&](const render::Pixels& p) {
    int white = 0;
    for (int y = static_cast<int>(s.y) - 25; y < static_cast<int>(s.y) + 25; ++y)
      for (int x = static_cast<int>(s.x) - 60; x < static_cast<int>(s.x) + 60; ++x) white += At(p, x, y).sum() > 600;
    return white;
  };
  // A see-through counter over the label's place, as the HUD's coin counter is.
  GameObject* root = GameObject::Create("UI");
  root->AddComponent<Canvas>();
  root->AddComponent<UIRect>();
  GameObject* counter = GameObject::Create("Counter", &root->transform());
  auto* rect = counter->AddComponent<UIRect>();
  rect->setSizeDelta({200.f, 60.f});
  rect->setAnchoredPosition({s.x - 270.f, s.y - 480.f + 10.f});
  counter->AddComponent<Image>()->setColor({0.1f, 0.1f, 0.1f, 0.2f});
  EXPECT_EQ(whiteAround(Frame()), 0) << "the label reads through the counter";
  EXPECT_EQ(renderer->stats().labelsHidden, 1u);
  // The counter moves off: the figures are back.
  rect->setAnchoredPosition({0.f, 400.f});
  EXPECT_GT(whiteAround(Frame()), 100);
  EXPECT_EQ(renderer->stats().labelsHidden, 0u);
  // A backdrop over the whole screen (a panel dimming the farm) is not the HUD: labels stay.
  rect->setAnchoredPosition({0.f, 0.f});
  rect->setSizeDelta({540.f, 960.f});
  Frame();
  EXPECT_EQ(renderer->stats().labelsHidden, 0u);
}

TEST_F(FrameRendererTest, AFarLabelKeepsAReadableHeight) {
  if (skipped) return;
  // Far off across the floor, a label a tenth of a unit tall would be a pixel or two.
  GameObject* plate = GameObject::Create("Plate");
  plate->transform().setPosition({0.f, 1.f, 9.f});
  auto* price = plate->AddComponent<WorldText>();
  price->setText("888");
  price->setSize(0.1f);
  price->setColor({1.f, 1.f, 1.f, 1.f});
  const render::Pixels p = Frame();
  const Vec3 s = camera->WorldToScreenPoint({0.f, 1.f, 9.f});
  int rows = 0;
  for (int y = static_cast<int>(s.y) - 40; y < static_cast<int>(s.y) + 40; ++y) {
    bool white = false;
    for (int x = static_cast<int>(s.x) - 60; x < static_cast<int>(s.x) + 60 && !white; ++x) white = At(p, x, y).sum() > 720;
    rows += white;
  }
  EXPECT_GE(rows, 12) << "the figures are " << rows << " pixels tall";
}

TEST_F(FrameRendererTest, TheUiIsPaintedOverTheWorld) {
  if (skipped) return;
  GameObject* root = GameObject::Create("UI");
  root->AddComponent<Canvas>();
  root->AddComponent<UIRect>();
  GameObject* panel = GameObject::Create("Panel", &root->transform());
  panel->AddComponent<UIRect>()->setSizeDelta({300.f, 120.f});
  panel->AddComponent<Image>()->setColor({0.1f, 0.2f, 0.9f, 1.f});
  GameObject* label = GameObject::Create("Label", &panel->transform());
  label->AddComponent<UIRect>()->setSizeDelta({300.f, 120.f});
  auto* text = label->AddComponent<Text>();
  text->setText("MAX 升级");
  text->setFontSize(60);
  text->setColor({1.f, 1.f, 1.f, 1.f});
  Frame();                              // the Chinese characters join the font atlas
  const render::Pixels p = Frame();
  const Rgb corner = At(p, 270 - 140, 480 - 50);
  EXPECT_GT(corner.b, corner.r + 100) << "the panel's blue";
  int white = 0;
  for (int y = 450; y < 510; ++y)
    for (int x = 130; x < 410; ++x) white += At(p, x, y).sum() > 700;
  EXPECT_GT(white, 300) << "the label's letters";
  // The Chinese half of the label is drawn too, right of the middle.
  int whiteRight = 0;
  for (int y = 450; y < 510; ++y)
    for (int x = 275; x < 410; ++x) whiteRight += At(p, x, y).sum() > 700;
  EXPECT_GT(whiteRight, 150);
}

TEST_F(FrameRendererTest, TheAdPlaceholderCoversTheScreenForAMoment) {
  if (skipped) return;
  const render::Pixels before = Frame();
  AdScreen::Get().ShowPlaceholder(AdScreen::Kind::RewardVideo, "DoubleCoins");
  const render::Pixels shown = Frame();
  int dark = 0;
  for (std::size_t i = 0; i + 2 < shown.rgb.size(); i += 3) dark += shown.rgb[i] + shown.rgb[i + 1] + shown.rgb[i + 2] < 120;
  EXPECT_GT(dark, static_cast<int>(shown.rgb.size() / 3 * 8 / 10));
  now += 2.0;
  EXPECT_EQ(Differing(Frame(), before), 0) << "gone after its moment";
}

TEST_F(FrameRendererTest, AVibrationShakesThePictureWhileItLasts) {
  if (skipped) return;
  Shape("Crate", MeshShape::Box, {0.f, 0.5f, 0.f}, glm::vec3(1.f), {0.9f, 0.2f, 0.2f, 1.f});
  const render::Pixels still = Frame();
  Vibration::Get().Vibrate(400, 255);
  now += 0.03;
  EXPECT_GT(Differing(Frame(), still), 500) << "the picture does not move";
  now += 0.5;
  EXPECT_EQ(Differing(Frame(), still), 0) << "still shaking after the pulse";
}

TEST_F(FrameRendererTest, APlayingEffectThrowsParticles) {
  if (skipped) return;
  GameObject* fx = GameObject::Create("Fx");
  auto* effect = fx->AddComponent<ParticleEffect>();
  const render::Pixels still = Frame();
  effect->Play();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_GT(Differing(Frame(), still), 50);
  for (int i = 0; i < 90; ++i) Frame();  // the effect and its particles are over
  EXPECT_EQ(Differing(Frame(), still), 0);
}

// A pile far out of sight costs nothing, a shape just off screen still casts its shadow onto it.
TEST_F(FrameRendererTest, EachPassDrawsOnlyWhatItCanSee) {
  if (skipped) return;
  Shape("Crate", MeshShape::Box, {0.f, 0.5f, 0.f}, glm::vec3(1.f), {0.9f, 0.2f, 0.2f, 1.f});
  Frame();
  const render::WorldDrawStats alone = renderer->stats().world;
  EXPECT_EQ(alone.inPicture, 2u) << "the floor and the crate";
  EXPECT_EQ(alone.inShadow, 2u);

  // A thousand boxes far off: neither the picture nor the shadow map draws them.
  for (int i = 0; i < 1000; ++i) Shape("Far", MeshShape::Box, {200.f, 0.3f * i, 0.f}, {0.6f, 0.25f, 0.5f}, glm::vec4(0.7f));
  Frame();
  EXPECT_EQ(renderer->stats().world.triangles, alone.triangles);
  EXPECT_EQ(renderer->stats().world.drawCalls, alone.drawCalls);

  // A tall post just beyond the left edge of the picture, sun-side of what the camera sees.
  const render::WorldView view = render::WorldView::FromCamera(*camera);
  const glm::mat4 clipToWorld = glm::inverse(view.viewProjection());
  const glm::vec4 nearEdge = clipToWorld * glm::vec4(-1.f, -0.3f, -1.f, 1.f);
  const glm::vec4 farEdge = clipToWorld * glm::vec4(-1.f, -0.3f, 1.f, 1.f);
  const Vec3 a = Vec3(nearEdge) / nearEdge.w, b = Vec3(farEdge) / farEdge.w;
  const Vec3 edge = a + (b - a) * (a.y / (a.y - b.y));  // on the ground
  const Vec3 base = edge + Vec3(-1.2f, 0.f, 0.f);
  const Vec3 postSize(0.4f, 6.f, 0.4f);
  glm::mat4 postModel = glm::translate(glm::mat4(1.f), base + Vec3(0.f, 3.f, 0.f));
  postModel = glm::scale(postModel, postSize);
  ASSERT_FALSE(render::Frustum(view.viewProjection()).MayContain(render::WorldBounds::OfUnitShape(postModel)));
  // Its shadow, cast away from the sun, ends inside the picture.
  const Vec3 towardSun = renderer->worldRenderer().sun().towardSun;
  const Vec3 shade = base + (Vec3(-towardSun.x, 0.f, -towardSun.z) / towardSun.y) * 4.5f;
  const Vec3 onScreen = camera->WorldToScreenPoint(shade);
  ASSERT_GT(onScreen.x, 5.f);
  const Rgb open = At(Frame(), *camera, shade);
  Shape("Post", MeshShape::Box, base + Vec3(0.f, 3.f, 0.f), postSize, {0.5f, 0.4f, 0.3f, 1.f});
  const render::Pixels withPost = Frame();
  EXPECT_EQ(renderer->stats().world.inPicture, alone.inPicture) << "the post is off screen";
  EXPECT_EQ(renderer->stats().world.inShadow, alone.inShadow + 1) << "but casts into the shadow map";
  EXPECT_LT(At(withPost, *camera, shade).sum(), open.sum() * 0.85) << "the shadow of the post is missing";

  // A crate beyond the right edge throws its shadow away from the picture: the shadow map leaves
  // it out, though it stands in the sun's square.
  const glm::vec4 rightNear = clipToWorld * glm::vec4(1.f, -0.3f, -1.f, 1.f);
  const glm::vec4 rightFar = clipToWorld * glm::vec4(1.f, -0.3f, 1.f, 1.f);
  const Vec3 ra = Vec3(rightNear) / rightNear.w, rb = Vec3(rightFar) / rightFar.w;
  const Vec3 rightBase = ra + (rb - ra) * (ra.y / (ra.y - rb.y)) + Vec3(1.5f, 0.f, 0.f);
  const glm::mat4 rightModel = glm::translate(glm::mat4(1.f), rightBase + Vec3(0.f, 0.5f, 0.f));
  const render::WorldBounds rightBounds = render::WorldBounds::OfUnitShape(rightModel);
  ASSERT_FALSE(render::Frustum(view.viewProjection()).MayContain(rightBounds));
  ASSERT_TRUE(render::Frustum(renderer->worldRenderer().sun().ShadowViewProjection(view, 2048)).MayContain(rightBounds));
  Shape("Crate beyond the right edge", MeshShape::Box, rightBase + Vec3(0.f, 0.5f, 0.f), Vec3(1.f), {0.5f, 0.4f, 0.3f, 1.f});
  Frame();
  EXPECT_EQ(renderer->stats().world.inPicture, alone.inPicture);
  EXPECT_EQ(renderer->stats().world.inShadow, alone.inShadow + 1) << "only the post casts onto the picture";
}

// Leaving out what a pass cannot see changes nothing on screen: shapes all round the view's
// edges, near the eye, tall and far, with their shadows, look the same drawn with and without it.
TEST_F(FrameRendererTest, CullingLeavesThePictureAsItWas) {
  if (skipped) return;
  for (int i = 0; i < 16; ++i) {
    const float turn = static_cast<float>(i) * 0.3927f;  // round the point the camera looks at
    const float reach = 4.f + static_cast<float>(i % 4) * 3.f;
    const Vec3 at(std::cos(turn) * reach, 0.f, 2.f + std::sin(turn) * reach);
    const float tall = 0.5f + static_cast<float>(i % 5) * 1.5f;
    Shape("Post", MeshShape::Box, at + Vec3(0.f, tall * 0.5f, 0.f), {0.5f, tall, 0.5f}, {0.8f, 0.6f, 0.3f, 1.f});
    Shape("Ball", MeshShape::Sphere, at + Vec3(0.8f, 0.3f, 0.f), glm::vec3(0.6f), {0.9f, 0.9f, 0.2f, 1.f});
  }
  Shape("Tower", MeshShape::Box, {-1.f, 10.f, -2.f}, {0.6f, 20.f, 0.6f}, {0.5f, 0.3f, 0.2f, 1.f});
  Shape("Glass", MeshShape::Box, {1.f, 0.5f, 0.f}, glm::vec3(1.f), {0.6f, 0.8f, 1.f, 0.5f});
  const render::Pixels culled = Frame();
  const render::WorldDrawStats some = renderer->stats().world;
  const glm::ivec4 texels = renderer->worldRenderer().shadowTexelsDrawn();
  renderer->worldRenderer().settings().cull = false;
  const render::Pixels all = Frame();
  EXPECT_LT(some.instances, renderer->stats().world.instances) << "nothing was left out: the scene does not test it";
  EXPECT_LT(static_cast<long>(texels.z) * texels.w, 2048L * 2048L) << "the whole shadow map was drawn";
  EXPECT_EQ(Differing(culled, all), 0);
}

TEST_F(FrameRendererTest, ASmallEggFarOffIsDrawnCoarseAndStillShows) {
  if (skipped) return;
  Shape("Ball", MeshShape::Sphere, {-2.f, 0.5f, 0.f}, glm::vec3(1.f), {0.2f, 0.3f, 0.9f, 1.f});
  Frame();
  EXPECT_EQ(renderer->stats().world.lowDetail, 0u) << "a ball near the eye keeps its fine mesh";
  const std::size_t fine = renderer->stats().world.triangles;
  const Vec3 at(1.5f, 0.105f, 7.f);
  const Rgb ground = At(Frame(), *camera, at);
  Shape("Egg", MeshShape::Sphere, at, {0.16f, 0.21f, 0.16f}, {0.95f, 0.1f, 0.1f, 1.f});
  const render::Pixels p = Frame();
  EXPECT_GT(renderer->stats().world.lowDetail, 0u);
  // In its three passes (picture, outline, shadow) the egg costs fewer triangles than one pass
  // of the fine ball's mesh.
  EXPECT_LT(renderer->stats().world.triangles - fine, render::MakeSphereMesh().indices.size() / 3);
  const Rgb egg = At(p, *camera, at);
  EXPECT_GT(egg.r, egg.g + 80) << "the egg's red, where the ground showed " << ground.r << "," << ground.g;
}

// Eggs in the lower boxes of a pile cannot be seen and are left out, from the picture and the
// shadow map; the top box's eggs show, and the picture is the one drawn with every egg.
TEST_F(FrameRendererTest, EggsShutInAPileAreLeftOutAndThePictureStaysTheSame) {
  if (skipped) return;
  // The farm's camera: 12 up and 10 behind the middle of the view.
  camera->transform().setPosition({0.f, 12.f, -10.f});
  camera->transform().setRotation(math::FromEuler({50.f, 0.f, 0.f}));
  const Vec4 red{0.95f, 0.1f, 0.1f, 1.f};
  const int high = 8;
  for (const Vec3 at : {Vec3(-1.5f, 0.f, 0.f), Vec3(1.5f, 0.f, 0.5f), Vec3(0.f, 0.f, -1.5f)})
    for (int i = 0; i < high; ++i) {
      const float base = 0.3f * static_cast<float>(i);
      Shape("Box", MeshShape::Box, at + Vec3(0.f, base + 0.12f, 0.f), {0.66f, 0.24f, 0.48f}, {0.72f, 0.53f, 0.32f, 1.f});
      for (float x : {-0.16f, 0.16f})
        for (float z : {-0.11f, 0.11f})
          Shape("Egg", MeshShape::Sphere, at + Vec3(x, base + 0.265f, z), {0.16f, 0.21f, 0.16f}, red);
    }
  const render::Pixels leftOut = Frame();
  const render::WorldDrawStats some = renderer->stats().world;
  renderer->worldRenderer().settings().shutInBelowPixels = -1e9f;  // only eggs wholly inside boxes go
  const render::Pixels all = Frame();
  const render::WorldDrawStats every = renderer->stats().world;
  // Seven boxes of four eggs under each top box, left out of the picture and the shadow map.
  EXPECT_EQ(some.shutIn, 3u * 7u * 4u * 2u);
  EXPECT_EQ(every.shutIn, 0u);
  EXPECT_LT(some.triangles * 2, every.triangles);
  EXPECT_EQ(Differing(leftOut, all), 0);
  const Rgb top = At(leftOut, *camera, Vec3(-1.5f - 0.16f, 0.3f * (high - 1) + 0.37f, -0.11f));
  EXPECT_GT(top.r, top.g + 80) << "the top box's eggs show";
}

}  // namespace
