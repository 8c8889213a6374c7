#pragma once
// The file work of the record store: the main file, then the backup, in the persistent data
// folder, enciphered with the pass phrase setting. A load always yields a tree: main file, else
// backup, else a new tree. A save writes the main file and, only once that succeeded, the backup,
// so at every instant at least one of them is a complete record and a failed or interrupted save
// never touches a readable backup. Both renames share one folder sync at the end.
//
// The pass phrase is read once, at Init. When the settings file is there but cannot be read or
// parsed, no phrase is guessed: the files are neither read nor written for the life of this
// object (the tree the game then holds is not the player's), and each save says so in one error
// line.
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/files/FileOps.h"
#include "platform/storage/record/RecordStore.h"
#include "runtime/singleton/Singleton.h"
#include "save/records/ObjPlayer.h"

class GameSaverStorage : public KV::Singleton<GameSaverStorage> {
 public:
  // "<data folder>/SaveData_1"; for log lines only.
  std::string GetSaveDataPath() const;
  // Points the package at the persistent data folder with encoding and error logging on.
  void Init();
  // Never nullptr.
  std::unique_ptr<ObjPlayer> Load();
  // Logs and stops on a null tree.
  void Save(const ObjPlayer* tree);

  // Tests: the file operations of every later load and save go through `ops`.
  void SetFileOps(engine::storage::FileOps& ops) { m_store.SetFileOps(ops); }

 private:
  friend class KV::Singleton<GameSaverStorage>;
  GameSaverStorage();
  void DeleteOldSaves();
  void RemoveInterruptedWrites();
  void KeepUnreadableCopy(const std::string& identifier);

  engine::storage::RecordStore m_store;
  // Why the pass phrase is unknown; set once, never cleared.
  std::optional<std::string> m_passPhraseProblem;
};
