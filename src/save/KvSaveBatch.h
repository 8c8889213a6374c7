#pragma once
// The farm's key/value store, with its writes grouped into save points.
//
// The first write opens a save point; every later write joins it. It commits as one transaction
// (one durable commit) at whichever comes first:
//   - the end of the application notification it was opened in: everything the components write
//     from OnApplicationFocus(false) / OnApplicationPause / OnApplicationQuit (the upgrade levels,
//     every area's unlock state) lands in one commit, after the last handler has run;
//   - the end of the frame it was opened in (writes made while a scene loads, say), or of the
//     next frame when it was opened between frames;
//   - Commit() or the batch going away.
// Reads see the open save point's writes. A failed commit is logged and its writes are dropped;
// the store stays usable.
//
// The owner (SavePoint) hooks into every commit: just before it, to add the record's copy, and
// just after it, to write the record files from that copy or report the failure.
//
// The store file is opened on first use (the package's default file in the persistent data
// folder); a damaged file is moved aside and an empty store started, and Damaged() says why, so
// the owner can keep the damaged file with the records instead of pairing them with an empty one.
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/storage/kv/KeyValueStore.h"

class KvSaveBatch {
 public:
  explicit KvSaveBatch(std::filesystem::path path);
  ~KvSaveBatch();
  KvSaveBatch(const KvSaveBatch&) = delete;
  KvSaveBatch& operator=(const KvSaveBatch&) = delete;

  // False (logged) when the store cannot be opened or the write fails.
  bool Write(std::string_view key, const engine::storage::KvValue& value);
  // Nothing when the key is absent or the store cannot be read (logged).
  std::optional<engine::storage::KvValue> Read(std::string_view key);
  // Opens a save point without writing (a save of the record alone). False (logged) when the
  // store cannot be opened; OpenProblem() then says why.
  bool Touch();
  // Commits the open save point now, if there is one.
  void Commit();
  // Drops the open save point's writes.
  void Discard();
  bool HasOpenSavePoint() const { return m_open; }
  // Closes the file (a restore is about to replace it); the next use opens it again.
  void Close();
  engine::storage::KeyValueStore* OpenStore() { return Store(); }
  const std::optional<std::string>& OpenProblem() const { return m_openProblem; }
  const std::optional<std::string>& Damaged() const { return m_damaged; }
  void ClearDamaged() { m_damaged.reset(); }

  // Tests: every store opened from now on (in any world) goes through this registered SQLite VFS;
  // empty is the default one.
  static void UseVfs(std::string name) { s_vfs = std::move(name); }

  // Runs when a save point opens.
  std::function<void()> onOpen;
  // Runs just before a commit; a refusal (why) drops the save point instead.
  std::function<std::optional<std::string>()> beforeCommit;
  // Runs after each commit or drop: nothing on success, else why it failed.
  std::function<void(const std::optional<std::string>& failure)> afterCommit;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  engine::storage::KeyValueStore* Store();

  std::filesystem::path m_path;
  std::optional<engine::storage::KeyValueStore> m_store;
  void Open(engine::storage::KeyValueStore& store);

  static inline std::string s_vfs;

  bool m_open = false;
  std::optional<std::string> m_openProblem;
  std::optional<std::string> m_damaged;
  int m_notificationHook = 0;
  // Read by the end-of-frame routine, which may outlive the batch.
  std::shared_ptr<KvSaveBatch*> m_self;
};
