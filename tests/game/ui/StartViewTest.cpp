// The view a player gets when a farm starts: what the first loop needs is on screen, clear of the
// HUD, in a portrait phone's shape and in a landscape window's.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "farm/feed_machine/AreaPick.h"
#include "runtime/events/EventCenter.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "game/ui/GameUIFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/view/WorldText.h"

namespace uitest {
namespace {

constexpr float kFarmerHeight = 1.85f;  // feet to the top of the hat

struct ScreenRect {
  float x0, y0, x1, y1;
  bool Contains(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

struct ViewCase {
  const char* farm;
  int width, height;
  // How tall the farmer stands, as a part of the screen's height, at least. In a portrait screen
  // the loop's width decides how far back the camera must be: from the machine to the truck is
  // 20 units on Farm_01 and 40 on Farm_03, which leaves him 2 to 4% (see the notes).
  float farmerShare;
};

void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.farm << " at " << c.width << "x" << c.height; }

class StartViewTest : public GameUITest, public ::testing::WithParamInterface<ViewCase> {
 protected:
  template <class T>
  const T* FirstOpen() const {
    for (const T* area : game_->gameObject().GetComponentsInChildren<T>())
      if (area->IsUnlock()) return area;
    return nullptr;
  }

  // The screen rectangles of the HUD a player sees in play (the counter, the settings button and
  // whatever else of the playing panel shows).
  ScreenRect RectOf(const std::string& path) const {
    engine::UIRect* widget = UI<engine::UIRect>(path);
    if (!widget) return {0, 0, 0, 0};
    widget->Layout();
    const engine::Rect local = widget->rect();
    const engine::Vec3 a = widget->transform().TransformPoint(engine::Vec3(local.min(), 0.f));
    const engine::Vec3 b = widget->transform().TransformPoint(engine::Vec3(local.max(), 0.f));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  std::vector<ScreenRect> HudRects() const {
    std::vector<ScreenRect> rects;
    for (const char* path : {"UIMgr/OnGame/MoneyCounter", "UIMgr/OnGame/SettingsBtn", "UIMgr/GamePlaying/Root/WinBtn",
                             "UIMgr/GamePlaying/Root/CompleteBanner"}) {
      engine::UIRect* widget = UI<engine::UIRect>(path);
      if (!widget || !widget->gameObject().activeInHierarchy()) continue;
      widget->Layout();
      const engine::Rect local = widget->rect();
      const engine::Vec3 a = widget->transform().TransformPoint(engine::Vec3(local.min(), 0.f));
      const engine::Vec3 b = widget->transform().TransformPoint(engine::Vec3(local.max(), 0.f));
      rects.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return rects;
  }

  void ExpectInView(const engine::Camera& camera, const std::string& what, const engine::Vec3& world) const {
    const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_GT(viewport.z, 0.f) << what << " is behind the camera";
    EXPECT_TRUE(viewport.x > 0.f && viewport.x < 1.f && viewport.y > 0.f && viewport.y < 1.f)
        << what << " is outside the viewport at " << viewport.x << ", " << viewport.y;
    const engine::Vec3 screen = camera.WorldToScreenPoint(world);
    for (const ScreenRect& hud : HudRects())
      EXPECT_FALSE(hud.Contains({screen.x, screen.y}))
          << what << " lies under the HUD at " << screen.x << ", " << screen.y << " (rect " << hud.x0 << ", " << hud.y0
          << " - " << hud.x1 << ", " << hud.y1 << ")";
  }
};

TEST_P(StartViewTest, TheMachineTheFirstRackATruckAndTheFarmerShareTheStartView) {
  {
    const ViewCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    LoadGame(true, c.farm);
    Enter(EGameState::GamePlaying);
    Frames(2);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const AreaPick* machine = FirstOpen<AreaPick>();
    const AreaRack* rack = FirstOpen<AreaRack>();
    const AreaTruck* truck = FirstOpen<AreaTruck>();
    ASSERT_TRUE(machine && rack && truck);
    ExpectInView(*camera, "the feed machine", machine->transform().position());
    ExpectInView(*camera, "the first rack", rack->transform().position());
    ExpectInView(*camera, "the truck", truck->transform().position());
    const engine::Vec3 feet = game_->playerMgr()->player()->transform().position();
    ExpectInView(*camera, "the farmer", feet);
    // The first goal: the cheapest plate on show, and its price.
    const AreaUnlockBase* first = nullptr;
    for (const AreaUnlockBase* area : game_->gameObject().GetComponentsInChildren<AreaUnlockBase>())
      if (!area->IsUnlock() && area->m_remainPriceTx && area->m_remainPriceTx.get()->gameObject().activeInHierarchy() &&
          (!first || area->m_nowRemainPrice < first->m_nowRemainPrice))
        first = area;
    ASSERT_NE(first, nullptr);
    const engine::WorldText& price = *first->m_remainPriceTx.get();
    ExpectInView(*camera, "the first plate", price.transform().position());
    ExpectInView(*camera, "the first plate's price", price.transform().TransformPoint(price.offset()));
    const float share = camera->WorldToViewportPoint(feet + engine::Vec3(0.f, kFarmerHeight, 0.f)).y -
                        camera->WorldToViewportPoint(feet).y;
    EXPECT_GE(share, c.farmerShare) << "the farmer stands " << share * 100.f << "% of the screen's height";
  }
}

TEST_P(StartViewTest, AnOpenUpgradePanelKeepsTheFarmerAndTheStationInViewAboveIt) {
  const ViewCase c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  LoadGame(true, c.farm);
  Enter(EGameState::GamePlaying);
  Frames(2);
  const AreaUpgrade_Unlock* station = game_->gameObject().GetComponentInChildren<AreaUpgrade_Unlock>();
  ASSERT_NE(station, nullptr);
  // The farmer on the station's pad (its panel zone), as its zone would open the panel.
  engine::Transform& farmer = game_->playerMgr()->player()->transform();
  const engine::Vec3 at = station->transform().position();
  farmer.setPosition(at);
  Frames(2);
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  Frames(60);
  const std::string panel = "UIMgr/OnGame/Upgrade/ChickenPanel";
  ASSERT_TRUE(Shown(panel));
  const float panelTop = RectOf(panel).y1;
  const engine::Camera& camera = *engine::Camera::main();
  for (const auto& [what, world] : {std::pair{"the farmer's feet", farmer.position()},
                                    std::pair{"the station's sign", station->transform().TransformPoint({0.f, 1.6f, 0.9f})},
                                    std::pair{"the farmer's head", farmer.position() + engine::Vec3(0.f, kFarmerHeight, 0.f)}}) {
    const engine::Vec3 screen = camera.WorldToScreenPoint(world);
    const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_GT(screen.y, panelTop) << what << " is under the panel (" << screen.y << " <= " << panelTop << ")";
    EXPECT_TRUE(viewport.z > 0.f && viewport.x > 0.f && viewport.x < 1.f && viewport.y < 1.f) << what << " is off screen";
  }
  // Closed again: the view comes back to where it follows from.
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, false);
  farmer.setPosition(game_->playerMgr()->player()->transform().position());
  Frames(60);
  const float feetAfter = camera.WorldToViewportPoint(farmer.position()).y;
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  Frames(60);
  EXPECT_GE(camera.WorldToViewportPoint(farmer.position()).y, feetAfter) << "the pan goes the wrong way";
}

INSTANTIATE_TEST_SUITE_P(EveryFarm, StartViewTest,
                         ::testing::Values(ViewCase{"Farm_01", 1080, 1920, 0.036f}, ViewCase{"Farm_02", 1080, 1920, 0.024f},
                                           ViewCase{"Farm_03", 1080, 1920, 0.019f}, ViewCase{"Farm_01", 1280, 720, 0.06f},
                                           ViewCase{"Farm_02", 1280, 720, 0.06f}, ViewCase{"Farm_03", 1280, 720, 0.06f}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                           return std::string(info.param.farm) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace uitest
