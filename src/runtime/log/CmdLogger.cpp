/*
 * Sends each message to the console method that matches its log type. Relay is the common path: it
 * flushes what logList holds before delivering the new text, so older messages come first, and it
 * caches the text when there is no console.
 */
#include "runtime/log/CmdLogger.h"

#include "runtime/log/ConsoleMgr.h"

namespace KV {

namespace {
// The console is created on first request, so in practice it always exists and the cache stays empty.
ConsoleMgr* Console() { return &ConsoleMgr::Instance(); }

void Deliver(ConsoleMgr& console, engine::LogType type, const std::string& text) {
  switch (type) {
    case engine::LogType::Error: console.LogError(text); break;
    case engine::LogType::Warning: console.LogWarning(text); break;
    case engine::LogType::Exception: console.LogException(text); break;
    default: console.Log(text); break;
  }
}

void Relay(engine::LogType type, const std::string& text) {
  ConsoleMgr* console = Console();
  if (!console) {
    CmdLogger::logList.push_back({type, text});
    return;
  }
  CmdLogger::FlushLog();
  Deliver(*console, type, text);
}
}  // namespace

void CmdLogger::CmdLog(const std::string& text) { Relay(engine::LogType::Log, text); }
void CmdLogger::CmdWarning(const std::string& text) { Relay(engine::LogType::Warning, text); }
void CmdLogger::CmdError(const std::string& text) { Relay(engine::LogType::Error, text); }
void CmdLogger::CmdException(const std::exception& failure) {
  Relay(engine::LogType::Exception, engine::Log::Describe(failure));
}

// Assert is folded into warning and Exception into error, because only text arrives here;
// CmdException needs the exception object itself.
void CmdLogger::Log(const std::string& text, engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: CmdError(text); break;
    case engine::LogType::Assert:
    case engine::LogType::Warning: CmdWarning(text); break;
    case engine::LogType::Log: CmdLog(text); break;
  }
}

void CmdLogger::FlushLog() {
  ConsoleMgr* console = Console();
  if (!console) return;
  // The entries are moved out first, so anything appended to logList during delivery cannot
  // disturb this loop.
  auto cached = std::move(logList);
  logList.clear();
  for (const auto& entry : cached) Deliver(*console, entry.type, entry.msg);
}

}  // namespace KV
