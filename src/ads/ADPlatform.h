#pragma once
// The ad networks the dormant network layer can describe.
#include <string_view>

enum class ADPlatform { None = 0, EngineAds = 1, Union = 2, AnyThink = 3 };

constexpr std::string_view ToString(ADPlatform platform) {
  switch (platform) {
    case ADPlatform::None: return "None";
    case ADPlatform::EngineAds: return "EngineAds";
    case ADPlatform::Union: return "Union";
    case ADPlatform::AnyThink: return "AnyThink";
  }
  return "";
}
