#pragma once
// The names of the game's sounds, as the sound service plays them and `farm sim` counts them.
namespace GameSounds {

inline constexpr const char* kUnlock = "unlock";
inline constexpr const char* kPurchase = "purchase";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kTruck = "truck";
inline constexpr const char* kHire = "hire";
inline constexpr const char* kFarmComplete = "farm_complete";
// The music loop of the farms.
inline constexpr const char* kFarmMusic = "farm";

}  // namespace GameSounds
