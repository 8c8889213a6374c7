#include "platform/storage/kv/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/storage/kv/SqliteStatement.h"

namespace engine::storage {

namespace {

using sqlite::Statement;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with (no affinity conversions); the type column says what the game stored.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr std::string_view kGetSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr std::string_view kSetSql =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kHasSql = "SELECT 1 FROM kv WHERE key = ?1";
constexpr std::string_view kDeleteSql = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kKeysSql = "SELECT key FROM kv ORDER BY key";

// Built in place: moving a whole variant into the optional trips a false uninitialised-use warning
// in GCC 12 under the sanitizers.
template <typename T>
std::optional<KvValue> Found(T value) {
  return std::optional<KvValue>(std::in_place, std::in_place_type<T>, std::move(value));
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, SqliteCloser>;

}  // namespace

struct KeyValueStore::Impl {
  std::filesystem::path path;
  DbHandle db;
  Statement get, set, has, del, keys;
  int depth = 0;
  // The transaction of the open save point was rolled back after a failure; every write until
  // the outermost save point ends is refused, so no part of that save reaches the disk.
  bool aborted = false;

  sqlite3* Db() const { return db.get(); }

  [[noreturn]] void Fail(const std::string& what) const {
    throw KvError("key/value store " + Quoted(path) + ": " + what + ": " + sqlite::ErrorText(Db()));
  }

  // Damage as SQLite reports it, as opposed to a lock, a full disk or an I/O error.
  [[noreturn]] void FailOpen(const std::string& what) const {
    int primary = sqlite3_extended_errcode(Db()) & 0xff;
    std::string message = "key/value store " + Quoted(path) + ": " + what + ": " + sqlite::ErrorText(Db());
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw KvDamagedError(message);
    throw KvError(message);
  }

  bool InTransaction() const { return sqlite3_get_autocommit(Db()) == 0; }

  void RollbackAll() {
    int rc = SQLITE_OK;
    if (InTransaction()) sqlite::RunFixed(Db(), "ROLLBACK", &rc);
    // A rollback that cannot write is finished by SQLite from the journal on the next access.
  }

  // A write failed. Inside a save point the whole save point is dropped, so that a caller who
  // catches the error and commits anyway cannot make half a save durable.
  [[noreturn]] void FailWrite(const std::string& what) {
    std::string detail = sqlite::ErrorText(Db());
    if (depth > 0) {
      RollbackAll();
      aborted = true;
      detail += "; the open save point was rolled back";
    }
    throw KvError("key/value store " + Quoted(path) + ": " + what + ": " + detail);
  }

  void CheckWritable(std::string_view key) const {
    if (aborted) {
      throw KvError("key/value store " + Quoted(path) + ": refused to write '" + std::string(key) +
                    "': the open save point was rolled back after an earlier failure");
    }
  }
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

KeyValueStore::~KeyValueStore() {
  if (m_impl && m_impl->db && m_impl->depth > 0) m_impl->RollbackAll();
}

KeyValueStore KeyValueStore::Open(const std::filesystem::path& path, const KvOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;

  // Files of the data folder: never opened through a link, and a FIFO or a device in place of the
  // store or of one of SQLite's companions is refused before SQLite could wait on it or write
  // through it.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path file = path;
    file += suffix;
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
      throw KvError("key/value store " + Quoted(path) + ": " + Quoted(file) + " is not a regular file");
  }

  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, options.vfs.empty() ? nullptr : options.vfs.c_str());
  impl->db.reset(raw);
  if (rc != SQLITE_OK) impl->Fail("cannot open");
  sqlite3* db = impl->Db();

  // The file may come from anywhere (a damaged or planted save): its schema gets no trust, and
  // it cannot be made to rewrite its own schema.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, 1000);

