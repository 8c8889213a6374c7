// Loading falls back main -> backup -> new tree; saving writes main, then backup, and no failure
// at any step of a save leaves a torn record behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/storage/files/TemporaryFile.h"
#include "platform/storage/record/RecordStore.h"
#include "platform/storage/settings/Settings.h"
#include "save/GameSaverConstant.h"
#include "save/GameSaverStorage.h"
#include "save/RecordFile.h"
#include "save/SavePassPhrase.h"
#include "support/TestWorld.h"
#include "game/save/SaveTestSupport.h"
#include "support/BrowserBuild.h"

namespace {

using engine::LogType;
using engine::storage::FaultInjectingFileOps;
using engine::storage::FileOpKind;
using savetest::Dump;
using savetest::MakeTree;

// Runs the storage singleton on the data folder of the test's own world. Tests either go through
// Save() and Load() or put files there directly with Put(), PutJson() and WriteBytes(), then
// compare whole trees by their Dump() text.
class GameSaverStorageTest : public farmtest::WorldTest {
 protected:
  GameSaverStorageTest() { storage().Init(); }
  // The fault injectors are locals of the test body and are gone by now, while the storage and the
  // settings outlive them. Without the real operations put back, the next use would go through a
  // dead object.
  ~GameSaverStorageTest() override {
    storage().SetFileOps(engine::storage::RealFileOps());
    engine::Settings::SetFileOps(engine::storage::RealFileOps());
  }

  static GameSaverStorage& storage() { return GameSaverStorage::Instance(); }
  std::filesystem::path mainPath() const { return dataPath() / GameSaverConstant::g_identifier; }
  std::filesystem::path backupPath() const { return dataPath() / GameSaverConstant::g_identifierBackUp; }

  // Writes a readable record straight to one file, bypassing the main-then-backup order.
  void Put(const std::string& identifier, const ObjPlayer& tree, const std::string& passPhrase) {
    // The store takes the caller's pass phrase, so a test can write a record that is whole but
    // cannot be deciphered under the current one.
    engine::storage::RecordStore store(dataPath(), passPhrase);
    SaveRecordFile(store, identifier, tree);
  }
  // Counts only the temporary files of the two records, as IsTemporaryFileOf() recognises them.
  // Those of the settings file are not included.
  int TemporaryFilesLeft() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataPath())) {
      if (engine::storage::IsTemporaryFileOf(mainPath(), entry.path()) ||
          engine::storage::IsTemporaryFileOf(backupPath(), entry.path()))
        ++count;
    }
    return count;
  }
  // Enciphers any JSON under the current pass phrase, so that a load gets past decipherment and
  // parsing and fails only when it turns the document into a tree.
  void PutJson(const std::string& identifier, const nlohmann::json& document) {
    engine::storage::RecordStore store(dataPath(), SavePassPhrase::Current());
    store.Save(identifier, document);
  }
};

