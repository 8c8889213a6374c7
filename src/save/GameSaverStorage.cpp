/*
 * Keeps the player's record tree in two encoded files, a main one and a backup, behind a single
 * store object. Init has to run before a load, encode or save, because it gives the store its
 * encoding switch and pass phrase. A failure there is remembered in m_passPhraseProblem, which
 * makes LoadFiles, Encode and Save leave the record files alone. Loading tries the main file, then
 * the backup, and Load falls back to a new tree. Writing goes either straight from a tree through
 * Save, or in two steps, with Encode producing text that WriteEncoded puts into both files.
 */
#include "save/GameSaverStorage.h"

#include <exception>

#include "platform/loop/Application.h"
#include "platform/storage/files/TemporaryFile.h"
#include "runtime/log/Debugger.h"
#include "runtime/util/FileHelper.h"
#include "save/GameSaverConstant.h"
#include "save/RecordFile.h"
#include "save/SavePassPhrase.h"
#include "save/records/RecordJson.h"

namespace {

// The number is optional: a document without the key, or with a value such as "7" or 7.0 instead
// of the integer 7, gives nothing and still counts as loaded.
std::optional<std::int64_t> SavePointOf(const nlohmann::json& document) {
  auto it = document.find(GameSaverConstant::g_savePointKey);
  if (it == document.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

void RelayPackageLog(engine::storage::RecordLogLevel level, const std::string& message) {
  if (level == engine::storage::RecordLogLevel::Error)
    KV::Debugger::LogError(message);
  else
    KV::Debugger::LogWarning(message);
}

}  // namespace

void GameSaverStorage::KeepUnreadableCopy(const std::string& identifier) {
  // The next save overwrites the file; a copy keeps the player's progress recoverable when the
  // file was unreadable for a passing reason (an I/O error, a changed pass phrase).
  const auto path = m_store.PathOf(identifier);
  auto copy = path;
  copy += GameSaverConstant::g_unreadableSuffix;
  // The error_code overloads keep file system errors from throwing. This runs inside the catch
  // handlers of LoadFiles, where a throw would leave that method before the backup is tried.
  std::error_code ec;
  // Only a regular file is copied, and never onto a link: neither end may lead out of the folder.
  const auto source = std::filesystem::symlink_status(path, ec).type();
  const auto target = std::filesystem::symlink_status(copy, ec).type();
  if (source != std::filesystem::file_type::regular ||
      (target != std::filesystem::file_type::not_found && target != std::filesystem::file_type::regular))
    return;
  // One copy is kept per identifier, so a later unreadable load replaces the earlier copy. The
  // call sets ec afresh, so the check below concerns the copying alone.
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) KV::Debugger::LogError("[Kolvi] Could not keep a copy of the unreadable save {0}: {1}", path.string(), ec.message());
}

GameSaverStorage::GameSaverStorage() : m_store(engine::Application::persistentDataPath(), {}) {}

std::string GameSaverStorage::GetSaveDataPath() const {
  return KV::Format("{0}/{1}", m_store.Folder().string(), GameSaverConstant::g_identifier);
}

void GameSaverStorage::Init() {
  KV::Debugger::LogDebug("[Kolvi] 开始初始化存档数据，保存存档路径为:{0}", GetSaveDataPath());
  m_store.SetErrorLogging(true);
  m_store.SetLogHook(RelayPackageLog);
  m_store.SetEncoding(true);
  try {
    m_store.SetPassPhrase(SavePassPhrase::Current());
  } catch (const std::exception& failure) {
    // The first problem is kept, and a later Init that succeeds does not clear it.
    if (!m_passPhraseProblem) m_passPhraseProblem = failure.what();
  }
  m_store.SetFolder(engine::Application::persistentDataPath());
  KV::Debugger::LogDebug("[Kolvi] 初始化存档数据完成，保存存档路径为:{0}", GetSaveDataPath());
}

void GameSaverStorage::DeleteOldSaves() {
  if (GameSaverConstant::m_oldSaveDataName.empty()) return;
  KV::Debugger::LogDebug("[Kolvi] 开始删除旧存档......");
  const std::string folder = m_store.Folder().string();
  for (const std::string& name : GameSaverConstant::m_oldSaveDataName) {
    KV::FileHelper::DeleteFile(KV::Format("{0}/{1}", folder, name));
    // These old backups end in "_backup", unlike the "_BackUp" of the current identifier.
    KV::FileHelper::DeleteFile(KV::Format("{0}/{1}_backup", folder, name));
  }
  KV::Debugger::LogDebug("[Kolvi] 删除旧存档结束.");
}

void GameSaverStorage::RemoveInterruptedWrites() {
  // A run killed between creating a temporary file and renaming it over its file leaves it; each
  // start clears them away before anything is written.
  for (const auto& removed : engine::storage::RemoveTemporaryFilesIn(m_store.Folder(), engine::storage::RealFileOps()))
    KV::Debugger::LogDebug("[Kolvi] removed {0}, left by an interrupted save", removed.filename().string());
}

// An empty result means the store had no document. Exceptions from the steps below go to
// LoadFiles, whose own result then stays unassigned, so a half-checked tree never reaches it.
GameSaverStorage::Loaded GameSaverStorage::LoadOne(const std::string& identifier) {
  Loaded loaded;
  std::optional<nlohmann::json> document = m_store.Load(identifier);
  if (!document) return loaded;
  loaded.tree = RecordFromJson(*document);
  RefuseImpossibleValues(*loaded.tree, identifier);
  loaded.savePoint = SavePointOf(*document);
  return loaded;
}

GameSaverStorage::Loaded GameSaverStorage::LoadFiles() {
  RemoveInterruptedWrites();
  DeleteOldSaves();
  KV::Debugger::LogDebug("[Kolvi] 开始加载存档......");

  Loaded loaded;
  // Stops before either record file is read, since a wrong pass phrase would make a sound file
  // look unreadable. The cleanup above has already run.
  if (m_passPhraseProblem) {
    KV::Debugger::LogError(
        "[Kolvi] 加载存档失败:the save pass phrase setting could not be read ({0}); the record files are neither read "
        "nor written in this run",
        *m_passPhraseProblem);
    return loaded;
  }
  try {
    loaded = LoadOne(GameSaverConstant::g_identifier);
    if (loaded.tree) KV::Debugger::LogDebug("[Kolvi] 加载主存档成功");
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] 加载主存档失败:{0}", failure.what());
    KeepUnreadableCopy(GameSaverConstant::g_identifier);
    loaded.unreadable = true;
  }

