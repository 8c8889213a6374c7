/*
 * Checks that RegisterGameComponents makes the game's component types known to a registry by name.
 */
#include <gtest/gtest.h>

#include "core/GameComponents.h"
#include "core/GameMgr.h"
#include "platform/content/ComponentRegistry.h"
#include "runtime/pool/PoolMgr.h"

namespace {

TEST(GameComponentsTest, ScenesCanNameTheGameTypes) {
  engine::ComponentRegistry registry;
  RegisterGameComponents(registry);
  for (const char* name : {"SetupGame", "GameMgr", "PoolMgr", "SaveMgr", "DataMgr", "GoldMgr", "EventManager",
                           "CommonTimeMgr", "AnimatorCallBack", "GameSaverApplication"})
    EXPECT_TRUE(registry.Has(name)) << name;
  // Create is asked for a name only, so the cast below proves that the name leads to the right
  // class.
  auto made = registry.Create("PoolMgr");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<PoolMgr*>(made.get()), nullptr);
}

}  // namespace
