#pragma once
// The record store as the game sees it: the live record tree, loaded from the device at most once
// per process (on first use) and written back on demand. Every Part reads and changes progress
// in place through Record().
#include <memory>

#include "runtime/singleton/Singleton.h"
#include "save/records/ObjPlayer.h"

class GameSaver : public KV::Singleton<GameSaver> {
 public:
  // Loads on first use; the tree lives as long as the process (the world).
  ObjPlayer& Record();
  // Once per process: later calls do nothing.
  void Load();
  // Writes the tree; does nothing before the first load, so an unloaded (default) tree can never
  // overwrite the player's files.
  void Save();
  bool AlreadyLoaded() const { return m_alreadyLoad; }
  // Loaded and in place (false while the load itself runs).
  bool HasTree() const { return record != nullptr; }

 private:
  friend class KV::Singleton<GameSaver>;
  GameSaver() = default;

  std::unique_ptr<ObjPlayer> record;
  bool m_alreadyLoad = false;
};
