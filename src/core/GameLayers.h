#pragma once
// The physics layers of the farm, and which of them may meet. Content gives objects these numbers
// in its "layer" field; everything not listed stays on the default layer.
//
//   0  Default         the farmer, goods, zones, the ground
//   8  UnlockPlate     the price plates of every unlockable area (rack groups, racks, machines,
//                      trucks, upgrade stations)
//   9  Worker          hired workers (their whole object tree)
//  10  MoneyCollector  the farmer's coin pick-up volume (a child of the farmer)
//  11  CoinPickUp      a coin's own pick-up volume (a child of the coin)
//  12  Coin            a coin's body (the solid box it falls and lands with)
//
// Workers and the coin pick-up never meet price plates: a rack group's plate pays for any collider
// that enters it, so a worker walking across one would spend the farmer's coins, and the farmer's
// wide pick-up would start and stop the payment apart from his body. A coin's pick-up volume meets
// the farmer's coin pick-up only: a heap of coins would otherwise pair every coin with every other
// (and with every walker and zone near it) for nothing, and a coin could pay at a rack group's
// plate, which pays for whatever enters it. A coin's body meets the ground and the farm's solids
// only: coins thrown together knocked each other onto the trucks' roofs, and a heap in the air cost a
// contact for every two of its coins.
namespace GameLayers {

inline constexpr int kDefault = 0;
inline constexpr int kUnlockPlate = 8;
inline constexpr int kWorker = 9;
inline constexpr int kMoneyCollector = 10;
inline constexpr int kCoinPickUp = 11;
inline constexpr int kCoin = 12;

// Sets the running world's layer matrix to the rules above. The root manager calls it before any
// manager starts; calling it again changes nothing.
void ApplyCollisionMatrix();

}  // namespace GameLayers
