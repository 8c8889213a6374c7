/*
 * Switches off collisions for two layer pairs and leaves every other pair as it was.
 */
#include "core/GameLayers.h"

#include "platform/physics/Physics.h"

void GameLayers::ApplyCollisionMatrix() {
  engine::Physics::IgnoreLayerCollision(kWorker, kUnlockPlate, true);
  engine::Physics::IgnoreLayerCollision(kMoneyCollector, kUnlockPlate, true);
}
