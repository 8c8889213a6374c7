#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectUtility.h"

using namespace engine;

namespace {

class CanvasTest : public farmtest::UITest {
 protected:
  Camera* MainCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->setTag(Camera::kMainCameraTag);
    go->transform().setPosition({0.f, 10.f, -10.f});
    go->transform().setEulerAngles({45.f, 0.f, 0.f});
    return go->AddComponent<Camera>();
  }
  CanvasScaler* ScaleFor1080Width() {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080.f, 1920.f});
    scaler->setMatchWidthOrHeight(0.f);
    return scaler;
  }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CanvasTest, WorldToCanvasOfAPointInFrontOfTheCamera) {
  Camera* camera = MainCamera();
  ScaleFor1080Width();
  Screen::SetSize(540, 960);  // half the reference size: 0.5 pixels per canvas unit
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

  // The point the camera looks at lands in the middle of the canvas.
  const Vec3 target = camera->transform().position() + camera->transform().forward() * 8.f;
  ExpectNear(canvas->WorldToCanvasPoint(target), {0.f, 0.f});

  // A point to the right and above, in canvas units: screen offset from the centre over the scale.
  const Vec3 offPoint = target + camera->transform().right() * 2.f + camera->transform().up() * 1.f;
  const Vec3 screen = camera->WorldToScreenPoint(offPoint);
  const Vec2 expected = (Vec2(screen) - Vec2(270.f, 480.f)) / 0.5f;
  ExpectNear(canvas->WorldToCanvasPoint(offPoint), expected);
  EXPECT_GT(expected.x, 0.f);
  EXPECT_GT(expected.y, 0.f);
  // Half a view height above the centre at depth 8 reaches the top edge: canvas y = 1920 / 2.
  const float halfHeight = 8.f * std::tan(glm::radians(30.f));
  ExpectNear(canvas->WorldToCanvasPoint(target + camera->transform().up() * halfHeight), {0.f, 960.f}, 0.05f);
}

TEST_F(CanvasTest, ScreenToCanvasIsTheSameThroughACameraCanvas) {
  ScaleFor1080Width();
  const Vec2 screen{900.f, 300.f};
  const Vec2 overlay = canvas->ScreenToCanvasPoint(screen);
  ExpectNear(overlay, {360.f, -660.f});

  auto* uiCameraObject = GameObject::Create("UICamera");
  uiCameraObject->transform().setPosition({100.f, 0.f, 0.f});
  uiCameraObject->transform().setEulerAngles({0.f, 30.f, 0.f});
  canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->setWorldCamera(uiCameraObject->AddComponent<Camera>());
  canvas->setPlaneDistance(50.f);
  ExpectNear(canvas->ScreenToCanvasPoint(screen), overlay, 0.05f);

  // A widget at that canvas point is under that screen point.
  int clicks = 0;
  MakeButton("Buy", overlay, {20.f, 20.f}, clicks);
  pointer.Tap(screen);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, CameraCanvasCatchesThePointerOnlyInsideTheViewport) {
  auto* uiCamera = GameObject::Create("UICamera")->AddComponent<Camera>();
  uiCamera->setOrthographic(true);
  canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->setWorldCamera(uiCamera);
  uiCamera->setRect({0.f, 0.25f, 1.f, 0.5f});  // a letterbox: screen y 480 .. 1440
  int clicks = 0;
  // A banner centred on the canvas's top edge: its upper half reaches into the bar above.
  auto* rect = MakeButton("Banner", {0.f, 0.f}, {1080.f, 400.f}, clicks)->gameObject().GetComponent<UIRect>();
  rect->setAnchorMin({0.5f, 1.f});
  rect->setAnchorMax({0.5f, 1.f});
  rect->setAnchoredPosition({0.f, 0.f});
  pointer.Tap({540.f, 1430.f});
  EXPECT_EQ(clicks, 1);
  pointer.Press({540.f, 1450.f});
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  pointer.Release();
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, AnchorsFollowTheScreenAndTransformMovesAreAdopted) {
  // A bar stretched along the top edge, 100 units high, hanging below its anchor.
  auto* bar = Widget("TopBar", {0.f, 0.f}, {0.f, 100.f});
  auto* rect = bar->GetComponent<UIRect>();
  rect->setAnchorMin({0.f, 1.f});
  rect->setAnchorMax({1.f, 1.f});
  rect->setPivot({0.5f, 1.f});
  rect->setAnchoredPosition({0.f, 0.f});
  EXPECT_FLOAT_EQ(rect->rect().width, 1080.f);
  EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(*rect, {10.f, 1850.f}, nullptr));
  EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(*rect, {10.f, 1800.f}, nullptr));

  Screen::SetSize(720, 1280);
  rect->Layout();
  EXPECT_FLOAT_EQ(rect->rect().width, 720.f);
  EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(*rect, {10.f, 1250.f}, nullptr));

  // A tween moves the Transform; the layout takes that as the new anchored position.
  auto* icon = Widget("MoneyIcon", {0.f, 0.f}, {50.f, 50.f});
  icon->transform().setLocalPosition({120.f, -40.f, 0.f});
  EXPECT_EQ(icon->GetComponent<UIRect>()->anchoredPosition(), Vec2(120.f, -40.f));
  Frames(1);
  EXPECT_EQ(icon->transform().localPosition(), Vec3(120.f, -40.f, 0.f));
}

