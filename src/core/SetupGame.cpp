/*
 * Runs the start-up steps in sequence and requests the level last, after the services have been
 * started. A missing application object ends start-up before any of them, while a missing
 * analytics, ad or level instance skips only its own step.
 */
#include "core/SetupGame.h"

#include "ads/Advertising.h"
#include "ads/PilmorInterface.h"
#include "analytics/AnalyticsSDKManager.h"
#include "core/GameLevelManager.h"
#include "platform/loop/Application.h"
#include "runtime/log/Debugger.h"

void SetupGame::Start() {
  m_gameObj = engine::Ref<engine::GameObject>(engine::GameObject::Find(m_gameObjName));
  if (!m_gameObj) {
    KV::Debugger::LogError("[Kolvi] Game Obj {0} is not exist! Exit this game", m_gameObjName);
    return;
  }
  engine::GameObject::DontDestroyOnLoad(m_gameObj.get());
  engine::Application::setTargetFrameRate(kTargetFrameRate);
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) {
    analytics->SetAccount("", "", kServerName, kLoginPlatform);
    analytics->GameStart();
  }
  if (Advertising* ads = Advertising::Instance()) ads->Init();
  PilmorInterface::Init();
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
}
