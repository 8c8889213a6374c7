#pragma once
// The file work of the record store: the main file, then the backup, in the persistent data
// folder, enciphered with the pass phrase setting. A load always yields a tree: main file, else
// backup, else a new tree. Save writes the main file and, only once that succeeded, the backup,
// so at every instant at least one of them is a complete record and a failed or interrupted save
// never touches a readable backup. Both renames share one folder sync at the end.
//
// The game saves through SavePoint instead, which keeps the record's text in the key/value
// store's commit first and then has WriteEncoded put it into both files; the files' own
// atomicity still holds there.
//
// The pass phrase is read once, at Init. When the settings file is there but cannot be read or
// parsed, no phrase is guessed: the files are neither read nor written for the life of this
// object (the tree the game then holds is not the player's), and each save says so in one error
// line.
#include <memory>
#include <cstdint>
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

  // What the record files hold: the tree of the first readable one (main, else backup), the
  // number of the save point it belongs to (none in files of earlier versions), and whether a
  // file was there but could not be read.
  struct Loaded {
    std::unique_ptr<ObjPlayer> tree;
    std::optional<std::int64_t> savePoint;
    bool unreadable = false;
  };
  Loaded LoadFiles();
  // The record file text of the tree as save point `savePoint`; nothing (logged) when the files
  // are not to be written this run (SavingProblem says why).
  std::optional<std::string> Encode(const ObjPlayer& tree, std::int64_t savePoint);
  // The tree a text of Encode holds, with its save point; throws std::runtime_error when it
  // cannot be deciphered or is no record.
  Loaded Decode(std::string_view text);
  // Writes the text to the main file, then the backup (the backup also when the main file
  // failed: the store holds the save point, and one readable file is better than none), then one
  // folder sync. Nothing on success, else why (both failures when both failed).
  std::optional<std::string> WriteEncoded(std::string_view text);
  // Why the record files are neither read nor written this run.
  const std::optional<std::string>& SavingProblem() const { return m_passPhraseProblem; }
  engine::storage::RecordStore& Files() { return m_store; }

  // Tests: the file operations of every later load and save go through `ops`.
  void SetFileOps(engine::storage::FileOps& ops) { m_store.SetFileOps(ops); }

 private:
  friend class KV::Singleton<GameSaverStorage>;
  GameSaverStorage();
  void DeleteOldSaves();
  void RemoveInterruptedWrites();
  void KeepUnreadableCopy(const std::string& identifier);
  Loaded LoadOne(const std::string& identifier);

  engine::storage::RecordStore m_store;
  // Why the pass phrase is unknown; set once, never cleared.
  std::optional<std::string> m_passPhraseProblem;
};
