// The UI scene's layout on the phone it is made for: whatever a panel shows, each of its buttons and
// toggles lies on the screen and a finger on its centre reaches it (no picture lies over it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/GameUIFixture.h"
#include "platform/camera/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "runtime/events/EventCenter.h"

namespace uitest {
namespace {

// Built on the developer's fixture so that the extra buttons and the debug panel are held to the
// same rule as the player's widgets.
class LayoutTest : public DeveloperUITest {
 protected:
  // Every shown widget below `path` is on the screen and reachable at its centre.
  void ExpectReachable(const std::string& path, const std::string& when) {
    engine::GameObject* top = UI(path);
    // Stops this helper only; the calling test goes on to its next panel.
    ASSERT_NE(top, nullptr) << path;
    int count = 0;
    for (engine::Selectable* widget : top->GetComponentsInChildren<engine::Selectable>()) {
      engine::UIRect* rect = widget->gameObject().GetComponent<engine::UIRect>();
      ASSERT_NE(rect, nullptr) << widget->gameObject().name();
      const engine::Vec2 at = ScreenPoint(*rect);
      const std::string name = when + ": " + widget->gameObject().name();
      // The bounds are strict: on a screen 1080 wide, a centre at x 0 or x 1080 fails.
      EXPECT_TRUE(at.x > 0.f && at.x < engine::Screen::width() && at.y > 0.f && at.y < engine::Screen::height())
          << name << " at " << at.x << ", " << at.y;
      // The hit test must give back this very widget, so both a covering picture and a
      // neighbouring button on top fail here.
      EXPECT_EQ(engine::EventSystem::SelectableAt(at), widget) << name;
      ++count;
    }
    // A panel that didn't open has no shown widgets, and the loop above would then pass without
    // checking anything.
    EXPECT_GT(count, 0) << when << ": nothing to press";
  }
};

// The label also becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct ScreenShape {
  const char* label;
  int width, height;
};

// GoogleTest finds this by argument type and prints the label in failures instead of the struct's
// bytes.
void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.label; }

class LayoutOnScreenTest : public LayoutTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(LayoutOnScreenTest, EveryShownButtonAndToggleCanBePressed) {
  // Set before loading, so the scenes come up at this size.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  LoadGame();
  ExpectReachable("UIMgr/GamePrepare/Root", "preparation");
  ExpectReachable("UIMgr/Debug/Root", "debug button");
  Tap("UIMgr/Debug/Root/DebugBtn");
  ExpectReachable("UIMgr/Debug/Root/DebugPanel", "debug panel");
  // Tapped a second time to put the debug panel away before play begins.
  Tap("UIMgr/Debug/Root/DebugBtn");

  Enter(EGameState::GamePlaying);
  ExpectReachable("UIMgr/GamePlaying/Root", "playing");
  ExpectReachable("UIMgr/OnGame/SettingsBtn", "settings button");
  Tap("UIMgr/OnGame/SettingsBtn");
  ExpectReachable("UIMgr/Settings/Root", "settings panel");
  Tap("UIMgr/Settings/Root/Box/CloseBtn");
  // True opens the panel and false closes it. Each is closed before the next one opens, because a
  // panel left up could cover the next one's buttons and fail it wrongly.
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  ExpectReachable("UIMgr/OnGame/Upgrade/ChickenPanel", "chicken panel");
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, false);
  EventCenter::Dispatch(EventName::ShowUpgradeWorkerUI, true);
  ExpectReachable("UIMgr/OnGame/Upgrade/WorkerPanel", "worker panel, farmer tab");
  Tap("UIMgr/OnGame/Upgrade/WorkerPanel/WorkerTab");
  // The tab changes what the same panel shows, so the same path is checked a second time.
  ExpectReachable("UIMgr/OnGame/Upgrade/WorkerPanel", "worker panel, workers tab");
  EventCenter::Dispatch(EventName::ShowUpgradeWorkerUI, false);

  Enter(EGameState::GameWin);
  ExpectReachable("UIMgr/GameWin/Root", "win");
  Enter(EGameState::GameLose);
  ExpectReachable("UIMgr/GameLose/Root", "lose");
  // The shop opens over the preparation panel, so that state is entered again first.
  Enter(EGameState::GamePrepare);
  Enter(EGameState::Shop);
  ExpectReachable("UIMgr/GameShop/Root", "shop");
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutOnScreenTest,
                         ::testing::Values(ScreenShape{"Reference", 1080, 1920}, ScreenShape{"TallPhone", 1080, 2400},
                                           ScreenShape{"SmallPhone", 720, 1280}, ScreenShape{"Tablet", 1536, 2048},
                                           ScreenShape{"Landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LayoutTest, DuringPlayTheMiddleOfTheScreenIsLeftToTheStick) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  // An empty raycast asks for more than no button: even a plain picture that catches the finger
  // would take the touch from the stick. The points lie at x 540, the middle of a 1080 wide
  // screen.
  for (float y : {500.f, 960.f, 1400.f})
    EXPECT_TRUE(engine::EventSystem::RaycastAll({540.f, y}).empty()) << "something of the HUD at height " << y;
}

}  // namespace
}  // namespace uitest
