/*
 * Sends game log text to the engine log and copies what the engine logs to other places. The first
 * log call sets up the static state, the file writer and a hook on engine::Log. The Log methods
 * then filter, stamp and pass text to the engine, and the hook hands each message to LogCallBack,
 * which feeds the console relay, the file, OnLogCallBack and the history. A world reset undoes the
 * setup, so the next call repeats it.
 */
#include "runtime/log/Debugger.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/loop/World.h"
#include "runtime/log/CmdLogger.h"
#include "runtime/log/ConsoleMgr.h"

namespace KV {

void Debugger::EnsureInitialised() {
  if (initialised_) return;
  // Set before the work below because Start() calls Log(), which enters this method again; a later
  // assignment would recurse without end.
  initialised_ = true;
  static bool resetRegistered = false;
  // This flag outlives a reset, unlike initialised_, so repeated setups register the reset
  // callback only once.
  if (!resetRegistered) {
    resetRegistered = true;
    // A new world is a new run: the next use starts a fresh "Debug.log".
    engine::RegisterWorldReset([] {
      if (!initialised_) return;
      if (hookId_) engine::Log::RemoveHook(hookId_);
      hookId_ = 0;
      if (fileLogger) fileLogger->ShutDown();
      fileLogger.reset();
      initialised_ = false;
    });
  }
  // Values given to these fields before the first log call are lost here, including a custom
  // OnLogCallBack or logSwitch.
  threadStack.clear();
  history.clear();
  OnLogCallBack = [](const std::string&, const std::string&, engine::LogType) {};
  fileLogger = std::make_unique<FileLogger>();
  isStart = false;
  isDebug = true;
  logSwitch = false;
  Start();
  if (!fileLogger->Problem().empty()) {
    const std::string line = "Debug.log is not written: " + fileLogger->Problem();
    // A link or FIFO planted under the log's name: the file that would have kept this line is the
    // one left alone, so the terminal gets it too. (An unwritable folder shows in the saves.)
    if (fileLogger->Refused()) std::fprintf(stderr, "warning: %s\n", line.c_str());
    // Start() has attached the hook by now, so this line still reaches the console relay and the
    // history.
    engine::Log::Warning(line);
  }
}

std::string Debugger::WithTime(std::string_view text) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  // Keeps the part below one second: 1700000000042 ms gives 42, printed as "042".
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d.%03d]: ", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(ms));
  std::string out(stamp);
  out += text;
  return out;
}

void Debugger::Log(std::string_view text) {
  EnsureInitialised();
  if (logSwitch) engine::Log::Info(WithTime(text));
}

void Debugger::LogWarning(std::string_view text) {
  EnsureInitialised();
  if (logSwitch) engine::Log::Warning(WithTime(text));
}

void Debugger::LogError(std::string_view text) {
  EnsureInitialised();
  engine::Log::Error(WithTime(text));
}

void Debugger::LogDebug(std::string_view text) {
  EnsureInitialised();
  if (isDebug) engine::Log::Info(WithTime(text));
}

void Debugger::LogException(const std::exception& failure) {
  EnsureInitialised();
  // Passes no switch and gets no time stamp.
  engine::Log::Exception(failure);
}

void Debugger::LogWithTime(std::string_view text, engine::LogType type) {
  // An Assert counts as a warning, so it is dropped while logSwitch is off.
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: LogError(text); break;
    case engine::LogType::Assert:
    case engine::LogType::Warning: LogWarning(text); break;
    case engine::LogType::Log: Log(text); break;
  }
}

void Debugger::Start() {
  if (isStart) return;
  hookId_ = engine::Log::AddHook(&Debugger::LogCallBack);
  Log("Debugger start");
}

void Debugger::ShutDown() {
  isStart = false;
  if (hookId_) engine::Log::RemoveHook(hookId_);
  hookId_ = 0;
  Log("Debugger ShutDown");
  if (fileLogger) fileLogger->ShutDown();
  fileLogger.reset();
}

void Debugger::LogCallBack(const std::string& message, const std::string& stack, engine::LogType type) {
  CmdLogger::Log(message, type);
  if (fileLogger) fileLogger->Write(message);
  // The stand-in stack replaces only a warning's or an error's own; an info message keeps its stack.
  const std::string& trace = type != engine::LogType::Log && !threadStack.empty() ? threadStack : stack;
  if (type != engine::LogType::Log) {
    // An error whose text contains "java" is still relayed and written, but leaves IsOpen as it
    // was.
    if ((type == engine::LogType::Error || type == engine::LogType::Exception) &&
        message.find("java") == std::string::npos)
      ConsoleMgr::IsOpen = true;
    CmdLogger::Log(trace, type);
    if (fileLogger) fileLogger->Write(trace);
  }
  if (OnLogCallBack) OnLogCallBack(message, trace, type);
  threadStack.clear();
  AddToHistory(message);
}

void Debugger::AddToHistory(const std::string& text) {
  // With 16 entries, 16 > 15 drops the oldest, and the push restores 16.
  if (history.size() > kHistorySize - 1) history.erase(history.begin());
  history.push_back(text);
}

void Debugger::GetHistory(std::string& builder) {
  // Appends oldest first and keeps what builder already holds.
  for (const auto& line : history) {
    builder += line;
    builder += '\n';
  }
}

}  // namespace KV
