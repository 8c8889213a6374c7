#pragma once
// The Facebook SDK's app-events client: what the game's Facebook adapter calls. Headless the
// initialisation completes at once (inside Init) and every call is recorded in its journal
// ("analytics/facebook.jsonl").
#include <functional>
#include <optional>
#include <string>

#include "platform/device/AnalyticsJournal.h"
#include "platform/loop/World.h"

namespace engine {

struct FacebookInitOptions {
  std::string appId;
  std::optional<std::string> clientToken;
  bool cookie = true;
  bool logging = true;
  bool status = true;
  bool xfbml = false;
  bool frictionlessRequests = true;
  std::optional<std::string> authResponse;
  std::string javascriptSDKLocale = "en_US";
  std::function<void(bool isGameShown)> onHideUnity;
  std::function<void()> onInitComplete;
};

class FacebookClient final : public System {
 public:
  static constexpr const char* kService = "facebook";

  FacebookClient() : journal_(kService) {}
  static FacebookClient& Get();

  bool IsInitialized() const { return initialized_; }
  void Init(const FacebookInitOptions& options);
  // The app ID the SDK was initialised with; empty before.
  const std::string& AppId() const { return appId_; }
  // Records an app activation.
  void ActivateApp();
  int activationCount() const { return activations_; }

  const AnalyticsJournal& journal() const { return journal_; }

 private:
  AnalyticsJournal journal_;
  bool initialized_ = false;
  std::string appId_;
  int activations_ = 0;
};

}  // namespace engine
