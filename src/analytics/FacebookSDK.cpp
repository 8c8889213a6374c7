/*
 * Starts the Facebook client, or reuses one that is already running. On either path an app
 * activation is recorded, at once or when initialisation completes.
 */
#include "analytics/FacebookSDK.h"

#include "platform/device/FacebookClient.h"
#include "platform/storage/settings/Settings.h"
#include "runtime/log/Debugger.h"

void FacebookSDK::Init() {
  m_sdkID = engine::Settings::GetString(kAppIdSetting);
  engine::FacebookClient& client = engine::FacebookClient::Get();
  if (client.IsInitialized()) {
    // A running client keeps the options it was started with; those below are not applied.
    client.ActivateApp();
    return;
  }
  engine::FacebookInitOptions options;
  options.appId = m_sdkID;
  options.clientToken = std::nullopt;
  options.cookie = true;
  options.logging = true;
  options.status = true;
  options.xfbml = false;
  options.frictionlessRequests = true;
  options.authResponse = std::nullopt;
  options.javascriptSDKLocale = "en_US";
  options.onHideUnity = nullptr;
  // The callback captures this, so the adapter must stay alive until the client has finished
  // initialising.
  options.onInitComplete = [this] { OnInitComplete(); };
  client.Init(options);
}

void FacebookSDK::OnInitComplete() {
  engine::FacebookClient& client = engine::FacebookClient::Get();
  KV::Debugger::LogDebug("[FacebookAnalytics] Init Completed! AppID = {0} ", client.AppId());
  client.ActivateApp();
}
