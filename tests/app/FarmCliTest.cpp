// The `farm` command line, run the way a user runs it: exit code and what lands on the terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace {

const std::filesystem::path kContentTables =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "tables";

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FarmCliTest : public ::testing::Test {
 protected:
  void SetUp() override { FARM_SKIP_IN_BROWSER_BUILD("runs farm as another process"); }
  Outcome Farm(const std::vector<std::string>& args) {
    // Under a time limit, so that a command hanging on its input fails instead of stopping the run.
    std::string command = "timeout -k 5 30 " + Quoted(FARM_EXECUTABLE);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((dir / "stdout").string()) + " 2>" + Quoted((dir / "stderr").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(dir / "stdout");
    outcome.err = ReadAll(dir / "stderr");
    return outcome;
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }
  // A FIFO that nobody writes to: reading it would wait forever.
  std::string Fifo(const std::filesystem::path& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path.string();
  }
  // A file of `size` zero bytes that takes no room on the disk.
  std::string Sparse(const std::string& name, std::uintmax_t size) {
    Write(name, "");
    std::filesystem::resize_file(dir / name, size);
    return (dir / name).string();
  }
  farmtest::TempDir dir;
};

TEST_F(FarmCliTest, TheCoinRowEncodesToItsSixteenBytesAndEveryContentTableComesBackByteForByte) {
  const std::string coin = Write("coin.json", R"({"type": "ITEMS", "entries": [{"key": 2010101, "row": {
    "ID": 2010101, "NAME": null, "DESCRIPTION": null, "TYPE": 0, "INIT_COUNT": 0,
    "ATLAS": null, "ICON": null, "COMMENT": null}}]})");
  Outcome encoded = Farm({"table", "encode", coin, "-o", (dir / "ITEMS").string()});
  ASSERT_EQ(encoded.code, 0) << encoded.err;
  EXPECT_EQ(ReadAll(dir / "ITEMS"), std::string("\x0a\x0e\x08\xf5\xd7\x7a\x12\x08\x08\xf5\xd7\x7a\x20\x00\x28\x00", 16));

  for (const char* type : {"GAME_CONSTANT", "ITEMS", "ITEMS_TYPE", "LEVEL"}) {
    SCOPED_TRACE(type);
    const std::string first = (dir / (std::string(type) + ".1")).string();
    const std::string second = (dir / (std::string(type) + ".2")).string();
    ASSERT_EQ(Farm({"table", "encode", (kContentTables / (std::string(type) + ".json")).string(), "-o", first}).code, 0);
    Outcome decoded = Farm({"table", "decode", type, first});
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    ASSERT_EQ(Farm({"table", "encode", Write("back.json", decoded.out), "-o", second}).code, 0);
    EXPECT_EQ(ReadAll(second), ReadAll(first));
  }
}

TEST_F(FarmCliTest, EveryBadInvocationFailsWithOneErrorLine) {
  const std::string coin = Write("coin.json", R"({"type": "ITEMS", "entries": []})");
  const std::string damaged = Write("damaged", std::string("\x0a\x0e\x08", 3));
  const std::string fifo = Fifo(dir / "fifo");
  const std::string zero = (dir / "zero").string();
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string overRecordCap = Sparse("over-16-MiB", (std::uintmax_t{16} << 20) + 1);
  const std::string overTableCap = Sparse("over-64-MiB", (std::uintmax_t{64} << 20) + 1);
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const Case cases[] = {
      // Which commands the list names grows with the program; that it names them is the point.
      {{}, "farm needs a command (one of "},
      {{"bogus"}, "unknown command \"bogus\" for farm (one of "},
      {{"table"}, "farm table needs a command (one of encode, decode)"},
      {{"table", "bogus"}, "unknown command \"bogus\" for farm table"},
      {{"save", "bogus"}, "unknown command \"bogus\" for farm save"},
      {{"--bogus", "table"}, "unknown option \"--bogus\""},
      {{"table", "encode", coin}, "--output is required"},
      {{"table", "decode", "ITEMS"}, "FILE is required"},
      {{"table", "decode", "ITEMS", damaged, "extra"}, "extra"},
      {{"table", "decode", "SHOP", damaged}, "unknown table type \"SHOP\""},
      {{"table", "decode", "ITEMS", (dir / "none").string()}, "no such file"},
      {{"table", "decode", "ITEMS", damaged}, "is not a ITEMS table"},
      {{"table", "decode", "ITEMS", fifo}, "'" + fifo + "': it is a FIFO, not a regular file"},
      {{"table", "decode", "ITEMS", zero}, "'" + zero + "': it is a character device, not a regular file"},
      {{"table", "decode", "ITEMS", dir.Path().string()}, "it is a folder, not a regular file"},
      {{"table", "decode", "ITEMS", overTableCap}, "'" + overTableCap + "': it is larger than the 64 MiB limit"},
      {{"table", "encode", fifo, "-o", (dir / "out").string()}, "'" + fifo + "': it is a FIFO"},
      {{"save", "decode", fifo}, "'" + fifo + "': it is a FIFO, not a regular file"},
      {{"save", "decode", zero}, "'" + zero + "': it is a character device, not a regular file"},
      {{"save", "decode", overRecordCap}, "'" + overRecordCap + "': it is larger than the 16 MiB limit"},
      {{"save", "encode", fifo, "-o", (dir / "out").string()}, "'" + fifo + "': it is a FIFO"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += " " + arg;
    SCOPED_TRACE("farm" + shown);
    Outcome outcome = Farm(c.args);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err.rfind("error: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
  }
}

TEST_F(FarmCliTest, SaveCheckCallsARecordThatIsAFifoUnreadableAndGoesOn) {
  std::filesystem::create_directory(dir / "data");
  Fifo(dir / "data" / "SaveData_1");
  Fifo(dir / "data" / "SaveData_1_BackUp");
  Outcome outcome = Farm({"save", "check", (dir / "data").string()});
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.out.find("main   SaveData_1: unreadable: could not load record 'SaveData_1': could not read '" +
                             (dir / "data" / "SaveData_1").string() + "': it is a FIFO, not a regular file\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("backup SaveData_1_BackUp: unreadable:"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("a load would use: a new record"), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.err, "error: no readable record in '" + (dir / "data").string() + "'\n");
}

}  // namespace
