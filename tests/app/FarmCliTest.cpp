// The `farm` command line, run the way a user runs it: exit code and what lands on the terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ShellText.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace {

// Found from the path of this source file, so the tests read the tables of the source tree and not
// a copy.
const std::filesystem::path kContentTables =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "tables";

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

using farmtest::Quoted;
using farmtest::ReadAll;

// A record's JSON as `farm save decode` prints it.
const std::string kRecordJson =
    R"({"bag":{"items":[{"count":1250,"itemID":2010101}]},"levels":{"currentLevelID":3010101,"levels":[)"
    R"({"bestScore":0,"levelID":3010101,"levelState":0,"score":0}]},"name":"Farmer",)"
    R"("otherRecord":{"m_isFirstGame":false},"saveTimeStamp":"1700000000000"})";

class FarmCliTest : public ::testing::Test {
 protected:
  void SetUp() override { FARM_SKIP_IN_BROWSER_BUILD("runs farm as another process"); }
  // `input`: a shell command whose output is the program's standard input; none: /dev/null.
  Outcome Farm(const std::vector<std::string>& args, const std::string& input = {}) {
    // Under a time limit, so that a command hanging on its input fails instead of stopping the run.
    std::string command = "timeout -k 5 30 " + Quoted(FARM_EXECUTABLE);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((dir / "stdout").string()) + " 2>" + Quoted((dir / "stderr").string());
    command = input.empty() ? command + " </dev/null" : input + " | " + command;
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
  // The length is given because the expected bytes contain zeros, where a plain C string would
  // end.
  EXPECT_EQ(ReadAll(dir / "ITEMS"), std::string("\x0a\x0e\x08\xf5\xd7\x7a\x12\x08\x08\xf5\xd7\x7a\x20\x00\x28\x00", 16));

  // Encodes a table, decodes it and encodes the result again. The two encoded files are compared,
  // not the JSON, so the spacing or layout of the decoded text cannot fail the test, while a value
  // lost or changed in the decoding can.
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
  const std::string overPhraseCap = Sparse("over-64-KiB", 65537);
  const std::string record = Write("record.json", kRecordJson);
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
      // An output that is no regular file is never replaced: a FIFO nobody reads and a folder
      // are refused at once.
      {{"table", "encode", coin, "-o", fifo}, "could not write '" + fifo + "': it is a FIFO that nobody reads"},
      {{"save", "encode", record, "-o", fifo}, "could not write '" + fifo + "': it is a FIFO that nobody reads"},
      {{"table", "encode", coin, "-o", dir.Path().string()}, "could not write '" + dir.Path().string() + "': it is a folder"},
      {{"save", "encode", record, "-o", dir.Path().string()}, "could not write '" + dir.Path().string() + "': it is a folder"},
      // A pass phrase file is a small regular file: nothing without end is read.
      {{"save", "decode", damaged, "--pass-phrase-file", "/dev/zero"},
       "cannot read the pass phrase file: could not read '/dev/zero': it is a character device, not a regular file"},
      {{"save", "check", dir.Path().string(), "--pass-phrase-file", fifo}, "'" + fifo + "': it is a FIFO, not a regular file"},
      {{"save", "encode", record, "-o", (dir / "out").string(), "--pass-phrase-file", overPhraseCap},
       "it is larger than the 65536 bytes limit"},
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
  // Record and backup are both FIFOs, so the check has nothing left to fall back on and must reach
  // its end without blocking on either.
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
  // Compared whole: the findings per record go to standard output, and only the verdict goes to
  // the error stream.
  EXPECT_EQ(outcome.err, "error: no readable record in '" + (dir / "data").string() + "'\n");
}

}  // namespace

namespace {

bool IsFifo(const std::filesystem::path& path) { return std::filesystem::is_fifo(std::filesystem::symlink_status(path)); }

// Everything a FIFO receives, read on a thread of its own while the command writes.
class FifoReader {
 public:
  explicit FifoReader(std::filesystem::path path)
      : path_(path), thread_([this, path] {
          std::ifstream in(path, std::ios::binary);
          text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }) {}
  std::string Finish() {
    // A command that never opened the FIFO leaves the reader waiting for a writer: be that writer.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    thread_.join();
    return text_;
  }

 private:
  std::filesystem::path path_;
  std::string text_;
  std::thread thread_;
};

// `-o` names a device or a FIFO that someone reads: the bytes go into it and it stays what it is
// (renaming a file over it would have replaced the device with a regular file).
TEST_F(FarmCliTest, AnOutputThatIsADeviceOrAFifoIsWrittenIntoNeverReplaced) {
  const std::string coin = Write("coin.json", R"({"type": "ITEMS", "entries": []})");
  const std::string record = Write("record.json", kRecordJson);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"table", "encode", coin, "-o", "/dev/null"},
                                               std::vector<std::string>{"save", "encode", record, "-o", "/dev/null"}}) {
    SCOPED_TRACE(args[0]);
    const Outcome outcome = Farm(args);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  }

  const std::filesystem::path fifo = Fifo(dir / "fifo");
  const std::string items = Write("items.json", R"({"type": "ITEMS", "entries": [{"key": 2010101, "row": {
    "ID": 2010101, "NAME": null, "DESCRIPTION": null, "TYPE": 0, "INIT_COUNT": 0,
    "ATLAS": null, "ICON": null, "COMMENT": null}}]})");
  ASSERT_EQ(Farm({"table", "encode", items, "-o", (dir / "ITEMS").string()}).code, 0);
  FifoReader table(fifo);
  EXPECT_EQ(Farm({"table", "encode", items, "-o", fifo.string()}).code, 0);
  EXPECT_EQ(table.Finish(), ReadAll(dir / "ITEMS"));
  EXPECT_TRUE(IsFifo(fifo));

  FifoReader save(fifo);
  EXPECT_EQ(Farm({"save", "encode", record, "-o", fifo.string()}).code, 0);
  Write("from-fifo", save.Finish());
  const Outcome decoded = Farm({"save", "decode", (dir / "from-fifo").string()});
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  EXPECT_NE(decoded.out.find("\"count\": 1250"), std::string::npos) << decoded.out;
  EXPECT_TRUE(IsFifo(fifo));
}

// Standard input is read under the record file's cap: an endless stream ends in one line.
TEST_F(FarmCliTest, SaveEncodeReadsStandardInputUnderACap) {
  const std::string out = (dir / "out").string();
  Outcome endless = Farm({"save", "encode", "-", "-o", out}, "yes");
  EXPECT_EQ(endless.code, 1);
  EXPECT_EQ(endless.err, "error: standard input holds more than the 16 MiB limit\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  Outcome fits = Farm({"save", "encode", "-", "-o", out}, "cat " + Quoted(Write("record.json", kRecordJson)));
  EXPECT_EQ(fits.code, 0) << fits.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(out));
}

}  // namespace
