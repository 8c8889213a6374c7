#pragma once
// The Adjust attribution client: what the game's Adjust adapter (or the SDK's own scene object)
// starts. Headless it tracks nothing; the start is recorded in its journal ("analytics/adjust.jsonl").
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/AnalyticsJournal.h"
#include "platform/loop/World.h"
#include "platform/object/Reflect.h"

namespace engine {

enum class AdjustEnvironment { Sandbox = 0, Production = 1 };
enum class AdjustLogLevel { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Assert = 5, Suppress = 6 };

std::string_view ToString(AdjustEnvironment environment);
std::string_view ToString(AdjustLogLevel level);

template <>
struct EnumNames<AdjustEnvironment> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Sandbox", "Production"};
    return names;
  }
};
template <>
struct EnumNames<AdjustLogLevel> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Verbose", "Debug", "Info", "Warn", "Error", "Assert", "Suppress"};
    return names;
  }
};

struct AdjustConfig {
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Sandbox;
  bool allowSuppressLogLevel = false;
  AdjustLogLevel logLevel = AdjustLogLevel::Info;
  bool sendInBackground = false;
  bool eventBuffering = false;
};

class AdjustClient final : public System {
 public:
  static constexpr const char* kService = "adjust";

  AdjustClient() : journal_(kService) {}
  static AdjustClient& Get();

  void Start(const AdjustConfig& config);
  // How many times it was started (the SDK's scene object and the adapter must not both start it).
  int startCount() const { return startCount_; }
  const AdjustConfig& config() const { return config_; }

  const AnalyticsJournal& journal() const { return journal_; }

 private:
  AnalyticsJournal journal_;
  int startCount_ = 0;
  AdjustConfig config_;
};

}  // namespace engine
