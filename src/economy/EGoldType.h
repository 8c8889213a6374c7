#pragma once
// The kinds of currency. Both address the one stored coin item (GameConsts::Coin); the game itself
// only ever passes Coin.
#include <string_view>

enum class EGoldType { Coin = 0, Diamond = 1 };

constexpr std::string_view ToString(EGoldType type) {
  switch (type) {
    case EGoldType::Coin: return "Coin";
    case EGoldType::Diamond: return "Diamond";
  }
  return "";
}