TEST_F(CanvasTest, NestedCanvasKeepsItsAuthoredRectangle) {
  // A popup with its own canvas, 200 x 100 units, its corner 150 x 100 units from the screen's
  // bottom-left corner; its close button fills its top-right quarter.
  auto* popup = Widget("Popup", {150.f, 100.f}, {200.f, 100.f});
  auto* rect = popup->GetComponent<UIRect>();
  rect->setAnchorMin({0.f, 0.f});
  rect->setAnchorMax({0.f, 0.f});
  rect->setPivot({0.f, 0.f});
  popup->AddComponent<Canvas>();
  int clicks = 0;
  auto* close = MakeButton("Close", {50.f, 25.f}, {100.f, 50.f}, clicks, &popup->transform());
  Frames(1);

  EXPECT_EQ(rect->anchorMin(), Vec2(0.f));
  EXPECT_EQ(rect->pivot(), Vec2(0.f));
  EXPECT_EQ(rect->sizeDelta(), Vec2(200.f, 100.f));
  EXPECT_EQ(rect->anchoredPosition(), Vec2(150.f, 100.f));
  EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(*close->gameObject().GetComponent<UIRect>(),
                                                        {340.f, 190.f}, nullptr));
  pointer.Tap({340.f, 190.f});
  pointer.Tap({540.f, 960.f});  // where a popup stretched over the screen would have put it
  EXPECT_EQ(clicks, 1);
}

// The canvas lays out again only after a change; each kind of change still lands every widget
// where its rectangle says.
TEST_F(CanvasTest, WidgetsFollowEachKindOfChangeOnTheNextFrame) {
  auto* panel = Widget("Panel", {0.f, 0.f}, {0.f, 0.f});
  auto* panelRect = panel->GetComponent<UIRect>();
  panelRect->setAnchorMin({0.f, 0.f});
  panelRect->setAnchorMax({1.f, 1.f});
  // Pinned to the panel's top-right and bottom-left corners.
  auto* corner = Widget("Corner", {0.f, 0.f}, {10.f, 10.f}, &panel->transform());
  auto* cornerRect = corner->GetComponent<UIRect>();
  cornerRect->setAnchorMin({1.f, 1.f});
  cornerRect->setAnchorMax({1.f, 1.f});
  cornerRect->setPivot({1.f, 1.f});
  auto* low = Widget("Low", {0.f, 0.f}, {10.f, 10.f}, &panel->transform());
  auto* lowRect = low->GetComponent<UIRect>();
  lowRect->setAnchorMin({0.f, 0.f});
  lowRect->setAnchorMax({0.f, 0.f});
  lowRect->setPivot({0.f, 0.f});
  Frames(2);
  EXPECT_EQ(corner->transform().localPosition(), Vec3(540.f, 960.f, 0.f));

  Screen::SetSize(720, 1280);  // the screen
  Frames(1);
  EXPECT_EQ(corner->transform().localPosition(), Vec3(360.f, 640.f, 0.f));

  panelRect->setSizeDelta({-100.f, -100.f});  // a rectangle's setting
  Frames(1);
  EXPECT_EQ(corner->transform().localPosition(), Vec3(310.f, 590.f, 0.f));

  low->SetActive(false);  // changed while hidden, shown again
  panelRect->setSizeDelta({0.f, 0.f});
  Frames(1);
  low->SetActive(true);
  Frames(1);
  EXPECT_EQ(low->transform().localPosition(), Vec3(-360.f, -640.f, 0.f));

  auto* box = Widget("Box", {0.f, 0.f}, {200.f, 100.f});  // a new parent
  Frames(1);
  corner->transform().SetParent(&box->transform(), false);
  Frames(1);
  EXPECT_EQ(corner->transform().localPosition(), Vec3(100.f, 50.f, 0.f));

  corner->transform().setLocalPosition({90.f, 40.f, 0.f});  // a move of its Transform, adopted
  Frames(1);
  EXPECT_EQ(corner->transform().localPosition(), Vec3(90.f, 40.f, 0.f));
  box->GetComponent<UIRect>()->setSizeDelta({400.f, 200.f});  // and kept relative to its anchor
  Frames(1);
  EXPECT_EQ(corner->transform().localPosition(), Vec3(190.f, 90.f, 0.f));
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
