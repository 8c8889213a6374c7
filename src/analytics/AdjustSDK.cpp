/*
 * Reads the app token, then starts the Adjust client unless an Adjust object in the scene does so.
 */
#include "analytics/AdjustSDK.h"

#include "platform/device/AdjustClient.h"
#include "platform/device/AdjustSceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/settings/Settings.h"

void AdjustSDK::Init() {
  // Set before the early return, so Create's log line shows the token on both paths.
  m_sdkID = engine::Settings::GetString(kAppTokenSetting);
  const engine::AdjustSceneObject* own = engine::SceneManager::Get().FindObjectOfType<engine::AdjustSceneObject>();
  // The client is started here when the scene has no such object, or has one marked for manual
  // start.
  if (own && !own->m_startManually) return;
  engine::AdjustConfig config;
  config.appToken = m_sdkID;
  config.environment = engine::AdjustEnvironment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = engine::AdjustLogLevel::Error;
  config.sendInBackground = true;
  config.eventBuffering = true;
  engine::AdjustClient::Get().Start(config);
}
