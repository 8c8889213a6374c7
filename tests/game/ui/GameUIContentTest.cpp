// The UI scene's content: the shipped scene loads cleanly beside a farm; a copy whose panel or
// button reference does not resolve is refused as a whole with one error naming the file, the
// object and the field, and nothing of it reaches the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/ui/UIMgr.h"
#include "game/ui/GameUIFixture.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/resources/Content.h"
#include "support/TempDir.h"

namespace uitest {
namespace {

using nlohmann::json;

// Finds an object in the scene's JSON by its path, one name per level: "UIMgr/GameWin" looks for
// UIMgr in the top list, then for GameWin among its children. The reference points into the
// document, so a change through it edits the scene. When siblings share a name the last one wins,
// and a name that is not found throws.
json& Entry(json& scene, const std::string& path) {
  json* list = &scene["objects"];
  json* found = nullptr;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // At the last name there is no slash, so the rest of the path is taken instead of computing a
    // length from npos.
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    for (json& e : *list)
      if (e.value("name", "") == name) found = &e;
    if (!found) throw std::runtime_error("no entry " + path);
    if (slash == std::string::npos) return *found;
    list = &(*found)["children"];
    start = slash + 1;
  }
}

// Returns the fields of the first component of that type, again by reference, so the caller can
// overwrite a value in place.
json& Fields(json& entry, const std::string& type) {
  for (json& c : entry["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type);
}

// One way to break the scene: where the object sits, which component and field to change, and the
// value that must fail to resolve. The first three are also the parts of the expected error
// message.
struct Broken {
  const char* label;
  const char* object;
  const char* component;
  const char* field;
  json value;
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.label; }

// The cases reach from top-level panels down to nested widgets, and the values cover both a '#'
// name and a plain path.
const Broken kBroken[] = {
    {"StartButton", "UIMgr/GamePrepare", "UIGamePrepare", "m_startBtn", "#noSuchButton"},
    {"PanelRoot", "UIMgr/GameWin", "UIGameWin", "m_uiRoot", "UIMgr/GameWin/NoRoot"},
    {"FlyController", "UIMgr/OnGame", "UIOnGame", "m_uiFlyCtrl", "#gone"},
    {"UpgradeButton", "UIMgr/OnGame/Upgrade/ChickenPanel/Upgrade_Chicken_Number", "UIUpgradeBtnBase", "m_upgradeBtn",
     "#missingBtn"},
    {"WorkerTab", "UIMgr/OnGame/Upgrade/WorkerPanel", "UIUpgrade_Worker", "m_workerBtn", "#nowhere"},
    {"DebugToggle", "UIMgr/Debug/Root/DebugPanel/Playing", "UIDebugPlaying", "m_joystickTog", "#noToggle"},
};

class GameUIContentTest : public GameUITest, public ::testing::WithParamInterface<Broken> {
 protected:
  // Every case edits its own copy of the content, so the shipped files stay untouched. The root is
  // switched only after the copy is complete, and before any scene is loaded.
  GameUIContentTest() : shipped_(engine::Content::Root()) {
    std::filesystem::copy(shipped_, copy_.path(), std::filesystem::copy_options::recursive);
    engine::Content::SetRoot(copy_.path());
  }
  // The root is shared by the whole process, so it has to go back before the next test. This body
  // runs before copy_ is destroyed, so the root never names a directory whose owner is gone.
  ~GameUIContentTest() override { engine::Content::SetRoot(shipped_); }

  // Must be called before the scene is loaded. The output stream is a temporary that closes at the
  // end of its statement, so the new text is in the file when this returns.
  void Edit(const std::function<void(json&)>& edit) {
    const auto path = copy_.path() / "scenes/GameUI.json";
    json doc = json::parse(std::ifstream(path));
    edit(doc);
    std::ofstream(path, std::ios::trunc) << doc.dump(1);
  }

  std::filesystem::path shipped_;
  farmtest::TempDir copy_;
};

TEST_P(GameUIContentTest, ABrokenReferenceRefusesTheWholeScene) {
  const Broken& b = GetParam();
  const std::string component = b.component;
  Edit([&](json& scene) { Fields(Entry(scene, b.object), component)[b.field] = b.value; });
  // The farm loads before the log capture starts, so whatever it logs cannot disturb the count of
  // errors.
  game_ = LoadFarm("Farm_01");
  ASSERT_NE(game_, nullptr);
  farmtest::LogCapture log;

  EXPECT_EQ(world().scenes().LoadScene("GameUI", engine::LoadSceneMode::Additive), nullptr);
  // An ASSERT, because the next line reads the last log entry, which must exist.
  ASSERT_EQ(log.Count(engine::LogType::Error), 1);
  const std::string& message = log.lines().back().message;
  const std::string where =
      std::string("scenes/GameUI.json: object '") + b.object + "', field '" + component + "." + b.field + "'";
  EXPECT_NE(message.find(where), std::string::npos) << "expected " << where << "\n in: " << message;
  EXPECT_NE(message.find("does not resolve"), std::string::npos) << message;
  EXPECT_EQ(world().scenes().GetSceneByName("GameUI"), nullptr);
  EXPECT_EQ(engine::SceneManager::Get().FindObjectOfType<UIMgr>(true), nullptr) << "nothing of it woke";
  // The refusal must leave the farm that was already loaded in working order.
  EXPECT_TRUE(game_->playerMgr() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(References, GameUIContentTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameUITest, TheShippedUISceneLoadsWithoutAComplaint) {
  // Capturing starts before the load, so messages from the farm, the UI scene and the first frames
  // all count.
  farmtest::LogCapture log;
  LoadGame();
  Frames(5);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

}  // namespace
}  // namespace uitest