TEST_F(GameSaverStorageTest, NoFilesGiveANewFirstGameTree) {
  farmtest::LogCapture log;
  auto tree = storage().Load();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Dump(*tree), Dump(ObjPlayer()));
  EXPECT_TRUE(tree->otherRecord.m_isFirstGame);
  EXPECT_TRUE(log.Contains("[Kolvi] 开始加载存档......"));
  EXPECT_TRUE(log.Contains("[Kolvi] 没有存档，创建一份新的存档"));
  EXPECT_TRUE(log.Contains("[Kolvi] 加载存档结束."));
  // A first start is a normal case, so having neither file must not log an error.
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Each kind of unreadable file, in the main slot and in the backup slot.
TEST_F(GameSaverStorageTest, LoadFallsBackFromMainToBackupToANewTree) {
  // Different coin counts make the two dumps differ, so a comparison shows which file a load took.
  const auto mainTree = MakeTree(10);
  const auto backupTree = MakeTree(20);
  using Writer = std::function<void(const std::string&)>;
  struct FileState {
    const char* name;
    Writer write;  // nullptr: no file
    bool readable;
  };
  // The rows fail at different stages of reading. "AAAA" is valid Base64 but gives only three
  // bytes, the record under another phrase has the right form but the wrong key, and {"name": 1}
  // deciphers and parses but has the wrong content.
  const std::vector<FileState> damages = {
      {"missing", nullptr, false},
      {"not Base64", [&](const std::string& id) { savetest::WriteBytes(dataPath() / id, "@@@ not base64 @@@"); }, false},
      {"shorter than salt and IV", [&](const std::string& id) { savetest::WriteBytes(dataPath() / id, "AAAA"); }, false},
      {"another pass phrase", [&](const std::string& id) { Put(id, *MakeTree(99), "not the setting"); }, false},
      {"JSON that is no record", [&](const std::string& id) { PutJson(id, {{"name", 1}}); }, false},
      {"empty file", [&](const std::string& id) { savetest::WriteBytes(dataPath() / id, ""); }, false},
      // Reads and parses, but no game ever holds fewer than no coins: damage like any other.
      {"negative coins", [&](const std::string& id) { Put(id, *MakeTree(-5), SavePassPhrase::Current()); }, false},
  };

  struct Case {
    std::string label;
    // An empty writer leaves that slot without a file.
    Writer writeMain, writeBackup;
    bool mainReadable, backupReadable;
  };
  std::vector<Case> cases;
  const Writer goodMain = [&](const std::string& id) { Put(id, *mainTree, SavePassPhrase::Current()); };
  const Writer goodBackup = [&](const std::string& id) { Put(id, *backupTree, SavePassPhrase::Current()); };
  cases.push_back({"both good", goodMain, goodBackup, true, true});
  // Seven kinds of damage with three placements each, plus the case with both files good, make 22
  // cases.
  for (const auto& d : damages) {
    cases.push_back({std::string("main ") + d.name + ", backup good", d.write, goodBackup, false, true});
    cases.push_back({std::string("main good, backup ") + d.name, goodMain, d.write, true, false});
    cases.push_back({std::string("both ") + d.name, d.write, d.write, false, false});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts with both slots empty, since an empty writer would otherwise leave the
    // previous case's file in place.
    std::filesystem::remove(mainPath());
    std::filesystem::remove(backupPath());
    if (c.writeMain) c.writeMain(GameSaverConstant::g_identifier);
    if (c.writeBackup) c.writeBackup(GameSaverConstant::g_identifierBackUp);
    // Presence is noted before the load, because it decides below whether an error line is due: a
    // damaged file must be reported, a missing one must not.
    const bool mainPresent = std::filesystem::exists(mainPath());
    const bool backupPresent = std::filesystem::exists(backupPath());

    farmtest::LogCapture log;
    auto tree = storage().Load();
    ASSERT_NE(tree, nullptr);
    // A readable main file wins even when the backup is good as well.
    if (c.mainReadable) {
      EXPECT_EQ(Dump(*tree), Dump(*mainTree));
      EXPECT_TRUE(log.Contains("[Kolvi] 加载主存档成功"));
    } else if (c.backupReadable) {
      EXPECT_EQ(Dump(*tree), Dump(*backupTree));
      EXPECT_TRUE(log.Contains("[Kolvi] 加载备份存档成功"));
    } else {
      EXPECT_EQ(Dump(*tree), Dump(ObjPlayer()));
      EXPECT_TRUE(log.Contains("[Kolvi] 没有存档，创建一份新的存档"));
    }
    // A missing file is not an error; an unreadable one is, with its reason.
    EXPECT_EQ(log.Contains("[Kolvi] 加载主存档失败:"), mainPresent && !c.mainReadable);
    // The backup is tried only after the main file has failed. With a good main file and an empty
    // backup, for instance, no line about the backup may appear.
    EXPECT_EQ(log.Contains("[Kolvi] 加载备份存档失败:"), !c.mainReadable && backupPresent && !c.backupReadable);
    if (!mainPresent && c.backupReadable) {
      EXPECT_EQ(log.Count(LogType::Error), 0);
    }
  }
}

