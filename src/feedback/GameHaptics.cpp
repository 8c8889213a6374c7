/*
 * Routes each request down one path only: the farm's manager if there is one, else the device
 * layer.
 */
#include "feedback/GameHaptics.h"

#include "core/GameMgr.h"
#include "feedback/VibrateHelper.h"
#include "feedback/VibrateMgr.h"

namespace GameHaptics {

void Pulse(EVibrateType type) {
  if (GameMgr* game = GameMgr::Instance())
    if (VibrateMgr* haptics = game->vibrateMgr()) {
      haptics->SetVibrate(type);
      // Leaves even if the manager dropped the request, so a dropped pulse cannot reach the device
      // through the switch below.
      return;
    }
  switch (type) {
    case EVibrateType::Short: KV::VibrateHelper::SetVibrator(VibrateMgr::kShortTime); break;
    case EVibrateType::Middle: KV::VibrateHelper::SetVibrator(VibrateMgr::kMiddleTime); break;
    case EVibrateType::Long: KV::VibrateHelper::SetVibrator(VibrateMgr::kLongTime); break;
  }
}

}  // namespace GameHaptics
