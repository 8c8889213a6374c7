/*
 * Tests the logger that listens to the engine's log and passes messages on to a file, a short
 * history, a callback and the console. Switches decide whether its own Log and LogWarning calls
 * are heard. EnsureInitialised, or a first written message, starts the listening, so the tests
 * call it before logging straight through the engine. The logger's state is static, and the file
 * is read back from the world's data path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "runtime/log/ConsoleMgr.h"
#include "runtime/log/Debugger.h"
#include "support/TestWorld.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as written, so the leading byte order mark can be checked and cut
  // off. A file that can't be opened reads as empty text.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  // A final line break adds no empty last line, so the line counts below are exact.
  for (std::string line; std::getline(ss, line);) out.push_back(line);
  return out;
}

class DebuggerTest : public farmtest::WorldTest {
 protected:
  std::filesystem::path logPath() const { return dataPath() / "Debug.log"; }
};

TEST_F(DebuggerTest, SwitchesDecideWhatIsWrittenAndTheLineFormat) {
  farmtest::LogCapture engineLog;
  // Both calls are silent under the switches the test starts with, while LogDebug below gets
  // through.
  KV::Debugger::Log("quiet");
  KV::Debugger::LogWarning("quiet too");
  EXPECT_TRUE(engineLog.lines().empty());
  EXPECT_TRUE(KV::Debugger::history.empty());

  KV::Debugger::LogDebug("coins {0} of {1}", 3, true);
  ASSERT_EQ(engineLog.lines().size(), 1u);
  EXPECT_EQ(engineLog.lines()[0].type, engine::LogType::Log);
  // The whole line has to match: a time stamp down to milliseconds, then the formatted text, in
  // which true prints as True.
  EXPECT_TRUE(std::regex_match(engineLog.lines()[0].message, std::regex(R"(\[\d\d:\d\d:\d\d\.\d\d\d\]: coins 3 of True)")))
      << engineLog.lines()[0].message;
  ASSERT_EQ(KV::Debugger::history.size(), 1u);

  const std::string file = ReadFile(logPath());
  ASSERT_GE(file.size(), 3u);
  // The file opens with the three-byte UTF-8 mark; the tests skip it with substr(3) before
  // comparing lines.
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(Lines(file.substr(3)), std::vector<std::string>{engineLog.lines()[0].message});

  KV::Debugger::logSwitch = true;
  KV::Debugger::Log("now heard");
  EXPECT_EQ(engineLog.lines().size(), 2u);
}

TEST_F(DebuggerTest, WarningsWriteTheirStackAndErrorsOpenTheConsoleUnlessJava) {
  // The flag is static, so it is set to a known value before the test watches for it to change.
  KV::ConsoleMgr::IsOpen = false;
  KV::Debugger::EnsureInitialised();
  // Stands in for the stack of the next warning or error, and is emptied once used.
  KV::Debugger::threadStack = "custom stack";
  engine::Log::Warning("careful");
  auto lines = Lines(ReadFile(logPath()).substr(3));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "careful");
  EXPECT_EQ(lines[1], "custom stack");
  EXPECT_TRUE(KV::Debugger::threadStack.empty());
  EXPECT_FALSE(KV::ConsoleMgr::IsOpen);

  // An error with this Java text leaves the console closed; the ordinary error after it opens it.
  engine::Log::Error("java.lang.Oops");
  EXPECT_FALSE(KV::ConsoleMgr::IsOpen);
  KV::Debugger::LogError("real trouble");
  EXPECT_TRUE(KV::ConsoleMgr::IsOpen);
}

TEST_F(DebuggerTest, TheStandInStackReplacesOnlyAWarningsOrAnErrorsStack) {
  KV::Debugger::EnsureInitialised();
  std::vector<std::pair<std::string, std::string>> heard;  // message, stack
  KV::Debugger::OnLogCallBack = [&](const std::string& message, const std::string& stack, engine::LogType) {
    heard.emplace_back(message, stack);
  };
  KV::Debugger::threadStack = "worker stack";
  engine::Log::Info("note");
  // Set again, so the warning's check does not depend on what the info message did to the first
  // value.
  KV::Debugger::threadStack = "worker stack";
  engine::Log::Warning("careful");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], (std::pair<std::string, std::string>{"note", ""}));
  EXPECT_EQ(heard[1], (std::pair<std::string, std::string>{"careful", "worker stack"}));
  EXPECT_TRUE(KV::Debugger::threadStack.empty());
  EXPECT_EQ(Lines(ReadFile(logPath()).substr(3)), (std::vector<std::string>{"note", "careful", "worker stack"}));
}

TEST_F(DebuggerTest, HistoryKeepsTheLastSixteenOldestFirst) {
  for (int i = 0; i < 20; ++i) engine::Log::Info("m" + std::to_string(i));
  KV::Debugger::EnsureInitialised();
  // The first messages came before the logger was listening; log 20 more now it is.
  for (int i = 0; i < 20; ++i) engine::Log::Info("n" + std::to_string(i));
  std::string text;
  KV::Debugger::GetHistory(text);
  auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 16u);
  // Of the messages n0 to n19 the last 16 remain, and 20 - 16 = 4 makes n4 the oldest.
  EXPECT_EQ(lines.front(), "n4");
  EXPECT_EQ(lines.back(), "n19");
}

TEST_F(DebuggerTest, ANewRunEmptiesTheLogFile) {
  KV::Debugger::LogError("first run");
  // Confirms the text did reach the file, or its absence after the restart would prove nothing.
  EXPECT_NE(ReadFile(logPath()).find("first run"), std::string::npos);
  world_.reset();
  engine::WorldOptions options;
  // The same folder as before, so both runs write to the same file; the first run's text can then
  // be missing only if the file was emptied.
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  KV::Debugger::LogDebug("second run");
  const std::string file = ReadFile(logPath());
  EXPECT_EQ(file.find("first run"), std::string::npos);
  EXPECT_NE(file.find("second run"), std::string::npos);
}

}  // namespace
