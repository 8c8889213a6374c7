// The debug panels of the real UI scene, each action through a tap, and the probe TestQueue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "actors/player/JoyStick.h"
#include "core/GameLevelManager.h"
#include "data/loader/DICT_LEVEL.h"
#include "data/loader/GameConsts.h"
#include "debug/TestQueue.h"
#include "debug/UIDebugInfo.h"
#include "debug/UIDebugLevelItem.h"
#include "game/ui/GameUIFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/loop/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"
#include "runtime/util/Format.h"
#include "save/GameSaver.h"
#include "save/GameSaverConstant.h"

namespace uitest {
namespace {

const char* kDebugRoot = "UIMgr/Debug/Root";
const char* kDebugBtn = "UIMgr/Debug/Root/DebugBtn";
const char* kPanel = "UIMgr/Debug/Root/DebugPanel";
// This path and the next end in a slash, so a control's name is simply appended: kPlaying +
// "WinBtn" gives "UIMgr/Debug/Root/DebugPanel/Playing/WinBtn".
const std::string kPlaying = std::string(kPanel) + "/Playing/";
const std::string kLevels = std::string(kPanel) + "/Levels/";
// The read-out has a root of its own outside the debug panel, so its visibility is checked
// separately from the panel's.
const char* kInfo = "UIMgr/DebugInfo/Root";

class DebugPanelsTest : public DeveloperUITest {
 protected:
  // The preparation state with the debug panel open.
  void OpenPanel() {
    // The panel is closed after loading, so exactly one tap opens it and a second would close it
    // again. The ASSERT leaves only this helper when it fails; the calling test goes on.
    LoadGame();
    Tap(kDebugBtn);
    ASSERT_TRUE(Shown(kPanel));
  }
  std::string FileText(const std::filesystem::path& file) const {
    // Read as raw bytes, so that two saves can be compared exactly. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(DebugPanelsTest, TheDebugButtonOpensAndClosesThePanelDuringPreparationOnly) {
  LoadGame();
  EXPECT_TRUE(Shown(kDebugRoot));
  EXPECT_FALSE(Shown(kPanel)) << "closed at start";
  Tap(kDebugBtn);
  EXPECT_TRUE(Shown(kPanel));
  Tap(kDebugBtn);
  EXPECT_FALSE(Shown(kPanel));
  for (EGameState state : {EGameState::GamePlaying, EGameState::GameWin, EGameState::GameLose, EGameState::Shop}) {
    // Goes back to preparation before each state, so that a hidden root is the work of the state
    // under test and not left over from the one before. The root is checked because the panel is
    // closed by now anyway.
    Enter(EGameState::GamePrepare);
    EXPECT_TRUE(Shown(kDebugRoot));
    Enter(state);
    EXPECT_FALSE(Shown(kDebugRoot)) << ToString(state);
  }
}

TEST_F(DebugPanelsTest, WinLoseAndCoinButtons) {
  OpenPanel();
  Tap(kPlaying + "WinBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GameWin);
  EXPECT_TRUE(Shown("UIMgr/GameWin/Root"));

  // Winning hid the debug root. Preparation shows it again with the panel still open, so the next
  // button can be tapped without DebugBtn.
  Enter(EGameState::GamePrepare);
  Tap(kPlaying + "LoseBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GameLose);

  Enter(EGameState::GamePrepare);
  // A reference to the item in the live record, so the count read after the tap is the new one.
  // The starting amount is read first and the 1000 is measured from it.
  ObjItem& coin = *GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin);
  const int before = coin.count;
  Tap(kPlaying + "AddCoinBtn");
  EXPECT_EQ(coin.count, before + 1000);
  EXPECT_EQ(TextOf("UIMgr/OnGame/MoneyCounter/Count"), std::to_string(before + 1000)) << "the counter follows";
}

TEST_F(DebugPanelsTest, TheFrameRateToggleShowsTheAverageRateSinceStart) {
  OpenPanel();
  // Holds the real clock at 4 seconds, so the rate depends on the number of frames alone: 120
  // frames would give 30.
  world().SetRealClock([] { return 4.0; });
  EXPECT_FALSE(Shown(kInfo));
  Tap(kPlaying + "ShowInfoTog");
  ASSERT_TRUE(Shown(kInfo));
  // The read-out works out its value as frames pass, so a few have to run before the value and the
  // text are compared.
  Frames(3);
  const UIDebugInfo* info = UI<UIDebugInfo>("UIMgr/DebugInfo");
  EXPECT_FLOAT_EQ(info->m_fps, static_cast<float>(engine::Time::frameCount()) / 4.f);
  EXPECT_EQ(TextOf(std::string(kInfo) + "/Fps"), KV::ToText(info->m_fps));

  Tap(kPlaying + "ShowInfoTog");
  EXPECT_FALSE(Shown(kInfo));
  const float shown = info->m_fps;
  // With the clock still at 4 seconds, five more frames would raise the rate by 1.25, so a
  // read-out that went on counting would be noticed.
  Frames(5);
  EXPECT_EQ(info->m_fps, shown) << "a hidden read-out does not count";
}

struct ScreenCase {
  const char* label;
  int width, height;
  // In fractions of the screen, as a camera's rect is, not in pixels.
  engine::Rect frame;
};

// GoogleTest finds this by its name and argument type and prints the label when a case fails; it
// has to stay in the namespace of ScreenCase to be found.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.label; }

class LetterboxToggleTest : public DebugPanelsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LetterboxToggleTest, EachChangeFlipsEveryCameraBetweenTheFullScreenAndTheFrame) {
  const ScreenCase& c = GetParam();
  // The size is set before the game loads, so the scene comes up on the screen of this case.
  engine::Screen::SetSize(c.width, c.height);
  OpenPanel();
  engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  Tap(kPlaying + "ScreenScaleTog");
  const engine::Rect frame = main->rect();
  EXPECT_NEAR(frame.x, c.frame.x, 1e-6f);
  EXPECT_NEAR(frame.y, c.frame.y, 1e-6f);
  EXPECT_NEAR(frame.width, c.frame.width, 1e-6f);
  EXPECT_NEAR(frame.height, c.frame.height, 1e-6f);
  // The frame on the screen is 4 : 5 and lies inside it.
  const engine::Rect pixels = main->pixelRect();
  // 4 : 5 is a ratio of pixels, 0.8. The rect's own fractions give other ratios, as they are
  // relative to a screen that is not square.
  EXPECT_NEAR(pixels.width / pixels.height, 0.8f, 1e-3f);
  EXPECT_GE(frame.x, 0.f);
  EXPECT_GE(frame.y, 0.f);
  EXPECT_LE(frame.xMax(), 1.f + 1e-6f);
  EXPECT_LE(frame.yMax(), 1.f + 1e-6f);

