#pragma once
// The key/value save package: typed values under text keys in one SQLite file.
//
//   auto store = KeyValueStore::OpenOrRecreate(DefaultKvPath(dataPath), {}, log);
//   {
//     KvSavePoint save(store);          // one durable commit for the whole farm
//     store.Set("Chicken_Number", 3);
//     store.Set("7,UnlockState", true);
//     save.Commit();                    // leaving without Commit rolls everything back
//   }
//   std::optional<int32_t> level = store.GetInt32("Chicken_Number");
//
// Writes outside a save point commit at once, each on its own. Reads always see the writes of an
// open save point. Keys are outside input: they only ever reach SQL as bound parameters.
//
// The file is opened with journal_mode=WAL and synchronous=FULL: every commit is on the disk when
// it returns (WAL with NORMAL may lose the last one), at one sync of the log per commit (a
// rollback journal costs several). A process killed at any point of a commit leaves the whole
// previous save or the whole new one. Beside the file live "<name>-wal" and "<name>-shm".
//
// Single-threaded: one store object is used from one thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/kv/KvError.h"
#include "platform/storage/kv/KvOptions.h"
#include "platform/storage/kv/KvValue.h"

namespace engine::storage {

// Receives one line for every notable thing the store does on its own (moving a damaged file aside).
using KvLogHook = std::function<void(std::string_view line)>;

class KeyValueStore {
 public:
  // Opens the file, creating it when missing. Throws KvDamagedError naming the path when the file
  // is not a database, is damaged, or holds a table that is not ours; KvError naming the path when
  // it cannot be opened or read now (missing folder, locked by another process, I/O error).
  static KeyValueStore Open(const std::filesystem::path& path, const KvOptions& options = {});

  // Like Open, but a damaged file (KvDamagedError) is moved aside to "<name>.corrupt" (its journal
  // to "<name>.corrupt-journal", its log to "<name>.corrupt-wal") and an empty store is started in
  // its place, so the game starts from its defaults; the hook hears why. Other failures are thrown
  // as they are and the file is left where it is: a locked or unreadable file is not proof of damage.
  static KeyValueStore OpenOrRecreate(const std::filesystem::path& path, const KvOptions& options = {},
                                      const KvLogHook& log = {});

  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  // Closing with a save point still open rolls it back: nothing half-saved reaches the file.
  ~KeyValueStore();

  const std::filesystem::path& Path() const;

  void Set(std::string_view key, const KvValue& value);
  // Spelled out so a literal picks its intended type instead of an ambiguous conversion.
  void Set(std::string_view key, std::int32_t value) { Set(key, KvValue{value}); }
  void Set(std::string_view key, std::int64_t value) { Set(key, KvValue{value}); }
  void Set(std::string_view key, bool value) { Set(key, KvValue{value}); }
  void Set(std::string_view key, float value) { Set(key, KvValue{value}); }
  void Set(std::string_view key, double value) { Set(key, KvValue{value}); }
  void Set(std::string_view key, std::string value) { Set(key, KvValue{std::move(value)}); }
  void Set(std::string_view key, const char* value) { Set(key, KvValue{std::string(value)}); }

  // Nothing when the key is absent. Throws KvError when the stored entry is damaged.
  std::optional<KvValue> Get(std::string_view key) const;

  // Nothing when the key is absent; KvTypeError when the key holds another type.
  std::optional<std::int32_t> GetInt32(std::string_view key) const { return GetAs<std::int32_t>(key); }
  std::optional<std::int64_t> GetInt64(std::string_view key) const { return GetAs<std::int64_t>(key); }
  std::optional<bool> GetBool(std::string_view key) const { return GetAs<bool>(key); }
  std::optional<float> GetFloat(std::string_view key) const { return GetAs<float>(key); }
  std::optional<double> GetDouble(std::string_view key) const { return GetAs<double>(key); }
  std::optional<std::string> GetString(std::string_view key) const { return GetAs<std::string>(key); }

  template <typename T>
  std::optional<T> GetAs(std::string_view key) const;

  bool Has(std::string_view key) const;
  // True when the key was there.
  bool Delete(std::string_view key);
  // Every key, in byte order.
  std::vector<std::string> Keys() const;

  // Writes a consistent copy of the committed store to `to` (one file, no log beside it), so it
  // can be kept aside or put back later. Throws KvError (also when `to` exists or a save point
  // is open).
  void CopyTo(const std::filesystem::path& to) const;

  // Save points nest; only the outermost commit reaches the disk, as one transaction.
  void BeginSavePoint();
  // Throws KvError when the commit fails; the save point's writes are then rolled back and the
  // store is usable again.
  void CommitSavePoint();
  // Drops every write since the matching BeginSavePoint.
  void RollbackSavePoint();
  int SavePointDepth() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  [[noreturn]] void ThrowTypeError(std::string_view key, KvType wanted, KvType found) const;

  std::unique_ptr<Impl> m_impl;
};

template <typename T>
std::optional<T> KeyValueStore::GetAs(std::string_view key) const {
  std::optional<KvValue> value = Get(key);
  if (!value) return std::nullopt;
  if (const T* typed = std::get_if<T>(&*value)) return *typed;
  ThrowTypeError(key, KvTypeOf<T>::value, TypeOf(*value));
}

}  // namespace engine::storage
