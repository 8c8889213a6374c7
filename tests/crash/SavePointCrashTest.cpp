// A real game (the start scene on the shipped content) stopped at each system call of a save
// point and started again from what the disk holds: every restart has the old coins with the old
// areas and levels, or the new ones with the new, never a mix. The save point is a focus loss
// after an unlock and an upgrade, or the Next button right after them; the stop is a kill (the
// calls from then on never reach the disk), a power cut (also dropping what was not synced), or
// a disk that fills up at a write (the game goes on and quits, and says that it could not save),
// or a forked game process that SIGKILLs itself at that call.
// SQLite's calls count in the same sequence as the record files' (FileOpsVfs).
//
// The short run (the default) stops at a spread of the calls; FARM_CRASH_FULL=1 stops at every one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DurabilityModel.h"
#include "FileOpsVfs.h"
#include "core/GameBoot.h"
#include "core/GameLevelManager.h"
#include "core/GameMgr.h"
#include "core/ui/UIGamePrepare.h"
#include "data/tuning/DataMgr.h"
#include "data/tuning/ELevelType.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "platform/input/InputDriver.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIRect.h"
#include "runtime/util/Format.h"
#include "save/GameSaver.h"
#include "save/GameSaverStorage.h"
#include "save/KvSaveBatch.h"
#include "save/SaveMgr.h"
#include "save/SavePoint.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;
using engine::storage::FaultInjectingFileOps;

// What a player would call his progress: coins, the level, the eight upgrade levels and the
// unlock state of every area of the first farm.
struct Progress {
  int coins = 0;
  int level = 0;
  std::array<int, kLevelTypeCount> upgrades{};
  std::map<std::string, std::string> areas;  // "{id},UnlockState" and "{id},UnlockRemainPrice"

  bool operator==(const Progress&) const = default;
  std::string Describe() const {
    std::ostringstream out;
    out << "coins " << coins << ", level " << level << ", upgrades";
    for (int u : upgrades) out << ' ' << u;
    int open = 0;
    for (const auto& [key, value] : areas)
      if (key.ends_with(",UnlockState") && value == "1") ++open;
    out << ", " << open << " areas open";
    return out.str();
  }
};

std::string Text(const engine::storage::KvValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
        else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>) return v ? "1" : "0";
        else return std::to_string(v);
      },
      value);
}

std::vector<AreaUnlockBase*> Areas() { return engine::SceneManager::Get().FindObjectsOfType<AreaUnlockBase>(); }