  Tap(kPlaying + "ScreenScaleTog");
  EXPECT_EQ(main->rect(), (engine::Rect{0.f, 0.f, 1.f, 1.f})) << "a second change gives the full screen back";
}

// The expected frames follow from the screen sizes. At 1080 x 1920 the full width allows a height
// of 1080 / 0.8 = 1350, which is 0.703125 of the screen, and half of the rest, 0.1484375, lies
// below. At 1920 x 1080 the full height allows a width of 864, which is 0.45, with 0.275 on the
// left.
INSTANTIATE_TEST_SUITE_P(
    Screens, LetterboxToggleTest,
    ::testing::Values(ScreenCase{"TallPhone", 1080, 1920, {0.f, 0.1484375f, 1.f, 0.703125f}},
                      ScreenCase{"WideWindow", 1920, 1080, {0.275f, 0.f, 0.45f, 1.f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DebugPanelsTest, TheJoystickToggleSwitchesTheStickOffAndOnAgain) {
  OpenPanel();
  JoyStick* stick = UI<JoyStick>("UIMgr/OnGame/JoyStick");
  ASSERT_NE(stick, nullptr);
  const engine::Toggle* toggle = UI<engine::Toggle>(kPlaying + "JoystickTog");
  EXPECT_TRUE(toggle->isOn()) << "the toggle starts as the stick is";
  Tap(kDebugBtn);  // closing the panel frees the screen for the stick

  // A press on the farm shows the stick while the finger is down.
  const engine::Vec2 farm{540.f, 1400.f};
  finger_.Press(farm);
  Frames(1);
  EXPECT_TRUE(stick->background.get()->gameObject().activeSelf());
  // The finger is lifted and a frame passes before the next tap, so that the press on the farm is
  // over by then.
  finger_.Release();
  Frames(1);

  Tap(kDebugBtn);
  Tap(kPlaying + "JoystickTog");
  // Switching off does two things, and switching on has to undo both: the object is deactivated
  // and the stick counts as not initialised.
  EXPECT_FALSE(stick->gameObject().activeSelf());
  EXPECT_FALSE(stick->Initialized());
  Tap(kDebugBtn);
  finger_.Press(farm);
  Frames(1);
  // activeInHierarchy takes the parents into account, so this holds even if the background's own
  // flag is still set.
  EXPECT_FALSE(stick->background.get()->gameObject().activeInHierarchy()) << "a stick switched off shows nothing";
  finger_.Release();
  Frames(1);

  Tap(kDebugBtn);
  Tap(kPlaying + "JoystickTog");
  EXPECT_TRUE(stick->gameObject().activeSelf());
  EXPECT_TRUE(stick->Initialized());
  Tap(kDebugBtn);
  finger_.Press(farm);
  Frames(1);
  EXPECT_TRUE(stick->background.get()->gameObject().activeInHierarchy()) << "switched on again, it follows the finger";
  finger_.Release();
  Frames(1);
}

TEST_F(DebugPanelsTest, TheLevelListOffersEveryLevelAndAPickLoadsItWithoutSaving) {
  OpenPanel();
  EXPECT_EQ(TextOf(kLevels + "CurLevelName"), GameLevelManager::Instance()->GetCurLevelName());
  engine::GameObject* list = UI(kLevels + "List");
  ASSERT_NE(list, nullptr);
  std::vector<std::int32_t> ids;
  // The list must follow the order of the level table, so entry i is compared with the i-th ID.
  for (const auto& [id, row] : DICT_LEVEL::Para()) ids.push_back(id);
  ASSERT_EQ(list->transform().childCount(), static_cast<int>(ids.size()));
  // Starts above any entry, so the first one passes; after that each y must be strictly smaller,
  // which also rules out two entries in one place.
  float lastY = 1e9f;
  for (int i = 0; i < list->transform().childCount(); ++i) {
    engine::GameObject& entry = list->transform().GetChild(i)->gameObject();
    const UIDebugLevelItem* item = entry.GetComponent<UIDebugLevelItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_levelid, ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(item->m_txt.get()->text(), DICT_LEVEL::Para().Find(ids[static_cast<std::size_t>(i)])->NAME.value_or(""));
    const float y = entry.transform().position().y;
    EXPECT_LT(y, lastY) << "each entry below the one before";
    lastY = y;
  }

  // Saves first to have a file to compare with. The pick then changes the current level in the
  // record in memory, while the bytes on disk must stay as they were.
  GameSaver::Instance().Save();
  const std::filesystem::path file = dataPath() / GameSaverConstant::g_identifier;
  const std::string saved = FileText(file);
  Tap(*list->transform().GetChild(1)->gameObject().GetComponent<engine::UIRect>());
  EXPECT_EQ(GameSaver::Instance().Record().levels.currentLevelID, ids[1]);
  ASSERT_NE(GameLevelManager::Instance()->m_currentLevel, nullptr);
  EXPECT_EQ(GameLevelManager::Instance()->m_currentLevel->ID, ids[1]) << "the picked level loads";
  EXPECT_EQ(FileText(file), saved) << "nothing is saved at the pick";
}

TEST_F(DebugPanelsTest, ASecondPickDuringTheSceneChangeLeavesTheRecordNamingTheFarmThatComesUp) {
  OpenPanel();
  std::vector<std::int32_t> ids;
  for (const auto& [id, row] : DICT_LEVEL::Para()) ids.push_back(id);
  // The test picks the entries at index 1 and 2, so the table needs at least three levels.
  ASSERT_GE(ids.size(), 3u);
  engine::Transform& list = UI(kLevels + "List")->transform();
  engine::UIRect* second = list.GetChild(1)->gameObject().GetComponent<engine::UIRect>();
  engine::UIRect* third = list.GetChild(2)->gameObject().GetComponent<engine::UIRect>();
  Tap(*second);
  Tap(*third);  // the change to the second is still running: refused
  // Checked at once as well as after the change: a refused pick must not touch the record even for
  // a moment.
  EXPECT_EQ(GameSaver::Instance().Record().levels.currentLevelID, ids[1]);
  // Gives the scene change time to finish. Then the record, the loaded level and the name of the
  // scene must all belong to ids[1]; a record naming ids[2] would point to a farm that is not up.
  Frames(600);
  ASSERT_NE(GameLevelManager::Instance()->m_currentLevel, nullptr);
  EXPECT_EQ(GameLevelManager::Instance()->m_currentLevel->ID, ids[1]);
  EXPECT_EQ(GameSaver::Instance().Record().levels.currentLevelID, ids[1]) << "the record names the farm that is up";
  EXPECT_EQ(GameMgr::Instance()->gameObject().scene()->name(),
            DICT_LEVEL::Para().Find(ids[1])->SCENE.value_or(""));
}

TEST_F(GameUITest, TestQueueLogsItsTargetsDirectionsEveryFrame) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform().setPosition({1.f, 2.f, 3.f});
  // A quarter turn about Y takes forward from +Z to +X and right from +X to -Z, which are the
  // directions expected in the log.
  target->transform().setRotation(engine::math::FromEuler({0.f, 90.f, 0.f}));
  TestQueue* probe = engine::GameObject::Create("Probe")->AddComponent<TestQueue>();
  farmtest::LogCapture log;
  // One frame before the target is set, to show that the probe copes without one. The two frames
  // after it must give exactly two lines.
  Frames(1);
  EXPECT_FALSE(log.Contains("前后")) << "without a target it logs nothing";
  probe->m_target = &target->transform();
  Frames(2);
  int forward = 0;
  for (const auto& line : log.lines()) forward += line.message == "前后，前为=(1.00, 0.00, 0.00)" ? 1 : 0;
  EXPECT_EQ(forward, 2) << "once a frame";
  EXPECT_TRUE(log.Contains("左右，右为=(0.00, 0.00, -1.00)"));
  EXPECT_TRUE(log.Contains("上下，上为=(0.00, 1.00, 0.00)"));
  // Facing +X: forward's x is 1, right's x is 0, so the markers run towards -Z from the target.
  const std::vector<engine::Vec3> points = probe->GizmoPoints();
  ASSERT_EQ(points.size(), 20u);
  EXPECT_NEAR(points[19].x, 1.f, 1e-5f);
  // Marker 19 lies 19 units from the target: z is 3 - 19 = -16, while x stays at 1 and y at 2.
  EXPECT_NEAR(points[19].z, 3.f - 19.f, 1e-4f);
  EXPECT_NEAR(points[5].y, 2.f, 1e-5f);
}

}  // namespace
}  // namespace uitest