// A run killed between creating a save's temporary file and renaming it leaves the file behind;
// the next start removes those, and only those: regular files named as the save names them.
TEST_F(GameSaverStorageTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
  // One leftover for each kind of file that is cleaned up: both records, the settings and the
  // database copy. After ".tmp-" each name has exactly twelve letters or digits.
  const std::vector<std::string> leftovers = {"SaveData_1.tmp-a1B2c3D4e5F6", "SaveData_1_BackUp.tmp-zzzzzzzzzzzz",
                                              "settings.json.tmp-000000000000", "kv.sqlite3.copy.tmp-Q9q9Q9q9Q9q9"};
  for (const std::string& name : leftovers) savetest::WriteBytes(dataPath() / name, "half a save");
  savetest::WriteBytes(dataPath() / "outside", "not ours");
  // The link and the folder below have perfectly valid temporary names with twelve letters, so
  // only their file type can keep them from being removed.
  std::filesystem::create_symlink(dataPath() / "outside", dataPath() / "SaveData_1.tmp-LinkLinkLink");
  std::filesystem::create_directory(dataPath() / "SaveData_1.tmp-FolderFolder");
  // The first three are near misses by name: five characters instead of twelve, twelve with dashes
  // and an exclamation mark among them, and a suffix with no file name before it.
  const std::vector<std::string> kept = {"SaveData_1.tmp-short", "SaveData_1.tmp-with-dashes!", ".tmp-a1B2c3D4e5F6",
                                         "SaveData_1.tmp-LinkLinkLink", "SaveData_1.tmp-FolderFolder", "outside"};
  // Only the first three are written here, as the link, the folder and "outside" already exist.
  for (const std::string& name : {kept[0], kept[1], kept[2]}) savetest::WriteBytes(dataPath() / name, "not ours");
  Put(GameSaverConstant::g_identifier, *MakeTree(10), SavePassPhrase::Current());

  // The fixture's Init() ran before these files were there, so the removal and its log lines
  // asserted below come from Load().
  farmtest::LogCapture log;
  auto tree = storage().Load();
  EXPECT_EQ(Dump(*tree), Dump(*MakeTree(10)));
  for (const std::string& name : leftovers) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dataPath() / name))) << name;
    EXPECT_TRUE(log.Contains("[Kolvi] removed " + name + ", left by an interrupted save")) << name;
  }
  for (const std::string& name : kept)
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dataPath() / name))) << name;
  // Neither the link nor the file it points at may be touched by the clean-up.
  EXPECT_EQ(savetest::ReadBytes(dataPath() / "outside"), "not ours");
}

TEST_F(GameSaverStorageTest, ALoadFromTheBackupDoesNotRewriteTheMainFile) {
  savetest::WriteBytes(mainPath(), "damaged");
  Put(GameSaverConstant::g_identifierBackUp, *MakeTree(3), SavePassPhrase::Current());
  auto tree = storage().Load();
  EXPECT_EQ(Dump(*tree), Dump(*MakeTree(3)));
  // Loading does not repair the main file. Its bytes stay as they were until a save replaces them.
  EXPECT_EQ(savetest::ReadBytes(mainPath()), "damaged");
}

TEST_F(GameSaverStorageTest, UnreadableFilesAreKeptAsCopiesBeforeANewTreeOverwritesThem) {
  // A changed pass phrase makes both files unreadable, though they hold the player's progress.
  Put(GameSaverConstant::g_identifier, *MakeTree(5), "an older pass phrase");
  Put(GameSaverConstant::g_identifierBackUp, *MakeTree(5), "an older pass phrase");
  // The bytes are taken before Load() and Save(), because the save puts new records under both
  // names and the copies have to match the old content exactly.
  const std::string mainBytes = savetest::ReadBytes(mainPath());
  const std::string backupBytes = savetest::ReadBytes(backupPath());
  auto tree = storage().Load();
  EXPECT_EQ(Dump(*tree), Dump(ObjPlayer()));
  storage().Save(tree.get());
  // The += operator on a path appends the suffix to the file name itself, where / would make it an
  // entry below that name.
  auto kept = [](std::filesystem::path p) { return p += GameSaverConstant::g_unreadableSuffix; };
  EXPECT_EQ(savetest::ReadBytes(kept(mainPath())), mainBytes);
  EXPECT_EQ(savetest::ReadBytes(kept(backupPath())), backupBytes);
  // The copy is still a complete record: with the phrase it was written under it loads again, so
  // the progress in it is not lost.
  engine::storage::RecordStore old(dataPath(), "an older pass phrase");
  EXPECT_TRUE(old.Load(GameSaverConstant::g_identifier + GameSaverConstant::g_unreadableSuffix));
}

