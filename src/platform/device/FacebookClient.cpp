/*
 * Records SDK calls in a journal and holds the little state they share: Init stores the app id
 * that ActivateApp later writes with its own record.
 */
#include "platform/device/FacebookClient.h"

namespace engine {

namespace {

// An unset text becomes JSON null, which keeps it distinct from an empty one. Both branches are
// wrapped because the conditional needs one common type.
nlohmann::json OptionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

FacebookClient& FacebookClient::Get() { return World::Current().GetSystem<FacebookClient>(); }

void FacebookClient::Init(const FacebookInitOptions& options) {
  journal_.Write("Init", {{"appId", options.appId},
                          {"clientToken", OptionalText(options.clientToken)},
                          {"cookie", options.cookie},
                          {"logging", options.logging},
                          {"status", options.status},
                          {"xfbml", options.xfbml},
                          {"frictionlessRequests", options.frictionlessRequests},
                          {"authResponse", OptionalText(options.authResponse)},
                          {"javascriptSDKLocale", options.javascriptSDKLocale}});
  initialized_ = true;
  appId_ = options.appId;
  // Comes last, so a callback that uses this client finds it initialized and with its app id set.
  if (options.onInitComplete) World::Guarded("facebook init callback", options.onInitComplete);
}

void FacebookClient::ActivateApp() {
  ++activations_;
  journal_.Write("ActivateApp", {{"appId", appId_}});
}

}  // namespace engine
