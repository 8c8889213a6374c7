/*
 * Keeps the guide's step as a 32-bit number in the game's save store; both directions do nothing
 * without a store or while IsStartGameEnter is false.
 */
#include "guide/GuideProgress.h"

#include <cstdint>

#include "core/GameMgr.h"
#include "runtime/log/Debugger.h"
#include "save/SaveMgr.h"

namespace GuideProgress {

std::optional<EGuideStep> Load(GameMgr& game) {
  SaveMgr* store = game.saveMgr();
  // A first game ignores any stored step, though Store still writes during one.
  if (!store || !game.IsStartGameEnter || game.IsFirstGame) return std::nullopt;
  const std::optional<std::int32_t> stored = store->SetLoad<std::int32_t>(kKey);
  if (!stored) return std::nullopt;
  // Checked before the cast, so no out-of-range number becomes a step.
  if (*stored < 0 || *stored >= kGuideStepCount) {
    KV::Debugger::LogError("[Kolvi] key/value entry " + std::string(kKey) + " holds " + std::to_string(*stored) +
                           ", which is no step of the guide; it is ignored");
    return std::nullopt;
  }
  return static_cast<EGuideStep>(*stored);
}

void Store(GameMgr& game, EGuideStep step) {
  SaveMgr* store = game.saveMgr();
  if (!store || !game.IsStartGameEnter) return;
  store->SetSave(kKey, static_cast<std::int32_t>(step));
}

}  // namespace GuideProgress
