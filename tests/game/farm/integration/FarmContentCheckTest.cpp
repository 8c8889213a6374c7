// The content invariants the farm relies on are checked when a farm loads: each one broken in a copy
// of the real content refuses Farm_01 with one error naming the file, the object and the field, and
// nothing of the farm is loaded or started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/farm/integration/FarmSceneFixture.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/resources/Content.h"
#include "support/TempDir.h"

namespace farmtest {
namespace {

using nlohmann::json;

// The entry of `path` ("GameMgr/Areas/Machines/Machine2") among a scene's objects.
json& Entry(json& scene, const std::string& path) {
  // The pointer moves down one level per name, since a reference could not be pointed elsewhere.
  // For "GameMgr/Workers" the first pass cuts at index 7, looks up "GameMgr" and goes on from
  // index 8 in its children; the second finds no further slash, looks up "Workers" and stops.
  json* list = &scene["objects"];
  json* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Cleared for each level, so that a parent found earlier cannot pass for a missing child.
    found = nullptr;
    for (json& e : *list)
      if (e.value("name", "") == name) found = &e;
    if (!found) throw std::runtime_error("no entry " + path);
    if (slash == std::string::npos) break;
    // An entry without children gets a null value here, which iterates as empty, so the next name
    // ends in the throw.
    list = &(*found)["children"];
    start = slash + 1;
  }
  // A reference into the parsed document: what a case writes through it lands in the text Edit
  // saves.
  return *found;
}

// Answers the fields of the first component of that type, again by reference. The throw makes a
// misspelt type fail the test instead of leaving the file unbroken.
json& Fields(json& entry, const std::string& type) {
  for (json& c : entry["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type);
}

// One fault and the error it must cause. The file that is edited and the file the error names can
// differ: a count changed in tuning/Upgrade.json is reported against scenes/Farm_01.json, where
// the house with too few places stands.
struct Broken {
  const char* label;
  const char* file;  // the content file the fault is put into
  std::function<void(json&)> breakIt;
  const char* errorFile;
  const char* object;
  // Component and field joined by a dot; when empty, the expected message names the object alone.
  const char* field;
  const char* detail;  // a part of the message
};

// Each lambda gets the whole parsed file: templates are entered through "root", scenes through
// Entry. Indices count from zero while messages count from one, so writing 9 into
// m_numberDataList[1] is reported as house level 2.
const Broken kBroken[] = {
    {"a house level with fewer chicken places than its chicken count", "tuning/Upgrade.json",
     [](json& t) { t["m_chickenLevelData"]["m_numberDataList"][1]["m_number"] = 9; },
     "scenes/Farm_01.json", "GameMgr/Areas/Groups/Group1/Racks/Rack1/Unlocked/House", "AreaRackHouse.m_houseDataList",
     "puts 9 chickens in house level 2, which has only 3 chicken places"},
    {"a box template without a slot for each egg", "templates/Box.json",
     [](json& t) { Fields(t["root"], "Box")["m_maxPutCount"] = 6; },
     "templates/Box.json", "Box", "Box.m_maxPutCount", "holds 6 eggs but has only 4 slot children"},
    {"a box template without slots", "templates/Box.json",
     [](json& t) { Fields(t["root"], "Box")["m_maxPutCount"] = 0; },
     "templates/Box.json", "Box", "Box.m_maxPutCount", "at least one egg slot"},
    {"two areas with one unlock id", "scenes/Farm_01.json",
     [](json& s) { Entry(s, "GameMgr/Areas/Machines/Machine2")["overrides"][":AreaPick"]["m_unlockID"] = 1101; },
     "scenes/Farm_01.json", "GameMgr/Areas/Machines/Machine2", "AreaPick.m_unlockID",
     "the unlock id 1101 is also the id of 'GameMgr/Areas/Machines/Machine1'"},
    {"a rack outside every group", "scenes/Farm_01.json",
     [](json& s) {
       // The last rack is copied under Areas before it is erased from its group; after the erase,
       // back() would be another rack. It then exists once, at GameMgr/Areas/Rack3, with no group
       // above it.
       json& racks = Entry(s, "GameMgr/Areas/Groups/Group1/Racks")["children"];
       Entry(s, "GameMgr/Areas")["children"].push_back(racks.back());
       racks.erase(racks.size() - 1);
     },
     "scenes/Farm_01.json", "GameMgr/Areas/Rack3", "", "lies in no rack group"},
    {"an empty wander list", "scenes/Farm_01.json",
     [](json& s) { Fields(Entry(s, "GameMgr/Workers"), "WorkerMgr")["m_randomTraList"] = json::array(); },
     "scenes/Farm_01.json", "GameMgr/Workers", "WorkerMgr.m_randomTraList", "name at least one"},
    {"a missing template in the goods factory", "scenes/Farm_01.json",
     [](json& s) { Fields(Entry(s, "GameMgr/Areas/Goods"), "AreaItem")["m_eggBox"] = nullptr; },
     "scenes/Farm_01.json", "GameMgr/Areas/Goods", "AreaItem.m_eggBox", "needs this template"},
    {"an egg template without the last chicken type's level", "templates/Egg.json",
     [](json& t) { Fields(t["root"], "EggBase")["m_eggDataList"].erase(2); },
     "scenes/Farm_01.json", "GameMgr/Areas/Goods", "AreaItem.m_eggBase", "chicken type 3 of tuning/Upgrade.json"},
    {"a tuning file that is not there", "scenes/Farm_01.json",
     [](json& s) { Fields(Entry(s, "GameMgr/DataMgr"), "DataMgr")["m_tuningFile"] = "tuning/Gone.json"; },
     "scenes/Farm_01.json", "GameMgr/DataMgr", "DataMgr.m_tuningFile", "tuning/Gone.json"},
    {"a feed machine without store places", "templates/FeedMachine.json",
     [](json& t) { Fields(t["root"], "AreaPick")["m_feedTraList"] = json::array(); },
     "scenes/Farm_01.json", "GameMgr/Areas/Machines/Machine1", "AreaPick.m_feedTraList", "at least one store place"},
};

// GoogleTest finds this by argument lookup and prints the label for a failing case instead of the
// struct's raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.label; }

// Points the content root at a fresh copy for each case, so a fault never reaches the shipped
// files or the next case.
class FarmContentCheckTest : public FarmSceneTest, public ::testing::WithParamInterface<Broken> {
 protected:
  // The old root is read before SetRoot replaces it, as it is both the source of the copy and what
  // the destructor puts back.
  FarmContentCheckTest() : shipped_(engine::Content::Root()) {
    std::filesystem::copy(shipped_, copy_.path(), std::filesystem::copy_options::recursive);
    engine::Content::SetRoot(copy_.path());
  }
  // Runs before copy_ is destroyed, so the content root is back on the shipped files by then.
  ~FarmContentCheckTest() override { engine::Content::SetRoot(shipped_); }

  // The reading stream is a temporary that closes at the end of its statement, before the same
  // path is opened for writing. Truncating keeps no tail of the old text when the edited one is
  // shorter.
  void Edit(const std::string& file, const std::function<void(json&)>& edit) {
    const auto path = copy_.path() / file;
    json doc = json::parse(std::ifstream(path));
    edit(doc);
    std::ofstream(path, std::ios::trunc) << doc.dump(1);
  }

  std::filesystem::path shipped_;
  TempDir copy_;
};

// The fault has to be on disk before the load, and the log capture has to exist by then to count
// its errors.
TEST_P(FarmContentCheckTest, RefusesTheFarmWithOneErrorAndLoadsNothingOfIt) {
  const Broken& b = GetParam();
  Edit(b.file, b.breakIt);
  // Test must have no root objects at the end, so this object may not count as one of them either.
  engine::GameObject* app = engine::GameObject::Create("_AppObject");
  engine::GameObject::DontDestroyOnLoad(app);
  LogCapture log;

  EXPECT_EQ(world().scenes().LoadScene("Farm_01", engine::LoadSceneMode::Additive), nullptr);
  // An assertion rather than an expectation, because back() below needs at least one line.
  ASSERT_EQ(log.Count(engine::LogType::Error), 1);
  const std::string& message = log.lines().back().message;
  // Builds, for example, "scenes/Farm_01.json: object 'GameMgr/Workers', field
  // 'WorkerMgr.m_randomTraList'". The ": " added in the search must follow directly, so a message
  // that names a field where none is expected fails too.
  std::string where = std::string(b.errorFile) + ": object '" + b.object + "'";
  if (*b.field) where += std::string(", field '") + b.field + "'";
  EXPECT_NE(message.find(where + ": "), std::string::npos) << "expected " << where << "\n in: " << message;
  EXPECT_NE(message.find(b.detail), std::string::npos) << message;
  EXPECT_EQ(world().scenes().GetSceneByName("Farm_01"), nullptr);
  EXPECT_EQ(GameMgr::Instance(), nullptr) << "the root manager of a refused farm never woke";
  EXPECT_EQ(engine::GameObject::Find("GameMgr"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Farmer"), nullptr);
  EXPECT_EQ(world().scenes().GetSceneByName("Test")->rootCount(), 0);
}

// Test names may hold only letters, digits and underscores, so the label loses its spaces and
// punctuation. Labels must still differ after that, since GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Invariants, FarmContentCheckTest, ::testing::ValuesIn(kBroken), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.label; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

// The counterpart of the broken cases: it runs on the plain fixture, so no copy is made, and it
// fails if a check refuses valid content. Each farm has its own log capture, so an error counts
// against that farm alone.
TEST_F(FarmSceneTest, TheShippedFarmsPassEveryCheck) {
  for (const char* name : {"Farm_01", "Farm_02", "Farm_03"}) {
    LogCapture log;
    EXPECT_NE(LoadFarm(name), nullptr) << name;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << name;
    Restart();
  }
}

}  // namespace
}  // namespace farmtest
