// A save that fails, as the player of `farm sim` meets it: one line on the terminal, and an exit
// status that says the progress is not on the disk. A folder named SaveData_1 makes every write
// of the main record fail; the backup is still written, so the next start finds the farm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ShellText.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace {

struct Outcome {
  int code = -1;
  std::string err;
};

using farmtest::Quoted;
using farmtest::ReadAll;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SaveFailureCliTest : public ::testing::Test {
 protected:
  void SetUp() override { FARM_SKIP_IN_BROWSER_BUILD("runs farm as another process"); }
  Outcome Sim(const std::filesystem::path& data) {
    const std::string command = "timeout -k 5 120 " + Quoted(FARM_EXECUTABLE) +
                                " sim --minutes 2 --seed 1 --quiet --data-dir " + Quoted(data.string()) +
                                " >/dev/null 2>" + Quoted((dir.Path() / "stderr").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir.Path() / "stderr")};
  }
  farmtest::TempDir dir;
};

TEST_F(SaveFailureCliTest, AFolderInPlaceOfTheMainRecordIsReportedAndTheBackupStillWritten) {
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data / "SaveData_1");
  const Outcome run = Sim(data);
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_EQ(Count(run.err, "Progress is not being saved: "), 1) << run.err;
  EXPECT_NE(run.err.find("SaveData_1"), std::string::npos) << run.err;
  EXPECT_GT(std::filesystem::file_size(data / "SaveData_1_BackUp"), 0u);
}

TEST_F(SaveFailureCliTest, ASavedRunExitsWithoutComplaint) {
  const Outcome run = Sim(dir.Path() / "data");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find("Progress is not being saved"), std::string::npos) << run.err;
}

}  // namespace
