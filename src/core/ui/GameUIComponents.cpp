/*
 * Ties the UI's component classes to the text names that content uses, with one Register call per
 * class on a registry the caller owns. The name is a plain string, independent of the C++ type: a
 * renamed class keeps working with existing content as long as its string stays, while a changed
 * string no longer matches files that use the old one.
 */
#include "core/ui/GameUIComponents.h"

#include "core/ui/UIGameLose.h"
#include "core/ui/UIGameOver.h"
#include "core/ui/UIGamePlaying.h"
#include "core/ui/UIGamePrepare.h"
#include "core/ui/UIGameShop.h"
#include "core/ui/UIGameStart.h"
#include "core/ui/UIGameWin.h"
#include "core/ui/UIMgr.h"
#include "core/ui/UIOnGame.h"
#include "core/ui/UISaveNotice.h"
#include "core/ui/UISettings.h"
#include "debug/TestQueue.h"
#include "debug/UIDebug.h"
#include "debug/UIDebugExtend.h"
#include "debug/UIDebugInfo.h"
#include "debug/UIDebugLevel.h"
#include "debug/UIDebugLevelItem.h"
#include "debug/UIDebugPlaying.h"
#include "economy/UIFly.h"
#include "economy/UIFlyCtrl.h"
#include "economy/UIGameResource.h"
#include "economy/UIUpgrade.h"
#include "economy/UIUpgradeBtnBase.h"
#include "economy/UIUpgrade_Chicken.h"
#include "economy/UIUpgrade_Worker.h"
#include "feedback/FarmFeedback.h"
#include "platform/content/ComponentRegistry.h"

// Keeps no state and makes no choices: a call hands over the whole list. A new component needs its
// header above, for the template argument, and a line here with the name its scene or template
// files will use.
void RegisterGameUIComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIMgr>("UIMgr");
  registry.Register<UIGameStart>("UIGameStart");
  registry.Register<UIOnGame>("UIOnGame");
  registry.Register<UIGameOver>("UIGameOver");
  registry.Register<UIGamePrepare>("UIGamePrepare");
  registry.Register<UIGamePlaying>("UIGamePlaying");
  registry.Register<UISaveNotice>("UISaveNotice");
  registry.Register<UIGameWin>("UIGameWin");
  registry.Register<UIGameLose>("UIGameLose");
  registry.Register<UIGameShop>("UIGameShop");
  registry.Register<UISettings>("UISettings");
  registry.Register<UIGameResource>("UIGameResource");
  registry.Register<UIFly>("UIFly");
  registry.Register<UIFlyCtrl>("UIFlyCtrl");
  registry.Register<UIUpgrade>("UIUpgrade");
  registry.Register<UIUpgrade_Chicken>("UIUpgrade_Chicken");
  registry.Register<UIUpgrade_Worker>("UIUpgrade_Worker");
  registry.Register<UIUpgradeBtnBase>("UIUpgradeBtnBase");
  // The debug panels are registered unconditionally, with no build flag around them.
  registry.Register<UIDebug>("UIDebug");
  registry.Register<UIDebugExtend>("UIDebugExtend");
  registry.Register<UIDebugInfo>("UIDebugInfo");
  registry.Register<UIDebugLevel>("UIDebugLevel");
  registry.Register<UIDebugLevelItem>("UIDebugLevelItem");
  registry.Register<UIDebugPlaying>("UIDebugPlaying");
  registry.Register<TestQueue>("TestQueue");
  registry.Register<FarmFeedback>("FarmFeedback");
}