  // The first statement that reads the file is where "not a database" shows up.
  std::string mode = sqlite::RunFixed(db, "PRAGMA journal_mode=WAL", &rc);
  if (rc != SQLITE_OK) impl->FailOpen("not a usable database");
  if (mode != "wal") throw KvError("key/value store " + Quoted(path) + ": journal mode stays '" + mode + "'");
  sqlite::RunFixed(db, options.sync == KvSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", &rc);
  if (rc != SQLITE_OK) impl->Fail("cannot set synchronous mode");
  sqlite::RunFixed(db, "PRAGMA cell_size_check=ON", &rc);

  // Damage inside an otherwise valid file is found now, while the game can still start afresh,
  // rather than halfway through loading the farm. The store is small, so this is cheap.
  std::string check = sqlite::RunFixed(db, "PRAGMA quick_check", &rc);
  if (rc != SQLITE_OK) impl->FailOpen("cannot check the file");
  if (check != "ok") throw KvDamagedError("key/value store " + Quoted(path) + ": damaged: " + check);

  sqlite::RunFixed(db, kCreateTable, &rc);
  if (rc != SQLITE_OK) impl->FailOpen("cannot create the table");

  try {
    impl->get = Statement(db, kGetSql);
    impl->set = Statement(db, kSetSql);
    impl->has = Statement(db, kHasSql);
    impl->del = Statement(db, kDeleteSql);
    impl->keys = Statement(db, kKeysSql);
  } catch (const KvError& e) {
    throw KvDamagedError("key/value store " + Quoted(path) + ": its table 'kv' is not a key/value table: " +
                         e.what());
  }
  return KeyValueStore(std::move(impl));
}

KeyValueStore KeyValueStore::OpenOrRecreate(const std::filesystem::path& path, const KvOptions& options,
                                            const KvLogHook& log) {
  try {
    return Open(path, options);
  } catch (const KvDamagedError& e) {
    if (log) log(std::string("refused the key/value store: ") + e.what());
  }

  // Keep the damaged file for a look later, and take its journals with it: a rollback journal or a
  // write-ahead log left behind would be played into the fresh file.
  auto moveAside = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) return;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      throw KvError("key/value store " + Quoted(path) + ": cannot move the damaged file aside to " + Quoted(to) +
                    ": " + ec.message());
    }
    if (log) log("moved " + Quoted(from) + " aside to " + Quoted(to));
  };
  std::filesystem::path aside = path;
  aside += ".corrupt";
  std::filesystem::path journal = path;
  journal += "-journal";
  std::filesystem::path asideJournal = aside;
  asideJournal += "-journal";
  std::filesystem::path wal = path;
  wal += "-wal";
  std::filesystem::path asideWal = aside;
  asideWal += "-wal";
  moveAside(path, aside);
  moveAside(journal, asideJournal);
  moveAside(wal, asideWal);
  // The shared-memory index only describes the log just moved away; SQLite rebuilds it.
  std::filesystem::path shm = path;
  shm += "-shm";
  std::error_code ignored;
  std::filesystem::remove(shm, ignored);

  KeyValueStore store = Open(path, options);
  if (log) log("started an empty key/value store at " + Quoted(path));
  return store;
}

const std::filesystem::path& KeyValueStore::Path() const { return m_impl->path; }

void KeyValueStore::Set(std::string_view key, const KvValue& value) {
  Impl& impl = *m_impl;
  impl.CheckWritable(key);
  Statement::Use use(impl.set);
  use.BindText(1, key);
  use.BindInt64(2, static_cast<int>(TypeOf(value)));
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          use.BindText(3, v);
        } else if constexpr (std::is_floating_point_v<T>) {
          use.BindDouble(3, static_cast<double>(v));  // NaN is stored as NULL; Get turns it back
        } else {
          use.BindInt64(3, static_cast<sqlite3_int64>(v));
        }
      },
      value);
  if (use.Step() != SQLITE_DONE) impl.FailWrite("cannot write '" + std::string(key) + "'");
}

std::optional<KvValue> KeyValueStore::Get(std::string_view key) const {
  const Impl& impl = *m_impl;
  Statement::Use use(impl.get);
  use.BindText(1, key);
  int rc = use.Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) impl.Fail("cannot read '" + std::string(key) + "'");

  sqlite3_stmt* row = use.Raw();
  auto damaged = [&]() -> KvError {
    return KvError("key/value store " + Quoted(impl.path) + ": the entry '" + std::string(key) + "' is damaged");
  };
  if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) throw damaged();
  sqlite3_int64 code = sqlite3_column_int64(row, 0);
  int storage = sqlite3_column_type(row, 1);
  switch (static_cast<KvType>(code)) {
    case KvType::Int32: {
      if (storage != SQLITE_INTEGER) throw damaged();
      sqlite3_int64 v = sqlite3_column_int64(row, 1);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        throw damaged();
      }
      return Found(static_cast<std::int32_t>(v));
    }
    case KvType::Int64:
      if (storage != SQLITE_INTEGER) throw damaged();
      return Found(static_cast<std::int64_t>(sqlite3_column_int64(row, 1)));
    case KvType::Bool: {
      if (storage != SQLITE_INTEGER) throw damaged();
      sqlite3_int64 v = sqlite3_column_int64(row, 1);
      if (v != 0 && v != 1) throw damaged();
      return Found(v == 1);
    }
    case KvType::Float:
    case KvType::Double: {
      double v;
      if (storage == SQLITE_NULL) {
        v = std::numeric_limits<double>::quiet_NaN();
      } else if (storage == SQLITE_FLOAT) {
        v = sqlite3_column_double(row, 1);
      } else {
        throw damaged();
      }
      if (static_cast<KvType>(code) == KvType::Double) return Found(v);
      // Every float widens to a double exactly; anything else was not written as a float.
      if (!std::isnan(v) && static_cast<double>(static_cast<float>(v)) != v) throw damaged();
      return Found(static_cast<float>(v));
    }
    case KvType::String: {
      if (storage != SQLITE_TEXT) throw damaged();
      const unsigned char* text = sqlite3_column_text(row, 1);
      int bytes = sqlite3_column_bytes(row, 1);
      if (text == nullptr) return Found(std::string());
      return Found(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)));
    }
  }
  throw damaged();
}