  if (!loaded.tree) {
    // The assignment below replaces the whole result, including the flag, so the main file's
    // failure is saved first. With a damaged main file and a good backup, the caller gets the
    // backup's tree and unreadable still true.
    const bool mainUnreadable = loaded.unreadable;
    try {
      loaded = LoadOne(GameSaverConstant::g_identifierBackUp);
      if (loaded.tree) KV::Debugger::LogDebug("[Kolvi] 加载备份存档成功");
    } catch (const std::exception& failure) {
      KV::Debugger::LogError("[Kolvi] 加载备份存档失败:{0}", failure.what());
      KeepUnreadableCopy(GameSaverConstant::g_identifierBackUp);
      loaded.unreadable = true;
    }
    loaded.unreadable = loaded.unreadable || mainUnreadable;
  }
  return loaded;
}

// Drops the save point number and the unreadable flag. After a pass phrase problem the caller also
// gets a new tree, but Save refuses to write it over the existing files.
std::unique_ptr<ObjPlayer> GameSaverStorage::Load() {
  std::unique_ptr<ObjPlayer> tree = LoadFiles().tree;
  if (!tree) {
    tree = std::make_unique<ObjPlayer>();
    KV::Debugger::LogDebug("[Kolvi] 没有存档，创建一份新的存档");
  }
  KV::Debugger::LogDebug("[Kolvi] 加载存档结束.");
  return tree;
}

