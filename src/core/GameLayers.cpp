#include "core/GameLayers.h"

#include "platform/physics/Physics.h"

void GameLayers::ApplyCollisionMatrix() {
  engine::Physics::IgnoreLayerCollision(kWorker, kUnlockPlate, true);
  engine::Physics::IgnoreLayerCollision(kMoneyCollector, kUnlockPlate, true);
  // A coin's pick-up volume is there for the farmer's collector alone.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != kMoneyCollector) engine::Physics::IgnoreLayerCollision(kCoinPickUp, layer, true);
  for (int layer : {kCoin, kUnlockPlate, kWorker, kMoneyCollector}) engine::Physics::IgnoreLayerCollision(kCoin, layer, true);
}