bool KeyValueStore::Has(std::string_view key) const {
  const Impl& impl = *m_impl;
  Statement::Use use(impl.has);
  use.BindText(1, key);
  int rc = use.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  impl.Fail("cannot read '" + std::string(key) + "'");
}

bool KeyValueStore::Delete(std::string_view key) {
  Impl& impl = *m_impl;
  impl.CheckWritable(key);
  Statement::Use use(impl.del);
  use.BindText(1, key);
  if (use.Step() != SQLITE_DONE) impl.FailWrite("cannot delete '" + std::string(key) + "'");
  return sqlite3_changes(impl.Db()) > 0;
}

std::vector<std::string> KeyValueStore::Keys() const {
  const Impl& impl = *m_impl;
  Statement::Use use(impl.keys);
  std::vector<std::string> keys;
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(use.Raw(), 0);
    int bytes = sqlite3_column_bytes(use.Raw(), 0);
    keys.emplace_back(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<std::size_t>(bytes) : 0);
  }
  if (rc != SQLITE_DONE) impl.Fail("cannot list the keys");
  return keys;
}

void KeyValueStore::BeginSavePoint() {
  Impl& impl = *m_impl;
  if (!impl.aborted) {
    int rc;
    // The outermost SAVEPOINT opens the transaction; inner ones nest inside it.
    sqlite::RunFixed(impl.Db(), "SAVEPOINT kv_save", &rc);
    if (rc != SQLITE_OK) impl.Fail("cannot begin a save point");
  }
  ++impl.depth;
}

void KeyValueStore::CommitSavePoint() {
  Impl& impl = *m_impl;
  if (impl.depth == 0) throw KvError("key/value store " + Quoted(impl.path) + ": no save point is open");
  if (impl.aborted) {
    if (--impl.depth == 0) impl.aborted = false;
    throw KvError("key/value store " + Quoted(impl.path) +
                  ": the save point was rolled back after an earlier failure; nothing of it was saved");
  }
  int rc;
  // Releasing the outermost save point is the durable commit.
  sqlite::RunFixed(impl.Db(), "RELEASE kv_save", &rc);
  if (rc == SQLITE_OK) {
    --impl.depth;
    return;
  }
  std::string detail = sqlite::ErrorText(impl.Db());
  impl.RollbackAll();
  --impl.depth;
  impl.aborted = impl.depth > 0;
  throw KvError("key/value store " + Quoted(impl.path) + ": commit failed: " + detail +
                "; the save point's writes were rolled back");
}

void KeyValueStore::RollbackSavePoint() {
  Impl& impl = *m_impl;
  if (impl.depth == 0) throw KvError("key/value store " + Quoted(impl.path) + ": no save point is open");
  if (impl.aborted) {
    if (--impl.depth == 0) impl.aborted = false;
    return;
  }
  int rc;
  sqlite::RunFixed(impl.Db(), "ROLLBACK TO kv_save", &rc);
  if (rc == SQLITE_OK) sqlite::RunFixed(impl.Db(), "RELEASE kv_save", &rc);
  --impl.depth;
  if (rc == SQLITE_OK) return;
  std::string detail = sqlite::ErrorText(impl.Db());
  impl.RollbackAll();
  impl.aborted = impl.depth > 0;
  throw KvError("key/value store " + Quoted(impl.path) + ": rollback failed: " + detail);
}

void KeyValueStore::CopyTo(const std::filesystem::path& to) const {
  const Impl& impl = *m_impl;
  if (impl.depth > 0) throw KvError("key/value store " + Quoted(impl.path) + ": cannot copy while a save point is open");
  Statement copy(impl.Db(), "VACUUM INTO ?1");
  Statement::Use use(copy);
  use.BindText(1, to.string());
  if (use.Step() != SQLITE_DONE) impl.Fail("cannot copy to " + Quoted(to));
}

int KeyValueStore::SavePointDepth() const { return m_impl->depth; }

void KeyValueStore::ThrowTypeError(std::string_view key, KvType wanted, KvType found) const {
  throw KvTypeError("key/value store " + Quoted(m_impl->path) + ": '" + std::string(key) + "' holds " +
                    std::string(TypeName(found)) + ", not " + std::string(TypeName(wanted)));
}

}  // namespace engine::storage
