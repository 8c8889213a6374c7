#pragma once
// The kinds of unlockable area. Kept for content and tools; no behaviour reads it.
enum class EAreaUnlockType { AreaPick = 0, AreaRack = 1, AreaCtrl = 2 };