std::optional<std::string> GameSaverStorage::Encode(const ObjPlayer& tree, std::int64_t savePoint) {
  if (m_passPhraseProblem) return std::nullopt;
  nlohmann::json document = RecordToJson(tree);
  // Stored beside the record's own keys, so 7 written here comes back as 7 through SavePointOf.
  document[GameSaverConstant::g_savePointKey] = savePoint;
  return m_store.EncodeDocument(GameSaverConstant::g_identifier, document);
}

// Makes the same checks as LoadOne, but on text in memory. Failures go straight to the caller,
// with no fallback and no copy kept.
GameSaverStorage::Loaded GameSaverStorage::Decode(std::string_view text) {
  Loaded loaded;
  const nlohmann::json document = m_store.DecodeDocument("the store's copy", text);
  loaded.tree = RecordFromJson(document);
  RefuseImpossibleValues(*loaded.tree, "the store's copy");
  loaded.savePoint = SavePointOf(document);
  return loaded;
}

// The two writes are independent: unlike in Save, the backup is tried even when the main file
// fails. Nothing is returned when both succeed.
std::optional<std::string> GameSaverStorage::WriteEncoded(std::string_view text) {
  KV::Debugger::LogDebug("[Kolvi] 开始保存存档......");
  std::optional<std::string> problem;
  try {
    m_store.ReplaceEncoded(GameSaverConstant::g_identifier, text);
    KV::Debugger::LogDebug("[Kolvi] 保存主存档成功");
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] 保存主存档失败!!!!:{0}", failure.what());
    problem = failure.what();
  }
  try {
    m_store.ReplaceEncoded(GameSaverConstant::g_identifierBackUp, text);
    KV::Debugger::LogDebug("[Kolvi] 保存备份存档成功");
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] 保存备份存档失败!!!!:{0}", failure.what());
    // Failures "A" and "B" are returned as "A; B", a backup failure alone as "B".
    problem = problem ? *problem + "; " + failure.what() : std::string(failure.what());
  }
  // An unconfirmed sync is only logged and does not count as a problem in the result.
  const engine::storage::Durability durability = m_store.SyncFolder();
  if (!durability.confirmed)
    KV::Debugger::LogError("[Kolvi] The record was replaced, but its durability could not be confirmed: {0}",
                           durability.problem);
  return problem;
}

void GameSaverStorage::Save(const ObjPlayer* tree) {
  KV::Debugger::LogDebug("[Kolvi] 开始保存存档......");
  if (!tree) {
    KV::Debugger::LogError("[Kolvi] 保存存档失败:objPlayer为空，objPlayer == null:{0}", true);
    return;
  }

  // Writing here could replace good files with the new, empty tree that Load hands out after this
  // problem.
  if (m_passPhraseProblem) {
    KV::Debugger::LogError(
        "[Kolvi] 保存存档失败:the save pass phrase setting could not be read ({0}); the record files are left as "
        "they are",
        *m_passPhraseProblem);
    return;
  }

  // Unlike Encode, this adds no save point number to the document.
  const nlohmann::json document = RecordToJson(*tree);
  try {
    m_store.Replace(GameSaverConstant::g_identifier, document);
    KV::Debugger::LogDebug("[Kolvi] 保存主存档成功");
  } catch (const std::exception& failure) {
    // The backup keeps the previous state: it is the one complete record left.
    KV::Debugger::LogError("[Kolvi] 保存主存档失败!!!!:{0}", failure.what());
    return;
  }

  // Reached only once the main file holds the new record, so a failure here is just logged and the
  // sync still runs for the main file.
  try {
    m_store.Replace(GameSaverConstant::g_identifierBackUp, document);
    KV::Debugger::LogDebug("[Kolvi] 保存备份存档成功");
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] 保存备份存档失败!!!!:{0}", failure.what());
  }

  // One sync makes both renames durable. Its failure undoes nothing: the new record is in place.
  const engine::storage::Durability durability = m_store.SyncFolder();
  if (!durability.confirmed)
    KV::Debugger::LogError("[Kolvi] The record was replaced, but its durability could not be confirmed: {0}",
                           durability.problem);
}
