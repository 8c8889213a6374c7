/*
 * Keeps the latest start configuration and a count of starts, and writes each start to the journal
 * with its enums turned into text by the ToString overloads.
 */
#include "platform/device/AdjustClient.h"

namespace engine {

std::string_view ToString(AdjustEnvironment environment) {
  switch (environment) {
    case AdjustEnvironment::Sandbox: return "Sandbox";
    case AdjustEnvironment::Production: return "Production";
  }
  // Reached when an integer outside the enumerators was cast to the enum; the journal then gets an
  // empty text.
  return "";
}

std::string_view ToString(AdjustLogLevel level) {
  switch (level) {
    case AdjustLogLevel::Verbose: return "Verbose";
    case AdjustLogLevel::Debug: return "Debug";
    case AdjustLogLevel::Info: return "Info";
    case AdjustLogLevel::Warn: return "Warn";
    case AdjustLogLevel::Error: return "Error";
    case AdjustLogLevel::Assert: return "Assert";
    case AdjustLogLevel::Suppress: return "Suppress";
  }
  return "";
}

AdjustClient& AdjustClient::Get() { return World::Current().GetSystem<AdjustClient>(); }

// Nothing stops a second start: it raises the count, replaces the configuration and adds another
// record.
void AdjustClient::Start(const AdjustConfig& config) {
  ++startCount_;
  config_ = config;
  journal_.Write("Start", {{"appToken", config.appToken},
                           {"environment", ToString(config.environment)},
                           {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                           {"logLevel", ToString(config.logLevel)},
                           {"sendInBackground", config.sendInBackground},
                           {"eventBuffering", config.eventBuffering}});
}

}  // namespace engine