// The screen centre of a widget.
engine::Vec2 ScreenCentre(engine::UIRect& rect) {
  rect.Layout();
  const engine::Vec2 centre = rect.rect().center();
  const engine::Vec3 world = rect.transform().TransformPoint({centre.x, centre.y, 0.f});
  const engine::Graphic* graphic = rect.gameObject().GetComponent<engine::Graphic>();
  const engine::Canvas* canvas = graphic ? graphic->canvas() : nullptr;
  return engine::RectUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

// One launch of the game on a data folder, its files (records and SQLite's) behind the faults.
class Launch {
 public:
  // With `crashAt`, the machine stops at that call of the launch (counted from its start).
  explicit Launch(const fs::path& dir, std::optional<std::size_t> crashAt = std::nullopt)
      : model(dir), faults(model), killer(faults) {
    FileOpsVfs::Install();
    KvSaveBatch::UseVfs(FileOpsVfs::kName);
    FileOpsVfs::Route(&faults, &model);
    engine::WorldOptions options;
    options.persistentDataPath = dir;
    world = std::make_unique<engine::World>(options);
    GameSaverStorage::Instance().SetFileOps(killer);
    model.Settle();
    if (crashAt) faults.CrashAfter(*crashAt);
    started = StartGame(*world) && RunUntilPrepared(*world);
  }
  ~Launch() {
    // The world closes the store through the VFS while the faults still stand: after a kill,
    // closing writes nothing either.
    world.reset();
    FileOpsVfs::Route(nullptr, nullptr);
    KvSaveBatch::UseVfs("");
  }

  void PressStart() {
    const UIGamePrepare* panel = engine::SceneManager::Get().FindObjectOfType<UIGamePrepare>();
    ASSERT_NE(panel, nullptr);
    auto* rect = panel->m_startBtn.get()->gameObject().GetComponent<engine::UIRect>();
    engine::InputDriver finger;
    finger.Tap(ScreenCentre(*rect));
  }

  static GameMgr& Game() { return *GameMgr::Instance(); }

  // The progress in play (what the next save point is to hold).
  Progress InPlay(const std::vector<std::string>& keys) const {
    Progress p;
    p.coins = Game().goldMgr()->GetGold(EGoldType::Coin);
    p.level = GameSaver::Instance().Record().levels.currentLevelID;
    for (int i = 0; i < kLevelTypeCount; ++i) p.upgrades[i] = Game().dataMgr()->GetLevel(static_cast<ELevelType>(i));
    std::map<std::string, std::string> shown;
    for (AreaUnlockBase* area : Areas()) {
      shown[KV::Format("{0},UnlockState", area->m_unlockID)] = area->IsUnlock() ? "1" : "0";
      shown[KV::Format("{0},UnlockRemainPrice", area->m_unlockID)] = std::to_string(area->m_nowRemainPrice);
    }
    for (const std::string& key : keys) p.areas[key] = shown.count(key) ? shown[key] : "?";
    return p;
  }

  // The progress this launch loaded, the first farm's areas as the store holds them (the level
  // loaded may be another farm).
  Progress Loaded(const std::vector<std::string>& keys) const {
    Progress p = InPlay({});
    SaveMgr& store = *Game().saveMgr();
    for (const std::string& key : keys) {
      std::optional<engine::storage::KvValue> value = store.SetLoad(key);
      p.areas[key] = value ? Text(*value) : "none";
    }
    return p;
  }

  DurabilityModel model;
  FaultInjectingFileOps faults;
  KillingFileOps killer;
  std::unique_ptr<engine::World> world;
  bool started = false;
};

enum class Trigger { FocusLoss, Next };
enum class Stop { Kill, PowerCut, DiskFull, ProcessKill };

const char* Name(Trigger t) { return t == Trigger::FocusLoss ? "focus loss" : "Next"; }
const char* Name(Stop s) {
  switch (s) {
    case Stop::Kill: return "kill";
    case Stop::PowerCut: return "power cut";
    case Stop::DiskFull: return "full disk";
    case Stop::ProcessKill: return "SIGKILL";
  }
  return "?";
}

class SavePointCrashTest : public ::testing::TestWithParam<std::tuple<Trigger, Stop>> {
 protected:
  void SetUp() override {
    // The last save point: a played farm with coins to spend, saved by a focus loss.
    Launch first(templateDir_.Path());
    ASSERT_TRUE(first.started);
    first.PressStart();
    first.world->RunFrames(2);
    Launch::Game().goldMgr()->AddGold(EGoldType::Coin, 5000);
    for (AreaUnlockBase* area : Areas()) {
      keys_.push_back(KV::Format("{0},UnlockState", area->m_unlockID));
      keys_.push_back(KV::Format("{0},UnlockRemainPrice", area->m_unlockID));
    }
    engine::Application::SendFocus(false);
    engine::Application::SendFocus(true);
    first.world->RunFrames(2);
    ASSERT_FALSE(SavePoint::Instance().Problem()) << *SavePoint::Instance().Problem();
  }

  // A copy of the last save point's folder to stop a game in.
  fs::path FreshCopy() {
    const fs::path dir = work_.Path() / std::to_string(runs_++);
    fs::copy(templateDir_.Path(), dir, fs::copy_options::recursive);
    return dir;
  }

  // Starts the game on `dir`, spends on an unlock and an upgrade, and makes the save point. With
  // `stopAt`, the stop strikes at that system call of the save point (counted from its start).
  // Returns the progress before and after, and the number of calls (and writes) the save point made.
  struct Played {
    Progress before, after;
    std::size_t calls = 0, writes = 0;
    bool reported = false;
  };
  Played Play(const fs::path& dir, Trigger trigger, Stop stop, std::optional<std::size_t> stopAt) {
    Played played;
    Launch game(dir);
    EXPECT_TRUE(game.started);
    if (!game.started) return played;
    game.PressStart();
    game.world->RunFrames(2);
    played.before = game.InPlay(keys_);

    // An unlock paid on its plate, and an upgrade, since the last save point.
    std::vector<AreaUnlockBase*> locked;
    for (AreaUnlockBase* area : Areas())
      if (!area->IsUnlock()) locked.push_back(area);
    std::sort(locked.begin(), locked.end(),
              [](auto* a, auto* b) { return a->m_nowRemainPrice < b->m_nowRemainPrice; });
    EXPECT_FALSE(locked.empty());
    if (locked.empty()) return played;
    AreaUnlockBase& area = *locked.front();
    area.SetUnlockPay(true);
    for (int frame = 0; frame < 1200 && !area.IsUnlock(); ++frame) game.world->Step();
    EXPECT_TRUE(area.IsUnlock());
    Launch::Game().dataMgr()->Upgrade(ELevelType::Player_Capacity);

    const std::size_t base = game.faults.Calls().size();
    game.model.Settle();
    if (stopAt) {
      if (stop == Stop::DiskFull) game.faults.FillDiskAtWrite(*stopAt);
      else if (stop == Stop::ProcessKill) FileOpsVfs::KillAt(base + *stopAt);
      else game.faults.CrashAfter(base + *stopAt);
    }
    const auto writesSoFar = [&] {
      return static_cast<std::size_t>(std::count(game.faults.Calls().begin() + static_cast<std::ptrdiff_t>(base),
                                                 game.faults.Calls().end(), engine::storage::FileOpKind::Write));
    };
    if (trigger == Trigger::FocusLoss) {
      engine::Application::SendFocus(false);
    } else {
      GameLevelManager::Instance()->UnlockLevel();
    }
    played.calls = game.faults.Calls().size() - base;
    if (std::getenv("FARM_CRASH_TRACE")) {
      std::string calls;
      for (std::size_t i = base; i < game.faults.Calls().size(); ++i)
        calls += std::string(engine::storage::NameOf(game.faults.Calls()[i])) + " ";
      std::fprintf(stderr, "save point calls: %s\n", calls.c_str());
    }
    played.writes = writesSoFar();
    played.after = game.InPlay(keys_);
    played.reported = SavePoint::Instance().Problem().has_value();
    if (stop == Stop::DiskFull && stopAt) {
      // The game goes on until the player closes it, on a disk that stays full.
      engine::Application::SendFocus(true);
      game.world->RunFrames(30);
      engine::Application::Quit();
      game.world->RunFrames(1);
    }
    if (stop == Stop::PowerCut && stopAt) {
      game.world.reset();
      game.model.PowerCut();
    }
    return played;
  }

  Progress Restart(const fs::path& dir) {
    Launch again(dir);
    EXPECT_TRUE(again.started);
    if (!again.started) return {};
    return again.Loaded(keys_);
  }

  farmtest::TempDir templateDir_;
  farmtest::TempDir work_;
  std::vector<std::string> keys_;
  int runs_ = 0;
};

// The points to stop at: all of them in the full run, a spread with both ends otherwise.
std::vector<std::size_t> StopPoints(std::size_t count) {
  std::vector<std::size_t> points;
  const bool full = std::getenv("FARM_CRASH_FULL") && std::string(std::getenv("FARM_CRASH_FULL")) == "1";
  const std::size_t stride = full ? 1 : std::max<std::size_t>(1, count / 8);
  for (std::size_t n = 0; n < count; n += stride) points.push_back(n);
  if (count > 0 && points.back() != count - 1) points.push_back(count - 1);
  return points;
}

TEST_P(SavePointCrashTest, EveryRestartHasTheWholeOldSavePointOrTheWholeNewOne) {
  const auto [trigger, stop] = GetParam();
  if (stop == Stop::ProcessKill) FARM_SKIP_IN_BROWSER_BUILD("forks a game process and kills it");
  // A run without a stop: how many calls the save point makes, and what it saves.
  const fs::path clean = FreshCopy();
  const Played full = Play(clean, trigger, stop, std::nullopt);
  ASSERT_NE(full.before, full.after) << "the unlock and the upgrade changed nothing";
  ASSERT_FALSE(full.reported);
  ASSERT_EQ(Restart(clean), full.after) << "a save point that was not stopped";
  ASSERT_GT(full.calls, 0u);

  int olds = 0, news = 0;
  const std::size_t count = stop == Stop::DiskFull ? full.writes : full.calls;
  for (std::size_t n : StopPoints(count)) {
    const fs::path dir = FreshCopy();
    Played played;
    if (stop == Stop::ProcessKill) {
      // A real process, killed for real; what it did is the clean run's (the game is seeded).
      std::fflush(nullptr);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Play(dir, trigger, stop, n);
        std::_Exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed at call " << n;
      played = full;
    } else {
      played = Play(dir, trigger, stop, n);
    }
    ASSERT_EQ(played.before, full.before);
    ASSERT_EQ(played.after, full.after);
    const Progress restarted = Restart(dir);
    if (restarted == played.before) ++olds;
    else if (restarted == played.after) ++news;
    else
      ADD_FAILURE() << Name(stop) << " at " << (stop == Stop::DiskFull ? "write " : "call ") << n << " of " << count
                    << " of the " << Name(trigger) << " save point: the restart has " << restarted.Describe()
                    << "\n  old: " << played.before.Describe() << "\n  new: " << played.after.Describe();
    if (stop == Stop::DiskFull)
      EXPECT_TRUE(played.reported) << "a disk full at write " << n << " went unreported";
  }
  // Stopped at the first call the old one stays; the stops must not all land after the commit.
  EXPECT_GT(olds, 0);
  RecordProperty("old", olds);
  RecordProperty("new", news);
}

INSTANTIATE_TEST_SUITE_P(
    SavePoints, SavePointCrashTest,
    ::testing::Combine(::testing::Values(Trigger::FocusLoss, Trigger::Next),
                       ::testing::Values(Stop::Kill, Stop::PowerCut, Stop::DiskFull, Stop::ProcessKill)),
    [](const auto& info) {
      std::string name = std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The first start on an empty folder writes a new game's keys (and its record) as it loads: a
// stop at any call of that start leaves a folder that starts as the same new game again.
class FirstStartCrashTest : public ::testing::TestWithParam<Stop> {};

TEST_P(FirstStartCrashTest, AFirstStartStoppedAnywhereStartsAsTheSameNewGameAgain) {
  const Stop stop = GetParam();
  farmtest::TempDir work;
  std::vector<std::string> keys;
  Progress fresh;
  std::size_t calls = 0;
  fs::create_directories(work.Path() / "clean");
  {
    Launch clean(work.Path() / "clean");
    ASSERT_TRUE(clean.started);
    for (AreaUnlockBase* area : Areas()) {
      keys.push_back(KV::Format("{0},UnlockState", area->m_unlockID));
      keys.push_back(KV::Format("{0},UnlockRemainPrice", area->m_unlockID));
    }
    fresh = clean.InPlay(keys);
    calls = clean.faults.Calls().size();
  }
  ASSERT_GT(calls, 0u);
  RecordProperty("calls", static_cast<int>(calls));
  for (std::size_t n : StopPoints(calls)) {
    const fs::path dir = work.Path() / std::to_string(n);
    fs::create_directories(dir);
    {
      Launch stopped(dir, n);
      if (stop == Stop::PowerCut) {
        stopped.world.reset();
        stopped.model.PowerCut();
      }
    }
    Launch again(dir);
    ASSERT_TRUE(again.started) << Name(stop) << " at call " << n;
    const Progress restarted = again.InPlay(keys);
    EXPECT_EQ(restarted, fresh) << Name(stop) << " at call " << n << " of " << calls << " of the first start: "
                                << restarted.Describe() << "\n  a new game: " << fresh.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, FirstStartCrashTest, ::testing::Values(Stop::Kill, Stop::PowerCut),
                         [](const auto& info) {
                           std::string name = Name(info.param);
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace crashtest
