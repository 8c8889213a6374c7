#include "save/RecordFile.h"

#include "save/records/RecordJson.h"

// A value the game never writes: the file is damaged (or was edited), and the loader falls back
// to the backup or a new record as for any other damage; the next save writes a sound one.
void RefuseImpossibleValues(const ObjPlayer& tree, std::string_view identifier) {
  for (std::size_t i = 0; i < tree.bag.items.size(); ++i) {
    const ObjItem& item = *tree.bag.items[i];
    if (item.count < 0)
      throw RecordShapeError("record '" + std::string(identifier) + "' is damaged: bag.items[" + std::to_string(i) +
                             "] (item " + std::to_string(item.itemID) + ") holds a negative count (" +
                             std::to_string(item.count) + ")");
  }
}

std::unique_ptr<ObjPlayer> LoadRecordFile(engine::storage::RecordStore& store, std::string_view identifier) {
  std::optional<nlohmann::json> document = store.Load(identifier);
  if (!document) return nullptr;
  std::unique_ptr<ObjPlayer> tree = RecordFromJson(*document);
  RefuseImpossibleValues(*tree, identifier);
  return tree;
}

engine::storage::Durability SaveRecordFile(engine::storage::RecordStore& store, std::string_view identifier,
                                           const ObjPlayer& tree) {
  return store.Save(identifier, RecordToJson(tree));
}

