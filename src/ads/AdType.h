#pragma once
// The two kinds of ad the game can ask for.
#include <string_view>

enum class AdType { RewardVideo = 0, Interstitial = 1 };

constexpr std::string_view ToString(AdType type) {
  switch (type) {
    case AdType::RewardVideo: return "RewardVideo";
    case AdType::Interstitial: return "Interstitial";
  }
  return "";
}