TEST_F(GameSaverStorageTest, EverySaveWritesMainThenBackupAndBothReadBack) {
  // Collects the target names of the renames in the order they happen, which is the order in which
  // the records become visible.
  savetest::RenameRecorder recorder;
  storage().SetFileOps(recorder);
  farmtest::LogCapture log;
  storage().Save(MakeTree(1).get());
  storage().Save(MakeTree(2).get());
  const std::vector<std::string> expected = {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp,
                                             GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp};
  // The main file must be replaced first in each save. If the process stops between the two
  // renames, the backup still holds the previous tree.
  EXPECT_EQ(recorder.replaced, expected);
  EXPECT_TRUE(log.Contains("[Kolvi] 保存主存档成功"));
  EXPECT_TRUE(log.Contains("[Kolvi] 保存备份存档成功"));

  // One folder sync makes both renames durable, after the second.
  FaultInjectingFileOps counting;
  storage().SetFileOps(counting);
  storage().Save(MakeTree(2).get());
  const auto& calls = counting.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), FileOpKind::Rename), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), FileOpKind::FsyncDirectory), 1);
  // The sync has to be the last call, since a sync made before the second rename would not cover
  // it.
  EXPECT_EQ(calls.back(), FileOpKind::FsyncDirectory);
  storage().SetFileOps(engine::storage::RealFileOps());

  engine::storage::RecordStore store(dataPath(), SavePassPhrase::Current());
  EXPECT_EQ(Dump(*LoadRecordFile(store, GameSaverConstant::g_identifier)), Dump(*MakeTree(2)));
  EXPECT_EQ(Dump(*LoadRecordFile(store, GameSaverConstant::g_identifierBackUp)), Dump(*MakeTree(2)));
  // The files are enciphered: no field name shows in them.
  EXPECT_EQ(savetest::ReadBytes(mainPath()).find("itemID"), std::string::npos);
}

TEST_F(GameSaverStorageTest, AFailedMainWriteLeavesBothFilesAsTheyWere) {
  storage().Save(MakeTree(1).get());
  const std::string mainBefore = savetest::ReadBytes(mainPath());
  const std::string backupBefore = savetest::ReadBytes(backupPath());

  FaultInjectingFileOps faults;
  // The first fsync of a save belongs to the main record's temporary file and comes before its
  // rename, so the failure hits while the old main file is still in place.
  faults.FailFirst(FileOpKind::Fsync, EIO);
  storage().SetFileOps(faults);
  farmtest::LogCapture log;
  storage().Save(MakeTree(2).get());

  EXPECT_TRUE(log.Contains("[Kolvi] 保存主存档失败!!!!:"));
  // The text is the common beginning of the backup's success and failure lines. Its absence shows
  // that the backup was not attempted once the main write had failed.
  EXPECT_FALSE(log.Contains("[Kolvi] 保存备份存档"));
  EXPECT_EQ(savetest::ReadBytes(mainPath()), mainBefore);
  EXPECT_EQ(savetest::ReadBytes(backupPath()), backupBefore);
}

TEST_F(GameSaverStorageTest, AFailedBackupWriteKeepsTheNewMainFile) {
  storage().Save(MakeTree(1).get());
  // This injector injects no fault. It records the calls of a complete save, from which the
  // position of the backup's first step is worked out.
  FaultInjectingFileOps faults;
  storage().SetFileOps(faults);
  // Leaves tree 2 in both files, which is why the backup is expected to hold 2 at the end while
  // the main file holds 3.
  storage().Save(MakeTree(2).get());
  const auto& calls = faults.Calls();
  // Each record is opened once for writing, main first, so the second Open in the list is the
  // backup's. The inner find stops at the main file's Open and the search goes on one call after
  // it.
  const auto backupOpen = std::find(std::find(calls.begin(), calls.end(), FileOpKind::Open) + 1, calls.end(), FileOpKind::Open);
  ASSERT_NE(backupOpen, calls.end());

  // A new injector is needed because operations are numbered from the first call it sees. The
  // distance from the start of the recorded list is then the number of the same step in the next
  // save.
  FaultInjectingFileOps failBackup;
  failBackup.FailOperation(static_cast<std::size_t>(backupOpen - calls.begin()), EIO);  // the backup's first step
  storage().SetFileOps(failBackup);
  farmtest::LogCapture log;
  storage().Save(MakeTree(3).get());
  EXPECT_TRUE(log.Contains("[Kolvi] 保存主存档成功"));
  EXPECT_TRUE(log.Contains("[Kolvi] 保存备份存档失败!!!!:"));

  storage().SetFileOps(engine::storage::RealFileOps());
  engine::storage::RecordStore store(dataPath(), SavePassPhrase::Current());
  EXPECT_EQ(Dump(*LoadRecordFile(store, GameSaverConstant::g_identifier)), Dump(*MakeTree(3)));
  EXPECT_EQ(Dump(*LoadRecordFile(store, GameSaverConstant::g_identifierBackUp)), Dump(*MakeTree(2)));
}

