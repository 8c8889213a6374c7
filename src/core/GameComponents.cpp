/*
 * Fills the component registry with the game's component types, pairing a C++ class with the text
 * name that scene and template files use for it. One function does this in a single pass over the
 * registry it is given: first the types that do not depend on a switch, then the UI and guide
 * types through their own functions, and last the area, player and worker groups, each behind a
 * compile-time flag of GameParts. It keeps no state of its own, so everything it produces ends up
 * in that registry.
 */
#include "core/GameComponents.h"

#include "actors/figure/BodySpacing.h"
#include "actors/figure/FigureWalk.h"
#include "actors/player/CameraMgr.h"
#include "actors/player/InputTouch.h"
#include "actors/player/JoyStick.h"
#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "actors/player/PlayerMove.h"
#include "actors/player/PlayerPick.h"
#include "actors/player/SetFaceCamera.h"
#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "ads/Advertising.h"
#include "analytics/AnalyticsSDKManager.h"
#include "core/ChangeSceneLoading.h"
#include "core/GameParts.h"
#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "core/ui/GameUIComponents.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUpgrade.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/rack/AreaRackHouse.h"
#include "farm/rack/ChickenBase.h"
#include "farm/truck/AreaTruck.h"
#include "feedback/FxMgr.h"
#include "feedback/FxObj.h"
#include "feedback/VibrateMgr.h"
#include "goods/Box.h"
#include "goods/CollectableItem.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "goods/Feed.h"
#include "goods/FeedHeap.h"
#include "goods/MoneyRotate.h"
#include "platform/content/ComponentRegistry.h"
#include "guide/GuideComponents.h"
#include "runtime/events/EventManager.h"
#include "runtime/pool/PoolMgr.h"
#include "runtime/time/CommonTimeMgr.h"
#include "runtime/util/AnimatorCallBack.h"
#include "save/GameSaverApplication.h"
#include "save/SaveMgr.h"

// The name is a separate string literal, not derived from the class. Renaming a class therefore
// leaves its string as it was, and changing a string also means changing the scene and template
// files that use it.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<SetupGame>("SetupGame");
  registry.Register<GameMgr>("GameMgr");
  registry.Register<ChangeSceneLoading>("ChangeSceneLoading");
  registry.Register<PoolMgr>("PoolMgr");
  registry.Register<SaveMgr>("SaveMgr");
  registry.Register<DataMgr>("DataMgr");
  registry.Register<GoldMgr>("GoldMgr");
  registry.Register<EventManager>("EventManager");
  registry.Register<CommonTimeMgr>("CommonTimeMgr");
  registry.Register<AnimatorCallBack>("AnimatorCallBack");
  registry.Register<GameSaverApplication>("GameSaverApplication");
  registry.Register<TriggerCallBack>("TriggerCallBack");
  registry.Register<AreaItem>("AreaItem");
  registry.Register<ChickenBase>("ChickenBase");
  registry.Register<CollectableItem>("CollectableItem");
  registry.Register<Feed>("Feed");
  registry.Register<FeedHeap>("FeedHeap");
  registry.Register<EggBase>("EggBase");
  registry.Register<Box>("Box");
  registry.Register<EggMoney>("EggMoney");
  registry.Register<MoneyRotate>("MoneyRotate");
  registry.Register<VibrateMgr>("VibrateMgr");
  registry.Register<FxMgr>("FxMgr");
  registry.Register<FxObj>("FxObj");
  registry.Register<Advertising>("Advertising");
  // Only a type and its name are passed here; the analytics adapters start when a manager object
  // is created.
  registry.Register<AnalyticsSDKManager>("AnalyticsSDKManager");
  registry.Register<FigureWalk>("FigureWalk");
  registry.Register<BodySpacing>("BodySpacing");
  // This call and the next sit outside the three flags, so they run whichever parts are built in.
  RegisterGameUIComponents(registry);
  RegisterGuideComponents(registry);
  // With kAreas false the eight types below get no entry, while AreaItem and TriggerCallBack,
  // registered above, keep theirs. This function is not a template, so the skipped branch must
  // still compile and its headers stay needed.
  if constexpr (GameParts::kAreas) {
    registry.Register<AreaMgr>("AreaMgr");
    registry.Register<AreaCtrl>("AreaCtrl");
    registry.Register<AreaUpgrade>("AreaUpgrade");
    registry.Register<AreaUpgrade_Unlock>("AreaUpgrade_Unlock");
    registry.Register<AreaRack>("AreaRack");
    registry.Register<AreaRackHouse>("AreaRackHouse");
    registry.Register<AreaPick>("AreaPick");
    registry.Register<AreaTruck>("AreaTruck");
  }
  // The input and camera types belong to this group and drop out together with the player.
  if constexpr (GameParts::kPlayer) {
    registry.Register<PlayerMgr>("PlayerMgr");
    registry.Register<Player>("Player");
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<PlayerPick>("PlayerPick");
    registry.Register<InputTouch>("InputTouch");
    registry.Register<JoyStick>("JoyStick");
    registry.Register<CameraMgr>("CameraMgr");
    registry.Register<SetFaceCamera>("SetFaceCamera");
  }
  // Independent of kPlayer: FigureWalk and BodySpacing are registered above in either case.
  if constexpr (GameParts::kWorkers) {
    registry.Register<WorkerMgr>("WorkerMgr");
    registry.Register<WorkerBase>("WorkerBase");
  }
}
