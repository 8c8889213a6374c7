// What the renderer reads of the canvases: widgets on screen, in the order they are drawn.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "render/ui/UiSnapshot.h"
#include "render/world/WorldSnapshot.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using render::UiItem;

class UiSnapshotTest : public farmtest::WorldTest {
 protected:
  // Exactly half of the 1080 x 1920 reference in both directions, so the canvas scale is 0.5
  // whether it is taken from the width or the height.
  UiSnapshotTest() { Screen::SetSize(540, 960); }

  // A root canvas laid out for 1080 x 1920, as the game's are.
  Canvas* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080.f, 1920.f});
    go->AddComponent<UIRect>();
    return canvas;
  }
  template <class Graphic>
  Graphic* Widget(const char* name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* rect = go->AddComponent<UIRect>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return go->AddComponent<Graphic>();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const UiItem& item : snapshot.items()) names.push_back(item.kind == UiItem::Kind::Text ? item.text : item.sprite);
    return names;
  }
  // The order read from the scenes; the frame's renderer reads the canvases its world walk met,
  // which must paint the same.
  std::vector<std::string> Order() {
    snapshot.Collect(world().scenes());
    const std::vector<std::string> names = Names();
    render::WorldSnapshot walk;
    walk.Collect(world().scenes());
    snapshot.Collect(std::span<Canvas* const>(walk.canvases()));
    EXPECT_EQ(Names(), names) << "the world's walk found other canvases";
    return names;
  }

  render::UiSnapshot snapshot;
};

TEST_F(UiSnapshotTest, WidgetsLandOnScreenPixelsWithTheCanvasScale) {
  Canvas* canvas = MakeCanvas("UI", 0);
  auto* image = Widget<Image>("Panel", canvas->gameObject(), {100.f, -200.f}, {400.f, 200.f});
  image->setSprite("UIIcons/Panel");
  auto* label = Widget<Text>("Label", image->gameObject(), {0.f, 0.f}, {400.f, 100.f});
  label->setText("Lv. 3");
  label->setFontSize(40);
  Frames(1);
  snapshot.Collect(world().scenes());
  // Stops the test here if an item is absent, since the indexing below would run past the end.
  ASSERT_EQ(snapshot.items().size(), 2u);
  const UiItem& panel = snapshot.items()[0];
  // Half the reference size: the panel is 200 x 100 pixels, its centre 50 right, 100 below the middle.
  EXPECT_NEAR(panel.Min().x, 270.f + 50.f - 100.f, 1e-3f);
  EXPECT_NEAR(panel.Max().x, 270.f + 50.f + 100.f, 1e-3f);
  // Screen y counts upwards: the anchored -200 becomes 100 pixels below the middle at 480, and
  // half the 100 pixel height puts the lower edge at 330.
  EXPECT_NEAR(panel.Min().y, 480.f - 100.f - 50.f, 1e-3f);
  EXPECT_EQ(panel.sprite, "UIIcons/Panel");
  // The label is a child of the panel, so it comes after it.
  const UiItem& text = snapshot.items()[1];
  EXPECT_EQ(text.kind, UiItem::Kind::Text);
  // Font size 40 times the canvas scale of 0.5.
  EXPECT_NEAR(text.fontPixels, 20.f, 1e-3f);

  // A widget scaled up (a popping icon) writes bigger.
  label->transform().setLocalScale(glm::vec3(2.f));
  Frames(1);
  snapshot.Collect(world().scenes());
  // 40 x 0.5 x 2: the widget's own scale multiplies the canvas scale.
  EXPECT_NEAR(snapshot.items()[1].fontPixels, 40.f, 1e-3f);
}

TEST_F(UiSnapshotTest, DrawOrderFollowsCanvasesAndHierarchyAndHiddenPartsAreLeftOut) {
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* bottom = MakeCanvas("Bottom", 0);
  // The canvas made first has the higher sorting order, so creation order alone would give a
  // different list from the expected one.
  Widget<Image>("A", top->gameObject(), {0.f, 0.f}, {10.f, 10.f})->setSprite("top");
  Image* parent = Widget<Image>("B", bottom->gameObject(), {0.f, 0.f}, {10.f, 10.f});
  parent->setSprite("bottom");
  Widget<Image>("C", parent->gameObject(), {0.f, 0.f}, {10.f, 10.f})->setSprite("bottom child");
  Widget<Image>("D", bottom->gameObject(), {0.f, 0.f}, {10.f, 10.f})->setSprite("bottom later");
  Widget<Text>("Empty", bottom->gameObject(), {0.f, 0.f}, {10.f, 10.f});  // no text: nothing to draw
  Frames(1);
  // The lower sorting order comes first; inside a canvas a parent precedes its child, and the
  // child precedes the parent's next sibling.
  EXPECT_EQ(Order(), (std::vector<std::string>{"bottom", "bottom child", "bottom later", "top"}));

  parent->setEnabled(false);  // its children still show
  EXPECT_EQ(Order(), (std::vector<std::string>{"bottom child", "bottom later", "top"}));
  // Unlike disabling the Image alone, deactivating the object takes the whole branch with it.
  parent->gameObject().SetActive(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"bottom later", "top"}));
  top->setEnabled(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"bottom later"}));

  // A canvas seen through a camera is drawn under every overlay, whatever its sorting order.
  GameObject* cameraObject = GameObject::Create("UICamera");
  cameraObject->transform().setPosition({0.f, 0.f, -10.f});
  auto* camera = cameraObject->AddComponent<Camera>();
  // Its order of 100 is above the remaining overlay's 0, yet its widget is expected first.
  Canvas* world3d = MakeCanvas("Camera canvas", 100);
  world3d->setRenderMode(RenderMode::ScreenSpaceCamera);
  world3d->setWorldCamera(camera);
  world3d->setPlaneDistance(5.f);
  Widget<Image>("E", world3d->gameObject(), {0.f, 0.f}, {100.f, 100.f})->setSprite("through the camera");
  Frames(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"through the camera", "bottom later"}));
  // Its widget still lands where the camera sees it: centred on the screen.
  const glm::vec2 centre = (snapshot.items()[0].Min() + snapshot.items()[0].Max()) * 0.5f;
  // Half a pixel of slack here, against a thousandth for the overlay widgets above.
  EXPECT_NEAR(centre.x, 270.f, 0.5f);
  EXPECT_NEAR(centre.y, 480.f, 0.5f);
}

TEST_F(UiSnapshotTest, AFilledImageShowsItsFillAmount) {
  Canvas* canvas = MakeCanvas("Loading", 0);
  auto* fill = Widget<Image>("Fill", canvas->gameObject(), {0.f, 0.f}, {800.f, 40.f});
  fill->setType(ImageType::Filled);
  fill->setFillAmount(0.25f);
  auto* plain = Widget<Image>("Plain", canvas->gameObject(), {0.f, 0.f}, {800.f, 40.f});
  plain->setFillAmount(0.25f);  // only a Filled image is cut
  Frames(1);
  snapshot.Collect(world().scenes());
  ASSERT_EQ(snapshot.items().size(), 2u);
  EXPECT_FLOAT_EQ(snapshot.items()[0].fill, 0.25f);
  // The amount was set to 0.25 here too, but a plain image is reported whole.
  EXPECT_FLOAT_EQ(snapshot.items()[1].fill, 1.f);
}

}  // namespace
