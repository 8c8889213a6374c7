#pragma once
// Single typed values (int32, bool, ...) under text keys: the upgrade levels and every area's
// unlock state. Writes happen only in a game entered through the start scene; reads give nothing
// on a first game, so a fresh player starts from the defaults.
//
// All writes of one focus loss, pause or quit (and of one frame) commit as one transaction,
// together with the record: see SavePoint. The store is the process's one connection. A key that was never stored reads as nothing, so the caller keeps its default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/IMgr.h"
#include "platform/object/Component.h"
#include "platform/storage/kv/KvValue.h"
#include "save/KvSaveBatch.h"

class SaveMgr : public engine::Component, public IMgr {
 public:
  bool m_isFirstGame = true;

  // Copies the root manager's IsFirstGame.
  void Init() override;

  void SetSave(std::string_view key, const engine::storage::KvValue& value);
  void SetSave(std::string_view key, std::int32_t value) { SetSave(key, engine::storage::KvValue{value}); }
  void SetSave(std::string_view key, bool value) { SetSave(key, engine::storage::KvValue{value}); }

  // Nothing on a first game and for a key never stored.
  std::optional<engine::storage::KvValue> SetLoad(std::string_view key);
  // Nothing also when the key holds another type (logged): a value of the wrong kind is no value.
  template <class T>
  std::optional<T> SetLoad(std::string_view key);

  // Commits what the open save point holds now.
  void Flush();

  void OnDestroy() override;

 private:
  KvSaveBatch& Batch();
  void LogWrongType(std::string_view key);

};

template <class T>
std::optional<T> SaveMgr::SetLoad(std::string_view key) {
  std::optional<engine::storage::KvValue> value = SetLoad(key);
  if (!value) return std::nullopt;
  if (const T* typed = std::get_if<T>(&*value)) return *typed;
  LogWrongType(key);
  return std::nullopt;
}
