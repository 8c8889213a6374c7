/*
 * Drives a pointer over widgets on the fixture's canvas and checks which widget takes a press,
 * when a release counts as a click, and when gameplay may start a drag. The tests build widgets,
 * feed pointer events, advance frames, then read click counters, widget state and the drag probe.
 * The probe lives in the same world and asks about the UI from its Update in the press frame, so
 * the answer must already be right by then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace engine;

namespace {

// Starts a drag the way the game's joystick does: only for a press that is not over the UI.
class DragProbe : public Component {
 public:
  int dragsStarted = 0;
  bool dragging = false;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) {
      // A touch press is looked up by its finger id; a mouse press has no touch in the Began phase
      // and uses the overload without an id.
      const bool touchBegan = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
      const bool overUI = touchBegan ? EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId)
                                     : EventSystem::IsPointerOverUI();
      if (!overUI) {
        dragging = true;
        ++dragsStarted;
      }
    }
    if (Input::GetMouseButtonUp(0)) dragging = false;
  }
};

const Vec2 kCentre{540.f, 960.f};  // the canvas origin on the default 1080 x 1920 screen

class PointerTest : public farmtest::UITest {
 protected:
  // The base constructor runs first, so the event system and canvas exist before the probe's
  // object.
  PointerTest() { probe = GameObject::Create("Player")->AddComponent<DragProbe>(); }
  DragProbe* probe;
};

TEST_F(PointerTest, PressOverButtonClicksOnReleaseAndStartsNoDrag) {
  for (auto kind : {InputDriver::Kind::Touch, InputDriver::Kind::Mouse}) {
    SCOPED_TRACE(kind == InputDriver::Kind::Touch ? "touch" : "mouse");
    InputDriver driver(kind);
    int clicks = 0;
    Button* button = MakeButton("Buy", {0.f, 300.f}, {200.f, 100.f}, clicks);
    probe->dragsStarted = 0;

    // The button spans -100 to 100 across and 250 to 350 up from the centre, so (90, 340) is just
    // inside.
    driver.Press(kCentre + Vec2(90.f, 340.f));  // inside, near the corner
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0) << "a click waits for the release";
    EXPECT_EQ(probe->dragsStarted, 0);
    driver.Release();
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    driver.Drag(kCentre + Vec2(-50.f, -400.f), kCentre + Vec2(100.f, -400.f), 4);  // below the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->dragsStarted, 1);
    // The button's listener holds a reference to this pass's clicks, so it must go before that
    // variable does. It would also lie under the next pass's button.
    GameObject::DestroyImmediate(&button->gameObject());
  }
}

TEST_F(PointerTest, PressElsewhereIsNotOverUI) {
  int clicks = 0;
  MakeButton("Buy", {0.f, 0.f}, {200.f, 100.f}, clicks);
  // The button is 100 high, so its top edge is 50 above the centre and 51 misses it by one unit.
  pointer.Press(kCentre + Vec2(0.f, 51.f));  // just above the button
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
  EXPECT_TRUE(probe->dragging);
  pointer.Release();
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(probe->dragging);
}

TEST_F(PointerTest, ClickNeedsReleaseOverTheSameInteractableWidget) {
  struct Case {
    const char* name;
    bool interactable;
    Vec2 releaseAt;
    int clicks;
  };
  // Both buttons reach 100 sideways and 50 up and down from their centres. (40, 20) is therefore
  // still inside A, (400, 0) is over neither, and (0, -200) is the centre of B, which must not
  // click because the press began on A.
  const std::vector<Case> cases{
      {"release inside", true, {40.f, 20.f}, 1},
      {"dragged off and released outside", true, {400.f, 0.f}, 0},
      {"released over another button", true, {0.f, -200.f}, 0},
      {"not interactable", false, {0.f, 0.f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0, otherClicks = 0;
    Button* button = MakeButton("A", {0.f, 0.f}, {200.f, 100.f}, clicks);
    Button* other = MakeButton("B", {0.f, -200.f}, {200.f, 100.f}, otherClicks);
    button->setInteractable(c.interactable);
    probe->dragsStarted = 0;
    pointer.Drag(kCentre, kCentre + c.releaseAt, 3);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(otherClicks, 0);
    // Even a disabled button is UI: pressing it must not walk the farmer.
    EXPECT_EQ(probe->dragsStarted, 0);
    // Both listeners refer to counters local to this pass.
    GameObject::DestroyImmediate(&button->gameObject());
    GameObject::DestroyImmediate(&other->gameObject());
  }
}

TEST_F(PointerTest, TopmostWidgetTakesThePress) {
  int below = 0, above = 0, onTopCanvas = 0;
  MakeButton("Below", {0.f, 0.f}, {300.f, 300.f}, below);
  MakeButton("Above", {0.f, 0.f}, {100.f, 100.f}, above);  // later in the hierarchy: drawn over
  pointer.Tap(kCentre);
  // 120 to the side is outside the upper button, which ends at 50, but inside the lower one, which
  // ends at 150.
  pointer.Tap(kCentre + Vec2(120.f, 0.f));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);

  auto* popup = GameObject::Create("Popup");
  popup->AddComponent<Canvas>()->setSortingOrder(5);
  auto* go = GameObject::Create("Close", &popup->transform());
  go->AddComponent<UIRect>()->setSizeDelta({1000.f, 1000.f});
  go->AddComponent<Image>();
  go->AddComponent<Button>()->onClick().AddListener([&] { ++onTopCanvas; });
  // Moved first in the hierarchy: only its sorting order puts it on top.
  popup->transform().SetSiblingIndex(0);
  pointer.Tap(kCentre);
  EXPECT_EQ(onTopCanvas, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(PointerTest, InvisibleToPointerWhenNotARaycastTargetOrInactive) {
  int clicks = 0;
  Button* button = MakeButton("Buy", {0.f, 0.f}, {200.f, 100.f}, clicks);
  // The label covers the whole button. With both its text and the button's image passed over,
  // nothing is left to stop the press, so it starts a drag.
  auto* label = Widget("Label", {0.f, 0.f}, {200.f, 100.f}, &button->transform());
  label->AddComponent<Text>()->setRaycastTarget(false);
  button->gameObject().GetComponent<Image>()->setRaycastTarget(false);
  pointer.Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->dragsStarted, 1);

  button->gameObject().GetComponent<Image>()->setRaycastTarget(true);
  // The image is a target again here, so only the inactive object explains the missed click.
  button->gameObject().SetActive(false);
  pointer.Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->dragsStarted, 2);

  button->gameObject().SetActive(true);
  pointer.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PanelHiddenByDisablingItsNestedCanvasLetsThePointerThrough) {
  int below = 0, onPanel = 0;
  MakeButton("Buy", {0.f, 0.f}, {200.f, 100.f}, below);
  auto* panel = Widget("Shop", {0.f, 0.f}, {600.f, 600.f});
  panel->AddComponent<Image>();  // the panel's backdrop covers the button
  // The canvas sits on the panel itself, so switching it off must take away both the backdrop and
  // the Close button beneath it.
  auto* panelCanvas = panel->AddComponent<Canvas>();
  MakeButton("Close", {0.f, 0.f}, {100.f, 100.f}, onPanel, &panel->transform());
  pointer.Tap(kCentre);
  EXPECT_EQ(onPanel, 1);
  EXPECT_EQ(below, 0);

  panelCanvas->setEnabled(false);
  // 250 is within the panel's half size of 300 but outside both buttons.
  pointer.Press(kCentre + Vec2(250.f, 250.f));  // on the hidden backdrop only
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  EXPECT_EQ(probe->dragsStarted, 1);
  pointer.Release();
  Frames(1);
  pointer.Tap(kCentre);
  EXPECT_EQ(onPanel, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(PointerTest, NoEventSystemMeansNoUIPointer) {
  int clicks = 0;
  MakeButton("Buy", {0.f, 0.f}, {200.f, 100.f}, clicks);
  // Removed at once, so the press below finds no event system. The button is still there, yet the
  // press counts as gameplay and starts a drag.
  GameObject::DestroyImmediate(&EventSystem::current()->gameObject());
  pointer.Press(kCentre);
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  pointer.Release();
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->dragsStarted, 1);
}

TEST_F(PointerTest, TheFirstEnabledEventSystemInSceneOrderIsCurrentWhicheverWasEnabledLast) {
  EventSystem* first = EventSystem::current();
  ASSERT_NE(first, nullptr);
  auto* kept = GameObject::Create("Kept");
  // Kept is created before Second but must still rank after it, as the kept objects follow the
  // scene's own.
  GameObject::DontDestroyOnLoad(kept);
  EventSystem* persistent = kept->AddComponent<EventSystem>();
  EventSystem* second = GameObject::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), first);
  first->setEnabled(false);
  EXPECT_EQ(EventSystem::current(), second) << "the kept objects come after the scenes";
  first->setEnabled(true);
  EXPECT_EQ(EventSystem::current(), first);
  GameObject::DestroyImmediate(&first->gameObject());
  // With the first destroyed and the second inactive, only the kept one remains eligible.
  second->gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::current(), persistent);
  GameObject::Destroy(kept);
  // Destroy takes effect with the frame, unlike DestroyImmediate. Second is still inactive, so no
  // system is current afterwards.
  Frames(1);
  EXPECT_EQ(EventSystem::current(), nullptr);
  second->gameObject().SetActive(true);
  EXPECT_EQ(EventSystem::current(), second);
}

TEST_F(PointerTest, ThrowingClickHandlerIsLoggedAndOthersStillRun) {
  farmtest::LogCapture log;
  int clicks = 0;
  Button* button = MakeButton("Buy", {0.f, 0.f}, {200.f, 100.f}, clicks);
  // The throwing listener sits between two counting ones: the first is added by MakeButton, and
  // the second shows that the rest of the list still runs.
  button->onClick().AddListener([] { throw std::runtime_error("handler failed"); });
  int after = 0;
  button->onClick().AddListener([&] { ++after; });
  pointer.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_F(PointerTest, ToggleFlipsOnClickAndReportsTheNewState) {
  auto* go = Widget("Joystick", {0.f, 0.f}, {100.f, 100.f});
  go->AddComponent<Image>();
  auto* check = Widget("Check", {0.f, 0.f}, {50.f, 50.f}, &go->transform())->AddComponent<Image>();
  auto* toggle = go->AddComponent<Toggle>();
  toggle->setGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged().AddListener([&](bool on) { seen.push_back(on); });
  pointer.Tap(kCentre);
  pointer.Tap(kCentre);
  // The first report is false because a new toggle starts switched on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->enabled());
  toggle->setIsOn(true);  // no change, no report
  // Skips the report but still updates the graphic, which is why the check is hidden below while
  // the count stays at two.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(check->enabled());
  toggle->setInteractable(false);
  pointer.Tap(kCentre);
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(PointerTest, SliderFollowsThePointerAlongItsRectangle) {
  auto* go = Widget("Volume", {0.f, 0.f}, {400.f, 40.f});
  go->AddComponent<Image>();
  auto* slider = go->AddComponent<Slider>();
  slider->setRange(0.f, 10.f);
  std::vector<float> seen;
  slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });

  // The bar's left edge is at -200, so the press is (-100 + 200) / 400 = 0.25 along, or 2.5 on a
  // range of 0 to 10.
  pointer.Press(kCentre + Vec2(-100.f, 0.f));  // a quarter along
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  pointer.MoveTo(kCentre + Vec2(500.f, 0.f));  // dragged past the end: clamped
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  pointer.Release();
  Frames(1);
  // The release adds no report of its own.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.f}));

  slider->setWholeNumbers(true);
  // Rounded to the nearest whole number, 3; the -7 below is clamped to the lower end.
  slider->setValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
  slider->setValue(-7.f);
  EXPECT_FLOAT_EQ(slider->value(), 0.f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.f);
}

TEST_F(PointerTest, HandlerSwitchingTheEventSystemOffDropsTheOtherFingersOfThatFrame) {
  auto* go = Widget("Volume", {0.f, 300.f}, {400.f, 40.f});
  go->AddComponent<Image>();
  auto* slider = go->AddComponent<Slider>();
  auto* eventSystem = EventSystem::current();
  // The press lands a quarter along and leaves the system on; the move lands (150 + 200) / 400 =
  // 0.875 along and trips this.
  slider->onValueChanged().AddListener([&](float) {
    if (slider->value() > 0.5f) eventSystem->setEnabled(false);
  });
  int clicks = 0;
  Button* button = MakeButton("Buy", {0.f, -300.f}, {200.f, 100.f}, clicks);
  InputDriver second(InputDriver::Kind::Touch, 1);

  pointer.Press(kCentre + Vec2(-100.f, 300.f));
  Frames(1);
  pointer.MoveTo(kCentre + Vec2(150.f, 300.f));  // the drag switches the UI input off
  // Queued after the move, so by the time this press could be handled the system is already off.
  second.Press(kCentre + Vec2(0.f, -300.f));       // in the same frame as that drag
  Frames(1);
  EXPECT_FALSE(eventSystem->enabled());
  // Switching the system off also lets go of the slider it was dragging.
  EXPECT_FALSE(slider->isPressed());
  EXPECT_FALSE(button->isPressed()) << "a press handled after the system went off";

  // Back on before the releases, so the second finger's release arrives without a press on record.
  eventSystem->setEnabled(true);
  pointer.Release();
  second.Release();
  Frames(1);
  EXPECT_EQ(clicks, 0) << "a press the system never saw clicks nothing";
  // A complete tap works again, so nothing from the dropped press lingers.
  second.Tap(kCentre + Vec2(0.f, -300.f));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
