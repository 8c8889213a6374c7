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
// The store file is opened on first use (the package's default file in the persistent data
// folder); a damaged file is replaced by an empty store, as the package does.
#include <filesystem>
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
  // Commits the open save point now, if there is one.
  void Commit();
  bool HasOpenSavePoint() const { return m_open; }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  engine::storage::KeyValueStore* Store();

  std::filesystem::path m_path;
  std::optional<engine::storage::KeyValueStore> m_store;
  bool m_open = false;
  int m_notificationHook = 0;
  // Read by the end-of-frame routine, which may outlive the batch.
  std::shared_ptr<KvSaveBatch*> m_self;
};