// The folder sync after both renames failing undoes nothing: both files hold the new tree, and the
// one line says so rather than that the save failed.
TEST_F(GameSaverStorageTest, AFailedFolderSyncSaysTheRecordWasReplacedButNotConfirmed) {
  FARM_SKIP_IN_BROWSER_BUILD("glibc's error text (Input/output error)");
  storage().Save(MakeTree(1).get());
  FaultInjectingFileOps faults;
  // A save syncs the folder once, after both renames, so this fault comes when both records are
  // already replaced.
  faults.FailFirst(FileOpKind::FsyncDirectory, EIO);
  storage().SetFileOps(faults);
  farmtest::LogCapture log;
  storage().Save(MakeTree(2).get());
  storage().SetFileOps(engine::storage::RealFileOps());

  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains("[Kolvi] The record was replaced, but its durability could not be confirmed:"));
  EXPECT_TRUE(log.Contains("Input/output error"));
  // This word stands in the lines for a failed main, backup or whole save, so none of those may
  // have been logged.
  EXPECT_FALSE(log.Contains("失败"));
  engine::storage::RecordStore store(dataPath(), SavePassPhrase::Current());
  EXPECT_EQ(Dump(*LoadRecordFile(store, GameSaverConstant::g_identifier)), Dump(*MakeTree(2)));
  EXPECT_EQ(Dump(*LoadRecordFile(store, GameSaverConstant::g_identifierBackUp)), Dump(*MakeTree(2)));
}

// A settings file that is there but cannot be read or parsed gives no pass phrase, and no default
// stands in for it: the run neither reads nor writes the record files, each save says so in one
// error line, and the next start with readable settings finds the player's progress.
TEST_F(GameSaverStorageTest, AnUnreadableSettingsFileStopsSavingInsteadOfUsingTheDefaultPhrase) {
  using engine::Settings;
  // One way to make the settings unusable, either by faults in the file operations or by rewriting
  // the file itself. The injector is passed to every row, though only the first two use it.
  struct Breakage {
    const char* name;
    std::function<void(FaultInjectingFileOps&)> apply;
  };
  // CrashAfter(0) lets no operation succeed, whereas FailFirst() spoils a single open and later
  // ones would work. Even that one failure must be enough to stop saving.
  const std::vector<Breakage> breakages = {
      {"I/O error on every read", [](FaultInjectingFileOps& ops) { ops.CrashAfter(0); }},
      {"I/O error on the first open", [](FaultInjectingFileOps& ops) { ops.FailFirst(FileOpKind::Open, EIO); }},
      {"not JSON", [&](FaultInjectingFileOps&) { savetest::WriteBytes(dataPath() / Settings::kFileName, "{\"Save"); }},
      {"phrase of another kind", [&](FaultInjectingFileOps&) {
         savetest::WriteBytes(dataPath() / Settings::kFileName, R"({"SavePassPhrase": 7})");
       }},
  };
  auto restart = [&] {
    // The old world has to go first. With the assignment alone, the new world would be constructed
    // on the same data folder while the old one still existed.
    world_.reset();
    world_ = std::make_unique<engine::World>(engine::WorldOptions{.persistentDataPath = dataPath()});
  };

  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.name);
    restart();
    // The phrase is set before Init() and Save(), so the records are written under it and a
    // default phrase could not read them.
    Settings::SetString(SavePassPhrase::kSettingKey, "the configured phrase");
    const std::string settingsBefore = savetest::ReadBytes(dataPath() / Settings::kFileName);
    storage().Init();
    storage().Save(MakeTree(1).get());

    restart();
    FaultInjectingFileOps settingsOps;
    // The damage is done after the restart and before Init(), so this run has not yet seen the
    // good settings through the storage.
    breakage.apply(settingsOps);
    // Only the settings go through the faulty operations. The record files stay readable and
    // writable, so an unchanged record shows that the storage itself held back.
    Settings::SetFileOps(settingsOps);
    const std::string mainBefore = savetest::ReadBytes(mainPath());
    const std::string backupBefore = savetest::ReadBytes(backupPath());
    farmtest::LogCapture log;
    storage().Init();
    auto tree = storage().Load();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1) << "the load says why it read nothing";
    // Clears the load's error line, so that the save's single line is counted on its own.
    log.Clear();
    storage().Save(tree.get());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("[Kolvi] 保存存档失败:"));
    EXPECT_FALSE(log.Contains("保存主存档成功"));
    // Readable again later in the same run: the tree the game holds is still not the player's.
    Settings::SetFileOps(engine::storage::RealFileOps());
    // Neither readable settings nor a second Init() may lift the block within this run. The tree
    // in hand came from a load that read nothing, and saving it would replace the player's
    // progress with a new game.
    storage().Init();
    storage().Save(tree.get());
    EXPECT_EQ(savetest::ReadBytes(mainPath()), mainBefore);
    EXPECT_EQ(savetest::ReadBytes(backupPath()), backupBefore);
    // A blocked save must stop before it creates a temporary file, not merely before the rename.
    EXPECT_EQ(TemporaryFilesLeft(), 0);

    // With the original bytes back and a new world, the next start reads tree 1, the one saved
    // before the breakage.
    savetest::WriteBytes(dataPath() / Settings::kFileName, settingsBefore);
    restart();
    storage().Init();
    EXPECT_EQ(Dump(*storage().Load()), Dump(*MakeTree(1)));
  }
}

