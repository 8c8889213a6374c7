// Content files that are not files one can read whole (a FIFO, a device, a folder) or that are
// larger than any real one: every content reader refuses them at once and says which and why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "ContentFixture.h"
#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/resources/Resources.h"
#include "support/BrowserBuild.h"

using namespace engine;
using namespace contenttest;

namespace {

// One kind of unreadable file: make is given the path and puts the thing there, and reason is the
// end of the message expected for it.
struct OddFile {
  const char* label;
  std::function<void(const std::filesystem::path&)> make;
  const char* reason;
};

const OddFile kOddFiles[] = {
    {"a FIFO without a writer", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "it is a FIFO, not a regular file"},
    {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "it is a character device, not a regular file"},
    {"a file above the content cap",
     [](const std::filesystem::path& p) {
       // resize_file needs an existing file. Growing an empty one sets its length, here one byte
       // above the cap, without writing all that data.
       std::ofstream{p};
       std::filesystem::resize_file(p, storage::kMaxContentFileBytes + 1);
     },
     "it is larger than the 64 MiB limit"},
};

class OddContentFileTest : public ContentTest {
 protected:
  // The file of a content path, made odd.
  std::string Make(const OddFile& odd, const std::string& relative) {
    // Returns the full path on disk, because the messages quote that and not the content path.
    const auto path = content_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The same path is used for one kind after another, and mkfifo and create_symlink both fail if
    // something is there already. Removing a link takes away the link, not /dev/zero.
    std::filesystem::remove(path);
    odd.make(path);
    return path.string();
  }
};

TEST_F(OddContentFileTest, ResourcesReadNothingAndWarnOnce) {
  FARM_SKIP_IN_BROWSER_BUILD("node's file system makes no FIFO");
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.label);
    const std::string file = Make(odd, "Data/ITEMS");
    // A fresh capture for each kind, so the count of one line below is not spoiled by earlier
    // rounds.
    farmtest::LogCapture log;
    EXPECT_FALSE(Resources::LoadBytes("Data/ITEMS").has_value());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, LogType::Warning);
    // The whole line is compared, so it must hold the content path, the path on disk and the
    // reason, in this wording.
    EXPECT_EQ(log.lines()[0].message,
              "resource Data/ITEMS can not be read: could not read '" + file + "': " + odd.reason);
  }
  farmtest::LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Data/Missing").has_value());
  EXPECT_TRUE(log.lines().empty()) << "an absent resource is nothing, without a word";
}

TEST_F(OddContentFileTest, ASceneWithAnOddTemplateIsRefusedWithOneError) {
  FARM_SKIP_IN_BROWSER_BUILD("node's file system makes no FIFO");
  // Written once: between rounds only the template changes, so the scene itself is sound and the
  // refusal must come from the file it places.
  Write("scenes/Farm.json", R"({"objects": [{"template": "templates/Odd", "name": "Placed"}]})");
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.label);
    const std::string file = Make(odd, "templates/Odd.json");
    farmtest::LogCapture log;
    EXPECT_EQ(world().scenes().LoadScene("Farm", LoadSceneMode::Additive), nullptr);
    // Only errors are counted, yet the text is taken from the first line of the log, so the error
    // must also be the first thing logged.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    const std::string& message = log.lines().front().message;
    // The message must name the template by its content path as well as by its path on disk.
    EXPECT_NE(message.find("templates/Odd.json"), std::string::npos) << message;
    EXPECT_NE(message.find("could not read '" + file + "': " + odd.reason), std::string::npos) << message;
    EXPECT_EQ(GameObject::Find("Placed"), nullptr);
  }
}

TEST_F(OddContentFileTest, AnAnimatorControllerFileIsRefused) {
  FARM_SKIP_IN_BROWSER_BUILD("node's file system makes no FIFO");
  // All rounds load the same name, so an answer kept from an earlier refusal would show up as the
  // wrong reason.
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.label);
    const std::string file = Make(odd, "anim/Odd.json");
    try {
      AnimatorControllerLibrary::Load("anim/Odd.json");
      // Records the failure without leaving the test, so the remaining kinds are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const AnimatorControllerError& e) {
      // Here the reason is the entire message, with no resource or scene named before it.
      EXPECT_EQ(std::string(e.what()), "could not read '" + file + "': " + odd.reason);
    }
  }
}

}  // namespace
