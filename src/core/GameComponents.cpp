#include "core/GameComponents.h"

#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "platform/content/ComponentRegistry.h"
#include "runtime/events/EventManager.h"
#include "runtime/pool/PoolMgr.h"
#include "runtime/time/CommonTimeMgr.h"
#include "runtime/util/AnimatorCallBack.h"
#include "save/GameSaverApplication.h"
#include "save/SaveMgr.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<SetupGame>("SetupGame");
  registry.Register<GameMgr>("GameMgr");
  registry.Register<PoolMgr>("PoolMgr");
  registry.Register<SaveMgr>("SaveMgr");
  registry.Register<DataMgr>("DataMgr");
  registry.Register<GoldMgr>("GoldMgr");
  registry.Register<EventManager>("EventManager");
  registry.Register<CommonTimeMgr>("CommonTimeMgr");
  registry.Register<AnimatorCallBack>("AnimatorCallBack");
  registry.Register<GameSaverApplication>("GameSaverApplication");
}
