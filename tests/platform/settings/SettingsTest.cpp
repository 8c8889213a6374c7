#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/storage/settings/Settings.h"
#include "support/TestWorld.h"

using engine::Settings;
using engine::SettingsError;

namespace {

class SettingsTest : public farmtest::WorldTest {
 protected:
  ~SettingsTest() override { Settings::SetFileOps(engine::storage::RealFileOps()); }

  std::filesystem::path file() const { return dataPath() / Settings::kFileName; }
  void WriteFile(const std::string& text) const { std::ofstream(file(), std::ios::binary | std::ios::trunc) << text; }
  std::string FileText() const {
    std::ifstream in(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SettingsTest, ValuesPersistAcrossRunsAndMissingKeysReadAsDefault) {
  EXPECT_FALSE(Settings::HasKey("Vibrate"));
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 1);
  Settings::SetInt("Vibrate", 0);
  Settings::SetString("Name", "farm");
  world_.reset();
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 0);
  EXPECT_EQ(Settings::GetString("Name"), "farm");
  EXPECT_EQ(Settings::GetInt("Name", 5), 5);  // a text is no integer
  Settings::DeleteKey("Vibrate");
  EXPECT_FALSE(Settings::HasKey("Vibrate"));
}

// An absent key reads as its default; a file that does not parse reads as defaults too (one
// warning), but no writer replaces it: the values in it were never seen. Mended, it takes writes.
TEST_F(SettingsTest, ADamagedFileReadsAsDefaultsAndIsNeverReplaced) {
  const std::string damaged = R"({ "SavePassPhrase": "mine", not json)";
  WriteFile(damaged);
  farmtest::LogCapture log;
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  Settings::SetInt("Vibrate", 0);
  Settings::SetString("TalkingDataDeviceId", "id");
  Settings::DeleteKey("SavePassPhrase");
  EXPECT_EQ(FileText(), damaged);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);  // one line, however many writers try
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

  WriteFile(R"({"SavePassPhrase": "mine"})");
  Settings::SetInt("Vibrate", 0);
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 0);
  EXPECT_EQ(Settings::GetString("SavePassPhrase"), "mine");
}

// The settings file is the data folder's own: a link in its place is not followed (it reads as
// unreadable and is never written through), nor is a FIFO waited on.
TEST_F(SettingsTest, ALinkOrAFifoInPlaceOfTheFileIsNeitherFollowedNorWaitedOn) {
  const auto outside = dataPath() / "outside.json";
  std::ofstream(outside, std::ios::binary) << R"({"Vibrate": 0})";
  std::filesystem::create_symlink(outside, file());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 1);
  EXPECT_THROW(Settings::FindString("SavePassPhrase"), SettingsError);
  Settings::SetInt("Vibrate", 1);
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"Vibrate": 0})");

  std::filesystem::remove(file());
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 1);  // returns at once
  EXPECT_THROW(Settings::FindString("SavePassPhrase"), SettingsError);
}

// A stored number that does not fit an int reads as the default instead of wrapping into some
// other value (4294967297 would wrap to 1 and switch vibration on).
TEST_F(SettingsTest, IntegersOutsideTheIntRangeReadAsTheDefault) {
  struct Case {
    const char* stored;
    int expected;
  };
  const Case cases[] = {
      {"4294967297", 7},           {"-4294967295", 7}, {"2147483648", 7},         {"-2147483649", 7},
      {"18446744073709551615", 7}, {"1.0", 7},         {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteFile(std::string(R"({"Vibrate": )") + c.stored + "}");
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("Vibrate", 7), c.expected);
  }
}

// The strict reader gives the default only for a missing file or key; a file that is there but
// cannot be read or parsed, or a key of another kind, is an error, and is read again next time.
TEST_F(SettingsTest, FindStringTellsAbsentFromUnreadable) {
  EXPECT_EQ(Settings::FindString("SavePassPhrase"), std::nullopt);
  WriteFile(R"({"Vibrate": 1})");
  Settings::Reload();
  EXPECT_EQ(Settings::FindString("SavePassPhrase"), std::nullopt);

  WriteFile(R"({"SavePassPhrase": "configured"})");
  engine::storage::FaultInjectingFileOps broken;
  broken.CrashAfter(0);  // every call fails with EIO
  Settings::SetFileOps(broken);
  EXPECT_THROW(Settings::FindString("SavePassPhrase"), SettingsError);
  EXPECT_EQ(Settings::GetString("SavePassPhrase", "default"), "default");  // the plain getter goes on
  EXPECT_THROW(Settings::FindString("SavePassPhrase"), SettingsError);
  Settings::SetFileOps(engine::storage::RealFileOps());
  EXPECT_EQ(Settings::FindString("SavePassPhrase"), "configured");

  const std::string secret = "hunter2-secret";
  for (const std::string& text : {"{ \"SavePassPhrase\": \"" + secret + "\"", std::string("[1, 2]"),
                                  std::string(R"({"SavePassPhrase": 12})")}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    Settings::Reload();
    try {
      Settings::FindString("SavePassPhrase");
      ADD_FAILURE() << "an unusable setting read as absent";
    } catch (const SettingsError& error) {
      EXPECT_EQ(std::string(error.what()).find(secret), std::string::npos) << error.what();
    }
  }
}

// Replacing a file that could not be read would drop every value in it (the save pass phrase
// among them): a Set then writes nothing and says so, and works again once the file reads.
TEST_F(SettingsTest, ASetNeverReplacesAFileThatCouldNotBeRead) {
  WriteFile(R"({"SavePassPhrase": "configured", "Vibrate": 1})");
  const std::string before = FileText();
  engine::storage::FaultInjectingFileOps broken;
  broken.FailFirst(engine::storage::FileOpKind::Open, EIO);
  broken.FailOperation(1, EIO);  // the read is tried again before the write: fail that too
  Settings::SetFileOps(broken);
  EXPECT_EQ(Settings::GetInt("Vibrate", 0), 0);
  farmtest::LogCapture log;
  Settings::SetInt("Vibrate", 0);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);

  Settings::SetInt("Vibrate", 0);  // the file reads now: the value joins the others
  Settings::SetFileOps(engine::storage::RealFileOps());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 0);
  EXPECT_EQ(Settings::GetString("SavePassPhrase"), "configured");
}

}  // namespace
