#pragma once
// One save point: the record files and the key/value store change together or not at all.
//
// The key/value store's commit is the commit point. Each save point is one SQLite transaction
// that holds the key/value writes, the save point's number ("SavePoint.Number") and the exact
// text of the record file ("SavePoint.Record": enciphered as the file is, so the copy is as
// private as the file). Only once that transaction is durable are the record files (main, then
// backup) replaced with the same text, which also carries the number ("savePoint").
//
// At start the two are reconciled: a record with the store's number is taken as it is; a record
// with another number, or none readable, is replaced by the store's copy (a kill or a full disk
// between the commit and the files, or files lost). So a kill, a full disk or an I/O error at
// any moment leaves the whole previous save point or the whole new one. Files of earlier versions
// (no number anywhere) load as before.
//
// Nothing intact is overwritten by a new game: when neither the records nor the store's copy can
// be read, or the store is damaged, the files there are kept in "KeptSaves/<n>" (the newest
// three, see KeptSaves) before anything is written; a later start whose pass phrase reads one of
// them again puts it back by itself.
//
// A save that fails is reported once on the terminal and kept in Problem() for the screen and
// the exit status.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/singleton/Singleton.h"
#include "save/KvSaveBatch.h"
#include "save/records/ObjPlayer.h"

class SaveStoreConnection;

class SavePoint : public KV::Singleton<SavePoint> {
 public:
  static inline const std::string kNumberKey = "SavePoint.Number";
  static inline const std::string kRecordKey = "SavePoint.Record";

  ~SavePoint();

  // The one connection to the key/value store, opened on first use.
  KvSaveBatch& Batch();

  // The record tree at start, reconciled with the store. Never nullptr.
  std::unique_ptr<ObjPlayer> LoadRecord();

  // A save point of the record and the store: inside a focus, pause or quit notification at its
  // end (after every component has written), otherwise now.
  void RequestSave();
  // Commits an open save point now.
  void CommitNow();
  // A key/value write found no store to write to (it could not be opened): said now, not only at
  // the next save of the record.
  void StoreUnavailable();

  // Why the last save point failed; nothing once one succeeds again.
  const std::optional<std::string>& Problem() const { return m_problem; }
  // Whether any save point of this run failed.
  bool AnyFailure() const { return m_anyFailure; }
  std::int64_t Number() const { return m_number; }
  // The problem of the last save point this process made, in whichever world: what the exit
  // status of a command reports once its world is gone. Nothing when it succeeded or none was made.
  static const std::optional<std::string>& FinalProblem() { return s_final; }

 private:
  friend class KV::Singleton<SavePoint>;
  friend class SaveStoreConnection;
  SavePoint();

  std::optional<std::string> EncodeRecord();
  void OnOpen();
  std::optional<std::string> BeforeCommit();
  void AfterCommit(const std::optional<std::string>& failure);
  void Report(const std::string& why);
  void Succeeded();

  std::unique_ptr<ObjPlayer> Reconcile(bool mayRestore);
  std::filesystem::path Folder() const;

  std::int64_t m_number = 0;
  std::optional<std::int64_t> m_committing;
  std::optional<std::string> m_text;
  std::optional<std::string> m_opened;
  bool m_recordWanted = false;
  std::optional<std::string> m_problem;
  bool m_anyFailure = false;
  bool m_told = false;
  static inline std::optional<std::string> s_final;
};
