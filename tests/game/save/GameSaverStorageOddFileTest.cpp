// The game's record load when something other than a record file sits under a record's name: it
// is refused at once, as unreadable, and the load goes on to the backup or a new tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "game/save/SaveTestSupport.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/record/RecordStore.h"
#include "save/GameSaverConstant.h"
#include "save/GameSaverStorage.h"
#include "save/RecordFile.h"
#include "save/SavePassPhrase.h"
#include "support/TestWorld.h"
#include "support/BrowserBuild.h"

namespace {

using savetest::Dump;
using savetest::MakeTree;

// Works on the GameSaverStorage that Instance() hands out, so state set by one call is seen by the
// next. The WorldTest base is constructed before Init() runs here.
class GameSaverStorageOddFileTest : public farmtest::WorldTest {
 protected:
  GameSaverStorageOddFileTest() { storage().Init(); }

  static GameSaverStorage& storage() { return GameSaverStorage::Instance(); }
  std::filesystem::path PathOf(const std::string& identifier) const { return dataPath() / identifier; }
  // Writes one record directly, without Save(), under the current pass phrase so that Load() can
  // decipher it. The coin count tells the trees apart.
  void PutGood(const std::string& identifier, int coins) {
    engine::storage::RecordStore store(dataPath(), SavePassPhrase::Current());
    SaveRecordFile(store, identifier, *MakeTree(coins));
  }
};

struct OddFile {
  const char* label;
  // Gets the full path of the record and needs that name to be free. A failing ASSERT inside it
  // ends only this call, not the test.
  std::function<void(const std::filesystem::path&)> make;
  const char* reason;  // in the logged failure
  bool replacedByASave;  // a rename replaces anything but a folder
};

const OddFile kOddFiles[] = {
    {"a FIFO without a writer", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "it is a FIFO, not a regular file", true},
    {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
     "it is a folder, not a regular file", false},
    // A link in the data folder is never followed, whatever it points at.
    {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "it is a symbolic link, not a regular file", true},
    {"a link to a readable record elsewhere",
     [](const std::filesystem::path& p) {
       // The target is a whole record under the current pass phrase, so a load that followed the
       // link would succeed and return 99 coins instead of the backup's 7. The folder carries the
       // record's name, so main and backup get separate targets.
       const auto elsewhere = p.parent_path() / ("elsewhere-" + p.filename().string());
       std::filesystem::create_directories(elsewhere);
       engine::storage::RecordStore store(elsewhere, SavePassPhrase::Current());
       SaveRecordFile(store, "record", *MakeTree(99));
       std::filesystem::create_symlink(elsewhere / "record", p);
     },
     "it is a symbolic link, not a regular file", true},
    {"a file above the record cap",
     [](const std::filesystem::path& p) {
       // resize_file() needs an existing file. One byte above the cap is the smallest size that
       // has to be refused.
       savetest::WriteBytes(p, "");
       std::filesystem::resize_file(p, engine::storage::kMaxRecordFileBytes + 1);
     },
     "it is larger than the 16 MiB limit", true},
};

TEST_F(GameSaverStorageOddFileTest, AnOddMainFileIsUnreadableAndTheBackupIsLoaded) {
  FARM_SKIP_IN_BROWSER_BUILD("node's file system makes no FIFO");
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.label);
    // The previous row left something under this name, and mkfifo() or create_symlink() would fail
    // on it. remove_all() deletes a link itself, not its target.
    std::filesystem::remove_all(PathOf(GameSaverConstant::g_identifier));
    const std::filesystem::path copy = PathOf(GameSaverConstant::g_identifier + GameSaverConstant::g_unreadableSuffix);
    std::filesystem::remove(copy);
    odd.make(PathOf(GameSaverConstant::g_identifier));
    PutGood(GameSaverConstant::g_identifierBackUp, 7);

    farmtest::LogCapture log;
    auto tree = storage().Load();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Dump(*tree), Dump(*MakeTree(7)));
    // The whole line is compared, path and reason included, so a refusal for another cause, such
    // as a failed decipherment, does not pass.
    EXPECT_TRUE(log.Contains("[Kolvi] 加载主存档失败:could not load record 'SaveData_1': could not read '" +
                             PathOf(GameSaverConstant::g_identifier).string() + "': " + odd.reason))
        << odd.label;
    EXPECT_TRUE(log.Contains("[Kolvi] 加载备份存档成功"));
    // What a link points at is not copied into the folder as the unreadable record either.
    if (std::string_view(odd.label).starts_with("a link")) {
      // symlink_status() looks at the entry itself, so a link copied under this name would be
      // noticed even if its target were gone.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(copy)));
    }
  }
}

TEST_F(GameSaverStorageOddFileTest, OddMainAndBackupGiveANewTreeThatTheNextSaveStoresInTheirPlace) {
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.label);
    // With both names taken by odd files there is no record to fall back on, which leaves the new
    // tree.
    for (const std::string& identifier : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp}) {
      std::filesystem::remove_all(PathOf(identifier));
      odd.make(PathOf(identifier));
    }

    farmtest::LogCapture log;
    auto tree = storage().Load();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Dump(*tree), Dump(ObjPlayer()));
    EXPECT_TRUE(log.Contains("[Kolvi] 没有存档，创建一份新的存档"));

    // The name marks this tree, so the second Load() shows whether the save reached the disk.
    tree->name = "after";
    storage().Save(tree.get());
    // For the folder row the rename fails and the folder stays, so the load below gives a new tree
    // with the default name. In the other rows a regular file has taken the odd one's place.
    EXPECT_EQ(std::filesystem::is_regular_file(PathOf(GameSaverConstant::g_identifier)), odd.replacedByASave);
    EXPECT_EQ(storage().Load()->name, odd.replacedByASave ? "after" : ObjPlayer().name);
  }
}

}  // namespace
