/*
 * Sends each message to an optional echo stream and then to the registered hooks. The level
 * methods all go through Write, which adds a stack trace for everything but plain Log messages.
 * Hooks, echo settings and the nesting count live in one state shared by the whole process, and
 * the severity limit applies to the echo alone.
 */
#include "platform/log/Log.h"

#include <execinfo.h>

#include <cstdlib>
#include <ostream>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/TypeName.h"

namespace engine {

namespace {

struct HookEntry {
  int id;
  LogHook hook;
};

struct LogState {
  std::vector<HookEntry> hooks;
  int nextId = 1;
  std::ostream* echo = nullptr;
  LogType echoLeast = LogType::Log;
  // Counts the Write calls now in progress, one inside the other.
  int depth = 0;
};

LogState& State() {
  // Built on first use, so logging also works from the initialisers of other static objects.
  static LogState state;
  return state;
}

// Severity rank: lower is more severe (Error/Exception first, Log last).
int Rank(LogType t) {
  switch (t) {
    case LogType::Error:
    case LogType::Exception:
    case LogType::Assert: return 0;
    case LogType::Warning: return 1;
    case LogType::Log: return 2;
  }
  return 2;
}

std::string StackText() {
  void* frames[32];
  const int n = backtrace(frames, 32);
  // The result is one allocated block holding all the strings, so a single free releases it. On
  // failure it is null: the loop is skipped, free accepts null and the text is empty.
  char** symbols = backtrace_symbols(frames, n);
  std::string out;
  // Skip the logger's own frames.
  for (int i = 3; i < n && symbols; ++i) {
    out += symbols[i];
    if (i + 1 < n) out += '\n';
  }
  std::free(symbols);
  return out;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Write(LogType type, std::string_view message) {
  LogState& s = State();
  // A hook that logs would otherwise recurse without end.
  if (s.depth > 4) return;
  // Counts 0 to 4 get past the test above, so five nested messages are delivered and a sixth is
  // dropped.
  ++s.depth;
  const std::string text(message);
  const std::string stack = type == LogType::Log ? std::string() : StackText();
  // A lower rank is more severe. With a limit of Warning (1), errors (0) and warnings (1) are
  // echoed and plain messages (2) are not.
  if (s.echo && Rank(type) <= Rank(s.echoLeast)) *s.echo << text << '\n';
  // Hooks may add or remove hooks; deliver to the ones present when the message arrived.
  const auto hooks = s.hooks;
  for (const auto& entry : hooks) {
    try {
      entry.hook(text, stack, type);
    } catch (...) {
      // A failing hook must not take the logger (and the caller) down with it.
    }
  }
  --s.depth;
}

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Assert(std::string_view m) { Write(LogType::Assert, m); }
void Log::Exception(const std::exception& failure) { Write(LogType::Exception, Describe(failure)); }
void Log::Exception(std::string_view text) { Write(LogType::Exception, text); }

int Log::AddHook(LogHook hook) {
  LogState& s = State();
  // The entry takes the current ID and the return below gives the same one before counting on.
  s.hooks.push_back({s.nextId, std::move(hook)});
  return s.nextId++;
}

void Log::RemoveHook(int id) {
  auto& hooks = State().hooks;
  std::erase_if(hooks, [id](const HookEntry& e) { return e.id == id; });
}

// The ID counter is not reset, so an ID from before the clearing cannot match a hook added later.
void Log::RemoveAllHooks() { State().hooks.clear(); }

void Log::SetEcho(std::ostream* stream, LogType least) {
  // Only the pointer is kept: the stream must outlive its use here, and null turns the echo off.
  State().echo = stream;
  State().echoLeast = least;
}

std::string Log::Describe(const std::exception& failure) {
  // Through the reference, typeid gives the type actually thrown, not the base class.
  return DemangledName(typeid(failure)) + ": " + failure.what();
}

std::string Log::Describe(const std::exception_ptr& failure) {
  // Rethrowing a null pointer is undefined, so no failure becomes an empty text first.
  if (!failure) return {};
  try {
    // An exception_ptr cannot be looked into directly; throwing it again lets the handlers sort
    // standard exceptions from other thrown values.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return Describe(e);
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace engine
