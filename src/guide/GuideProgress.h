#pragma once
// Where the first-loop guide stands, kept in the key/value store under "FirstLoopGuide" (the
// step's number) and written at each save point with the areas and the upgrade levels, so that a
// restart resumes at the step the save point saw.
#include <optional>

#include "guide/EGuideStep.h"

class GameMgr;

namespace GuideProgress {

inline constexpr const char* kKey = "FirstLoopGuide";

// The stored step; nothing in a new game, a farm opened on its own, and for a key never written.
// A value of another type or out of range is no value (said in the log).
std::optional<EGuideStep> Load(GameMgr& game);
// Writes `step` into the open save point (nothing in a farm opened on its own).
void Store(GameMgr& game, EGuideStep step);

}  // namespace GuideProgress
