/*
 * Copies the live save files into a numbered folder and can later put a kept key/value store in
 * place of the live one. Keep gathers the record files and the store, writes down the reason, then
 * trims the oldest folders. RestoreNewest walks the folders from the highest number down, lets the
 * caller's test choose, and runs Keep on the live files before it replaces the live store. Only
 * the store is put back: the record files stay as they are, and SavePoint reads both again
 * afterwards.
 */
#include "save/KeptSaves.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/storage/kv/KeyValueStore.h"
#include "platform/storage/kv/KvOptions.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaverConstant.h"
#include "save/SavePoint.h"

namespace fs = std::filesystem;

namespace {

// The kept folders, oldest (lowest number) first.
std::vector<std::pair<int, fs::path>> KeptFolders(const fs::path& root) {
  std::vector<std::pair<int, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    // At most nine digits keeps std::stoi within int (999999999 fits); entries with other names
    // are passed over.
    if (name.empty() || name.size() > 9 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    if (!entry.is_directory(ec)) continue;
    found.emplace_back(std::stoi(name), entry.path());
  }
  // Pairs compare by number first, so 10 comes after 9, which sorting the names as text would
  // reverse.
  std::sort(found.begin(), found.end());
  return found;
}

void MoveIfThere(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return;
  fs::rename(from, to, ec);
  if (ec) KV::Debugger::LogError("[Kolvi] Could not move {0} to {1}: {2}", from.string(), to.string(), ec.message());
}

}  // namespace

KeptSaves::KeptSaves(fs::path dataFolder, KvSaveBatch& live, GameSaverStorage& files)
    : m_data(std::move(dataFolder)), m_live(live), m_files(files) {}

void KeptSaves::Keep(const std::string& why) {
  const fs::path root = m_data / kFolder;
  std::error_code ec;
  fs::create_directories(root, ec);
  auto kept = KeptFolders(root);
  // Counts on from the highest number still there: with 4, 5 and 7 kept the next is 8, so the new
  // folder sorts last.
  const int next = kept.empty() ? 1 : kept.back().first + 1;
  const fs::path dir = root / std::to_string(next);
  fs::create_directory(dir, ec);
  if (ec) {
    KV::Debugger::LogError("[Kolvi] Could not keep the saves aside in {0}: {1}", dir.string(), ec.message());
    return;
  }
  for (const std::string& name : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp}) {
    const fs::path from = m_data / name;
    if (fs::is_regular_file(from, ec)) fs::copy_file(from, dir / name, ec);
  }
  KvSaveBatch& batch = m_live;
  const fs::path db = engine::storage::DefaultKvPath(m_data);
  const fs::path keptDb = engine::storage::DefaultKvPath(dir);
  // The batch has already moved the damaged file aside, so the one worth keeping is the .corrupt
  // file, not the empty store now live. Its log files are renamed to match, because SQLite finds
  // them by the database's name.
  if (batch.Damaged()) {
    fs::path corrupt = db;
    corrupt += ".corrupt";
    MoveIfThere(corrupt, keptDb);
    MoveIfThere(fs::path(corrupt.string() + "-wal"), fs::path(keptDb.string() + "-wal"));
    MoveIfThere(fs::path(corrupt.string() + "-journal"), fs::path(keptDb.string() + "-journal"));
  } else if (engine::storage::KeyValueStore* store = batch.OpenStore()) {
    try {
      store->CopyTo(keptDb);
    } catch (const std::exception& failure) {
      KV::Debugger::LogError("[Kolvi] Could not keep a copy of the key/value store: {0}", failure.what());
    }
  }
  std::ofstream(dir / "why.txt") << why << "\n";
  KV::Debugger::LogError("[Kolvi] The saves found at start were kept in {0}: {1}", dir.string(), why);

  kept = KeptFolders(root);
  while (static_cast<int>(kept.size()) > kCopies) {
    fs::remove_all(kept.front().second, ec);
    // Taken off the list even when the deletion failed, so the loop ends. With 4, 5, 6 and 7 on
    // disk, 4 goes.
    kept.erase(kept.begin());
  }
}

bool KeptSaves::RestoreNewest(const Wanted& wanted) {
  const fs::path root = m_data / kFolder;
  auto kept = KeptFolders(root);
  GameSaverStorage& files = m_files;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    const fs::path keptDb = engine::storage::DefaultKvPath(it->second);
    std::error_code ec;
    if (!fs::is_regular_file(keptDb, ec)) continue;
    std::optional<std::int64_t> number;
    bool readable = false;
    try {
      auto store = engine::storage::KeyValueStore::Open(keptDb);
      number = store.GetInt64(SavePoint::kNumberKey);
      // When the copy is absent or Decode throws, readable stays false, but the number still
      // reaches the test.
      if (auto text = store.GetString(SavePoint::kRecordKey)) {
        try {
          files.Decode(*text);
          readable = true;
        } catch (const std::exception&) {
        }
      }
    } catch (const std::exception&) {
      continue;  // a damaged kept store is for a person to look at
    }
    if (!wanted(number, readable)) continue;

    // A copy outside the kept folders first: keeping the live files aside may drop the oldest.
    const fs::path db = engine::storage::DefaultKvPath(m_data);
    const fs::path incoming = fs::path(db.string() + ".restoring");
    fs::remove(incoming, ec);
    try {
      engine::storage::KeyValueStore::Open(keptDb).CopyTo(incoming);
    } catch (const std::exception& failure) {
      KV::Debugger::LogError("[Kolvi] Could not put back the kept save {0}: {1}", it->second.string(), failure.what());
      continue;
    }
    const fs::path keptDir = it->second;
    // With 4, 5 and 6 kept and 4 wanted, this call makes 7 and deletes 4, whose store the incoming
    // copy already holds.
    Keep("replaced at start by the kept save " + keptDir.filename().string());
    // Comes after Keep, which copies through the open store, and before the rename replaces the
    // file under it.
    m_live.Close();
    // SQLite pairs these files with a database by name, so leftovers of the old store could be
    // taken for the new one's.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(fs::path(db.string() + suffix), ec);
    fs::rename(incoming, db, ec);
    if (ec) {
      KV::Debugger::LogError("[Kolvi] Could not put back the kept save {0}: {1}", keptDir.string(), ec.message());
      return false;
    }
    fs::remove_all(keptDir, ec);
    KV::Debugger::LogError("[Kolvi] The kept save {0} reads again and was put back", keptDir.string());
    return true;
  }
  return false;
}
