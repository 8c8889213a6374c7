#include "save/SaveMgr.h"

#include "save/SavePoint.h"

#include "core/GameMgr.h"
#include "platform/loop/Application.h"
#include "platform/storage/kv/KvOptions.h"
#include "runtime/log/Debugger.h"

void SaveMgr::Init() {
  // Without a root manager there is no record to ask: stay a first game.
  if (GameMgr* root = GameMgr::Instance()) m_isFirstGame = root->IsFirstGame;
}

KvSaveBatch& SaveMgr::Batch() { return SavePoint::Instance().Batch(); }

void SaveMgr::SetSave(std::string_view key, const engine::storage::KvValue& value) {
  GameMgr* root = GameMgr::Instance();
  // A farm scene opened on its own saves nothing.
  if (!root || !root->IsStartGameEnter) return;
  KvSaveBatch& batch = Batch();
  // A write the store refuses fails its save point's commit, which reports it; a store that
  // cannot be opened has no commit to fail.
  if (!batch.Write(key, value) && !batch.HasOpenSavePoint()) SavePoint::Instance().StoreUnavailable();
}

std::optional<engine::storage::KvValue> SaveMgr::SetLoad(std::string_view key) {
  if (m_isFirstGame) return std::nullopt;
  return Batch().Read(key);
}

void SaveMgr::LogWrongType(std::string_view key) {
  KV::Debugger::LogError("[Kolvi] key/value entry {0} holds a value of another type; it is ignored", key);
}

void SaveMgr::Flush() { SavePoint::Instance().CommitNow(); }

void SaveMgr::OnDestroy() {
  // What the farm wrote last (its loading, say) is a save point before the scene goes.
  if (SavePoint::Exists()) SavePoint::Instance().CommitNow();
}
