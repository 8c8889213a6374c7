/*
 * Joins the record store to the JSON mapping. Neither function catches anything, so the caller
 * decides what an unreadable file means, as GameSaverStorage::Load does by turning to the backup.
 */
#include "save/RecordFile.h"

#include "save/records/RecordJson.h"

std::unique_ptr<ObjPlayer> LoadRecordFile(engine::storage::RecordStore& store, std::string_view identifier) {
  std::optional<nlohmann::json> document = store.Load(identifier);
  if (!document) return nullptr;
  return RecordFromJson(*document);
}

engine::storage::Durability SaveRecordFile(engine::storage::RecordStore& store, std::string_view identifier,
                                           const ObjPlayer& tree) {
  return store.Save(identifier, RecordToJson(tree));
}