TEST_F(GameSaverStorageTest, SavingNoTreeLogsAndWritesNothing) {
  farmtest::LogCapture log;
  // A null tree is a case Save() has to handle: it logs the reason and returns without creating a
  // record.
  storage().Save(nullptr);
  EXPECT_TRUE(log.Contains("[Kolvi] 保存存档失败:objPlayer为空，objPlayer == null:True"));
  EXPECT_FALSE(std::filesystem::exists(mainPath()));
}

// A failure, or the machine stopping, at any single step of a save: each file afterwards holds
// the whole old tree or the whole new one, and a load gets one of the two.
TEST_F(GameSaverStorageTest, NoFailurePointOfASaveLeavesATornRecord) {
  const auto oldTree = MakeTree(100);
  const auto newTree = MakeTree(200);
  const std::string oldJson = Dump(*oldTree);
  const std::string newJson = Dump(*newTree);

  FaultInjectingFileOps counting;
  storage().SetFileOps(counting);
  storage().Save(oldTree.get());
  // One undisturbed save gives the number of file operations, which is the range of steps the loop
  // below goes through.
  const std::size_t opsPerSave = counting.Calls().size();
  // Guards against an empty run: if the injector saw no calls, the loop would check nothing and
  // the test would still pass.
  ASSERT_GE(opsPerSave, 10u);  // two files: open, write, fsync, close, rename, folder fsync each

  engine::storage::RecordStore reader(dataPath(), SavePassPhrase::Current());
  // Turns every outcome into text: the dump of a tree, "missing", or "unreadable" with the reason.
  // A torn record therefore equals neither JSON and its cause shows in the failure message.
  auto contentOf = [&](const std::string& identifier) -> std::string {
    try {
      auto tree = LoadRecordFile(reader, identifier);
      return tree ? Dump(*tree) : "missing";
    } catch (const std::exception& e) {
      return std::string("unreadable: ") + e.what();
    }
  };

  for (const bool crash : {false, true}) {
    for (std::size_t step = 0; step < opsPerSave; ++step) {
      SCOPED_TRACE((crash ? "crash after " : "fail operation ") + std::to_string(step));
      storage().SetFileOps(engine::storage::RealFileOps());
      // Each step starts from the old tree in both files, written with the real operations, so the
      // result does not depend on the step before.
      storage().Save(oldTree.get());
      {
        // The injector lives only in this block, so the real operations must be put back before
        // its end. They also have to be in place for the load below.
        FaultInjectingFileOps faults;
        // CrashAfter(step) lets that many operations through and fails the rest, clean-up
        // included, as if the machine had stopped. FailOperation(step) fails a single one, and the
        // save can still react to it.
        if (crash)
          faults.CrashAfter(step);
        else
          faults.FailOperation(step, EIO);
        storage().SetFileOps(faults);
        storage().Save(newTree.get());
        storage().SetFileOps(engine::storage::RealFileOps());
      }
      const std::string main = contentOf(GameSaverConstant::g_identifier);
      const std::string backup = contentOf(GameSaverConstant::g_identifierBackUp);
      EXPECT_TRUE(main == oldJson || main == newJson) << main;
      EXPECT_TRUE(backup == oldJson || backup == newJson) << backup;
      // The backup never runs ahead of the main file.
      EXPECT_FALSE(backup == newJson && main == oldJson);
      // The storage's own Load() is checked too, since it chooses between the files and must not
      // end up with a new tree after any of these failures.
      const std::string loaded = Dump(*storage().Load());
      EXPECT_TRUE(loaded == oldJson || loaded == newJson);
      // A failure (unlike a crash) cleans up its temporary file.
      if (!crash) {
        EXPECT_EQ(TemporaryFilesLeft(), 0);
      }
    }
  }
}

}  // namespace
